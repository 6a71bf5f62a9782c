#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/dos_error.h"
#include "platform/printing/host_printers.h"
#include "platform/printing/patient_write.h"

extern char** environ;

namespace kor9 {

namespace {

constexpr const char* shell = "/bin/sh";

// Closes a descriptor when it goes, unless it is let go.
class OwnedDescriptor {
 public:
  explicit OwnedDescriptor(int fd = -1) : fd_(fd) {}
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
  ~OwnedDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The settings a started command begins with, whatever this program has
// changed for itself: no signal blocked, the terminal's and the pipe's
// signals at their defaults.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGXFSZ})
      sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// Standard input from input (or /dev/null when it is -1); standard output
// and error to /dev/null: what a command prints ("request id is ...") would
// land on the screen the program draws.
class SpawnFiles {
 public:
  explicit SpawnFiles(int input) {
    posix_spawn_file_actions_init(&actions_);
    if (input >= 0) {
      posix_spawn_file_actions_adddup2(&actions_, input, STDIN_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
  }
  SpawnFiles(const SpawnFiles&) = delete;
  SpawnFiles& operator=(const SpawnFiles&) = delete;
  ~SpawnFiles() { posix_spawn_file_actions_destroy(&actions_); }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// A descriptor that becomes readable when the process ends, so that the
// wait for it can be bounded in poll. Through the system call: the C
// library's wrapper is newer than some of the systems we build on.
int pidfd_open(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// Starts the shell with arguments; returns 0 or an errno.
int spawn_shell(std::vector<std::string> arguments, int input, pid_t& pid) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(shell));
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const SpawnFiles files(input);
  const SpawnAttributes attributes;
  return posix_spawn(&pid, shell, files.get(), attributes.get(), argv.data(), environ);
}

// Waits for pid through its process descriptor, at most patience; status is
// its wait status. Returns 0, ETIMEDOUT or an errno.
int wait_for(pid_t pid, int pidfd, std::chrono::milliseconds patience, int& status) {
  if (const int error = wait_readable(pidfd, patience); error != 0) return error;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool plain_word_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_./+,:@%-").find(c) != std::string_view::npos;
}

// The command's first word when it is a plain name or path (no quoting,
// no assignment, no shell syntax), else empty: only such a word can be
// looked for before the command runs.
std::string first_plain_word(std::string_view command) {
  const auto start = command.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const auto end = command.find_first_of(" \t", start);
  const std::string_view word = command.substr(start, end == std::string_view::npos ? end : end - start);
  for (const char c : word) {
    if (!plain_word_character(c)) return {};
  }
  return std::string(word);
}

// Whether the shell finds the command's first word (a program on the path,
// a builtin, a path to an executable file). A word it cannot look for counts
// as found: the command's exit status tells the rest.
bool command_found(std::string_view command, std::chrono::milliseconds patience) {
  const std::string word = first_plain_word(command);
  if (word.empty()) return true;
  if (word.find('/') != std::string::npos) {
    struct stat st {};
    return ::stat(word.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(word.c_str(), X_OK) == 0;
  }
  pid_t pid = -1;
  if (spawn_shell({"-c", "command -v -- \"$1\"", "sh", word}, -1, pid) != 0) return false;
  int status = 0;
  OwnedDescriptor pidfd(pidfd_open(pid));
  if (pidfd.get() < 0 || wait_for(pid, pidfd.get(), patience, status) != 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

PipePrinter::PipePrinter(std::string command, std::chrono::milliseconds patience, ErrorSink*& errors)
    : Printer(errors), command_(std::move(command)), patience_(patience) {}

PipePrinter::~PipePrinter() { let_go(); }

void PipePrinter::let_go() {
  if (input_ >= 0) ::close(std::exchange(input_, -1));
  if (pidfd_ >= 0) ::close(std::exchange(pidfd_, -1));
  // Reaped now when it has ended; one that has not ends on its own once its
  // input is closed, and this program's end takes it off the process table.
  if (pid_ > 0) ::waitpid(std::exchange(pid_, -1), nullptr, WNOHANG);
}

DosStatus PipePrinter::start_run(std::string_view) {
  ended_early_ = false;
  if (command_.find_first_not_of(" \t") == std::string::npos || !command_found(command_, patience_)) {
    return dos::device_unavailable;
  }
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return dos_printer_error_from_errno(errno);
  OwnedDescriptor reading(ends[0]);
  OwnedDescriptor writing(ends[1]);
  // Only our end waits in poll; the command reads its input as usual.
  if (::fcntl(writing.get(), F_SETFL, O_NONBLOCK) != 0) return dos_printer_error_from_errno(errno);
  pid_t pid = -1;
  if (const int error = spawn_shell({"-c", command_}, reading.get(), pid); error != 0) {
    return dos_printer_error_from_errno(error);
  }
  pid_ = pid;
  pidfd_ = pidfd_open(pid);
  if (pidfd_ < 0) {
    const int error = errno;
    ::kill(pid, SIGKILL);
    ::waitpid(std::exchange(pid_, -1), nullptr, 0);
    return dos_printer_error_from_errno(error);
  }
  input_ = writing.release();
  return dos::ok;
}

DosStatus PipePrinter::send(std::string_view bytes, std::size_t& sent) {
  const int error = write_patiently(input_, bytes, patience_, sent);
  if (error == EPIPE) ended_early_ = true;
  return error == 0 ? dos::ok : dos_printer_error_from_errno(error);
}

DosStatus PipePrinter::end_run() {
  // The end of its input tells the command the run is over.
  ::close(std::exchange(input_, -1));
  int status = 0;
  const int error = wait_for(pid_, pidfd_, patience_, status);
  if (error != 0) {
    let_go();
    return dos_printer_error_from_errno(error);
  }
  pid_ = -1;
  ::close(std::exchange(pidfd_, -1));
  // A command that failed (a queue that refused the job, a filter that
  // broke down) is a printer fault, told once; when a write already found
  // the command gone, that has been told.
  const bool failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  return failed && !ended_early_ ? dos::device_fault : dos::ok;
}

}  // namespace kor9
