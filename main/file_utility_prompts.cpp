/*
 * Puts up the list of files of one kind and then reads a name; listing clears the screen, so it
 * has to come before the question.
 */
#include "main/file_utility_prompts.h"

#include "main/main_program.h"

namespace kor9 {

namespace {

constexpr int text_column = 10;
constexpr int name_column = 42;

}  // namespace

bool list_files_of_kind(Console& console, const FileKind& kind, std::string_view drive_text,
                        int heading_row) {
  Screen& screen = console.machine().screen();
  console.normal_colours();
  screen.clear();
  console.show_at(heading_row, text_column,
                  std::string(kind.kind_text) + files_on_drive + std::string(drive_text));
  // Only the letter goes to the listing, while the heading shows the whole text; front() needs
  // that text to be non-empty.
  return console.file_list(drive_text.front(), kind.extension, heading_row) == dos::ok;
}

std::optional<std::string> ask_file_of_kind(Console& console, int row, std::string_view question,
                                            const FileKind& kind) {
  console.show_at(row, text_column, std::string(question) + std::string(kind.extension));
  const Console::KeysOn f1(console, {1});
  // Eight places from column 42 reach column 49, so the question drawn before must leave those
  // columns blank.
  const FieldOutcome name =
      console.field_input_empty(Field{row, name_column, "........"}, FieldOptions{.file_name_only = true});
  // F1 gives nullopt even when a name has been typed.
  if (name.key_number == 1 || name.value.empty()) return std::nullopt;
  return name.value;
}

}  // namespace kor9
