#pragma once
// One line of a demonstration script: its command word and what follows it.
#include <string>
#include <string_view>

namespace kor9 {

enum class ScriptCommand {
  cls,
  display,
  printform,
  checkkey,
  sound,
  pause,
  locate,
  cursor_off,
  cursor_on,
  type_on,
  type_off,
  inverse,
  normal,
  color,
  data,
  dial,
  text,  // any other word: the whole line is text to print
};

struct ScriptLine {
  ScriptCommand command = ScriptCommand::text;
  // The argument text read as a number as far as it forms one (0 when it
  // does not), and the number after its first ",".
  double first = 0;
  double second = 0;
  // text: the whole line. data: what follows the line's first ",". dial:
  // the digits after "Dial ". Otherwise empty.
  std::string text;
  // data only: false when the line is to be ignored (no "," from the 7th
  // character on).
  bool data_has_text = false;
};

// The command word is the text before the first blank (the whole line when
// there is none), compared exactly, capitals included.
ScriptLine read_script_line(std::string_view line);

}  // namespace kor9
