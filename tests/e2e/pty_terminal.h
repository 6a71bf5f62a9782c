#pragma once
// A program running in a pseudo-terminal, its output read through libvterm
// as a terminal emulator shows it: for end-to-end tests and benchmarks.
#include <sys/resource.h>
#include <sys/types.h>
#include <vterm.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kor9::e2e {

using namespace std::chrono_literals;

struct PtyOptions {
  std::string program;           // path of the executable
  std::filesystem::path folder;  // its working folder
  // Extra NAME=value entries. XDG_CONFIG_HOME is a user set-up of all
  // defaults unless given here.
  std::vector<std::string> environment;
  int rows = 25;
  int columns = 80;
  std::string term = "xterm-256color";
  std::vector<std::string> arguments = {};  // after the program's name
};

class PtyTerminal {
 public:
  explicit PtyTerminal(const PtyOptions& options);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  void send(std::string_view bytes);
  // Reads the program's output for the whole of duration.
  void pump(std::chrono::milliseconds duration);
  // Reads output until done() holds; false when timeout passed first.
  bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s);
  // Waits until text is on the screen and the output has paused for 10 ms,
  // so the rest of the screen drawn with it is there too.
  bool wait_for_text(std::string_view text, std::chrono::milliseconds timeout = 5s);
  // Reads output until none has come for quiet.
  void wait_quiet(std::chrono::milliseconds quiet = 100ms, std::chrono::milliseconds timeout = 5s);
  // The child's exit status (128 + n for death by signal n), or nothing
  // when it still runs after timeout.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout = 5s);
  void resize(int rows, int columns);
  void signal(int signal_number);

  // Row (from 1) as UTF-8, every column, blanks included.
  std::string row_text(int row) const;
  std::string screen_text() const;
  VTermScreenCell cell(int row, int column) const;
  int cursor_row() const;
  int cursor_column() const;
  bool cursor_visible() const { return cursor_visible_; }
  int cursor_shape() const { return cursor_shape_; }  // VTERM_PROP_CURSORSHAPE_*

  const std::string& output() const { return output_; }
  int bells() const { return bells_; }
  // Whether the program entered the alternate screen and its last word on
  // it was to leave.
  bool entered_alternate_screen() const;
  bool left_alternate_screen() const;
  // The pty's terminal modes as the program left them.
  bool cooked_mode() const;

  pid_t pid() const { return pid_; }
  const rusage& usage() const { return usage_; }  // after wait_exit

 private:
  // Reads what is there, waiting up to timeout for the first bytes; false
  // when nothing came.
  bool read_some(std::chrono::milliseconds timeout);
  void reap(bool block);

  static int on_bell(void* self);
  static int on_property(VTermProp property, VTermValue* value, void* self);
  static void on_output(const char* bytes, size_t length, void* self);

  int master_ = -1;
  bool hung_up_ = false;  // every program on the pty has closed it
  pid_t pid_ = -1;
  int child_fd_ = -1;  // a pidfd: readable when the child has ended
  std::optional<int> status_;
  rusage usage_{};
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  int rows_;
  int columns_;
  std::string output_;
  int bells_ = 0;
  bool cursor_visible_ = true;
  int cursor_shape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
};

}  // namespace kor9::e2e
