/*
 * Checks what the prompt line, the boxed questions and the boxes on the top rows leave on screen,
 * as text cells and as pixels. A typical test builds a Station, gives it a screen shape with
 * useShape, queues keys on its display, calls one drawing or asking function on s.st, then reads
 * back row() and pixel(). Keys have to be queued before the asking call, because that call returns
 * with the answer. Where the text is gone by then, a PeekingDisplay keeps the row as it stood
 * while the question waited. Rows and columns count from 1, pixels from 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/tables.h"
#include "core/text.h"
#include "ui/prompt_line.h"
#include "ui/screen_layout.h"
#include "ui/status_rows.h"
#include "ui/ui_fixture.h"

namespace tarvo {
namespace {

using testing::PeekingDisplay;
using testing::peekRow;
using testing::pixel;
using testing::row;
using testing::Shapes;
using testing::Station;
using testing::useShape;

TEST(PromptLine, BoxedInsideTheLastRowAtEveryShape) {
  for (const auto& shape : Shapes) {
    Station s;
    useShape(s, shape);
    const int n = shape.rows, h = shape.cell;
    ShowPrompt(s.st, " Enter a new path", 14);
    SCOPED_TRACE(std::to_string(n) + " rows of " + std::to_string(h));
    EXPECT_EQ(row(s, n), padTo(" Enter a new path", 80));
    // Nine rows are kept back from the page: 43 rows leave 34, 25 leave 16.
    EXPECT_EQ(s.st.pageRows, n - 9);
    // Row n covers pixel rows h * (n - 1) to h * n - 1, so with 43 rows of 8 the box runs from y
    // 336 to 343, inside the row itself.
    for (int x : {0, 320, 639}) {
      EXPECT_EQ(pixel(s, x, h * (n - 1)), 14);
      EXPECT_EQ(pixel(s, x, h * n - 1), 14);
    }
    EXPECT_EQ(pixel(s, 0, h * n - 4), 14);    // left edge
    EXPECT_EQ(pixel(s, 639, h * n - 4), 14);  // right edge
    EXPECT_EQ(pixel(s, 320, h * (n - 1) - 1), 0) << "the box spills above its row";
    ShowPrompt(s.st, "", 0);
    EXPECT_EQ(row(s, n), std::string(80, ' '));
    EXPECT_EQ(pixel(s, 320, h * (n - 1)), 0) << "colour 0 erases the box";
  }
}

TEST(PromptLine, BoxLeavesTheDescendersOfASmallFont) {
  Station s;
  useShape(s, Shapes[0]);  // cells of 8 pixels: a "g" reaches the cell's last pixel row
  ShowPrompt(s.st, " gjpqy", 14);
  int lit = 0;
  // The leading space puts the five letters in columns 2 to 6, which are x 8 to 47. The box's
  // bottom edge shares pixel row 343 with their tails, so colour 15 there shows that glyph pixels
  // win over the edge.
  for (int x = 8; x < 48; ++x) lit += pixel(s, x, 8 * 43 - 1) == 15;
  EXPECT_GT(lit, 0);
  EXPECT_EQ(pixel(s, 320, 8 * 43 - 1), 14);
}

TEST(PromptLine, LongTextIsCutAtTheRowEnd) {
  Station s;
  useShape(s, Shapes[0]);
  // 94 characters for 80 columns: the last 14 have to vanish, since a wrap on the bottom row would
  // scroll the page and disturb row 42.
  ShowPrompt(s.st, std::string(90, 'x') + "TAIL", 13);
  EXPECT_EQ(row(s, 43), std::string(80, 'x'));
  EXPECT_EQ(row(s, 42), std::string(80, ' ')) << "nothing wrapped or scrolled";
}

TEST(TopLine, NoticeCountdownAndModeBoxesOnTheirCells) {
  for (const auto& shape : Shapes) {
    Station s;
    useShape(s, shape);
    const int h = shape.cell;
    SCOPED_TRACE(std::to_string(shape.rows) + " rows of " + std::to_string(h));
    ShowTopNotice(s.st, "WAITING FOR NEXT GPS TIME...", 10);
    ShowCountdownBox(s.st, "Sending to TNC ", 14);
    ShowModeBox(s.st, " Mode is set to  SPECIAL ", 14);
    EXPECT_EQ(mid(row(s, 1), 12, 43), padTo("WAITING FOR NEXT GPS TIME...", 43));
    EXPECT_EQ(mid(row(s, 1), 61, 20), padTo("Sending to TNC ", 20));
    EXPECT_EQ(mid(row(s, 2), 54, 27), padTo(" Mode is set to  SPECIAL ", 27));
    // The notice box stands three pixels outside columns 12 to 54: 88 - 3 = 85 and 431 + 3 = 434.
    // The countdown box starts at 436, inside column 55, and so takes in the clock's columns 56 to
    // 60 too. The mode box begins exactly at column 54, x 53 * 8 = 424.
    struct Corner {
      int x, y, colour;
    } corners[] = {
        {85, 0, 10},  {434, 0, 10},     {85, h, 10},      {300, h, 10},  // notice
        {436, 0, 14}, {639, 0, 14},     {436, h / 2, 14},                // countdown
        {424, h, 14}, {424, 2 * h, 14}, {639, 2 * h, 14},                // mode box
    };
    for (const Corner& c : corners)
      EXPECT_EQ(pixel(s, c.x, c.y), c.colour) << "at " << c.x << "," << c.y;
    EXPECT_EQ(pixel(s, 84, 0), 0);
    EXPECT_EQ(pixel(s, 300, 2 * h), 0) << "only the mode box reaches row 3";
  }
}

TEST(TopLine, NoticeWithColourZeroIsNotBoxed) {
  Station s;
  useShape(s, Shapes[0]);
  ShowTopNotice(s.st, "plain", 0);
  EXPECT_EQ(mid(row(s, 1), 12, 5), "plain");
  EXPECT_EQ(pixel(s, 85, 0), 0);
}

TEST(PromptLine, NothingIsDrawnOnThePlainTextScreen) {
  Station s;
  useShape(s, Shapes[0]);
  // With -1 here every drawing call below has to return without touching text or pixels.
  s.st.textScreenMode = -1;
  ShowPrompt(s.st, "prompt", 14);
  ShowTopNotice(s.st, "notice", 13);
  ShowCountdownBox(s.st, "count", 12);
  ShowModeBox(s.st, "mode", 14);
  ShowFootText(s.st, 6, "W1AW>APRS:hello");
  RefreshTopLine(s.st);
  RefreshStatusRows(s.st);
  EXPECT_EQ(s.platform->screen.textDump(0), std::string(43, '\n'));
  for (int y = 0; y < 350; ++y)
    for (int x : {0, 100, 436, 639}) ASSERT_EQ(pixel(s, x, y), 0) << x << "," << y;
}

TEST(AskKey, AnswersAndTheTimeLimit) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string answer;
    double minWait, maxWait;  // clock seconds the question took
  } cases[] = {
      {"no key", {}, "", 29.9, 30.5},
      {"Enter", {"\r"}, "", 0, 0.5},
      {"letter", {"y"}, "Y", 0, 0.5},
      {"Esc", {"\x1b"}, "\x1b", 0, 0.5},
      {"extended key", {extendedKey(scan::F1)}, extendedKey(scan::F1), 0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    useShape(s, Shapes[0]);
    for (const auto& k : c.keys) s.display().pushKey(k);
    // A stale "Q" shows that lastCommandKey is overwritten even when the answer is empty.
    s.st.lastCommandKey = "Q";
    const double start = s.clock().epochSeconds();
    // Enter and the time limit both give "", so the answer alone does not tell them apart; the
    // clock does, with about 30 seconds against less than half a second.
    EXPECT_EQ(AskKey(s.st, "KILL from everyone elses screen too (Y/N) [N]"), c.answer);
    const double waited = s.clock().epochSeconds() - start;
    EXPECT_GE(waited, c.minWait);
    EXPECT_LE(waited, c.maxWait);
    EXPECT_EQ(s.st.lastCommandKey, c.answer);
    EXPECT_EQ(row(s, 43), std::string(80, ' ')) << "the prompt line is erased";
  }
}

TEST(AskKey, ShowsTheQuestionBoxedInYellowWhileItWaits) {
  struct Case {
    std::string question, shown;
  } cases[] = {
      {"View PATHS or DATA", " View PATHS or DATA ? _"},
      {"H", " Hit any key to continue... ? _"},
  };
  // A bare "H" stands for the whole "Hit any key" question; the other text is shown as given,
  // behind a space and followed by " ? _".
  for (const Case& c : cases) {
    Station s;
    useShape(s, Shapes[0]);
    PeekingDisplay& d = peekRow(s, 43);
    d.pushKey("d");
    EXPECT_EQ(AskKey(s.st, c.question), "D");
    EXPECT_EQ(d.seen, padTo(c.shown, 80));
  }
}

TEST(AskKey, DropsWeatherBytesButNotOthers) {
  struct Case {
    int weatherType;
    int left;  // bytes still waiting on channel 2 afterwards
  } cases[] = {{-1, 0}, {0, 9}};
  for (const Case& c : cases) {
    Station s;
    useShape(s, Shapes[0]);
    s.st.weatherStationType = c.weatherType;
    auto dev = std::make_unique<LoopbackDevice>();
    // Nine bytes wait before the question starts. With weather type -1 they are thrown away while
    // asking, even though the key is already there; with 0 they stay for whoever reads channel 2.
    dev->feed("!0123abcd");
    s.platform->serial.attach(2, std::move(dev), 2);
    s.display().pushKey("n");
    AskKey(s.st, "Continue");
    EXPECT_EQ(s.platform->serial.waiting(2), c.left) << "weather type " << c.weatherType;
  }
}

// A yes keeps the record and turns its column 11 from '+' to '_'. A no, or no answer within the
// time limit, deletes it, and stationCount falls to 0.
TEST(AskKey, KillQuestionOfAnOwnObject) {
  struct Case {
    std::string key;
    char kind;  // column 11 afterwards; ' ' when the record is gone
  } cases[] = {{"y", '_'}, {"n", ' '}, {"", ' '}};
  for (const Case& c : cases) {
    Station s;
    useShape(s, Shapes[0]);
    s.st.jobs.askKey = AskKey;  // the table asks through the prompt line
    addStation(s.st, call9("OBJ1"));
    s.st.stationLine[1].setAt(11, '+');
    if (!c.key.empty()) s.display().pushKey(c.key);
    removeStation(s.st, 1);
    EXPECT_EQ(s.st.stationCount, c.kind == '_' ? 1 : 0) << "answer " << c.key;
    if (c.kind == '_') {
      EXPECT_EQ(s.st.stationLine[1].at(11), '_');
    }
  }
}

TEST(AskText, AnswerDefaultAndTypedText) {
  struct Case {
    std::string typed;
    bool orN;
    std::string answer, asTyped, shown;
  } cases[] = {
      {"n0call-9\r", false, "N0CALL-9", "n0call-9", " Radio CALLSIGN [N0CALL]"},
      {"\r", false, "N0CALL", "", " Radio CALLSIGN [N0CALL]"},
      {"\r", true, "N0CALL", "", " Radio CALLSIGN [N0CALL] or N ? "},
  };
  for (const Case& c : cases) {
    Station s;
    useShape(s, Shapes[1]);
    // Row 23 is status row 1 on 25 rows (25 - 2); text questions go there, while AskKey uses the
    // bottom row.
    PeekingDisplay& d = peekRow(s, 23);
    d.pushText(c.typed);
    // "unset" must not survive: a bare Enter sets the typed text to "" and returns the default.
    // Other input comes back upper-cased as the answer and unchanged through the pointer.
    std::string typed = "unset";
    EXPECT_EQ(AskText(s.st, "N0CALL", "Radio CALLSIGN", c.orN, &typed), c.answer);
    EXPECT_EQ(typed, c.asTyped);
    EXPECT_EQ(d.seen, padTo(c.shown, 80));
    EXPECT_EQ(row(s, 23), std::string(80, ' ')) << "status row 1 is cleared";
    EXPECT_EQ(pixel(s, 320, 14 * 20 - 1), 0) << "and its box erased";
  }
}

// The notice borrows the prompt line when that is blank and is taken away after the answer. A line
// already standing there outranks it and is left as it was.
TEST(AskText, PacketsWaitNoticeShowsOnlyWhileTheQuestionDoes) {
  const std::string notice =
      " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**";
  struct Case {
    const char* name;
    std::string footBefore;  // what the prompt line held before the question
    std::string seen;        // the prompt line while the question waits
  };
  const Case cases[] = {
      {"free prompt line", "", padTo(notice, 80)},
      {"a received line stays", " Pos:K3ABC>APRS:!3900.00N/07700.00W-", padTo(" Pos:K3ABC>APRS:!3900.00N/07700.00W-", 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    useShape(s, Shapes[1]);
    if (!c.footBefore.empty()) ShowPrompt(s.st, c.footBefore, 0);
    PeekingDisplay& d = peekRow(s, 25);
    d.pushText("K1ABC\r");
    AskText(s.st, "N0CALL", "Radio CALLSIGN");
    EXPECT_EQ(d.seen, c.seen);
    EXPECT_EQ(row(s, 25), padTo(c.footBefore, 80)) << "nothing left behind once answered";
  }
  Station s;
  useShape(s, Shapes[1]);
  PeekingDisplay& d = peekRow(s, 25);
  d.pushText("12\r");
  double v = 7;
  AskNumber(s.st, v, "TNC baudrate");
  EXPECT_EQ(d.seen, padTo(notice, 80));
  EXPECT_EQ(row(s, 25), std::string(80, ' '));
}

TEST(AskText, UnattendedRunGetsTheDefault) {
  Station s;
  useShape(s, Shapes[0]);
  s.display().pushText("abc");  // typing that never ends with Enter
  // The address is kept to show that, whatever display the questions ran on, the station ends with
  // the one it had.
  const Display* shown = s.platform->display.get();
  const double start = s.clock().epochSeconds();
  std::string typed = "unset";
  EXPECT_EQ(AskText(s.st, "N0CALL", "Radio CALLSIGN", false, &typed), "N0CALL");
  EXPECT_EQ(typed, "");
  double v = 7;
  AskNumber(s.st, v, "TNC baudrate");
  EXPECT_DOUBLE_EQ(v, 7);
  const double waited = s.clock().epochSeconds() - start;
  // Both questions run into their time limit, together 7200 clock seconds and less than 5 more.
  // Letters without an Enter count neither as answer nor as typed text.
  EXPECT_GT(waited, 2 * 3600);
  EXPECT_LT(waited, 2 * 3600 + 5);
  EXPECT_EQ(s.platform->display.get(), shown) << "the station's own display is back";
}

TEST(AskText, QuestionBoxIsYellowOnStatusRow1) {
  Station s;
  useShape(s, Shapes[0]);
  AskWithDefault(s.st, "Enter a new path", " VIA WIDE");
  EXPECT_EQ(row(s, 41), padTo(" Enter a new path [ VIA WIDE]", 80));
  // Row 41 covers y 320 to 327; the frame lies one pixel outside it, at 319 and 328.
  EXPECT_EQ(pixel(s, 320, 8 * 40 - 1), 14);
  EXPECT_EQ(pixel(s, 320, 8 * 41), 14);
}

TEST(AskNumber, SetsTheValueOnlyWhenSomethingIsTyped) {
  struct Case {
    std::string typed;
    double result;
  } cases[] = {{"45\r", 45}, {"\r", 120}, {"-5\r", -5}, {"abc\r", 0}};
  // "abc" counts as typed and reads as 0, so it replaces the 120; the bare Enter keeps the old
  // value.
  for (const Case& c : cases) {
    Station s;
    useShape(s, Shapes[0]);
    PeekingDisplay& d = peekRow(s, 41);
    d.pushText(c.typed);
    double v = 120;
    AskNumber(s.st, v, "Enter Fade time (120 minutes is standard)");
    EXPECT_DOUBLE_EQ(v, c.result) << c.typed;
    EXPECT_EQ(d.seen, padTo(" Enter Fade time (120 minutes is standard) [ 120]", 80));
  }
}

TEST(FootText, ReceivedLineTraceWordAndWhenItStaysAway) {
  const std::string line = "W1AW>APRS,WIDE:!4203.00N/07100.00W-";
  struct Case {
    const char* name;
    int column;
    // "A\x01" "B" is written as two literals because "\x01B" would be read as the single character
    // 0x1B.
    std::string text;
    std::string view;
    int hooked, borders, junk;
    // From column 6 a long line gets 74 characters, up to column 79, and column 80 stays blank.
    std::string expected;  // the prompt line afterwards
  } cases[] = {
      {"line", 6, line, "OTHR", -1, 0, 0, padTo("     " + line, 80)},
      {"trace word", 2, "Hrd:", "OTHR", -1, 0, 0, padTo("xHrd:xxxxx", 80)},
      {"junk", 6, "A\x01" "B", "OTHR", -1, 0, -1,
       padTo("     Embedded Ctrl-Chars.  Packet not displayed", 80)},
      {"control char, no junk filter", 6, "A\x01" "B", "OTHR", -1, 0, 0,
       padTo("     A\x01" "B", 80)},
      {"cut at the row end", 6, std::string(100, 'z'), "OTHR", -1, 0, 0,
       "     " + std::string(74, 'z') + " "},
      {"VIEW page", 6, line, "VIEW", -1, 0, 0, padTo("xxxxxxxxxx", 80)},
      {"hooked", 6, line, "OTHR", 3, 0, 0, padTo("xxxxxxxxxx", 80)},
      {"borders", 6, line, "OTHR", -1, -1, 0, padTo("xxxxxxxxxx", 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    useShape(s, Shapes[0]);
    // The x's show how much gets rewritten. A line at column 6 replaces the whole row, columns 1
    // to 5 included, while the trace word at column 2 changes just its own four cells. On the VIEW
    // page, with a station hooked or with bordersOn at -1, all ten must stay.
    ShowPrompt(s.st, "xxxxxxxxxx", 0);
    s.st.screenMode = c.view;
    s.st.hookedStation = c.hooked;
    s.st.bordersOn = c.borders;
    s.st.junkFilter = c.junk;
    ShowFootText(s.st, c.column, c.text);
    EXPECT_EQ(row(s, 43), c.expected);
  }
}

TEST(ViewMarker, BarBesideTheNewestLine) {
  for (const auto& shape : Shapes) {
    Station s;
    useShape(s, shape);
    Screen& sc = s.platform->screen;
    const int n = shape.rows, h = shape.cell;
    s.st.screenMode = "VIEW";
    // Printing a whole line moves the cursor on to row N, so the marker has to look back one row
    // to N - 1.
    sc.locate(n - 1, 1);
    sc.print(" *** LAST 12 packets in VIEW BUFFER:");
    ShowViewMarker(s.st, 12);
    const int top = h * (n - 2);  // row N - 1
    EXPECT_EQ(pixel(s, 3, top + h / 2), 12);
    EXPECT_EQ(pixel(s, 7, top + h / 2), 0) << "the bar stays in column 1";
    EXPECT_EQ(pixel(s, 3, top), 0);
    EXPECT_EQ(pixel(s, 3, top + h - 1), 0);
    EXPECT_EQ(sc.cell(0, n - 1, 2).ch, '*') << "the text is untouched";
    // A line printed without ending it is marked on its own row.
    sc.locate(3, 1);
    sc.print(" W1AW>APRS:hello", false);
    ShowViewMarker(s.st, 5);
    EXPECT_EQ(pixel(s, 3, h * 2 + h / 2), 5);
    // Off the VIEW page nothing is drawn.
    s.st.screenMode = "OTHR";
    // From row 6, column 1 a bar would land on row 5, whose cells start at y h * 4.
    sc.locate(6, 1);
    ShowViewMarker(s.st, 4);
    EXPECT_EQ(pixel(s, 3, h * 4 + h / 2), 0);
  }
}

}  // namespace
}  // namespace tarvo
