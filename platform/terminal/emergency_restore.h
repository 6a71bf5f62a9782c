#pragma once
// Putting the terminal back when the program is killed or crashes: the
// bytes and terminal modes are fixed beforehand, so a signal handler can
// write them with nothing but write(2) and tcsetattr(3).
#include <termios.h>

#include <string_view>

namespace kor9 {

// Catches SIGTERM, SIGHUP, SIGINT, SIGQUIT and the fatal signals, and the
// window size change (which only wakes winch_fd()). Call once, before the
// terminal library is started, so it leaves these signals to us.
void install_terminal_signals();

// From now on a signal or exit() restores tty_fd to modes and writes bytes
// (at most 255) to it first.
void arm_emergency_restore(int tty_fd, const termios& modes, std::string_view bytes);
// The terminal has been put back the ordinary way.
void disarm_emergency_restore();

// Becomes readable when the window size changed; drain it with
// drain_winch().
int winch_fd();
void drain_winch();

}  // namespace kor9
