// The host's printer and the text files the operator names for a printed
// list. A print command is run directly with the file as its one argument,
// never through a shell, so no text the operator typed is ever interpreted.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// True when the print command (a name looked up on PATH, or a path) can be
// run on this host.
bool hostPrinterAvailable(const std::string& command);
// Runs the print command on the file and waits for it; true when it
// accepted the file. Its own output is dropped.
bool printFile(const std::string& command, const std::string& path);
// Writes a whole text file at a host path; false when it cannot.
bool writeHostFile(const std::string& path, std::string_view text);

}  // namespace tarvo
