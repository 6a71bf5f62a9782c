/*
 * Turns field names into column names and resolves such names back to field indexes. Both
 * directions compare through fields_bare_named, so a shortened name is handed out just when it
 * matches one field.
 */
#include "common/column_names.h"

#include "common/text.h"

namespace kor9 {

std::string_view bare_field_name(std::string_view name) {
  const std::size_t last = name.find_last_not_of(" :");
  return last == std::string_view::npos ? std::string_view() : name.substr(0, last + 1);
}

namespace {

// The fields whose bare names are the same as bare, exactly or without
// regard to letter case.
std::vector<std::size_t> fields_bare_named(const DisplayScreen& screen, std::string_view bare,
                                           bool ignore_case) {
  std::vector<std::size_t> found;
  // Without this, an empty name would match every field named only with blanks and colons.
  if (bare.empty()) return found;
  const std::string wanted = ignore_case ? in_capitals(bare) : std::string(bare);
  for (std::size_t f = 0; f < screen.fields.size(); ++f) {
    const std::string_view own = bare_field_name(screen.fields[f].name);
    if (ignore_case ? in_capitals(own) == wanted : own == wanted) found.push_back(f);
  }
  return found;
}

}  // namespace

std::vector<std::string> column_names(const DisplayScreen& screen) {
  std::vector<std::string> names;
  names.reserve(screen.fields.size());
  for (const ScreenField& field : screen.fields) {
    const std::string_view bare = bare_field_name(field.name);
    // The field finds itself, so 1 means no rival; an empty bare name gives 0 and keeps the whole
    // name.
    const bool alone = fields_bare_named(screen, bare, true).size() == 1;
    names.emplace_back(alone ? bare : std::string_view(field.name));
  }
  return names;
}

std::vector<std::size_t> fields_named(const DisplayScreen& screen, std::string_view text) {
  // Whole names go first: with fields "Name:" and "Name", the text "Name" would otherwise find
  // both.
  for (std::size_t f = 0; f < screen.fields.size(); ++f) {
    if (screen.fields[f].name == text) return {f};
  }
  const std::string_view bare = bare_field_name(text);
  std::vector<std::size_t> found = fields_bare_named(screen, bare, false);
  if (found.empty()) found = fields_bare_named(screen, bare, true);
  return found;
}

}  // namespace kor9
