// Where a printed list goes: the file the operator named (inside the program
// directory unless a full path was typed) or, for a printer name such as
// "LPT1", the host printer when there is one, else a file of that name.
#pragma once

#include <string>

namespace tarvo {

struct State;

// True unless fileName is "O" (the list goes to the screen only).
bool ListGoesToFile(const State& st);
// True for the DOS printer names ("LPT1".."LPT3", "PRN").
bool IsPrinterName(const std::string& name);
// Writes the list (CR LF lines) to fileName and tells the operator on the
// prompt line where it went.
void DeliverList(State& st, const std::string& text);

}  // namespace tarvo
