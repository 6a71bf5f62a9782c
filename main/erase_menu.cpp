// The erase menu, the choosing of the file and its deletion.
#include "main/erase_menu.h"

#include "common/menu.h"
#include "main/file_utility_prompts.h"
#include "platform/retry.h"

namespace kor9 {

namespace {

constexpr MenuLine menu_lines[] = {
    {4, 12, program_title},
    {8, 12, "Erase Files Menu"},
    {12, 12, return_to_main_menu},
    {14, 12, "F2: Erase a Data File "},
    {16, 12, "F3: Erase a Screen Display File"},
    {18, 12, "F4: Erase a Print Form File"},
    {20, 12, choose_action_prompt},
};

constexpr std::string_view drive_question = "On what drive is the file to erase?   :";
constexpr std::string_view name_question = "What file do you wish to erase?          ";
constexpr std::string_view sure_question = "Are you sure you want to erase the file? y/n ";

// The drive as typed, letter case kept ("b:"), or nullopt for an empty
// answer. F1 after a letter takes the letter, as Enter does.
std::optional<std::string> ask_erase_drive(Console& console) {
  const Console::KeysOn f1(console, {1});
  const std::optional<char> drive = console.ask_drive(22, 12, drive_question, 1);
  if (!drive) return std::nullopt;
  return std::string{*drive, ':'};
}

void erase_a_file(MainProgram& program, const FileKind& kind) {
  Console& console = program.console;
  const std::optional<std::string> drive = ask_erase_drive(console);
  if (!drive) return;
  if (!list_files_of_kind(console, kind, *drive, 2)) return;
  const std::optional<std::string> name = ask_file_of_kind(console, 22, name_question, kind);
  if (!name) return;
  console.show_at(23, 10, sure_question);
  if (console.yes_no_question(23, 55) == 'n') return;
  // A drive door left open or a write-protected diskette can be put right
  // while the message waits; any other failure has been reported. A data
  // file another copy of the program has open goes all the same: its open
  // handle goes on working.
  ignore_failure(retry_on({dos::write_protected, dos::disk_not_ready}, [&] {
    return program.machine.disk().remove((*drive)[0], *name + std::string(kind.extension));
  }));
}

}  // namespace

void erase_files_menu(MainProgram& program) {
  for (;;) {
    const std::optional<FileKind> kind = file_kind_of_key(show_menu(program.console, menu_lines, 4, 20, 11));
    if (!kind) return;
    erase_a_file(program, *kind);
  }
}

}  // namespace kor9
