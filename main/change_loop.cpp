/*
 * Gives the user a last chance to correct the values held in the data file object, then stores
 * them. change_loop alternates between its question and change_fields, which edits those values in
 * place, so an answer of n hands record_writer whatever the fields then hold. The result of the
 * write is the result of the loop.
 */
#include "main/change_loop.h"

#include <string>

#include "common/formats/text.h"
#include "common/record_form.h"

namespace kor9 {

namespace {

constexpr const char* any_changes = " ANY CHANGES? y/n   ";
constexpr const char* change_what = " CHANGE WHAT? ";

// " CHANGE WHAT? " and the edits it leads to, until an empty answer.
void change_fields(MainProgram& program, std::vector<DataField>& fields) {
  Console& console = program.console;
  const std::size_t count = fields.size();
  if (count == 0) return;
  // Starts on the last field so that a first Down wraps round to field 0.
  std::size_t change = count - 1;
  const FieldOptions up_down{.up_down_leave = true};
  const FieldOptions edit{.up_down_leave = true, .cursor_at_start = true};
  for (;;) {
    console.show_on_message_row(1, change_what);
    const FieldOutcome what = console.field_input_empty(Field{25, 15, std::string(20, '.')}, up_down);
    if (what.leave == 0 && what.value.empty()) return;
    if (what.leave != 0) {
      // Adding count - 1 steps back without taking the unsigned index below zero: with 5 fields,
      // Up from field 0 gives (0 + 4) % 5 = 4.
      change = (what.leave > 0 ? change + 1 : change + count - 1) % count;
    } else if (const std::optional<std::size_t> found = find_typed_field(console, fields, what.value)) {
      change = *found;
    } else {
      continue;
    }
    // A label found by name still becomes the field Up and Down move from.
    DataField& field = fields[change];
    if (refuse_label(console, field)) continue;
    field.value = console.field_input(field_area(field), without_trailing_blanks(field.value), edit).value;
  }
}

}  // namespace

bool change_loop(MainProgram& program, DataFile& file, MaintenanceMode mode, int record_number) {
  Console& console = program.console;
  for (;;) {
    // The 20 characters of the question and 59 blanks fill columns 1 to 79, wiping out what the
    // change prompt and its input field left on the row.
    console.show_on_message_row(1, std::string(any_changes) + std::string(59, ' '));
    if (console.yes_no_question(Console::message_row, 19, std::nullopt, true) == 'n') {
      return record_writer(program, file, mode, record_number);
    }
    change_fields(program, file.fields());
  }
}

bool record_writer(MainProgram& program, DataFile& file, MaintenanceMode mode, int record_number) {
  Console& console = program.console;
  if (mode == MaintenanceMode::add) {
    for (const DataField& field : file.fields()) clear_field_area(console, field);
  }
  const bool written = mode == MaintenanceMode::add ? file.append_record() : file.write_record(record_number);
  if (!written) return false;
  console.normal_colours();
  return true;
}

}  // namespace kor9
