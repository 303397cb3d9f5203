// The prompt line and the boxes of the top rows: questions to the operator
// and the notices the station shows.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct State;

void ShowPrompt(State& st, const std::string& text, int colour);
// One key, upper-cased, after showing the question; "" after 30 s or Enter.
std::string AskKey(State& st, const std::string& question);
void AskWithDefault(State& st, const std::string& prompt, const std::string& def);
// A line of text, upper-cased (typedText keeps it as typed); def when empty.
std::string AskText(State& st, const std::string& def, const std::string& prompt, bool orN = false,
                    std::string* typedText = nullptr);
// Sets value to the number typed, unless the line is empty.
void AskNumber(State& st, double& value, const std::string& prompt);
void ShowTopNotice(State& st, const std::string& text, int colour);
void ShowCountdownBox(State& st, const std::string& text, int colour);
void ShowModeBox(State& st, const std::string& text, int colour);
void ShowFootText(State& st, int column, std::string_view text);
// A coloured bar on the VIEW page flagging the newest line.
void ShowViewMarker(State& st, int colour);

}  // namespace tarvo
