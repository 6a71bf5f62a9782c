/*
 * Splits a script line at its first blank and looks the word up among the known commands. A line
 * with an unknown word is text and returns early, both numbers left at 0. For a known word the
 * numbers are read whatever the command is; Dial and DATA then also take text from the line.
 */
#include "demo/script_line.h"

#include <array>
#include <utility>

#include "common/formats/text_number.h"

namespace kor9 {

namespace {

constexpr std::array<std::pair<std::string_view, ScriptCommand>, 16> commands{{
    {"CLS", ScriptCommand::cls},
    {"Display", ScriptCommand::display},
    {"Printform", ScriptCommand::printform},
    {"Checkkey", ScriptCommand::checkkey},
    {"Sound", ScriptCommand::sound},
    {"Pause", ScriptCommand::pause},
    {"Locate", ScriptCommand::locate},
    {"Off", ScriptCommand::cursor_off},
    {"On", ScriptCommand::cursor_on},
    {"TypeOn", ScriptCommand::type_on},
    {"TypeOff", ScriptCommand::type_off},
    {"Inverse", ScriptCommand::inverse},
    {"Normal", ScriptCommand::normal},
    {"Color", ScriptCommand::color},
    {"DATA", ScriptCommand::data},
    {"Dial", ScriptCommand::dial},
}};

// The first "," of the DATA line must stand at its 7th character or later
// ("DATA 2,..." has it at the 7th).
constexpr std::size_t first_data_comma = 6;

}  // namespace

ScriptLine read_script_line(std::string_view line) {
  ScriptLine read;
  const std::size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  for (const auto& [name, command] : commands) {
    if (word == name) read.command = command;
  }
  if (read.command == ScriptCommand::text) {
    read.text = std::string(line);
    return read;
  }
  // The blank stays at the front of the argument: "Locate 5,10" gives " 5,10", so first is 5 and
  // second is 10. Without a comma second stays 0.
  const std::string_view argument = blank == std::string_view::npos ? std::string_view() : line.substr(blank);
  read.first = number_value(argument);
  const std::size_t comma = argument.find(',');
  if (comma != std::string_view::npos) read.second = number_value(argument.substr(comma + 1));
  if (read.command == ScriptCommand::dial) {
    // The digits start one character after the word, whatever it is.
    if (line.size() > word.size() + 1) read.text = std::string(line.substr(word.size() + 1));
  } else if (read.command == ScriptCommand::data) {
    // Searched in the whole line because the limit counts from its start: "DATA 2,Hello" has the
    // comma at index 6 and keeps "Hello", "DATA ,Hello" has it at 5 and gets no text.
    const std::size_t line_comma = line.find(',');
    read.data_has_text = line_comma != std::string_view::npos && line_comma >= first_data_comma;
    if (read.data_has_text) read.text = std::string(line.substr(line_comma + 1));
  }
  return read;
}

}  // namespace kor9
