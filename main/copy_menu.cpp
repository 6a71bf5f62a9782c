// The copy menu and the choosing of the file to copy.
#include "main/copy_menu.h"

#include <cctype>

#include "common/menu.h"
#include "main/file_copy.h"
#include "main/file_utility_prompts.h"

namespace kor9 {

namespace {

constexpr MenuLine menu_lines[] = {
    {2, 22, program_title},
    {5, 22, "Copy Files Menu"},
    {8, 22, "F1: Return to Previous Menu"},
    {10, 22, "F2: Copy a Data File "},
    {12, 22, "F3: Copy a Screen Display File"},
    {14, 22, "F4: Copy a Print Form File"},
    {18, 22, choose_action_prompt},
};

constexpr std::string_view source_question = "On what drive is the file to copy?   :";
constexpr std::string_view name_question = " What file do you wish to copy?          ";
constexpr std::string_view destination_question = "  To what drive is the copy to go to?   :         ";

// A drive of the copy: upper-cased, as the copy names its drives (the drive
// prompt gives the letter as typed).
std::optional<char> ask_copy_drive(Console& console, int row, int column, std::string_view question) {
  const std::optional<char> drive = console.ask_drive(row, column, question);
  if (!drive) return std::nullopt;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(*drive)));
}

// The drive, file and destination of a copy, or nullopt when the user went
// back to the copy menu.
std::optional<CopyOrder> choose_copy(MainProgram& program, const FileKind& kind) {
  Console& console = program.console;
  const Console::KeysOn f1(console, {1});
  const std::optional<char> source = ask_copy_drive(console, 24, 12, source_question);
  if (!source) return std::nullopt;
  if (!list_files_of_kind(console, kind, std::string{*source, ':'}, 1)) return std::nullopt;
  const std::optional<std::string> name = ask_file_of_kind(console, 20, name_question, kind);
  if (!name) return std::nullopt;
  const std::optional<char> destination = ask_copy_drive(console, 22, 10, destination_question);
  if (!destination) return std::nullopt;
  return CopyOrder{kind, *source, *destination, *name};
}

}  // namespace

void copy_files_menu(MainProgram& program) {
  for (;;) {
    const std::optional<FileKind> kind = file_kind_of_key(show_menu(program.console, menu_lines, 4, 18, 21));
    if (!kind) return;
    if (const std::optional<CopyOrder> order = choose_copy(program, *kind)) copy_file(program, *order);
  }
}

}  // namespace kor9
