// GPS sentences heard from stations or the own GPS.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Decodes an NMEA sentence of callsign starting at position i of line into
// workLine.
void DecodeNmea(State& st, const std::string& line, int i, const std::string& callsign);
// A connect notice or "Entering" line from the TNC (kind "T").
void ConnectNotice(State& st, const std::string& line, const std::string& kind);
// A line read from the TNC channel while a telephone modem holds it.
void ModemLine(State& st, const std::string& line);

}  // namespace tarvo
