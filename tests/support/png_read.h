// Reads a PNG snapshot back for golden comparisons.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::testing {

// The image as RGB bytes with its size; empty when it cannot be read.
inline std::vector<uint8_t> readPng(const std::string& path, unsigned& w, unsigned& h) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return {};
  w = img.width;
  h = img.height;
  return rgb;
}

}  // namespace tarvo::testing
