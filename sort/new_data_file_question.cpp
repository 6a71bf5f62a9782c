/*
 * Asks for the drive and name of the new data file and checks the answer before anything is
 * written. Each way out tells the caller where to go next: an empty or refused drive leads to the
 * action menu, most trouble with the name back to the action screen. chosen is filled only
 * together with go_on. The name is remembered in the program before the checks, so even a refused
 * one is offered the next time.
 */
#include "sort/new_data_file_question.h"

#include "common/formats/data_file_format.h"
#include "platform/dos_error.h"
#include "sort/sort_console.h"

namespace kor9 {

namespace {

constexpr std::string_view drive_question = "To what disk drive is the New File to go?   :";
constexpr std::string_view name_question = "Name of Data File to print to?             .ADA";
constexpr std::string_view own_name = "CAN NOT PRINT TO THE INPUT DATA FILE!";
constexpr Tone own_name_tone{444, 2};
constexpr RowQuestion replace_question{10, "Replace it? y/n ", 27};
constexpr RowQuestion sure_question{10, "Are you sure? y/n  ", 28};
// A file up to a bare header holds no records to lose.
constexpr std::uint64_t kSmallestFileAsked = kHeaderSize + 1;

// What is there under the name: its size and which file it is (0 and no file
// when nothing is); false after the error handler.
bool look_at(Disk& disk, char drive, const std::string& name, std::uint64_t& size, FileIdentity& identity) {
  size = 0;
  identity = {};
  // A name that is not there is a good answer, not an error: size 0 and the empty identity tell
  // the caller so.
  if (!disk.exists(drive, name)) return true;
  File file;
  if (disk.open(drive, name, OpenMode::read, file) != dos::ok || file.size(size) != dos::ok) return false;
  identity = file.identity();
  return true;
}

bool confirmed_replace(Console& console, const std::string& full_name) {
  console.show_at(20, 10, "The Data file " + full_name + " already exists.");
  return replace_confirmed(console, 21, replace_question, sure_question);
}

}  // namespace

SortQuestionNext new_data_file_question(SortProgram& program, DataFile& input, ChosenNewDataFile& chosen) {
  Console& console = program.console;
  Disk& disk = program.machine.disk();
  for (;;) {
    console.show_at(17, 10, drive_question);
    const FieldOutcome drive_answer = console.field_input_empty(Field{17, 53, "."});
    // The empty answer has to be caught here, before the first character is taken as the drive
    // letter below.
    if (drive_answer.value.empty() || drive_answer.key_number != 0) return SortQuestionNext::action_menu;
    if (console.drive_letters.find(drive_answer.value[0]) == std::string::npos) {
      console.input_refusal_beep();
      return SortQuestionNext::action_menu;
    }
    const char drive = drive_answer.value[0];

    console.show_at(1, 10, std::string("Present Data Files on drive ") + drive + ":");
    // A drive without data files is fine for a new one, so file_not_found passes; any other error
    // asks for the drive again.
    if (const DosStatus error = console.file_list(drive, ".ADA", 1);
        error != dos::ok && error != dos::file_not_found)
      continue;

    const FieldOutcome name =
        console.ask_file_name(18, 10, name_question, typed_name(program.new_data_file_name));
    if (name.value.empty()) return SortQuestionNext::action_screen;
    if (name.key_number == 1) return SortQuestionNext::action_menu;
    const std::string file_name = name.value + ".ada";
    const std::string full_name = std::string{drive, ':'} + file_name;
    program.new_data_file_name = full_name;

    std::uint64_t size = 0;
    FileIdentity existing;
    if (!look_at(disk, drive, file_name, size, existing)) return SortQuestionNext::action_screen;
    // Two drive letters may be one folder: the file itself is compared.
    if (existing == input.file().identity()) {
      console.show_at(20, 10, own_name);
      program.machine.tone(own_name_tone);
      program.machine.screen().locate(20, 8);
      console.wait_for_any_key();
      return SortQuestionNext::action_screen;
    }
    // Tested ahead of the replace questions, so the user does not agree to replace a file that
    // cannot be written.
    if (disk.check_writable(drive, file_name) != dos::ok) return SortQuestionNext::action_screen;
    // A file of exactly kHeaderSize bytes is replaced without asking; one byte more brings the
    // questions.
    if (size >= kSmallestFileAsked && !confirmed_replace(console, full_name))
      return SortQuestionNext::action_screen;
    // Whether the name is taken goes by identity, not size: an existing file of 0 bytes asks no
    // question above but is still marked as replace.
    chosen = ChosenNewDataFile{drive, file_name,
                               existing == FileIdentity{} ? NameTaken::keep : NameTaken::replace};
    return SortQuestionNext::go_on;
  }
}

}  // namespace kor9
