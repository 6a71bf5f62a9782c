/*
 * Shows records in two layers written directly to the screen: the form with its dots, then the
 * values over those dots. draw_record_form has to come first, because it clears the screen;
 * clear_field_area later restores the dots of one field. The lookup and label checks sound their
 * own refusal, so callers need not.
 */
#include "common/record_form.h"

#include <algorithm>

#include "common/find_field.h"

namespace kor9 {

namespace {

// A negative width counts as 0; cast unchecked, it would ask for a huge string.
std::string dots(const DataField& field) {
  return std::string(static_cast<std::size_t>(std::max(field.width, 0)), '.');
}

}  // namespace

void draw_record_form(Console& console, const std::vector<DataField>& fields) {
  Screen& screen = console.machine().screen();
  console.normal_colours();
  screen.clear();
  for (const DataField& field : fields)
    screen.write_direct(field.row, field.column, field.name + dots(field), console.inverse_attribute);
}

void clear_field_area(Console& console, const DataField& field) {
  console.machine().screen().write_direct(field.row, field.data_column(), dots(field),
                                          console.inverse_attribute);
}

void show_field_value(Console& console, const DataField& field) {
  if (field.is_label()) return;
  // The copy is padded or cut to the width, so it covers exactly the field's dots and leaves the
  // record's value unchanged.
  std::string shown = field.value;
  shown.resize(static_cast<std::size_t>(field.width), ' ');
  console.machine().screen().write_direct(field.row, field.data_column(), shown, console.normal_attribute);
}

void show_record(Console& console, const std::vector<DataField>& fields) {
  for (const DataField& field : fields) show_field_value(console, field);
}

Field field_area(const DataField& field) { return Field{field.row, field.data_column(), dots(field)}; }

// The result is an index into fields, valid only for that same list.
std::optional<std::size_t> find_typed_field(Console& console, const std::vector<DataField>& fields,
                                            std::string_view text) {
  const std::optional<std::size_t> found = find_field(fields, text);
  if (!found) console.refusal_beep();
  return found;
}

bool refuse_label(Console& console, const DataField& field) {
  if (!field.is_label()) return false;
  console.machine().tone(tones::label_refused);
  return true;
}

}  // namespace kor9
