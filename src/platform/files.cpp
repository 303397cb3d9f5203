// Files under the program directory by their DOS-style names: name
// resolution, numbered channels for sequential reading and writing, and the
// whole-file helpers (atomic replace, listing by wildcard).
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tarvo {

namespace {

constexpr int CtrlZ = 0x1A;  // the DOS end-of-file mark some old text files end with

// Folds just the ASCII letters, whatever the locale, so bytes from 0x80 up keep their value and
// match only themselves.
char lowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerChar(a[i]) != lowerChar(b[i])) return false;
  return true;
}

// Orders by folded bytes, then the shorter name first, then the exact spelling. That last step
// gives names differing only in case a fixed order, which std::sort alone does not promise for
// equal elements.
bool lessNoCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = lowerChar(a[i]), y = lowerChar(b[i]);
    // Compared unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegular(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool entryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// "x" gives ".", "/x" gives "/" and "/a/b" gives "/a".
std::string parentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The entry of dir whose name equals want ignoring case; an exact spelling
// wins, then the first in sorted order. "" when there is none.
std::string matchEntry(const std::string& dir, const std::string& want) {
  if (entryExists(dir + "/" + want)) return want;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return "";
  std::string best;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // readdir promises no order, so the smallest name is kept to make the choice repeatable: for
    // "chars.sys" with "Chars.sys" and "CHARS.sys" present, "CHARS.sys" wins.
    if (sameNoCase(name, want) && (best.empty() || name < best)) best = name;
  }
  ::closedir(d);
  return best;
}

// DOS wildcards: "*" any run of characters, "?" any one; case ignored.
bool globMatch(std::string_view pat, std::string_view name) {
  // starP is the last "*" met and starN the place in name where its run ends for now. One such
  // pair is enough, since a later star makes going back to an earlier one needless.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' || lowerChar(pat[p]) == lowerChar(name[n]))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching resumes just after it.
      // With "*.TXT" and "A.B.TXT" the star first takes "A", fails at "B", and grows until it
      // covers "A.B".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  // Trailing stars may stand for nothing; any other pattern character left over means the name was
  // too short.
  return p == pat.size();
}

// As DOS matches: "*.*" takes every name, and "NAME.*" or "NAME." also take
// a name without an extension.
bool dosMatch(std::string_view pat, std::string_view name) {
  if (pat == "*.*" || globMatch(pat, name)) return true;
  // The two extra rules below are for names without an extension; a name with a dot has had its
  // one chance above.
  if (name.find('.') != std::string_view::npos) return false;
  // "README.*" is cut to "README" and so takes the file README.
  if (pat.size() >= 2 && pat.substr(pat.size() - 2) == ".*")
    return globMatch(pat.substr(0, pat.size() - 2), name);
  // The size and second-to-last tests keep "." and ".." from being cut down to a shorter pattern.
  if (pat.size() >= 2 && pat.back() == '.' && pat[pat.size() - 2] != '.')
    return globMatch(pat.substr(0, pat.size() - 1), name);
  return false;
}

// True at the end of the file, where a last Ctrl-Z also counts as the end.
bool atEnd(std::FILE* f) {
  // Reads ahead because feof turns true only after a read has failed. A read error also gives EOF
  // here, so a caller who must tell the two apart has to ask ferror.
  int c = std::getc(f);
  if (c == EOF) return true;
  if (c != CtrlZ) {
    std::ungetc(c, f);
    return false;
  }
  if (std::getc(f) == EOF) return true;
  // Two bytes have been taken and ungetc guarantees room for just one, so the position is moved
  // back instead. The Ctrl-Z then stays in the text as an ordinary byte.
  std::fseek(f, -2, SEEK_CUR);
  return false;
}

// Reads one line without its LF and one CR before it; false at the end.
bool readRawLine(std::FILE* f, std::string& out) {
  out.clear();
  if (atEnd(f)) return false;
  char* buf = nullptr;
  size_t cap = 0;
  ssize_t got = ::getline(&buf, &cap, f);
  // The length comes from getline and not from a terminator, so NUL bytes inside a line survive.
  if (got > 0) out.assign(buf, static_cast<size_t>(got));
  std::free(buf);
  if (!out.empty() && out.back() == '\n') {
    out.pop_back();
  } else if (!out.empty() && out.back() == CtrlZ) {
    out.pop_back();  // the last line of the file, closed by the DOS mark
  }
  // Done after the LF or Ctrl-Z is gone, since the CR stands before it: "AB\r\n" becomes "AB".
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return true;
}

bool blankLine(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

// A number as BASIC reads one: leading blanks, a sign, digits with a point,
// an exponent; it stops at the first character that does not belong.
double fieldNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  // The accepted characters are copied out before strtod sees them, so its hexadecimal, "inf" and
  // "nan" forms cannot get in and a D exponent can be handed over as "e".
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++], digits = true;
  if (i < s.size() && s[i] == '.') {
    num += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++], digits = true;
  }
  // A lone sign or point is no number and counts as 0.
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    // j looks ahead, and the exponent is kept only if a digit follows: "12E" gives 12, while
    // "1.5D+2X" gives 150.
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    size_t start = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp += s[j++];
    if (j > start) num += exp;
  }
  double v = std::strtod(num.c_str(), nullptr);
  // An exponent too large, as in "1E999", makes strtod return infinity, which becomes 0.
  return std::isfinite(v) ? v : 0;
}

}  // namespace

// Trailing slashes go so that resolve can join parts with a single "/"; a home of just "/" stays.
// The sink is held by reference and must outlive the service.
FileService::FileService(std::string home, ErrorSink& errors)
    : errors_(errors), home_(std::move(home)) {
  if (home_.empty()) home_ = ".";
  while (home_.size() > 1 && home_.back() == '/') home_.pop_back();
}

FileService::~FileService() { closeAll(); }

// Walks the name part by part and looks each one up on disk. With SYSTEM/CHARS.SYS under home,
// "system\chars.sys" gives home plus "/SYSTEM/CHARS.SYS". Leading separators are skipped, so
// "\CFIG843.APR" is also placed under home.
std::string FileService::resolve(std::string_view dosName) const {
  if (dosName.empty() || dosName.find('\0') != std::string_view::npos) return "";
  std::string path = home_;
  bool there = true;  // path names an existing entry so far
  size_t i = 0;
  while (i < dosName.size()) {
    while (i < dosName.size() && isSeparator(dosName[i])) ++i;
    size_t start = i;
    while (i < dosName.size() && !isSeparator(dosName[i])) ++i;
    std::string part(dosName.substr(start, i - start));
    if (part.empty() || part == ".") continue;
    // "." was passed over above, so this refuses the parts of two or more dots, and no part can
    // name the parent directory.
    if (part.find_first_not_of('.') == std::string::npos) return "";  // "..", "..."
    // DOS ignores a final dot: "CFIG843." is the file CFIG843.
    std::string plain = part.back() == '.' ? part.substr(0, part.size() - 1) : part;
    std::string found;
    if (there) {
      // The spelling with its final dot is tried first, because a host file may really be called
      // that.
      found = matchEntry(path, part);
      if (found.empty() && plain != part) found = matchEntry(path, plain);
    }
    if (found.empty()) {
      // Below a missing part nothing can exist, so the remaining parts are taken as spelled
      // without further lookups. This is how a file about to be created gets its name.
      there = false;
      found = plain;
    }
    path += (path == "/" ? "" : "/") + found;
  }
  // A name made only of separators or "." parts ends here as home itself; list relies on this for
  // a pattern like "\*.*".
  return path;
}

// A leading "/" means the host root here, whereas resolve takes it as a separator and stays under
// home.
std::string FileService::resolveOperatorPath(std::string_view name) const {
  if (!name.empty() && name.front() == '/') {
    if (name.find('\0') != std::string_view::npos) return "";
    return std::string(name);
  }
  return resolve(name);
}

// A directory counts as existing too. An unacceptable name gives false without raising an error.
bool FileService::exists(std::string_view dosName) const {
  std::string path = resolve(dosName);
  return !path.empty() && entryExists(path);
}

bool FileService::hostFileExists(const std::string& hostPath) {
  return !hostPath.empty() && entryExists(hostPath);
}

// The common gate for the channel methods: a number outside 1 to 9 or a channel not open raises
// ErrBadFileNumber. If raise returns, the caller gets nullptr and must leave with its empty
// result.
FileService::Channel* FileService::chan(int ch) {
  if (ch < 1 || ch > Channels || !ch_[ch].f) {
    errors_.raise(ErrBadFileNumber);
    return nullptr;
  }
  return &ch_[ch];
}

namespace {

// Opens a host file for a mode; the error number on failure, else 0.
int openHost(const std::string& path, FileService::Mode mode, std::FILE*& out) {
  out = nullptr;
  if (path.empty()) return ErrBadFileName;
  // Tested before the file itself, so a missing directory reports ErrPathNotFound and not
  // ErrFileNotFound.
  if (!isDirectory(parentOf(path))) return ErrPathNotFound;
  bool input = mode == FileService::Mode::Input;
  // fopen can succeed in opening a directory for reading and fail only at the first read, so
  // directories are turned away beforehand.
  if (isDirectory(path)) return input ? ErrFileNotFound : ErrBadFileName;
  if (input && !entryExists(path)) return ErrFileNotFound;
  // The "e" closes the file in any program started by exec, and "a" creates a missing file just as
  // "w" does.
  const char* how = input ? "rbe" : mode == FileService::Mode::Output ? "wbe" : "abe";
  out = std::fopen(path.c_str(), how);
  if (out) return 0;
  // fopen can still fail after the tests above; a refused permission, for one, falls to the
  // default, ErrDeviceIO.
  switch (errno) {
    case ENOENT: return input ? ErrFileNotFound : ErrPathNotFound;
    case ENOTDIR: return ErrPathNotFound;
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL: return ErrBadFileName;
    default: return ErrDeviceIO;
  }
}

}  // namespace

bool FileService::open(int ch, std::string_view dosName, Mode mode) {
  // A busy channel is refused, not closed and reused; the caller must close it first.
  if (ch < 1 || ch > Channels || ch_[ch].f) {
    errors_.raise(ErrBadFileNumber);
    return false;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::FILE* f = nullptr;
    // The name is resolved again on the second attempt, so a file or directory that appeared while
    // the error was handled is found.
    int err = openHost(resolve(dosName), mode, f);
    if (err == 0) {
      ch_[ch] = Channel{};
      ch_[ch].f = f;
      ch_[ch].mode = mode;
      return true;
    }
    if (!errors_.raise(err)) break;
  }
  return false;
}

void FileService::close(int ch) {
  if (ch < 1 || ch > Channels) {
    errors_.raise(ErrBadFileNumber);
    return;
  }
  // Closing a channel that is not open is no error, unlike its use through chan.
  if (ch_[ch].f) std::fclose(ch_[ch].f);
  // Also drops the rest of a half-read line, so the next file on this channel starts with a clean
  // state.
  ch_[ch] = Channel{};
}

void FileService::closeAll() {
  for (int k = 1; k <= Channels; ++k) {
    if (ch_[k].f) std::fclose(ch_[k].f);
    ch_[k] = Channel{};
  }
}

bool FileService::isOpen(int ch) const { return ch >= 1 && ch <= Channels && ch_[ch].f; }

bool FileService::eof(int ch) {
  Channel* c = chan(ch);
  // True for a bad channel or one open for writing, so a loop that reads until eof stops.
  if (!c || c->mode != Mode::Input) return true;
  if (c->inLine) return false;  // fields of the current line remain
  return atEnd(c->f);
}

std::string FileService::lineInput(int ch) {
  Channel* c = chan(ch);
  if (!c) return "";
  if (c->mode != Mode::Input) {
    errors_.raise(ErrBadFileNumber);
    return "";
  }
  // After inputField took "12" from "12, AB", this returns " AB" with its leading blank.
  if (c->inLine) {  // the rest of a line read in part by fields
    std::string rest = std::move(c->pending);
    c->pending.clear();
    c->inLine = false;
    return rest;
  }
  std::string line;
  if (!readRawLine(c->f, line)) {
    errors_.raise(ErrPastEnd);
    return "";
  }
  return line;
}

std::string FileService::inputField(int ch) {
  Channel* c = chan(ch);
  if (!c) return "";
  if (c->mode != Mode::Input) {
    errors_.raise(ErrBadFileNumber);
    return "";
  }
  if (!c->inLine) {
    // Blank lines hold no field.
    std::string line;
    do {
      if (!readRawLine(c->f, line)) {
        errors_.raise(ErrPastEnd);
        return "";
      }
    } while (blankLine(line));
    c->pending = std::move(line);
    c->inLine = true;
  }
  // A reference into the channel: field must be copied out before pending is changed at the end.
  const std::string& s = c->pending;
  size_t p = s.find_first_not_of(" \t");
  if (p == std::string::npos) p = s.size();
  std::string field;
  size_t comma;
  // The text "A, B",7 gives the field A, B with its comma, and leaves 7 for the next call.
  if (p < s.size() && s[p] == '"') {
    size_t q = s.find('"', p + 1);
    if (q == std::string::npos) {
      // Without a closing quote the field takes the rest of the line, commas included.
      field = s.substr(p + 1);
      comma = std::string::npos;
    } else {
      field = s.substr(p + 1, q - p - 1);
      comma = s.find(',', q + 1);  // anything between the quote and the comma is dropped
    }
  } else {
    comma = s.find(',', p);
    field = s.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
    // Trailing blanks are cut from unquoted fields; quoted ones keep theirs.
    size_t last = field.find_last_not_of(" \t");
    field.erase(last == std::string::npos ? 0 : last + 1);
  }
  if (comma == std::string::npos) {
    c->pending.clear();
    c->inLine = false;
  } else {
    // inLine stays set even if nothing follows the comma, so "A," yields "A" and then one empty
    // field.
    c->pending.erase(0, comma + 1);
  }
  return field;
}

// An empty or non-numeric field gives 0, and so does a failed read once its error has been raised.
double FileService::inputNumber(int ch) { return fieldNumber(inputField(ch)); }

void FileService::print(int ch, std::string_view text, bool newline) {
  Channel* c = chan(ch);
  if (!c) return;
  if (c->mode == Mode::Input) {
    errors_.raise(ErrBadFileNumber);
    return;
  }
  // fwrite fills a buffer, so a full disk may show up only at a later flush; for Append that flush
  // follows below.
  bool ok = std::fwrite(text.data(), 1, text.size(), c->f) == text.size();
  if (newline) {
    ok = ok && std::fwrite("\r\n", 1, 2, c->f) == 2;
    // Appended logs reach the disk line by line, so a crash loses little.
    if (c->mode == Mode::Append) ok = ok && std::fflush(c->f) == 0;
  }
  if (!ok) {
    std::clearerr(c->f);
    errors_.raise(ErrDeviceIO);
  }
}

bool FileService::readLines(std::string_view dosName, std::vector<std::string>& lines) {
  return readHostLines(resolve(dosName), lines);
}

bool FileService::readHostLines(const std::string& hostPath, std::vector<std::string>& lines) {
  // Cleared first, so a failed open leaves lines empty. After a read error the lines read so far
  // stay in it, though the result is false.
  lines.clear();
  std::FILE* f = nullptr;
  for (int attempt = 0; attempt < 2 && !f; ++attempt) {
    int err = openHost(hostPath, Mode::Input, f);
    if (err != 0 && !errors_.raise(err)) return false;
  }
  if (!f) return false;
  std::string line;
  while (readRawLine(f, line)) lines.push_back(line);
  // The loop above ends alike at the end of the file and on a read error; ferror tells them apart
  // and has to be asked before fclose.
  bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) {
    errors_.raise(ErrDeviceIO);
    return false;
  }
  return true;
}

bool FileService::writeFileAtomic(std::string_view dosName, std::string_view content) {
  return writeHostFileAtomic(resolve(dosName), content);
}

// The order matters: write the temporary, set its mode, sync, close, then rename. Until the rename
// the target keeps its old content, and a failure on the way leaves it untouched.
bool FileService::writeHostFileAtomic(const std::string& path, std::string_view content) {
  if (path.empty()) {
    errors_.raise(ErrBadFileName);
    return false;
  }
  std::string dir = parentOf(path);
  if (!isDirectory(dir)) {
    errors_.raise(ErrPathNotFound);
    return false;
  }
  if (isDirectory(path)) {
    errors_.raise(ErrBadFileName);
    return false;
  }
  // A hidden temporary beside the target, so the rename stays in one file
  // system and a listing never shows a half-written file.
  std::string base = path.substr(dir.size() + (dir == "/" ? 0 : 1));
  std::string tmp = dir + (dir == "/" ? "" : "/") + "." + base + ".XXXXXX";
  // mkostemp replaces the six X in tmp itself, so tmp holds the real name for the rename and the
  // unlink below.
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    errors_.raise(ErrDeviceIO);
    return false;
  }
  bool ok = true;
  const char* p = content.data();
  size_t left = content.size();
  while (ok && left > 0) {
    // write may take fewer bytes than asked, so the loop goes on with the remainder; an
    // interruption by a signal is simply tried again.
    ssize_t w = ::write(fd, p, left);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      ok = false;
      break;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  struct stat old {};
  // mkostemp creates the file for its owner alone, so it takes over the old file's permissions, or
  // 0644 when the target is new.
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ok = ok && ::fchmod(fd, mode) == 0;
  // The content must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  ok = ok && ::fsync(fd) == 0;
  // close stands before "&& ok" so that the descriptor is released even after an earlier failure.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    errors_.raise(ErrDeviceIO);
    return false;
  }
  // A failure from here on is not reported, as the new content is already in place.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);  // the rename itself reaches the disk
    ::close(dfd);
  }
  return true;
}

bool FileService::remove(std::string_view dosName) {
  std::string path = resolve(dosName);
  int err = 0;
  if (path.empty())
    err = ErrBadFileName;
  else if (!isDirectory(parentOf(path)))
    err = ErrPathNotFound;
  else if (!entryExists(path))
    err = ErrFileNotFound;
  else if (isDirectory(path))
    err = ErrBadFileName;
  else if (::unlink(path.c_str()) != 0)
    err = ErrDeviceIO;
  // The sink's answer is ignored, so a removal is not retried.
  if (err) {
    errors_.raise(err);
    return false;
  }
  return true;
}

std::vector<std::string> FileService::list(std::string_view pattern) const {
  std::vector<std::string> names;
  size_t cut = pattern.find_last_of("\\/");
  // The separator stays in dirPart, so "\*.*" passes "\" to resolve and gets home; an empty name
  // would be rejected.
  std::string_view dirPart = cut == std::string_view::npos ? std::string_view{} : pattern.substr(0, cut + 1);
  std::string_view namePart = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
  // resolve checks the directory part for NUL, but the name part does not go through it.
  if (namePart.find('\0') != std::string_view::npos) {
    errors_.raise(ErrBadFileName);
    return names;
  }
  std::string dir = dirPart.empty() ? home_ : resolve(dirPart);
  if (dir.empty()) {
    errors_.raise(ErrBadFileName);
    return names;
  }
  if (!isDirectory(dir)) {
    errors_.raise(ErrPathNotFound);
    return names;
  }
  // A pattern ending in a separator, such as "BAKS\", lists the whole directory.
  if (namePart.empty()) namePart = "*.*";
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    errors_.raise(ErrPathNotFound);
    return names;
  }
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.empty() || name[0] == '.') continue;  // no DOS name starts with a dot
    // The name is tested first, which spares a stat for entries that do not match; subdirectories
    // drop out at isRegular.
    if (dosMatch(namePart, name) && isRegular(dir + "/" + name)) names.push_back(name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end(), lessNoCase);
  return names;
}

}  // namespace tarvo
