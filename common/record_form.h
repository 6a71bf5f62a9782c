#pragma once
// The record form: drawn from the field tables, its data areas, and the
// lookup of a field by a typed name.
#include <optional>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/data_file.h"

namespace kor9 {

// Draws the record form: every field's name and a dot per byte of its width,
// straight into the screen in the inverse attribute, on a cleared screen.
void draw_record_form(Console& console, const std::vector<DataField>& fields);

// A field's data area as empty dots in the inverse attribute.
void clear_field_area(Console& console, const DataField& field);
// A field's value as read (full width) in the normal attribute; a label field
// shows nothing.
void show_field_value(Console& console, const DataField& field);
void show_record(Console& console, const std::vector<DataField>& fields);

// The field input of a field's data area: a dot per byte of its width.
Field field_area(const DataField& field);

// The field a name the user typed names (exact name first, then the first
// name holding it); nullopt, after the refusal beep,
// when no field has it.
std::optional<std::size_t> find_typed_field(Console& console, const std::vector<DataField>& fields,
                                            std::string_view text);
// True, after the label tone, when the field is a label: it has no data
// to edit or search.
bool refuse_label(Console& console, const DataField& field);

}  // namespace kor9
