/*
 * Plays a demo script in endless passes. play() hands each parsed line to run(), checks for a key,
 * and follows the After that comes back: go on, begin the script again, or leave for the menu.
 * Keys found by key_check() and pause() meet in answer_key(), which may raise the stop question.
 * start_pass() resets the screen and the form and screen counters between passes, while typing,
 * colour and pause factor carry over. end_ gathers what play() returns.
 */
#include "demo/demo_player.h"

#include <algorithm>
#include <cmath>

#include "demo/demo_screens.h"
#include "platform/dos_error.h"

namespace kor9 {

namespace {

constexpr std::string_view how_many_bytes = "HOW MANY BYTES FOR DATA FIELD?  ..";
constexpr std::string_view stop_question_text = "stop KOR9 Demo? Y/N ";
// The keys a stop question drops before it waits: as many as the keyboard
// buffer holds.
constexpr int dropped_keys = 16;

// The nearest whole number, held within int.
int whole(double value) { return static_cast<int>(std::nearbyint(std::clamp(value, -1e9, 1e9))); }

// A negative width gives no dots; cast unchecked it would become a huge length.
std::string dots(int width) { return std::string(static_cast<std::size_t>(std::max(width, 0)), '.'); }

// A one-byte key is compared whole, a two-byte key by its second byte.
bool leads_to_stop(const Key& key) {
  if (key == Key(1, esc_key)) return true;
  return key.size() == 2 && (static_cast<unsigned char>(key[1]) == scan::f1 || key[1] == 3);
}

}  // namespace

// A larger speed types more slowly: 1 gives 100 * 0.02 = 2 ms, 10 gives 20 ms, and 13 would give
// 26 but is held at 25.
int typing_delay_ms(double speed) {
  const double steps = std::max(speed, 1.0) * 100;
  return static_cast<int>(std::min(steps * 0.02, double{longest_typing_delay_ms}));
}

DemoPlayer::DemoPlayer(Machine& machine, const DemoSection& section, int colour)
    : machine_(machine), screen_(machine.screen()), section_(section), colour_(colour) {}

void DemoPlayer::start_pass() {
  screen_.clear();
  display_counter_ = 0;
  // Without a shown screen, data() does nothing until the next display().
  last_shown_.reset();
  print_form_counter_ = 0;
}

PlayEnd DemoPlayer::play() {
  for (;;) {
    waits_in_pass_ = 0;
    After after = After::go_on;
    for (const std::string& text : section_.script) {
      // Noted before the line runs, so that a refusal can name it.
      end_.line = text;
      after = run(read_script_line(text));
      if (after == After::go_on) after = key_check();
      if (after != After::go_on) break;
    }
    // On a restart nothing is left to do here: stop_question() has already called start_pass().
    if (after == After::menu) return end_;
    if (after == After::go_on) {
      // A script that never waits would keep the machine busy for nothing.
      if (waits_in_pass_ == 0 && pause(1) == After::menu) return end_;
      start_pass();
    }
  }
}

DemoPlayer::After DemoPlayer::run(const ScriptLine& line) {
  switch (line.command) {
    case ScriptCommand::cls:
      screen_.clear();
      return After::go_on;
    case ScriptCommand::display:
      return display();
    case ScriptCommand::printform:
      printform();
      return After::go_on;
    case ScriptCommand::checkkey:
      return key_check();
    case ScriptCommand::sound: {
      // The speaker takes 37 to 32767 Hz and up to 65535 ticks; anything else
      // is refused as the statement refused it.
      const int hz = whole(line.first);
      const int ticks = whole(line.second);
      // The values are rounded before the test, so 36.6 Hz counts as 37 and is played.
      if (hz < 37 || hz > 32767 || ticks < 0 || ticks > 65535) return refuse();
      machine_.tone(hz, ticks);
      return After::go_on;
    }
    case ScriptCommand::pause:
      // Out of range values are pulled in, not refused: 0 becomes 1 and 5000 becomes 3600. The
      // factor is kept because display() pauses by it too.
      pause_factor_ = std::clamp(whole(line.first), 1, largest_pause_factor);
      return pause(pause_factor_);
    case ScriptCommand::locate: {
      const int row = whole(line.first);
      const int column = whole(line.second);
      if (row < 1 || row > Screen::rows || column < 1 || column > Screen::columns) return refuse();
      screen_.locate(row, column);
      screen_.set_cursor_shape({1, 12});
      screen_.set_cursor_visible(true);
      return After::go_on;
    }
    case ScriptCommand::cursor_off:
      screen_.set_cursor_shape({0, 12});
      screen_.set_cursor_visible(false);
      return After::go_on;
    case ScriptCommand::cursor_on:
      screen_.set_cursor_shape({0, 12});
      screen_.set_cursor_visible(true);
      return After::go_on;
    case ScriptCommand::type_on:
      typing_ = true;
      typing_speed_ = line.first;
      return After::go_on;
    case ScriptCommand::type_off:
      typing_ = false;
      return After::go_on;
    case ScriptCommand::inverse:
      return colours(true) ? After::go_on : refuse();
    case ScriptCommand::normal:
      return colours(false) ? After::go_on : refuse();
    case ScriptCommand::color:
      // Only stored here. It shows from the next line that calls colours(), and a number that is
      // no colour is refused there, not on this line.
      colour_ = whole(line.first);
      return After::go_on;
    case ScriptCommand::data:
      data(line);
      return After::go_on;
    case ScriptCommand::dial:
      for (const char c : line.text) {
        // The digit 5 sounds at 120 * 5 + 1000 = 1600 Hz; characters that are no digits sound like
        // 0, at 1000 Hz.
        const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
        machine_.tone(120 * digit + 1000, 2);
      }
      return After::go_on;
    case ScriptCommand::text:
      show_text(line.text);
      return After::go_on;
  }
  return After::go_on;
}

// Records the error and returns menu, which makes play() return end_ with it. A stop by the user
// leaves the error empty.
DemoPlayer::After DemoPlayer::refuse() {
  end_.error = DemoError{dos::illegal_function_call, DemoPlace::playing};
  return After::menu;
}

bool DemoPlayer::colours(bool inverse) {
  // The number is taken unchecked by Color; only a colour can be drawn in.
  if (colour_ < 0 || colour_ > 15) return false;
  inverse ? screen_.set_color(0, colour_) : screen_.set_color(colour_, 0);
  return true;
}

DemoPlayer::After DemoPlayer::key_check() {
  const Key key = machine_.poll_key();
  return key.empty() ? After::go_on : answer_key(key);
}

DemoPlayer::After DemoPlayer::answer_key(const Key& key) {
  return leads_to_stop(key) ? stop_question() : After::go_on;
}

// Counts as a wait for play(). Any key cuts the pause short, but only a stop key does more than
// that. The largest factor gives 3,600,000 checks, well within int.
DemoPlayer::After DemoPlayer::pause(int factor) {
  ++waits_in_pass_;
  const Key key = machine_.pause(factor * pause_unit_checks);
  return key.empty() ? After::go_on : answer_key(key);
}

// The question wipes the screen, so any answer but y cannot resume where the script was and starts
// it from its first line.
DemoPlayer::After DemoPlayer::stop_question() {
  screen_.clear();
  screen_.locate(12, 12);
  screen_.set_cursor_visible(true);
  screen_.print(stop_question_text);
  machine_.tone(stop_question_tone);
  // Keys struck earlier would otherwise be taken as the answer. The loop ends at the first empty
  // poll, and the limit ends it even while keys keep coming.
  for (int i = 0; i < dropped_keys && !machine_.poll_key().empty(); ++i) {
  }
  const Key answer = machine_.wait_key();
  if (answer == "y" || answer == "Y") {
    credits_screen(machine_);
    return After::menu;
  }
  start_pass();
  return After::restart;
}

void DemoPlayer::show_text(std::string_view text) {
  if (typing_) {
    type_out(text);
  } else {
    screen_.print(text);
  }
}

// Sounds, prints and waits for each character. No key is answered in here; that is left to the
// next key check or pause.
void DemoPlayer::type_out(std::string_view text) {
  const int delay = typing_delay_ms(typing_speed_);
  for (const char c : text) {
    machine_.tone(demo_click);
    screen_.print(std::string_view(&c, 1));
    machine_.idle(delay);
    ++waits_in_pass_;
  }
}

DemoPlayer::After DemoPlayer::display() {
  screen_.clear();
  // Also keeps the remainder below from dividing by zero.
  if (section_.screens.empty()) return After::go_on;
  const std::size_t shown = display_counter_;
  // Moves on before drawing and wraps round: three screens show as 0, 1, 2, 0.
  display_counter_ = (display_counter_ + 1) % section_.screens.size();
  last_shown_ = shown;
  // Tested once for the whole screen: colour_ does not change while drawing, so the later calls
  // cannot fail.
  if (!colours(true)) return refuse();
  for (const ScreenField& field : section_.screens[shown]) {
    screen_.locate(field.row, field.column);
    if (!typing_) {
      screen_.print(field.name + dots(field.width));
      continue;
    }
    type_out(field.name);
    colours(false);
    screen_.locate(Screen::rows, 7);
    screen_.print(how_many_bytes);
    // Anything but go_on means that the stop question has wiped the screen, so the rest of the
    // fields must not be drawn.
    if (const After after = pause(pause_factor_); after != After::go_on) return after;
    // The question starts at column 7 with 32 characters before its two dots, so the width goes
    // over them at 7 + 32 = 39.
    screen_.locate(Screen::rows, 39);
    screen_.print_number(field.width);
    if (const After after = pause(pause_factor_); after != After::go_on) return after;
    colours(true);
    screen_.locate(field.row, field.data_column());
    screen_.print(dots(field.width));
    colours(false);
    screen_.locate(Screen::rows, 1);
    // Columns 1 to 50 cover the question, which ends at column 40.
    screen_.print(std::string(50, ' '));
    colours(true);
  }
  colours(false);
  return After::go_on;
}

void DemoPlayer::data(const ScriptLine& line) {
  const int number = whole(line.first);
  if (!line.data_has_text || number < 1 || !last_shown_) return;
  // last_shown_ is set only by display(), from an index within screens.
  const std::vector<ScreenField>& fields = section_.screens[*last_shown_];
  // A field the screen does not have is passed over like a field number 0.
  if (static_cast<std::size_t>(number) > fields.size()) return;
  const ScreenField& field = fields[static_cast<std::size_t>(number - 1)];
  screen_.locate(field.row, field.data_column());
  screen_.print(dots(field.width));
  // Printing the dots moved the cursor, so it goes back to the field's start.
  screen_.locate(field.row, field.data_column());
  // Cut to the field: with width 5, ABCDEFG shows as ABCDE, while AB leaves three dots standing.
  show_text(std::string_view(line.text).substr(0, static_cast<std::size_t>(std::max(field.width, 0))));
}

void DemoPlayer::printform() {
  // As in display(), an empty list must not reach the remainder below.
  if (section_.forms.empty()) return;
  const std::vector<std::string>& form = section_.forms[print_form_counter_];
  print_form_counter_ = (print_form_counter_ + 1) % section_.forms.size();
  screen_.locate(screen_.cursor_row(), 1);
  for (const std::string& text : form) {
    show_text(text);
    screen_.new_line();
  }
}

}  // namespace kor9
