// Position texts of a station record (columns 19-36) and back, as the
// decoders need them: DDMM.MMN + separator + DDDMM.MMW, west positive.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::decode {

// The 18-character position text. Latitude "S" when negative; longitude
// folded into -180..180 and "E" when negative. Minutes are rounded to
// hundredths; degrees keep their last 2 (3) digits so the width never changes.
std::string formatLatLong(double lat, double lon, char separator);
// The same text written into out[0..17], without a string.
constexpr int PositionTextWidth = 18;
void writeLatLong(char* out, double lat, double lon, char separator);
// The text with the hundredths of both minutes (characters 6-7 and 16-17)
// blanked: the precision of a grid locator or a vicinity placement.
std::string blankHundredths(std::string positionText);
void blankHundredths(char* positionText);  // the same on a written text
// Latitude and longitude of a station record; blanks (and anything else
// that is not a digit) read as zero digits.
void recordLatLong(std::string_view record, double& lat, double& lon);
// Whether a station record holds a position: a latitude of "0000.00" is
// the mark of a record that has none yet.
bool hasPosition(std::string_view record);
// Whole value zero-filled to width places (no cap below 10^width); a negative
// value carries its "-" in the first place.
std::string wholeFill(double v, int width);
// The same written into out[0..width-1] (width 1 to 18), without a string.
void writeWholeFill(char* out, double v, int width);
// zeroFill(v, width) written into out[0..width-1]: the rightmost width digits
// of the magnitude rounded (halves to even, at most 32000), "-" first when
// negative.
void writeZeroFill(char* out, double v, int width);

}  // namespace tarvo::decode
