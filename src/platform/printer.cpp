// Printing a list on the host printer: find the print command, run it on a
// file and wait for its answer.
#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tarvo {

namespace {

bool isExecutable(const std::string& path) {
  struct stat sb {};
  return ::stat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program a command name stands for: itself when it holds a "/", else
// the first executable of that name on PATH; "" when there is none.
std::string findProgram(const std::string& command) {
  if (command.empty() || command.find('\0') != std::string::npos) return "";
  if (command.find('/') != std::string::npos) return isExecutable(command) ? command : "";
  const char* env = std::getenv("PATH");
  std::string path = env ? env : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string dir = path.substr(start, end - start);
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + command;
    if (isExecutable(candidate)) return candidate;
    start = end + 1;
  }
  return "";
}

}  // namespace

bool hostPrinterAvailable(const std::string& command) { return !findProgram(command).empty(); }

bool printFile(const std::string& command, const std::string& path) {
  const std::string program = findProgram(command);
  if (program.empty() || path.empty() || path.find('\0') != std::string::npos) return false;
  // A name that begins with "-" would read as an option.
  const std::string file = path.front() == '-' ? "./" + path : path;
  pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // The child: quiet, then the print command with the file as its argument.
    int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      ::dup2(devNull, STDIN_FILENO);
      ::dup2(devNull, STDOUT_FILENO);
      ::dup2(devNull, STDERR_FILENO);
      if (devNull > STDERR_FILENO) ::close(devNull);
    }
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()),
                          nullptr};
    ::execv(program.c_str(), argv);
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool writeHostFile(const std::string& path, std::string_view text) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::FILE* f = std::fopen(path.c_str(), "wbe");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace tarvo
