// kor9csv's import on the drives: the display screen is put where the
// programs will look for it beside the new data file, and under failing file
// operations the new data file and the screen's copy are each either not
// there or whole, no temporary file is left, and the failure is one message
// with status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "common/formats/display_screen_file.h"
#include "csv/csv_files.h"
#include "csv/kor9csv.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

const std::string screen = write_display_screen({{"NAME", 1, 1, 20}, {"CITY", 2, 1, 20}});
const std::string expected = testing::data_file_bytes("PEOPLE", 40, {"Ann                 Leeds", "Bo"});
const ImportSource source{.text = "NAME,CITY\nAnn,Leeds\nBo,\n", .name = "in.csv"};

int import_from_a(ScriptedMachine& m, char data_drive, std::ostream& err) {
  const Place screen_place{'A', "PEOPLE.DSP", "PEOPLE", "A:PEOPLE"};
  const Place data{data_drive, "NEW.ADA", "NEW", std::string(1, data_drive) + ":NEW"};
  return import_to_disk(m.disk(), screen_place, source, data, "03-15-1985", err);
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(CsvImportScreenTest, TheScreenIsCopiedWhereTheProgramsWouldNotFindIt) {
  const std::string other = write_display_screen({{"NAME", 1, 1, 10}, {"CITY", 2, 1, 30}});
  const struct {
    const char* what;
    char data_drive;
    std::optional<std::string> on_b;  // a PEOPLE.dsp there first
    std::optional<std::string> on_c;
    int status;
    std::optional<std::string> screen_on_b;  // what B's PEOPLE.dsp is afterwards
    std::string said;
  } cases[] = {
      {"beside the screen", 'A', {}, {}, csv_status::ok, {}, ""},
      {"on another drive", 'B', {}, {}, csv_status::ok, screen, ""},
      {"the same screen there already", 'B', screen, {}, csv_status::ok, screen, ""},
      {"found on the current drive", 'B', {}, screen, csv_status::ok, {}, ""},
      {"another one on the current drive", 'B', {}, other, csv_status::ok, screen, ""},
      {"another one beside the new file",
       'B',
       other,
       {},
       csv_status::data_error,
       other,
       "kor9csv: B:PEOPLE.dsp: another display screen of that name; B:NEW would be read with it, so nothing "
       "is written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedMachine m;
    m.put_file('A', "PEOPLE.dsp", screen);
    if (c.on_b) m.put_file('B', "People.DSP", *c.on_b);
    if (c.on_c) m.put_file('C', "PEOPLE.dsp", *c.on_c);
    std::ostringstream err;
    EXPECT_EQ(import_from_a(m, c.data_drive, err), c.status);
    EXPECT_EQ(err.str(), c.said);
    const bool made = c.status == csv_status::ok;
    EXPECT_EQ(fs::exists(m.path(c.data_drive, "NEW.ADA")), made);
    if (made) {
      EXPECT_EQ(m.file(c.data_drive, "NEW.ADA"), expected);
    }
    const std::set<std::string> on_b = names_in(m.disk().folder('B'));
    if (c.screen_on_b) {
      // Under its own name when it was there, else as the designer names screens.
      const std::string name = c.on_b ? "People.DSP" : "PEOPLE.dsp";
      ASSERT_EQ(on_b.count(name), 1u);
      EXPECT_EQ(m.file('B', name), *c.screen_on_b);
    }
    EXPECT_EQ(on_b.size(), (c.screen_on_b ? 1u : 0u) + (made && c.data_drive == 'B' ? 1u : 0u));
  }
}

TEST(CsvImportScreenTest, ADataFileNotWrittenTakesTheScreensCopyWithIt) {
  ScriptedMachine m;
  m.put_file('A', "PEOPLE.dsp", screen);
  std::ostringstream err;
  {
    // Room for the screen's copy, not for the data file.
    const ScriptedMachine::FileSizeLimit limit(screen.size() + 8);
    EXPECT_EQ(import_from_a(m, 'B', err), csv_status::data_error);
  }
  EXPECT_EQ(err.str(), "kor9csv: B:NEW: the disk is full\n");
  EXPECT_TRUE(names_in(m.disk().folder('B')).empty());
}

TEST(CsvImportFaultsTest, TheNewFilesAreWholeOrNotThere) {
  for (const auto& [error, repeat] : {std::pair{dos::disk_full, FaultPlan::Repeat::once},
                                      std::pair{dos::write_protected, FaultPlan::Repeat::from_then_on}}) {
    int faulty_runs = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE("error " + std::to_string(error.number()) + " at file operation " + std::to_string(n));
      ScriptedMachine m;
      m.put_file('A', "PEOPLE.dsp", screen);
      m.faults.fail(n, error, repeat);
      std::ostringstream err;
      const int status = import_from_a(m, 'B', err);
      if (m.faults.fired() == 0) {
        EXPECT_EQ(status, csv_status::ok) << err.str();
        EXPECT_EQ(m.file('B', "NEW.ADA"), expected);
        EXPECT_EQ(m.file('B', "PEOPLE.dsp"), screen);
        break;
      }
      ++faulty_runs;
      EXPECT_EQ(status, csv_status::data_error);
      const std::string said = err.str();
      EXPECT_EQ(said.rfind("kor9csv: ", 0), 0u) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      for (const std::string& name : names_in(m.disk().folder('B'))) {
        if (name == "NEW.ADA") {
          EXPECT_EQ(m.file('B', name), expected);
        } else if (name == "PEOPLE.dsp") {
          EXPECT_EQ(m.file('B', name), screen);
        } else {
          ADD_FAILURE() << name << " left behind";
        }
      }
    }
    // The screen's open and read, the copy's and the data file's temporary
    // files' open, write, flush, naming and the folder's flush.
    EXPECT_GE(faulty_runs, 12);
  }
}

}  // namespace
}  // namespace kor9
