#pragma once
// The real terminal while a program runs: ncursesw shows the virtual screen
// and reads the keys. Constructing it takes the terminal over (raw
// mode, alternate screen); destroying it puts everything back.
#include <termios.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/terminal/key_decoder.h"

struct screen;

namespace kor9 {

class Terminal {
 public:
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Brings the terminal up to date with screen, sending only what changed
  // since the last draw.
  void draw(const Screen& screen);
  // The next key, waiting at most timeout_ms (-1: for ever); "" when the
  // time ran out. The screen is redrawn when the window size changes.
  Key read_key(int timeout_ms, const Screen& screen);
  void bell();
  // A terminal without colours: the programs treat it as the monochrome adapter.
  bool monochrome() const { return colours_ < 8; }

  // Before exec'ing the next program: the screen stays as it is on the
  // alternate screen, the modes go back to what a starting program expects.
  void hand_over();
  // The exec failed: take the terminal back.
  void take_back();
  // Leaves the terminal as it was found; safe to call more than once.
  void restore();

 private:
  void check_size(const Screen& screen);
  void draw_cells(const Screen& screen);
  void draw_cursor(const Screen& screen, int state);
  void show_notice();
  struct Rendition;
  // How ncurses shows an attribute byte, worked out at its first use.
  const Rendition& rendition(std::uint8_t attr);
  void put_cell(int row, int column, Cell cell, const Rendition& look);
  short colour_pair(int foreground, int background);
  void choose_pair0(const Screen& screen);
  void write_raw(const std::string& bytes);
  std::string cursor_shape_sequence(bool underline) const;
  [[noreturn]] void terminal_gone();
  KeyDecoder& keys();

  int in_fd_ = -1;
  int out_fd_ = -1;
  int own_fd_ = -1;  // /dev/tty when stdin/stdout are not the terminal
  std::FILE* in_file_ = nullptr;
  std::FILE* out_file_ = nullptr;
  struct screen* curses_ = nullptr;
  std::optional<KeyDecoder> keys_;  // from the first key read on
  ShiftedFunctionKeys shifted_keys_ = ShiftedFunctionKeys::f13_to_f22;
  int esc_wait_ms_ = 0;
  termios saved_modes_{};
  int colours_ = 0;
  bool active_ = false;
  bool too_small_ = false;
  bool notice_shown_ = false;
  bool full_redraw_ = true;
  // Every cell of the window a blank in pair 0, as ncurses makes it and
  // werase leaves it.
  bool window_blank_ = true;
  std::uint64_t drawn_version_ = 0;
  std::array<Cell, Screen::rows * Screen::columns> shadow_{};
  int cursor_state_ = -1;  // -1 unknown, 0 hidden, 1 block, 2 underline
  bool has_shape_ = false;
  std::string shape_reset_;  // the terminal's own cursor shape again; empty without shapes
  std::array<std::array<short, 8>, 16> pairs_{};
  // How each attribute byte is drawn, worked out at its first drawing.
  struct Rendition {
    bool known = false;
    std::uint32_t attributes = 0;  // ncurses' attr_t
    short pair = 0;
  };
  std::array<Rendition, 256> renditions_{};
  short next_pair_ = 1;
  int pair0_foreground_ = -1;  // what pair 0 shows; -1 the terminal's own colours
  int pair0_background_ = -1;
};

}  // namespace kor9
