// Reading a station record: its position columns, the colour of its kind and
// its symbol class, for the list pages and the map alike.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Columns of the 80-column station record (1-based). The key: call sign
// 1-9; the operator's mode letter; the data type; the time stamp 12-18
// (ddhhmm and the zone letter "z", "/" or "h"); the position, latitude
// 19-26 (DDMM.MMN), symbol table, longitude 28-36 (DDDMM.MMW); the symbol;
// the extension 38-44 (course/speed, PHG or range); the comment from 45.
namespace col {
constexpr int Call = 1, Flag = 10, Type = 11, Stamp = 12, StampZone = 18, Lat = 19, LatMinutes = 21,
              NorthSouth = 26, Table = 27, Lon = 28, LonMinutes = 31, EastWest = 36, Symbol = 37,
              Extension = 38, Comment = 45;
constexpr int CallWidth = 9, StampWidth = 7, PositionWidth = 18, ExtensionWidth = 7;
}  // namespace col

// Columns of a status record: call sign 1-9, the local stamp 11-16 (ddhhmm),
// the text from 18. The own status (slot 0) carries ">" and the UTC stamp in
// 18-25 and its text from 26.
namespace statusCol {
constexpr int Call = 1, Stamp = 11, Text = 18, OwnText = 26;
}  // namespace statusCol

// "DDMM.MMN" + separator + "DDDMM.MMW": columns 19-36 of a station record.
std::string formatPosition(double lat, double lon, const std::string& separator);
// Latitude and longitude of a record's columns 19-36 (blanks read as 0).
void parsePosition(const std::string& record, double& lat, double& lon);
// Range (miles) and direction (degrees, 0 omni) of a PHG, DFS or "Rng" text
// (columns 38-44 of a record); phgMode 2 reads a DFS for the DF footprint.
void PhgRange(const std::string& phg, int phgMode, double& range, double& direction);
// Colour of a record by its data type, status and Mic-E message code.
int typeColour(const std::string& record);
// The class test of the symbol-class filter.
bool InSymbolClass(const State& st, int slot, const std::string& symbol,
                   const std::string& className);

}  // namespace tarvo
