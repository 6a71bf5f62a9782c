#pragma once
// The script player: runs a section's script line by line, over and over,
// with a key check after every line, until the user stops it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "demo/demo_section.h"
#include "demo/script_line.h"
#include "platform/machine.h"

namespace kor9 {

// The tone of each character typed out (the speaker counts whole ticks).
inline constexpr Tone demo_click{300, 1};
inline constexpr Tone stop_question_tone{444, 6};
// The longest delay after a typed character, so that a line of 80 characters
// is typed within about two seconds whatever speed the script asks for.
inline constexpr int longest_typing_delay_ms = 25;
// A pause unit is 1000 key checks of about a millisecond each.
inline constexpr int pause_unit_checks = 1000;
// The largest pause factor: an hour. A key ends a pause at any time.
inline constexpr int largest_pause_factor = 3600;

// The milliseconds a typed character is followed by at a typing speed: 100
// idle steps of 20 microseconds for each unit of speed (0 and below count
// as 1), at most longest_typing_delay_ms.
int typing_delay_ms(double speed);

// What the player stopped for.
struct PlayEnd {
  std::optional<DemoError> error;  // a line the machine refused (error 5)
  std::string line;                // the line being run when it failed
};

class DemoPlayer {
 public:
  DemoPlayer(Machine& machine, const DemoSection& section, int colour);

  // Plays until "y" to the stop question (after the credits screen) or an
  // error; then the menu follows.
  PlayEnd play();

 private:
  enum class After { go_on, restart, menu };

  After run(const ScriptLine& line);
  After key_check();
  After answer_key(const Key& key);
  After stop_question();
  After pause(int factor);
  After display();
  void data(const ScriptLine& line);
  void printform();
  void show_text(std::string_view text);
  void type_out(std::string_view text);
  // Sets the colours; false (error 5) when the colour number is no colour.
  bool colours(bool inverse);
  After refuse();
  void start_pass();

  Machine& machine_;
  Screen& screen_;
  const DemoSection& section_;
  int colour_;
  bool typing_ = false;
  double typing_speed_ = 1;
  int pause_factor_ = 1;
  std::size_t display_counter_ = 0;
  std::optional<std::size_t> last_shown_;
  std::size_t print_form_counter_ = 0;
  int waits_in_pass_ = 0;
  PlayEnd end_;
};

}  // namespace kor9
