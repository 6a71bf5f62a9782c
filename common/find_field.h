#pragma once
// The lookup of a field by the name typed for it (the exact name first,
// then the first name that holds the text), shared by the
// record form's questions and the display screen creator's editing.
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/display_screen_file.h"

namespace kor9 {

// From index start on, the first field whose name equals text exactly, else
// the first whose name contains it (letter case and blanks counting; an empty
// text is in every name). The index (from 0), or nullopt.
template <typename Field>
requires std::derived_from<Field, ScreenField> std::optional<std::size_t> find_field(
    const std::vector<Field>& fields, std::string_view text, std::size_t start = 0) {
  for (std::size_t i = start; i < fields.size(); ++i) {
    if (fields[i].name == text) return i;
  }
  for (std::size_t i = start; i < fields.size(); ++i) {
    if (fields[i].name.find(text) != std::string::npos) return i;
  }
  return std::nullopt;
}

}  // namespace kor9
