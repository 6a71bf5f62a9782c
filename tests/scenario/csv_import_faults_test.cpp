// kor9csv's import under failing file operations: whichever operation fails,
// the new data file is either not there or whole, no temporary file is left,
// and the failure is one message with status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "common/formats/display_screen_file.h"
#include "csv/csv_files.h"
#include "csv/kor9csv.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

TEST(CsvImportFaultsTest, TheNewFileIsWholeOrNotThere) {
  const std::string screen = write_display_screen({{"NAME", 1, 1, 20}, {"CITY", 2, 1, 20}});
  const std::string expected = testing::data_file_bytes("PEOPLE", 40, {"Ann                 Leeds", "Bo"});
  const Place screen_place{'A', "PEOPLE.DSP", "PEOPLE", "A:PEOPLE"};
  const Place data{'B', "NEW.ADA", "NEW", "B:NEW"};
  const ImportSource source{"NAME,CITY\nAnn,Leeds\nBo,\n", "in.csv"};
  for (const auto& [error, repeat] :
       {std::pair{61, FaultPlan::Repeat::once}, std::pair{70, FaultPlan::Repeat::from_then_on}}) {
    int faulty_runs = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE("error " + std::to_string(error) + " at file operation " + std::to_string(n));
      ScriptedMachine m;
      m.put_file('A', "PEOPLE.dsp", screen);
      m.faults.fail(n, error, repeat);
      std::ostringstream err;
      const int status = import_to_disk(m.disk(), screen_place, source, data, "03-15-1985", err);
      const bool there = std::filesystem::exists(m.path('B', "NEW.ADA"));
      if (m.faults.fired() == 0) {
        EXPECT_EQ(status, csv_status::ok) << err.str();
        EXPECT_EQ(m.file('B', "NEW.ADA"), expected);
        break;
      }
      ++faulty_runs;
      EXPECT_EQ(status, csv_status::data_error);
      const std::string said = err.str();
      EXPECT_EQ(said.rfind("kor9csv: ", 0), 0u) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      if (there) {
        EXPECT_EQ(m.file('B', "NEW.ADA"), expected);
      }
      for (const auto& entry : std::filesystem::directory_iterator(m.disk().folder('B')))
        EXPECT_EQ(entry.path().filename(), "NEW.ADA") << "left behind";
    }
    EXPECT_GE(faulty_runs, 5);  // the screen's open and read, the temporary file's open, write, flush, rename
  }
}

}  // namespace
}  // namespace kor9
