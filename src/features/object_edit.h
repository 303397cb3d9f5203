// The operator's own objects: the record editor and the area fields.
#pragma once

#include <string>

namespace tarvo {

struct State;

// The extent code of an area: int(sqrt(degrees × 1500 + 1)), at most 99.
int AreaExtentCode(double degrees);
// The colour field of an area: "/" + digit for 0-9, two digits for 10-15.
std::string AreaColourField(int colour);
// The shape digit for a B, C, L or T answer ('\0' for any other): 5 added
// for a filled shape, 6 for a line drawn towards the west.
char AreaShapeDigit(const std::string& answer, bool filled, bool westward);
// The record editor: symbol, course and speed or the area data, comment,
// date-time and the final question. answer is "Y" (the edited record is
// returned) or "N" (the record comes back unchanged).
std::string EditObjectRecord(State& st, const std::string& record, std::string& answer);

}  // namespace tarvo
