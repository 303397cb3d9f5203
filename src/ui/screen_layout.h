// Where the text areas of the map screen lie: the top line, the two status
// rows and the prompt line, with the pixel rows of the boxes drawn round them.
#pragma once

#include <string>

namespace tarvo {

struct State;

// Text colours of the areas; the box colour tells what a text is for.
constexpr int AreaTextColour = 15;
constexpr int AreaBackColour = 0;

// Box colours by purpose.
constexpr int QuestionColour = 14;
constexpr int InfoColour = 13;
constexpr int WarningColour = 12;  // also the status rows
constexpr int GpsColour = 10;

// Top-line areas: row, column, width.
constexpr int NoticeRow = 1, NoticeCol = 12, NoticeWidth = 43;
constexpr int ClockRow = 1, ClockCol = 56, ClockWidth = 5;
constexpr int CountdownRow = 1, CountdownCol = 61, CountdownWidth = 20;
constexpr int ModeRow = 2, ModeCol = 54, ModeWidth = 27;

// Recomputes pageRows and the box pixel rows from textRows and cellHeight.
// Start-up calls it once the screen is found; so must everything that
// changes the row count or the cell height (F7, set-up, the terminal modes).
void LayOutScreenRows(State& st);

// Text rows of the status rows and the prompt line (N - 2, N - 1, N).
int StatusRow1(const State& st);
int StatusRow2(const State& st);
int PromptRow(const State& st);

// Writes text padded or cut to width at row, col in the area colours; the
// text cursor and colours are put back as they were.
void WriteArea(State& st, int row, int col, int width, const std::string& text);

// The outline box x1,y1 - x2,y2 in colour, drawn round text: pixels of the
// characters under its edges stay as they are, so descenders and the tops of
// tall characters are not cut (colour 0 erases the box the same way).
void FrameArea(State& st, int x1, int y1, int x2, int y2, int colour);

// Finds the screen the display can give: 350 or 200 lines, 43 or 25 rows,
// one or two pages.
void FindScreen(State& st);

}  // namespace tarvo
