/*
 * Exercises FileService against a real temporary directory whose entries have mixed-case names.
 * Each test passes DOS-style names to the service, then checks its results, the error numbers
 * gathered by the recording sink and, through the fixture's own streams, the bytes on disk.
 * Channels carry state from open to close: a mode, a reading position and a busy mark, so the
 * order of calls within a test matters. Failures come back as a plain value such as false or empty
 * text, with the reason in the sink.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// A program directory with a few entries in mixed case.
struct FilesFixture : ::testing::Test {
  std::string home;
  RecordingErrorSink errors;
  // Held by pointer because the service needs the directory name, which is not known until SetUp
  // has run.
  std::unique_ptr<FileService> files;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tarvo-files-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of tmpl,
    // which then holds the finished name.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    home = tmpl;
    fs::create_directories(home + "/SYSTEM");
    fs::create_directories(home + "/baks");
    fs::create_directories(home + "/Maps/Local");
    put("SYSTEM/Chars.SYS", "glyphs\r\n");
    put("SYSTEM/symbols.145", "names\n");
    put("CFIG843", "old config\r\n");
    files = std::make_unique<FileService>(home, errors);
  }
  void TearDown() override {
    // The service goes before its directory, so no channel outlives the tree being deleted.
    files.reset();
    fs::remove_all(home);
  }
  void put(const std::string& rel, const std::string& bytes) {
    // Binary mode keeps CR, LF and the end mark as given. The unnamed stream closes at the end of
    // the statement, so the bytes are on disk when put returns. The parent directory must exist
    // already.
    std::ofstream(home + "/" + rel, std::ios::binary) << bytes;
  }
  std::string get(const std::string& rel) {
    std::ifstream in(home + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(FilesFixture, ResolvesDosNamesInsideHome) {
  struct Case {
    // A std::string rather than a C string, so the row with a zero byte inside keeps all seven
    // characters instead of ending at "SYS".
    std::string name;
    std::string path;  // relative to home; "-" when unacceptable
  } cases[] = {
      {"SYSTEM\\CHARS.SYS", "SYSTEM/Chars.SYS"},
      {"system\\Symbols.145", "SYSTEM/symbols.145"},
      {"\\SYSTEM\\chars.sys", "SYSTEM/Chars.SYS"},
      {"BAKS\\MAX-UP.BK", "baks/MAX-UP.BK"},  // new file keeps its spelling
      {"maps/LOCAL\\x.map", "Maps/Local/x.map"},
      {"NEWDIR\\Sub\\F.TXT", "NEWDIR/Sub/F.TXT"},
      {".\\SYSTEM\\.\\chars.sys", "SYSTEM/Chars.SYS"},
      {"SYSTEM\\\\CHARS.SYS", "SYSTEM/Chars.SYS"},
      {"\\cfig843.", "CFIG843"},  // the final dot of a DOS name
      {"\\CFIG843.APR", "CFIG843.APR"},
      {"..\\outside.txt", "-"},
      {"SYSTEM\\..\\..\\etc\\passwd", "-"},
      {"MAPS\\...", "-"},
      {"", "-"},
      {std::string("SYS\0TEM", 7), "-"},
  };
  for (const Case& c : cases) {
    // Parts that exist take their spelling from disk and the rest keep the caller's:
    // maps/LOCAL\x.map becomes Maps/Local/x.map. A refused name resolves to empty text.
    std::string want = c.path == "-" ? "" : home + "/" + c.path;
    EXPECT_EQ(files->resolve(c.name), want) << c.name;
  }
  // An operator path starting with a slash is used as it stands, whereas resolve treats a leading
  // backslash as the program directory.
  EXPECT_EQ(files->resolveOperatorPath("/tmp/x.txt"), "/tmp/x.txt");
  EXPECT_EQ(files->resolveOperatorPath("system\\chars.sys"), home + "/SYSTEM/Chars.SYS");
  EXPECT_EQ(files->resolveOperatorPath(""), "");
  EXPECT_TRUE(files->exists("SYSTEM\\CHARS.SYS"));
  EXPECT_FALSE(files->exists("SYSTEM\\NOPE.SYS"));
  EXPECT_FALSE(files->exists("..\\x"));
}

TEST_F(FilesFixture, OpenFailuresRaiseTheirNumbers) {
  using M = FileService::Mode;
  // Keeps channel 5 occupied for the last row, which must be refused because the channel is busy.
  ASSERT_TRUE(files->open(5, "SYSTEM\\CHARS.SYS", M::Input));
  struct Case {
    int ch;
    const char* name;
    M mode;
    int err;
  } cases[] = {
      {3, "SYSTEM\\MISSING.SYS", M::Input, ErrFileNotFound},
      {3, "NODIR\\FILE.TXT", M::Input, ErrPathNotFound},
      {3, "NODIR\\FILE.TXT", M::Output, ErrPathNotFound},
      {3, "NODIR\\FILE.TXT", M::Append, ErrPathNotFound},
      {3, "SYSTEM", M::Input, ErrFileNotFound},
      {3, "..\\up.txt", M::Output, ErrBadFileName},
      {3, "", M::Input, ErrBadFileName},
      {0, "SYSTEM\\CHARS.SYS", M::Input, ErrBadFileNumber},
      {10, "SYSTEM\\CHARS.SYS", M::Input, ErrBadFileNumber},
      {5, "SYSTEM\\CHARS.SYS", M::Input, ErrBadFileNumber},  // busy
  };
  for (const Case& c : cases) {
    // Cleared for each row so that a number left by the row before cannot satisfy the check.
    errors.last = 0;
    EXPECT_FALSE(files->open(c.ch, c.name, c.mode)) << c.name;
    EXPECT_EQ(errors.last, c.err) << c.name << " on " << c.ch;
    // Channel 5 is left out because its first, successful open must survive the refused one.
    if (c.ch != 5) {
      EXPECT_FALSE(files->isOpen(c.ch));
    }
  }
  // A failed open leaves the channel usable.
  EXPECT_TRUE(files->open(3, "SYSTEM\\symbols.145", M::Input));
  EXPECT_EQ(files->lineInput(3), "names");
  files->close(3);
  files->close(3);  // closing a closed channel is harmless
  // One error for each of the ten rows; the good opens and the second close add none.
  EXPECT_EQ(errors.count, 10);
}

TEST_F(FilesFixture, LinesOfEveryEnding) {
  std::string longLine(100000, 'x');
  // LF ends a line and a CR directly before it is dropped, while a CR elsewhere is data. The
  // 100000-character line shows that length is not cut to a small buffer, and the last line has no
  // ending at all.
  put("LINES.TXT", "dos\r\nunix\n\r\nin\rside\r\n" + longLine + "\nlast");
  ASSERT_TRUE(files->open(1, "lines.txt", FileService::Mode::Input));
  const char* want[] = {"dos", "unix", "", "in\rside"};
  for (const char* w : want) {
    EXPECT_FALSE(files->eof(1));
    EXPECT_EQ(files->lineInput(1), w);
  }
  EXPECT_EQ(files->lineInput(1), longLine);
  EXPECT_FALSE(files->eof(1));
  EXPECT_EQ(files->lineInput(1), "last");
  EXPECT_TRUE(files->eof(1));
  EXPECT_EQ(errors.count, 0);
  EXPECT_EQ(files->lineInput(1), "");
  EXPECT_EQ(errors.last, ErrPastEnd);
  files->closeAll();

  // An old file closed by the DOS end mark.
  put("OLD.TXT", "one\r\ntwo\r\n\x1a");
  std::vector<std::string> lines;
  ASSERT_TRUE(files->readLines("OLD.TXT", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
  put("OLD2.TXT", "one\r\ntwo\x1a");
  ASSERT_TRUE(files->readLines("OLD2.TXT", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
  // The literal is split because a hex escape takes every hex digit that follows, so an unsplit
  // "\x1ab" would swallow the b.
  put("MID.TXT", "a\x1a" "b\r\n");  // a mark inside a line is data
  ASSERT_TRUE(files->readLines("MID.TXT", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"a\x1a" "b"}));
  EXPECT_FALSE(files->readLines("NONE.TXT", lines));
  EXPECT_EQ(errors.last, ErrFileNotFound);
  // The vector still held the line from MID.TXT, so a failed read must clear it rather than leave
  // old data.
  EXPECT_TRUE(lines.empty());
}

TEST_F(FilesFixture, CommaSeparatedFields) {
  put("FIELDS.TXT",
      "N0CALL,  \"a, quoted\" , plain text  ,42\r\n"
      "\r\n"
      "   \r\n"
      "-1.5E2,.5,12abc,,\r\n"
      "\"unclosed, to end\r\n"
      "x,");
  ASSERT_TRUE(files->open(2, "FIELDS.TXT", FileService::Mode::Input));
  EXPECT_EQ(files->inputField(2), "N0CALL");
  // Quotes protect the comma inside them; the unquoted field after it loses the blanks around it.
  EXPECT_EQ(files->inputField(2), "a, quoted");
  EXPECT_EQ(files->inputField(2), "plain text");
  EXPECT_EQ(files->inputNumber(2), 42);
  // Blank lines hold no field.
  EXPECT_EQ(files->inputNumber(2), -150);
  EXPECT_EQ(files->inputNumber(2), 0.5);
  // A number is read as far as it makes sense, so 12abc gives 12.
  EXPECT_EQ(files->inputNumber(2), 12);
  // The two commas after 12abc leave two empty fields, one between them and one before the line
  // end.
  EXPECT_EQ(files->inputField(2), "");
  EXPECT_EQ(files->inputField(2), "");
  EXPECT_EQ(files->inputField(2), "unclosed, to end");
  EXPECT_EQ(files->inputField(2), "x");
  EXPECT_FALSE(files->eof(2));  // the empty field after the last comma
  EXPECT_EQ(files->inputField(2), "");
  EXPECT_TRUE(files->eof(2));
  EXPECT_EQ(errors.count, 0);
  // Past the end the result is 0, just as for a field holding 0; the error number tells them
  // apart.
  EXPECT_EQ(files->inputNumber(2), 0);
  EXPECT_EQ(errors.last, ErrPastEnd);
  files->close(2);

  // A line input after some fields takes the rest of that line.
  put("MIXED.TXT", "3,rest, of it\r\nnext\r\n");
  ASSERT_TRUE(files->open(2, "MIXED.TXT", FileService::Mode::Input));
  // Reading the number also consumes its comma, so the line input that follows starts at "rest".
  EXPECT_EQ(files->inputNumber(2), 3);
  EXPECT_EQ(files->lineInput(2), "rest, of it");
  EXPECT_EQ(files->lineInput(2), "next");
}

TEST_F(FilesFixture, PrintWritesDosLinesAndChannelsKeepTheirMode) {
  ASSERT_TRUE(files->open(4, "BAKS\\LOG.TXT", FileService::Mode::Output));
  files->print(4, "first");
  // With false the line stays open, so "a" and "b" come out as one line.
  files->print(4, "a", false);
  files->print(4, "b");
  files->close(4);
  EXPECT_EQ(get("baks/LOG.TXT"), "first\r\nab\r\n");
  ASSERT_TRUE(files->open(4, "baks\\log.txt", FileService::Mode::Append));
  files->print(4, "more");
  // Read back while channel 4 is still open, so nothing may be waiting in a buffer.
  EXPECT_EQ(get("baks/LOG.TXT"), "first\r\nab\r\nmore\r\n");  // appended lines are on disk at once
  files->close(4);
  ASSERT_TRUE(files->open(4, "baks\\log.txt", FileService::Mode::Output));  // writing replaces
  files->close(4);
  EXPECT_EQ(get("baks/LOG.TXT"), "");

  // Wrong-way use of a channel raises bad file number and does nothing.
  ASSERT_TRUE(files->open(6, "SYSTEM\\CHARS.SYS", FileService::Mode::Input));
  files->print(6, "no");
  EXPECT_EQ(errors.last, ErrBadFileNumber);
  files->print(7, "closed");
  files->lineInput(7);
  // A closed channel reports end of file, so a loop reading until eof stops.
  EXPECT_TRUE(files->eof(7));
  // Four errors: print on the input channel, then print, lineInput and eof on the closed one.
  EXPECT_EQ(errors.count, 4);
  EXPECT_EQ(get("SYSTEM/Chars.SYS"), "glyphs\r\n");
}

TEST_F(FilesFixture, AtomicWriteReplacesOrKeepsTheOldFile) {
  // The name with its final dot must find the existing CFIG843 and replace it, not create a second
  // file.
  EXPECT_TRUE(files->writeFileAtomic("\\cfig843.", "new config\r\n"));
  EXPECT_EQ(get("CFIG843"), "new config\r\n");
  EXPECT_TRUE(files->writeFileAtomic("BAKS\\MAX-UP.BK", ""));
  EXPECT_TRUE(fs::exists(home + "/baks/MAX-UP.BK"));

  struct Case {
    const char* name;
    int err;
  } cases[] = {
      {"NODIR\\X.BK", ErrPathNotFound},
      {"..\\X.BK", ErrBadFileName},
      {"MAPS", ErrBadFileName},  // a directory is never replaced
  };
  for (const Case& c : cases) {
    errors.last = 0;
    EXPECT_FALSE(files->writeFileAtomic(c.name, "data")) << c.name;
    EXPECT_EQ(errors.last, c.err) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(home + "/Maps"));
  // No temporary is left behind anywhere.
  int entries = 0;
  for (auto& e : fs::recursive_directory_iterator(home)) {
    EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
    ++entries;
  }
  // SetUp makes four directories and three files, and MAX-UP.BK is the eighth entry. The count
  // also catches a leftover whose name does not start with a dot.
  EXPECT_EQ(entries, 8);
}

TEST_F(FilesFixture, RemoveAndExists) {
  EXPECT_TRUE(files->remove("system\\SYMBOLS.145"));
  EXPECT_FALSE(files->exists("SYSTEM\\symbols.145"));
  struct Case {
    const char* name;
    int err;
  } cases[] = {
      {"SYSTEM\\SYMBOLS.145", ErrFileNotFound},
      {"NODIR\\X", ErrPathNotFound},
      {"SYSTEM", ErrBadFileName},
      {"", ErrBadFileName},
  };
  // The first row repeats the removal just made, now a missing file; a missing directory has its
  // own number, and a directory is refused as a name.
  for (const Case& c : cases) {
    EXPECT_FALSE(files->remove(c.name)) << c.name;
    EXPECT_EQ(errors.last, c.err) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(home + "/SYSTEM"));
}

TEST_F(FilesFixture, ListsByDosWildcards) {
  for (const char* n : {"MN260101.BK", "mn251231.bk", "MAX-UP.BK", "README", "NOTES.TXT"})
    put(std::string("baks/") + n, "x");
  // Matches *.BK by its letters, yet must appear in none of the lists.
  put("baks/.hidden.BK", "x");
  struct Case {
    const char* pattern;
    // Names are expected as spelled on disk, ordered without regard to case; plain byte order
    // would put mn251231.bk after README. A pattern ending in .* also matches a name with no
    // extension, and one ending in a bare dot matches only such names.
    std::vector<std::string> names;
  } cases[] = {
      {"BAKS\\*.*", {"MAX-UP.BK", "mn251231.bk", "MN260101.BK", "NOTES.TXT", "README"}},
      {"baks\\*.bk", {"MAX-UP.BK", "mn251231.bk", "MN260101.BK"}},
      {"BAKS\\MN??????.BK", {"mn251231.bk", "MN260101.BK"}},
      {"BAKS\\MN2601*.*", {"MN260101.BK"}},
      {"BAKS\\README.*", {"README"}},
      {"BAKS\\*.", {"README"}},
      {"BAKS\\", {"MAX-UP.BK", "mn251231.bk", "MN260101.BK", "NOTES.TXT", "README"}},
      {"BAKS\\*.XYZ", {}},
      {"\\*.*", {"CFIG843"}},  // directories are not listed
      {"*", {"CFIG843"}},
  };
  for (const Case& c : cases) EXPECT_EQ(files->list(c.pattern), c.names) << c.pattern;
  // A pattern that matches nothing is an empty list and no error, unlike a missing directory
  // below.
  EXPECT_EQ(errors.count, 0);
  EXPECT_TRUE(files->list("NODIR\\*.*").empty());
  EXPECT_EQ(errors.last, ErrPathNotFound);
  EXPECT_TRUE(files->list("..\\*.*").empty());
  EXPECT_EQ(errors.last, ErrBadFileName);
}

}  // namespace
}  // namespace tarvo
