#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

// ncurses last: its macros (clear, erase, move...) would clash with names above.
#include <curses.h>

#include "platform/cp437.h"
#include "platform/terminal/emergency_restore.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/palette.h"

namespace kor9 {
namespace {

constexpr std::string_view too_small_notice = "Korvane needs a terminal of 80 x 25 or larger";

// A terminfo string without its padding marks ("$<5>"), or "" when the
// terminal has none.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close) {
        p = close;
        continue;
      }
    }
    text += *p;
  }
  return text;
}

bool xterm_like() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  const std::string_view t = term;
  for (std::string_view family : {"xterm", "screen", "tmux", "rxvt", "vte", "foot", "alacritty", "kitty"})
    if (t.substr(0, family.size()) == family) return true;
  return false;
}

// A terminal has two cursor shapes. The PC's half-height insert cursor
// (from half the cell down) and anything lower is the underline; a cursor
// from the top or nearly the top of the cell (the demonstration's scan lines
// 1 to 12) is the block.
bool underline_cursor(CursorShape shape) { return shape.start > 0 && shape.start >= shape.end / 2; }

std::chrono::steady_clock::time_point now() { return std::chrono::steady_clock::now(); }

// Long enough for Esc and then a key, typed by hand, to be that key with Alt
// (the one way to Alt-F1 on a Linux console, where Alt-F1 switches
// consoles); short enough that a lone Esc does not keep the user waiting.
// ESCDELAY in the environment sets it in milliseconds, as in every ncurses
// program.
constexpr int default_esc_wait_ms = 300;

}  // namespace

Terminal::Terminal() {
  install_terminal_signals();
  // Only the character type: number formatting must stay the C locale's.
  // The glyphs need UTF-8; a locale without it is almost always just unset
  // (a bare ssh or container session) on a terminal that speaks UTF-8.
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");

  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    in_fd_ = STDIN_FILENO;
    out_fd_ = STDOUT_FILENO;
    in_file_ = stdin;
    out_file_ = stdout;
  } else {
    own_fd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (own_fd_ < 0) throw std::runtime_error("Korvane needs a terminal to run on");
    in_fd_ = out_fd_ = own_fd_;
    // The stream's own descriptor must not leak into the next program either.
    in_file_ = out_file_ = fdopen(fcntl(own_fd_, F_DUPFD_CLOEXEC, 0), "r+");
    if (out_file_ == nullptr) throw std::runtime_error("cannot write to the terminal");
  }
  tcgetattr(in_fd_, &saved_modes_);

  curses_ = newterm(nullptr, out_file_, in_file_);
  if (curses_ == nullptr) throw std::runtime_error("the terminal type (TERM) is unknown or not set");
  // Without cursor addressing every screen runs together into one line.
  if (capability("cup").empty()) {
    endwin();
    delscreen(curses_);
    throw std::runtime_error("this terminal type (TERM) cannot place the cursor");
  }
  raw();
  noecho();
  nonl();
  typeahead(-1);  // never break off a draw to peek at the keyboard
  idlok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  if (has_colors() && start_color() == OK) colours_ = COLORS;

  const char* term = std::getenv("TERM");
  shifted_keys_ = shifted_function_keys(term == nullptr ? "" : term);
  esc_wait_ms_ = std::getenv("ESCDELAY") != nullptr ? get_escdelay() : default_esc_wait_ms;

  has_shape_ = !capability("Ss").empty() || xterm_like();
  if (has_shape_) {
    shape_reset_ = capability("Se");
    if (shape_reset_.empty()) shape_reset_ = "\x1b[0 q";
  }
  arm_emergency_restore(
      out_fd_, saved_modes_,
      capability("sgr0") + capability("cnorm") + shape_reset_ + capability("rmkx") + capability("rmcup"));
  active_ = true;
  too_small_ = LINES < Screen::rows || COLS < Screen::columns;
}

Terminal::~Terminal() { restore(); }

void Terminal::restore() {
  if (!active_) return;
  active_ = false;
  if (has_shape_ && cursor_state_ > 0) write_raw(shape_reset_);
  curs_set(1);
  keys_.reset();
  endwin();
  delscreen(curses_);
  curses_ = nullptr;
  tcsetattr(in_fd_, TCSAFLUSH, &saved_modes_);
  disarm_emergency_restore();
  if (own_fd_ >= 0) {
    std::fclose(out_file_);
    close(own_fd_);
    own_fd_ = -1;
  }
}

void Terminal::hand_over() {
  // No endwin: it would leave the alternate screen and show the shell
  // between the two programs. Only the modes go back, at once: the next
  // program takes them for the ones to restore at its end, and sets up the
  // rest of the terminal (keypad, colours, the first screen) itself. Waiting
  // for the output to drain, or switching the keypad off for it to switch
  // on again, would only hold the switch up.
  tcsetattr(in_fd_, TCSANOW, &saved_modes_);
}

void Terminal::take_back() {
  reset_prog_mode();
  cursor_state_ = -1;
}

void Terminal::write_raw(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(out_fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void Terminal::bell() {
  if (active_) beep();
}

short Terminal::colour_pair(int foreground, int background) {
  if (foreground < 0 || (foreground == pair0_foreground_ && background == pair0_background_)) return 0;
  short& pair = pairs_[foreground & 15][background & 7];
  if (pair == 0 && next_pair_ < COLOR_PAIRS) {
    init_pair(next_pair_, static_cast<short>(foreground), static_cast<short>(background));
    pair = next_pair_++;
  }
  return pair;
}

void Terminal::choose_pair0(const Screen& screen) {
  // ncurses puts the terminal back to pair 0 after every update, so each
  // change in another pair costs a colour change there and back. Pair 0 is
  // made the colours most of the screen has (the program's colour on black)
  // so that typing a character sends little more than the character.
  if (colours_ < 8) return;
  std::array<int, 256> counts{};
  for (const Cell& cell : screen.cells()) ++counts[cell.attr & 0x7f];
  const auto most = std::max_element(counts.begin(), counts.end());
  if (*most * 3 < Screen::rows * Screen::columns * 2) return;
  const CellLook look = cell_look(static_cast<std::uint8_t>(most - counts.begin()), colours_);
  if (look.foreground == pair0_foreground_ && look.background == pair0_background_) return;
  assume_default_colors(look.foreground, look.background);
  pair0_foreground_ = look.foreground;
  pair0_background_ = look.background;
  renditions_.fill({});  // their pairs were chosen beside the old pair 0
  clearok(curscr, TRUE);
  full_redraw_ = true;
}

const Terminal::Rendition& Terminal::rendition(std::uint8_t attr) {
  static_assert(sizeof(attr_t) <= sizeof(Rendition::attributes));
  Rendition& rendition = renditions_[attr];
  if (!rendition.known) {
    const CellLook look = cell_look(attr, colours_);
    attr_t attributes = A_NORMAL;
    if (look.bold) attributes |= A_BOLD;
    if (look.blink) attributes |= A_BLINK;
    if (look.reverse) attributes |= A_REVERSE;
    rendition = {true, attributes, colour_pair(look.foreground, look.background)};
  }
  return rendition;
}

void Terminal::put_cell(int row, int column, Cell cell, const Rendition& look) {
  const wchar_t text[2] = {static_cast<wchar_t>(cp437_glyph(cell.ch)), L'\0'};
  cchar_t glyph;
  setcchar(&glyph, text, static_cast<attr_t>(look.attributes), look.pair, nullptr);
  mvwadd_wch(stdscr, row, column, &glyph);
}

void Terminal::draw_cells(const Screen& screen) {
  choose_pair0(screen);
  const auto& cells = screen.cells();
  for (std::size_t at = 0; at < cells.size(); ++at) {
    const Cell& cell = cells[at];
    Cell& drawn = shadow_[at];
    if (!full_redraw_ && drawn == cell) continue;
    drawn = cell;
    const Rendition& look = rendition(cell.attr);
    // A blank in pair 0 is what a blank window holds already: on the first
    // screen most of the cells, each a call into ncurses saved.
    if (window_blank_ && cp437_glyph(cell.ch) == U' ' && look.attributes == A_NORMAL && look.pair == 0)
      continue;
    put_cell(static_cast<int>(at) / Screen::columns, static_cast<int>(at) % Screen::columns, cell, look);
  }
  full_redraw_ = false;
  window_blank_ = false;
}

void Terminal::draw_cursor(const Screen& screen, int state) {
  wmove(stdscr, screen.cursor_row() - 1, screen.cursor_column() - 1);
  const bool changed = state != cursor_state_;
  if (changed && state == 0) curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
  if (changed && state != 0) {
    // The shape before showing it, so the cursor never appears in the old one.
    if (has_shape_) write_raw(cursor_shape_sequence(state == 2));
    if (cursor_state_ <= 0) curs_set(1);
  }
  cursor_state_ = state;
}

std::string Terminal::cursor_shape_sequence(bool underline) const {
  // DECSCUSR: 1 blinking block, 3 blinking underline, as the PC cursor blinks.
  const std::string ss = capability("Ss");
  if (!ss.empty()) return tiparm(ss.c_str(), underline ? 3 : 1);
  return underline ? "\x1b[3 q" : "\x1b[1 q";
}

void Terminal::draw(const Screen& screen) {
  if (!active_) return;
  if (too_small_) {
    if (!notice_shown_) show_notice();
    return;
  }
  const int state = screen.cursor_visible() ? (underline_cursor(screen.cursor_shape()) ? 2 : 1) : 0;
  if (!full_redraw_ && screen.version() == drawn_version_ && state == cursor_state_) return;
  draw_cells(screen);
  draw_cursor(screen, state);
  drawn_version_ = screen.version();
}

void Terminal::show_notice() {
  curs_set(0);
  cursor_state_ = 0;
  window_blank_ = false;
  mvwaddnstr(stdscr, 0, 0, too_small_notice.data(),
             std::min(COLS, static_cast<int>(too_small_notice.size())));
  wnoutrefresh(stdscr);
  doupdate();
  notice_shown_ = true;
}

void Terminal::check_size(const Screen& screen) {
  winsize size{};
  if (ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  too_small_ = LINES < Screen::rows || COLS < Screen::columns;
  // Whatever the terminal kept through the resize, draw it all anew.
  werase(stdscr);
  window_blank_ = true;
  clearok(curscr, TRUE);
  full_redraw_ = true;
  notice_shown_ = false;
  cursor_state_ = -1;
  draw(screen);
}

void Terminal::terminal_gone() {
  restore();
  std::exit(EXIT_FAILURE);
}

KeyDecoder& Terminal::keys() {
  // Made at the first look at the keyboard, after the first screen is
  // shown: binding its four hundred sequences was a tenth of a start. Keys
  // typed before then wait in the terminal.
  if (!keys_) keys_.emplace(shifted_keys_, esc_wait_ms_);
  return *keys_;
}

Key Terminal::read_key(int timeout_ms, const Screen& screen) {
  using std::chrono::milliseconds;
  const auto deadline = now() + milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  bool readable = false;
  for (;;) {
    // While the window is too small the keys wait in the terminal.
    if (!too_small_) {
      bool read_any = false;
      while (std::optional<Key> key = keys().next()) {
        read_any = true;
        if (!key->empty()) return *key;
      }
      // Readable and yet nothing there: the far end has closed.
      int waiting = 0;
      if (readable && !read_any && ioctl(in_fd_, FIONREAD, &waiting) == 0 && waiting == 0) terminal_gone();
    }
    if (timeout_ms >= 0 && now() >= deadline) return {};

    int wait_ms = -1;
    if (timeout_ms >= 0)
      wait_ms =
          static_cast<int>(std::max<long>(0, std::chrono::ceil<milliseconds>(deadline - now()).count()));
    pollfd fds[2] = {{in_fd_, static_cast<short>(too_small_ ? 0 : POLLIN), 0}, {winch_fd(), POLLIN, 0}};
    const int ready = poll(fds, winch_fd() >= 0 ? 2 : 1, wait_ms);
    if (ready < 0 && errno != EINTR) terminal_gone();
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      drain_winch();
      check_size(screen);
    }
    if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) terminal_gone();
    readable = ready > 0 && (fds[0].revents & POLLIN);
  }
}

}  // namespace kor9
