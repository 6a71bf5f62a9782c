// Every writer of a file, walked through a failure at each of its file
// operations in turn: the files stay whole, the message is shown and the
// program goes on.
#include "tests/scenario/fault_walk.h"

#include <gtest/gtest.h>

#include "common/formats/data_file_journal.h"
#include "common/formats/data_file_journal_format.h"
#include "common/formats/display_screen_file.h"
#include "common/formats/settings_file.h"
#include "designer/designer.h"
#include "designer/designer_errors.h"
#include "designer/menus.h"
#include "main/add_records.h"
#include "main/copy_menu.h"
#include "main/data_file_creation.h"
#include "main/main_program.h"
#include "main/review_records.h"
#include "main/settings_screen.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9::testing {
namespace {

// NOTES has width 0 and takes no room in a record, so "SmithBoston" is Smith in the 5 bytes of
// NAME followed directly by the CITY field.
const std::vector<ScreenField> form = {{"NAME:", 3, 5, 5}, {"NOTES", 5, 5, 0}, {"CITY:", 7, 5, 22}};

// The walk looks for this text at the start of row 25. Any row starts with an empty text, so the
// check tells something only for an error that has a message.
std::string main_message(DosStatus error) { return main_error_message(error, false).value_or(""); }
std::string designer_message(DosStatus error) { return designer_error_message(error).value_or(""); }

// The data file is called CLIENTS but its header names FORM, so both files are needed: the screen
// that lays out the fields and the records themselves.
void put_clients(ScriptedMachine& m) {
  m.put_file('A', "FORM.DSP", write_display_screen(form));
  m.put_file('A', "CLIENTS.ADA", data_file_bytes("FORM", 32, {"SmithBoston", "JonesDenver"}));
}

// Runs one of the main program's screens once the start-up is done.
template <typename Screen>
auto main_screen(Screen screen) {
  // The screen is captured by value because the returned function is kept in a FaultWalk and
  // called long after main_screen has returned. The program is built before start_faults, so file
  // operations of its start-up are never made to fail.
  return [screen](ScriptedMachine& m, const std::function<void()>& start_faults) {
    MainProgram program(m);
    start_faults();
    screen(program);
  };
}

// The true marks the file as written in place, so the walk compares it only up to the header's
// last record number. No key is scripted for an error message, since the walk answers that itself.
FaultWalk adding_a_record() {
  return {{{'A', "CLIENTS.ADA", true}},
          [](ScriptedMachine& m) {
            put_clients(m);
            m.type("a").enter().type("CLIENTS").enter();
            m.type("Adams").press(function_key(9)).type("n").enter();
            m.function(1).type("y").enter();
          },
          main_screen(add_records),
          main_message,
          nullptr};
}

// The script looks up Jones, the second client, and turns Denver into Paris. The record is
// rewritten where it stands, hence the in-place comparison here too.
FaultWalk changing_a_record() {
  return {{{'A', "CLIENTS.ADA", true}},
          [](ScriptedMachine& m) {
            put_clients(m);
            m.type("A").enter().type("CLIENTS").enter();
            m.type("NAME:").enter().type("Jones").enter().function(5).type("y").enter();
            m.type("CITY:").enter().press(extended_key(scan::ctrl_end)).type("Paris").enter().enter();
            m.type("n").enter();
          },
          main_screen([](MainProgram& p) { review_records(p, true); }),
          main_message,
          nullptr};
}

// The file as an SQL writer killed in its commit left it: Smith's new city
// written, the journal of the records' old bytes beside it. Opening it
// puts Smith back; then Jones is changed.
FaultWalk changing_a_record_left_half_changed() {
  FaultWalk walk = changing_a_record();
  walk.set_up = [set_up = walk.set_up](ScriptedMachine& m) {
    set_up(m);
    const std::string old = m.file('A', "CLIENTS.ADA");
    const DataFileJournal journal{old.size(), old.substr(0, kHeaderSize), {{0, old}}};
    m.put_file('A', "CLIENTS.ADA" + std::string(kJournalSuffix), encode_journal(journal));
    m.put_file('A', "CLIENTS.ADA", data_file_bytes("FORM", 32, {"SmithLondon", "JonesDenver"}));
  };
  return walk;
}

// NEW.ADA does not exist beforehand, so after a fault it must be either absent or complete. It is
// not marked as in place, and a half-written file would fail the walk.
FaultWalk creating_a_data_file() {
  return {{{'B', "NEW.ADA"}},
          [](ScriptedMachine& m) {
            put_clients(m);
            m.type("a").enter().type("FORM").enter().type("b").enter().type("NEW").enter();
          },
          main_screen(create_new_data_file),
          main_message,
          nullptr};
}

// Runs the designer from its first menu once the start-up is done.
void designer_from_first_menu(ScriptedMachine& m, const std::function<void()>& start_faults) {
  // As in main_screen, the start-up comes before start_faults; the counting begins with the first
  // menu.
  Designer designer(m);
  start_faults();
  run_designer_menus(designer);
}

FaultWalk saving_a_display_screen() {
  return {{{'A', "TEST.DSP"}},
          [](ScriptedMachine& m) {
            // An old TEST.DSP is there from the start, so a failed save has something to lose: the
            // walk accepts the old three-field file or the finished new one, but not a missing
            // file.
            m.put_file('A', "TEST.DSP", write_display_screen(form));
            m.function(3).type("NAME").enter().type("20").enter();
            m.function(1).type("y").enter().type("TEST").enter().type("a").enter().type("y").enter();
          },
          designer_from_first_menu,
          designer_message,
          [](ScriptedMachine& m) {
            // Back at a menu of the designer, or asked again where to save
            // (the rest of the script answering the questions).
            const std::string status = m.screen().row_text(25);
            const bool at_menu = m.screen().row_text(8).find("Menu") != std::string::npos;
            const bool asked_again = status.starts_with(" Name of Display Screen?") ||
                                     status.starts_with(" What drive to store the Screen Display?");
            EXPECT_TRUE(at_menu || asked_again) << status;
          }};
}

FaultWalk saving_a_print_form() {
  return {{{'A', "LETTER.frm"}},
          [](ScriptedMachine& m) {
            // The old text differs from the "Dear @NAME@," typed below, because the walk insists
            // that the faultless run changes at least one watched file.
            m.put_file('A', "LETTER.frm", "@, 79 , 66 , 6 \r\nold letter\r\n\x1a");
            m.function(2).function(3).enter().enter().enter().enter().type("y").enter();
            m.type("Dear @NAME@,").function(1).type("y").enter().type("LETTER").enter().type("a").enter();
          },
          designer_from_first_menu,
          designer_message,
          [](ScriptedMachine& m) {
            // Back at the menu, or asked again for the name (the old file kept).
            const bool at_menu = m.screen().row_text(8).find("Menu") != std::string::npos;
            // After a fault the rest of the script is still played, so where it runs out depends
            // on which operation failed; either place is a proper way to have gone on.
            const bool asked_again =
                m.screen().row_text(8).find("Name of Print Form File") != std::string::npos;
            EXPECT_TRUE(at_menu || asked_again) << m.screen().row_text(8);
          }};
}

FaultWalk writing_the_colour_file() {
  return {{{'C', "color.dat"}},
          [](ScriptedMachine& m) { m.put_file('C', "color.dat", " 7 \r\n\r\n\r\n\r\n\r\n\r\n\x1a"); },
          [](ScriptedMachine& m, const std::function<void()>& start_faults) {
            // No keys are scripted, as the write is called directly instead of through a screen.
            // The colour goes from 7 in the file to 3, so that old and new contents can be told
            // apart.
            MainProgram program(m);
            start_faults();
            SettingsFile settings;
            settings.colour = 3;
            // The walk judges the file on disk, whatever the write answers.
            ignore_failure(write_settings_file(m, settings));
          },
          main_message,
          nullptr};
}

FaultWalk copying_a_file() {
  // The source is watched as well as the copy. The faultless run leaves it as it was, so for that
  // file old and new are the same and any change to it is reported.
  return {{{'A', "CLIENTS.ADA"}, {'B', "CLIENTS.ADA"}},
          [](ScriptedMachine& m) {
            put_clients(m);
            m.put_file('B', "CLIENTS.ADA", data_file_bytes("FORM", 32, {"the old copy"}));
            m.function(2).type("a").enter().type("CLIENTS").enter().type("b").enter();
            // The copy's two key polls find no key; then the copy's last
            // message, and F1 back from the copy menu.
            m.no_key().no_key().press("x").function(1);
          },
          main_screen(copy_files_menu),
          main_message,
          [](ScriptedMachine& m) {
            // Back at the copy menu after "Copy NOT completed - " or the
            // error handler's message.
            EXPECT_NE(m.screen().row_text(5).find("Copy Files Menu"), std::string::npos)
                << m.screen().row_text(5);
          }};
}

FaultWalk saving_on_the_settings_screen() {
  return {{{'C', "color.dat"}},
          [](ScriptedMachine& m) {
            m.put_file('C', "color.dat", " 7 \r\n\r\n\r\n\r\nkept\r\n\r\n\x1a");
            m.enter().enter().press(extended_key(scan::ctrl_end)).type("3").enter();
            for (int i = 0; i < 5; ++i) m.enter();
            // The faultless run does not need this answer.
            m.type("y").enter().type("y").enter();
            // Asked again after a failed save: no.
            m.type("n").enter();
          },
          main_screen(settings_screen),
          main_message,
          nullptr};
}

// Holds a function instead of a finished FaultWalk, so each call builds a fresh one; name becomes
// the last part of the test's name.
struct Walk {
  const char* name;
  FaultWalk (*walk)();
};

class FaultWalkTest : public ::testing::TestWithParam<Walk> {};

// The first walk fails one operation and lets the later ones succeed; the second keeps failing, so
// retries and clean-up meet the error too. A scenario with three operations gives three faulty
// runs, and the run for n = 4 meets no fault and ends the walk. Once a check has failed, each walk
// stops after its current faulty run, so the second then reports on one run at most.
TEST_P(FaultWalkTest, TheFilesStayWholeAtEveryFailingOperation) {
  EXPECT_GT(walk_faults(GetParam().walk(), dos::disk_full, FaultPlan::Repeat::once), 0);
  EXPECT_GT(walk_faults(GetParam().walk(), dos::write_protected, FaultPlan::Repeat::from_then_on), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FaultWalkTest,
    ::testing::Values(Walk{"AddingARecord", adding_a_record}, Walk{"ChangingARecord", changing_a_record},
                      Walk{"ChangingARecordLeftHalfChanged", changing_a_record_left_half_changed},
                      Walk{"CreatingADataFile", creating_a_data_file},
                      Walk{"SavingADisplayScreen", saving_a_display_screen},
                      Walk{"SavingAPrintForm", saving_a_print_form},
                      Walk{"WritingTheColourFile", writing_the_colour_file},
                      Walk{"CopyingAFile", copying_a_file},
                      Walk{"SavingOnTheSettingsScreen", saving_on_the_settings_screen}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kor9::testing
