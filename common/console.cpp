// The console routines around the field input: colours, the function key
// table, key waits, the yes/no question, drive prompts and file lists.
#include "common/console.h"

#include <algorithm>
#include <vector>

#include "platform/retry.h"

namespace kor9 {

Console::Console(Machine& machine, ConsoleStyle style) : machine_(machine), style_(style) {}

void Console::set_colour(int colour_number) {
  colour = colour_number;
  normal_attribute = static_cast<std::uint8_t>(colour_number);
  // Black on the colour; a colour whose background would be black (8, 16,
  // ...) would hide inverse text altogether, so it is black on grey.
  const int background = colour_number % 8;
  inverse_attribute = static_cast<std::uint8_t>(background != 0 ? background * 16 : 0x70);
}

void Console::normal_colours() { machine_.screen().set_color(colour, 0); }

void Console::inverse_colours() { machine_.screen().set_attribute(inverse_attribute); }

namespace {

Console::KeyTable with_keys_on(Console::KeyTable table, std::initializer_list<int> keys) {
  for (int n : keys) {
    if (n >= 1 && n <= 10) table[n - 1] = true;
  }
  return table;
}

Console::KeyTable with_keys_on(Console::KeyTable table, int first, int last) {
  for (int n = std::max(first, 1); n <= std::min(last, 10); ++n) table[n - 1] = true;
  return table;
}

}  // namespace

Console::KeysOn::KeysOn(Console& console, std::initializer_list<int> keys)
    : ScopedValue(console.keys_on, with_keys_on(console.keys_on, keys)) {}

Console::KeysOn::KeysOn(Console& console, int first, int last)
    : ScopedValue(console.keys_on, with_keys_on(console.keys_on, first, last)) {}

int Console::wait_for_function_key() {
  for (;;) {
    last_key = machine_.wait_key();
    const int n = function_key_number(last_key);
    if (n != 0 && key_on(n)) return n;
    refusal_beep();
  }
}

Key Console::wait_for_any_key() {
  last_key = machine_.wait_key();
  return last_key;
}

int Console::f1_check(std::string_view key) { return key.size() > 1 && key.back() == scan::f1 ? 1 : 0; }

int Console::key_poll() {
  last_key = machine_.poll_key();
  return f1_check(last_key);
}

char Console::yes_no_question(int row, int column, std::optional<char> preset, bool up_down_leave) {
  const Field field{row, column, "."};
  const FieldOptions options{.up_down_leave = up_down_leave};
  std::string start = preset ? std::string(1, *preset) : std::string();
  for (;;) {
    const FieldOutcome answer = field_input(field, start, options);
    if (answer.value == "n" || answer.value == "N") return 'n';
    if (answer.value == "y" || answer.value == "Y") return 'y';
    input_refusal_beep();
    start.clear();
  }
}

std::optional<char> Console::drive_prompt(int row, int column, int taking_key) {
  const Field field{row, column, "."};
  for (;;) {
    const FieldOutcome answer = field_input_empty(field);
    if (answer.value.empty() || (answer.key_number != 0 && answer.key_number != taking_key))
      return std::nullopt;
    // As typed: the screens show the drive in the letter's
    // own case, and the disk takes either.
    if (drive_letters.find(answer.value[0]) != std::string::npos) return answer.value[0];
    input_refusal_beep();
  }
}

namespace {

// The column of the last c in text shown from column; past its end when
// there is none.
int column_of_last(std::string_view text, char c, int column) {
  const std::size_t at = text.rfind(c);
  return column + static_cast<int>(at == std::string_view::npos ? text.size() : at);
}

}  // namespace

std::optional<char> Console::ask_drive(int row, int column, std::string_view question, int taking_key) {
  show_at(row, column, question);
  return drive_prompt(row, column_of_last(question, ':', column) - 1, taking_key);
}

FieldOutcome Console::ask_file_name(int row, int column, std::string_view question, std::string start) {
  // Eight places for the name, two blanks, then the extension.
  static constexpr std::string_view name_places = "........";
  static constexpr int name_and_blanks = static_cast<int>(name_places.size()) + 2;
  show_at(row, column, question);
  return field_input(
      Field{row, column_of_last(question, '.', column) - name_and_blanks, std::string(name_places)},
      std::move(start), FieldOptions{.file_name_only = true});
}

namespace {

constexpr int list_name_width = 12;

// "NAME.EXT" as the list shows it: 8 + "." + 3 characters.
std::string list_entry(std::string_view name) {
  const std::size_t point = name.find('.');
  std::string base(name.substr(0, point));
  std::string extension(point == std::string_view::npos ? std::string_view() : name.substr(point + 1));
  base.resize(8, ' ');
  extension.resize(3, ' ');
  return base + (point == std::string_view::npos ? " " : ".") + extension;
}

}  // namespace

DosStatus Console::file_list(char drive, std::string_view extension, int heading_row) {
  std::vector<std::string> names;
  if (const DosStatus error = machine_.disk().list(drive, extension, names); error != dos::ok) return error;
  if (names.empty()) return machine_.fail(dos::file_not_found);
  Screen& screen = machine_.screen();
  screen.locate(heading_row + 1, 1);
  for (const std::string& name : names) {
    screen.print(list_entry(name));
    if (screen.cursor_column() + 1 + list_name_width > Screen::columns) {
      screen.new_line();
    } else {
      screen.print(" ");
    }
  }
  return dos::ok;
}

DosStatus Console::present_data_files_list(char drive) {
  static constexpr std::string_view heading = "Present data files";
  return retry_on({dos::disk_not_ready}, [&] {
    Screen& screen = machine_.screen();
    screen.locate(1, 1);
    screen.print(heading);
    return file_list(drive, ".ADA", 1);
  });
}

void Console::blank_message_row(int blanks) {
  show_on_message_row(1, std::string(static_cast<std::size_t>(std::max(blanks, 0)), ' '));
}

void Console::show_at(int row, int column, std::string_view text) {
  normal_colours();
  Screen& screen = machine_.screen();
  if (style_.direct_write) {
    screen.write_direct(row, column, text, normal_attribute);
  } else {
    screen.locate(row, column);
    screen.print(text);
  }
}

void Console::show_editor_column(int column) {
  // Three places, so that a column of one digit does not leave a digit of
  // the last one behind.
  std::string figure = " " + std::to_string(column);
  figure.resize(3, ' ');
  show_on_message_row(editor_column_at, figure);
}

void Console::push_cut(std::string text) {
  if (style_.cuts_to_ring) {
    ring_index = (ring_index + 1) % 12;
    cut_ring[ring_index] = text;
  }
  last_cut = std::move(text);
}

std::string Console::time_text() const {
  const DateTime now = machine_.clock().now();
  return kor9::time_text(now.hour, now.minute);
}

}  // namespace kor9
