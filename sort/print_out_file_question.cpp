/*
 * Finds a drive and name for the output and leaves out with a replacement begun under that name.
 * The outer loop asks for the drive, the inner one for the name: break goes back to the drive,
 * continue lists the same drive again.
 */
#include "sort/print_out_file_question.h"

#include <string>
#include <string_view>

#include "common/error_handler.h"
#include "sort/action_menu.h"
#include "sort/sort_console.h"

namespace kor9 {

namespace {

constexpr std::string_view drive_question = "On what drive is the Out File to be stored?  :";
constexpr std::string_view name_question = "Name of Out File             .OUT                              ";
const std::string row_18_blanks(65, ' ');
constexpr RowQuestion replace_question{10, "The Out File already exists.  Replace it? y/n ", 58};
constexpr RowQuestion sure_question{40, "Are you sure? y/n    ", 59};

}  // namespace

SortQuestionNext out_file_question(SortProgram& program, const DataFile& file, OutFile& out) {
  Console& console = program.console;
  Disk& disk = program.machine.disk();
  for (;;) {
    const std::optional<char> drive = action_drive_question(console, drive_question, 54);
    if (!drive) return SortQuestionNext::action_menu;
    for (;;) {
      console.show_at(1, 10, std::string("Present Out Files on drive ") + *drive);
      const DosStatus listed = console.file_list(*drive, ".OUT", 1);
      // A drive without out files is fine here, as the run may make its first one.
      if (listed != dos::ok && listed != dos::file_not_found) break;
      const FieldOutcome name =
          console.ask_file_name(18, 10, name_question, typed_name(program.out_file_name));
      // Leaving here keeps the remembered name, which is stored only further down.
      if (name.value.empty()) break;
      if (name.key_number == 1) return SortQuestionNext::action_menu;
      const std::string file_name = name.value + ".out";
      program.out_file_name = std::string{*drive, ':'} + file_name;
      console.show_at(14, 37, data_file_name(file) + " to " + program.out_file_name);
      console.show_at(18, 10, row_18_blanks);
      // Drops an earlier pending file now, so that refusing the replacement below leaves none
      // open.
      out.discard();
      DosStatus tested = dos::ok;
      {
        // A missing file is the normal answer for a new name, so only that error is kept quiet;
        // the block ends the silence before any question or create.
        const ErrorHandler::Silence not_there(program.errors, dos::file_not_found);
        File existing;
        tested = disk.open(*drive, file_name, OpenMode::read, existing);
      }
      if (tested == dos::ok && !replace_confirmed(console, 18, replace_question, sure_question)) break;
      // Other errors leave it unknown whether the name is taken, so another is asked for.
      if (tested != dos::ok && tested != dos::file_not_found) continue;
      // A name that was free is given only while it is.
      const NameTaken if_taken = tested == dos::ok ? NameTaken::replace : NameTaken::keep;
      if (out.create(disk, *drive, file_name, if_taken) != dos::ok) continue;
      console.show_at(18, 10, row_18_blanks);
      return SortQuestionNext::go_on;
    }
  }
}

}  // namespace kor9
