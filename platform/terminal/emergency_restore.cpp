/*
 * Keeps a ready-made copy of the terminal's modes and closing bytes, which an ending signal or
 * exit() puts back through the same routine. Arming fills the copy and disarming makes that
 * routine do nothing. Window size changes take another path: their handler writes a byte to a
 * pipe, which the main loop can poll and drain.
 */
#include "platform/terminal/emergency_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kor9 {
namespace {

// Only touched before arming (from the program) and read in the handler.
struct Emergency {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  termios modes{};
  std::array<char, 256> bytes{};
  std::size_t length = 0;
};
Emergency emergency;
int winch_pipe[2] = {-1, -1};

void restore_now() {
  if (!emergency.armed) return;
  // Cleared first, so a signal or exit() arriving during the restore does not start it again.
  emergency.armed = 0;
  const char* p = emergency.bytes.data();
  std::size_t left = emergency.length;
  while (left > 0) {
    const ssize_t n = write(emergency.fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Reached even when the write failed; TCSAFLUSH lets the bytes go out first and discards unread
  // input.
  tcsetattr(emergency.fd, TCSAFLUSH, &emergency.modes);
}

void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  restore_now();
  errno = saved_errno;
  // The handler was reset to the default action (SA_RESETHAND); the signal
  // raised here is delivered as soon as the handler returns.
  raise(signal_number);
}

void on_winch(int) {
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe refuses the byte, which loses nothing: it is already readable.
  [[maybe_unused]] const ssize_t n = write(winch_pipe[1], &byte, 1);
  errno = saved_errno;
}

void on_exit() { restore_now(); }

void catch_signal(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_terminal_signals() {
  if (winch_pipe[0] >= 0) return;
  if (pipe2(winch_pipe, O_CLOEXEC | O_NONBLOCK) != 0) winch_pipe[0] = winch_pipe[1] = -1;
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    catch_signal(s, on_ending_signal, SA_RESETHAND);
  catch_signal(SIGWINCH, on_winch, SA_RESTART);
  std::atexit(on_exit);
}

void arm_emergency_restore(int tty_fd, const termios& modes, std::string_view bytes) {
  // Disarmed while the fields change, so a signal in between does not restore from a mixture.
  emergency.armed = 0;
  emergency.fd = tty_fd;
  emergency.modes = modes;
  // 300 bytes would be cut to the first 255.
  emergency.length = std::min(bytes.size(), emergency.bytes.size() - 1);
  std::memcpy(emergency.bytes.data(), bytes.data(), emergency.length);
  emergency.armed = 1;
}

void disarm_emergency_restore() { emergency.armed = 0; }

int winch_fd() { return winch_pipe[0]; }

void drain_winch() {
  char buffer[64];
  // The pipe is non-blocking, so read fails once it is empty and ends the loop.
  while (winch_pipe[0] >= 0 && read(winch_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace kor9
