// The digipeater page: the packet header each station was last heard with,
// and the mark where the intake's path-length limit cuts a header.
#pragma once

#include <string>

namespace tarvo {

struct State;

// search "" pages through the stations; otherwise lists every station whose
// header holds the text (two or more characters), or whose how-heard flag
// is the text ("H" also takes "G" and "1").
void DigipeaterPage(State& st, const std::string& search);
// The line a header makes on the page ("" when it holds no ">").
std::string DigipeaterLine(const std::string& header);

}  // namespace tarvo
