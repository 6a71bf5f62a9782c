#pragma once
// The sqlite3 shell as a user runs it, a process of its own started in a
// folder: lines go to its standard input as they are sent, and its output
// (errors too) is read up to a line the test waits for, so that a test can
// hold a transaction open in one shell while another works.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kor9::testing {

class ShellProcess {
 public:
  explicit ShellProcess(const std::filesystem::path& folder) {
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      if (::chdir(folder.c_str()) == 0) ::execlp("sqlite3", "sqlite3", "-batch", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~ShellProcess() {
    int status = 0;
    finish(status);
  }
  ShellProcess(const ShellProcess&) = delete;
  ShellProcess& operator=(const ShellProcess&) = delete;

  void send(const std::string& lines) {
    for (std::size_t done = 0; to_ >= 0 && done < lines.size();) {
      const ssize_t n = ::write(to_, lines.data() + done, lines.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  // What the shell wrote up to and including marker (an output of its own
  // such as SELECT 'ready'), or everything until it ended.
  std::string read_until(const std::string& marker) {
    std::string got;
    char buffer[4096];
    while (got.find(marker) == std::string::npos) {
      const ssize_t n = ::read(from_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

  // Ctrl-C, as the terminal sends it.
  void interrupt() const { ::kill(pid_, SIGINT); }

  // Its input closed: the rest of its output, and how it ended.
  std::string finish(int& status) {
    if (to_ >= 0) ::close(to_);
    to_ = -1;
    std::string rest = from_ >= 0 ? read_until("\x01 never written") : "";
    if (from_ >= 0) ::close(from_);
    from_ = -1;
    status = -1;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return rest;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
};

}  // namespace kor9::testing
