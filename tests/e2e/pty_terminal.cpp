/*
 * Forks a program onto a pseudo-terminal and keeps a libvterm screen of what it prints, so a test
 * can type at it and read the result. Output is taken in only by read_some, which the waits and
 * pump call, so the screen stands still between those calls. Keys go out through send, and so do
 * the answers libvterm gives to the program's queries. The child's end is recorded once, by reap,
 * and from then on the pid is neither waited for nor killed by the destructor.
 */
#include "tests/e2e/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/cp437.h"
#include "tests/e2e/e2e_support.h"

namespace kor9::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Rounds up, so 0.3 ms left gives 1 and a poll does not spin through the last fraction. A passed
// deadline gives 0, because poll takes a negative timeout as no limit.
int milliseconds_left(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// The programs' user set-up in a test: all defaults, so that a program
// started in a bare folder goes on as it always did instead of making the
// first start's set-up, and nothing of the machine's user is read or made.
const std::string& user_set_up_of_defaults() {
  // Static, so the folder outlasts every terminal whose program may read it. It comes before
  // entry, whose initialiser writes into it.
  static const TempFolder folder;
  static const std::string entry = [] {
    std::filesystem::create_directories(folder.path() / "korvane");
    std::ofstream(folder.path() / "korvane" / "kor9.conf") << "# All defaults.\n";
    return "XDG_CONFIG_HOME=" + folder.path().string();
  }();
  return entry;
}

}  // namespace

PtyTerminal::PtyTerminal(const PtyOptions& options) : rows_(options.rows), columns_(options.columns) {
  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, on_output, this);
  screen_ = vterm_obtain_screen(vterm_);
  // libvterm keeps a pointer to this table, not a copy, so it is a member and the object can be
  // neither copied nor moved.
  callbacks_.bell = on_bell;
  callbacks_.settermprop = on_property;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  // Made before the fork, so the parent owns the folder and every later child shares it.
  const std::string& defaults = user_set_up_of_defaults();
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  std::vector<char*> argv{const_cast<char*>(options.program.c_str())};
  for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // The folder is entered before execv, so a relative program path counts from options.folder. A
    // failure here ends with 126, a failed execv with 127. _exit keeps the child from running the
    // test process's exit handlers or flushing its copied buffers.
    if (chdir(options.folder.c_str()) != 0) _exit(126);
    setenv("TERM", options.term.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    // LC_ALL would outrank the LANG just set, and LINES and COLUMNS could outrank the pty's own
    // size.
    unsetenv("LC_ALL");
    unsetenv("LINES");
    unsetenv("COLUMNS");
    // Pages on letter paper unless a test asks for the system's other paper,
    // whatever the machine's /etc/papersize says.
    setenv("PAPERSIZE", "letter", 1);
    // A later entry replaces an earlier one of the same name, so the test's own entries come last:
    // PAPERSIZE=A4 there beats the letter set above.
    putenv(const_cast<char*>(defaults.c_str()));
    for (const std::string& entry : options.environment) putenv(const_cast<char*>(entry.c_str()));
    execv(options.program.c_str(), argv.data());
    _exit(127);
  }
  // read_some reads until nothing is left, and on a blocking descriptor that last read would hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Through syscall: some C libraries declare pidfd_open for C only.
  child_fd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

PtyTerminal::~PtyTerminal() {
  // Once reaped, the pid may belong to another process, so only an unreaped child is killed. The
  // blocking reap then leaves no zombie.
  if (!status_) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  if (master_ >= 0) close(master_);
  if (child_fd_ >= 0) close(child_fd_);
  vterm_free(vterm_);
}

void PtyTerminal::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes; the loop sends the rest. An error other than these
    // two drops what remains without a report.
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtyTerminal::read_some(std::chrono::milliseconds timeout) {
  // Once the other side has closed, the master polls readable for ever;
  // from then on only the child's end is waited for, so nothing spins.
  pollfd fds[2] = {{hung_up_ ? -1 : master_, POLLIN, 0}, {status_ ? -1 : child_fd_, POLLIN, 0}};
  if (poll(fds, 2, static_cast<int>(timeout.count())) <= 0) return false;
  // The child's end alone still returns false: the result tells only whether output came.
  if (fds[1].revents != 0) reap(false);
  if (fds[0].revents == 0) return false;
  bool got = false;
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      got = true;
      // The raw bytes are kept beside the screen because the alternate screen checks search them
      // for escape sequences.
      output_.append(buffer, static_cast<std::size_t>(n));
      vterm_input_write(vterm_, buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Linux reports EIO on the master once the other side is closed. EAGAIN only means that all is
    // read for now.
    if (n == 0 || errno == EIO) hung_up_ = true;
    break;
  }
  vterm_screen_flush_damage(screen_);
  return got;
}

void PtyTerminal::pump(std::chrono::milliseconds duration) {
  const auto deadline = Clock::now() + duration;
  while (Clock::now() < deadline) read_some(std::chrono::milliseconds(milliseconds_left(deadline)));
}

bool PtyTerminal::wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Tested before the deadline, so even a zero timeout checks once.
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    // done() may depend on something other than output, so it is tried again at least every 50 ms:
    // 120 ms left is waited as 50, 50 and 20.
    read_some(std::chrono::milliseconds(std::min(milliseconds_left(deadline), 50)));
  }
}

bool PtyTerminal::wait_for_text(std::string_view text, std::chrono::milliseconds timeout) {
  // Rows are joined with line breaks, so text that wraps onto a second row is not found.
  if (!wait_until([&] { return screen_text().find(text) != std::string::npos; }, timeout)) return false;
  // The rest of the frame that drew the text may still be on its way.
  while (read_some(10ms)) {
  }
  return true;
}

void PtyTerminal::wait_quiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline && read_some(quiet)) {
  }
}

void PtyTerminal::reap(bool block) {
  if (status_) return;
  int status = 0;
  // wait4 also fills usage_. With WNOHANG it returns 0 while the child runs, which leaves status_
  // empty.
  const pid_t done = wait4(pid_, &status, block ? 0 : WNOHANG, &usage_);
  if (done != pid_) return;
  // Exit code 3 stays 3; death by SIGKILL, signal 9, gives 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<int> PtyTerminal::wait_exit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!status_ && Clock::now() < deadline) {
    read_some(std::chrono::milliseconds(std::min(milliseconds_left(deadline), 20)));
    reap(false);
  }
  // What the program wrote last is still in the pty.
  while (read_some(std::chrono::milliseconds(0))) {
  }
  return status_;
}

void PtyTerminal::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The kernel sends SIGWINCH to the foreground programs when the size changes.
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::signal(int signal_number) { kill(pid_, signal_number); }

std::string PtyTerminal::row_text(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    const VTermScreenCell c = cell(row, column);
    // A cell never written holds 0 and becomes a blank, so later text keeps its column.
    append_utf8(text, c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]));
  }
  return text;
}

std::string PtyTerminal::screen_text() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) text += row_text(row) + "\n";
  return text;
}

VTermScreenCell PtyTerminal::cell(int row, int column) const {
  VTermScreenCell c{};
  // Callers count from 1 and libvterm from 0: cell(2, 1) asks for row 1, column 0.
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
  return c;
}

int PtyTerminal::cursor_row() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return pos.row + 1;
}

int PtyTerminal::cursor_column() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return pos.col + 1;
}

bool PtyTerminal::entered_alternate_screen() const {
  return output_.find("\x1b[?1049h") != std::string::npos;
}

bool PtyTerminal::left_alternate_screen() const {
  const auto entered = output_.rfind("\x1b[?1049h");
  const auto left = output_.rfind("\x1b[?1049l");
  // The last of each decides: enter, leave, enter again gives false.
  return entered != std::string::npos && left != std::string::npos && left > entered;
}

bool PtyTerminal::cooked_mode() const {
  termios modes{};
  if (tcgetattr(master_, &modes) != 0) return false;
  // All four modes must be on; one left off by the program gives false.
  return (modes.c_lflag & (ICANON | ECHO | ISIG)) == (ICANON | ECHO | ISIG) && (modes.c_iflag & ICRNL);
}

int PtyTerminal::on_bell(void* self) {
  ++static_cast<PtyTerminal*>(self)->bells_;
  return 1;
}

int PtyTerminal::on_property(VTermProp property, VTermValue* value, void* self) {
  auto* terminal = static_cast<PtyTerminal*>(self);
  // The property decides which member of the value union is valid.
  if (property == VTERM_PROP_CURSORVISIBLE) terminal->cursor_visible_ = value->boolean;
  if (property == VTERM_PROP_CURSORSHAPE) terminal->cursor_shape_ = value->number;
  return 1;
}

void PtyTerminal::on_output(const char* bytes, size_t length, void* self) {
  static_cast<PtyTerminal*>(self)->send(std::string_view(bytes, length));
}

}  // namespace kor9::e2e
