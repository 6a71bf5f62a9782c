// Action F5 in the fault walk: a failure at any file operation of the run
// leaves the new data file's name holding the old file or the whole new one,
// the input file as it was and no stray file.
#include <gtest/gtest.h>

#include "tests/scenario/fault_walk.h"
#include "tests/scenario/sort_fixture.h"

namespace kor9::testing {
namespace {

FaultWalk copying_records_into_a_data_file() {
  return {{{'A', "NEW.ADA"}, {'A', "PEOPLE.ADA"}},
          [](ScriptedMachine& m) {
            m.put_file('A', "PEOPLE.dsp", write_display_screen(people_screen));
            m.put_file('A', "PEOPLE.ADA",
                       data_file_bytes("PEOPLE", people_length,
                                       {person("SMITH", "Boston", "250"), person("ADAMS", "Austin", "90")}));
            m.put_file('A', "NEW.ADA",
                       data_file_bytes("PEOPLE", people_length, {person("OLD", "Oldtown", "1")}));
            m.type("A").enter().type("PEOPLE").enter().function(5);
            m.type("A").enter().type("NEW").enter().type("y").enter().type("y").enter();
            // Sorted on NAME, no select or search field, ascending.
            m.type("NAME").enter().enter().type("n").enter().enter().type("n").enter().enter();
            m.type("x").type("n").enter().type("x").type("n").enter();
            m.type("x").type("x");  // the setup screen, the end of run
          },
          [](ScriptedMachine& m, const std::function<void()>& start_faults) {
            SortProgram program(m);
            start_faults();
            // After a fault the rest of the script may answer the data file
            // screen with keys that leave for the main program.
            try {
              run_data_file_screen(program);
            } catch (const ProgramSwitched&) {
            }
          },
          [](DosStatus error) { return sort_error_message(error).value_or(""); },
          nullptr};
}

// The same to a name that is free at the question, where another program
// makes a file of that name before the run ends: the name is given only
// while it is free, so that file stays at every failing operation too.
FaultWalk copying_records_to_a_name_taken_meanwhile() {
  FaultWalk walk = copying_records_into_a_data_file();
  walk.set_up = [](ScriptedMachine& m) {
    m.put_file('A', "PEOPLE.dsp", write_display_screen(people_screen));
    m.put_file('A', "PEOPLE.ADA",
               data_file_bytes("PEOPLE", people_length,
                               {person("SMITH", "Boston", "250"), person("ADAMS", "Austin", "90")}));
    m.type("A").enter().type("PEOPLE").enter().function(5);
    m.type("A").enter().type("NEW").enter();
    m.then([&m] {
      m.put_file('A', "NEW.ADA",
                 data_file_bytes("PEOPLE", people_length, {person("OTHER", "Elsewhere", "1")}));
    });
    m.type("NAME").enter().enter().type("n").enter().enter().type("n").enter().enter();
    m.type("x").type("n").enter().type("x").type("n").enter();
    m.type("x").type("x");
  };
  return walk;
}

TEST(SortFaultWalk, TheNewDataFileIsOldOrWholeAtEveryFailingOperation) {
  EXPECT_GT(walk_faults(copying_records_into_a_data_file(), dos::disk_full, FaultPlan::Repeat::once), 0);
  EXPECT_GT(
      walk_faults(copying_records_into_a_data_file(), dos::write_protected, FaultPlan::Repeat::from_then_on),
      0);
}

TEST(SortFaultWalk, AFileMadeMeanwhileUnderTheNewNameStaysAtEveryFailingOperation) {
  EXPECT_GT(walk_faults(copying_records_to_a_name_taken_meanwhile(), dos::disk_full, FaultPlan::Repeat::once),
            0);
  EXPECT_GT(walk_faults(copying_records_to_a_name_taken_meanwhile(), dos::write_protected,
                        FaultPlan::Repeat::from_then_on),
            0);
}

}  // namespace
}  // namespace kor9::testing
