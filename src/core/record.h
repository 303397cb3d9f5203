// Reading a station record: its position columns, the colour of its kind and
// its symbol class, for the list pages and the map alike.
#pragma once

#include <string>

namespace tarvo {

struct State;

// "DDMM.MMN" + separator + "DDDMM.MMW": columns 19-36 of a station record.
std::string formatPosition(double lat, double lon, const std::string& separator);
// Latitude and longitude of a record's columns 19-36 (blanks read as 0).
void parsePosition(const std::string& record, double& lat, double& lon);
// Colour of a record by its data type, status and Mic-E message code.
int typeColour(const std::string& record);
// The class test of the symbol-class filter.
bool InSymbolClass(const State& st, int slot, const std::string& symbol,
                   const std::string& className);

}  // namespace tarvo
