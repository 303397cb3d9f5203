// The operator's documentation: the text-file pager and the help menu.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Where a text file lies: "README\", "SYSTEM\" or a name given in full.
enum class TextPlace { Readme, System, Full = 99 };

// The path of a file: the place's prefix, and ".TXT" when the name has no
// "." among its last five characters.
std::string TextFilePath(const std::string& name, TextPlace place);

// Shows a file page by page on the text screen: PgDn, a blank or Enter
// gives the next page, Down one more line, Q ends; the viewer ends at the
// end of the file or after 80 seconds without a key.
void ShowTextFile(State& st, const std::string& name, TextPlace place);

// F1 and "?": "HELPs:" Digi, Files, Help, Maps, NEWuser, Symbols.
void HelpMenu(State& st);

}  // namespace tarvo
