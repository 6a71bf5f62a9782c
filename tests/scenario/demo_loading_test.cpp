// Loading a demonstration section: missing and damaged files and files
// beyond the limits end on the error screen, never in a crash.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/scenario/demo_fixture.h"

namespace kor9::testing {
namespace {

// Writes demonstration sections as files on the scripted machine, runs kor9demo until the key
// script ends and reads the outcome off the display. The table's cases start from one complete
// section, let a function spoil it and expect the error screen. The tests after them cover loading
// that succeeds: the prompt before a section begins, the choice between the folder's own files and
// the installed ones, and the sample sections played at length.
struct LoadCase {
  const char* name;
  std::function<void(DemoTest&, ScriptedMachine&)> damage;
  std::string row21;
  std::string row22 = "??";
};

const std::vector<ScreenField> one_field = {{"NAME:", 2, 1, 6}};

// Across these cases the second number on row 21 follows the file that failed: 1 the screen list,
// 3 the script, 4 a screen, 5 a form. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
const LoadCase load_cases[] = {
    {"MissingDisplayList",
     [](DemoTest&, ScriptedMachine& m) { std::filesystem::remove(m.path('C', "display1.frm")); },
     "          53   1        FILES NOT FOUND", ""},
    {"MissingScript",
     [](DemoTest&, ScriptedMachine& m) { std::filesystem::remove(m.path('C', "COMMAND1.FRM")); },
     "          53   3        FILES NOT FOUND", ""},
    {"MissingListedScreen",
     [](DemoTest&, ScriptedMachine& m) { std::filesystem::remove(m.path('C', "SCR1.DSP")); },
     "          53   4        FILES NOT FOUND", ""},
    {"MissingListedForm",
     [](DemoTest&, ScriptedMachine& m) { std::filesystem::remove(m.path('C', "FORM1.frm")); },
     "          53   5        FILES NOT FOUND", ""},
    {"EmptyScriptFile", [](DemoTest&, ScriptedMachine& m) { m.put_file('C', "COMMAND1.FRM", ""); },
     "          62   3"},
    {"DamagedScreen",
     [](DemoTest&, ScriptedMachine& m) {
       m.put_file('C', "SCR1.DSP", " 2 , 6 \r\nNAME:\r\n 2 , 1 , 6 \r\n");
     },
     "          62   4"},
    {"ScreenWithAFieldPastColumn80",
     [](DemoTest&, ScriptedMachine& m) {
       m.put_file('C', "SCR1.DSP", " 1 , 6 \r\nNAME:\r\n 2 , 79 , 6 \r\n\r\n\x1a");
     },
     "          62   4"},
    {"ScriptOf901Lines",
     [](DemoTest& t, ScriptedMachine& m) {
       m.put_file('C', "COMMAND1.FRM", t.demo_file(std::vector<std::string>(901, "CLS")));
     },
     "          9    3"},
    {"FiftyOneScreens",
     [](DemoTest& t, ScriptedMachine& m) {
       // The list repeats one screen that exists, so no file is missing and the length of the list
       // is what fails.
       m.put_file('C', "display1.frm", t.demo_file(std::vector<std::string>(51, "SCR1")));
     },
     "          9    1"},
    {"MoreThan2000Fields",
     [](DemoTest& t, ScriptedMachine& m) {
       std::vector<ScreenField> fields;
       // 100 fields listed 21 times make 2100, past 2000, while 21 entries stay well below the 51
       // that fail as a list.
       for (int i = 0; i < 100; ++i)
         fields.push_back({"F" + std::to_string(i), i % 24 + 1, 1 + (i / 24) * 10, 1});
       m.put_file('C', "SCR1.DSP", write_display_screen(fields));
       m.put_file('C', "display1.frm", t.demo_file(std::vector<std::string>(21, "SCR1")));
     },
     "          9    4"},
    {"MoreThan2000FormLines",
     [](DemoTest& t, ScriptedMachine& m) {
       m.put_file('C', "FORM1.frm", t.demo_file(std::vector<std::string>(2001, "line")));
     },
     "          9    5"},
};

// DemoTest already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class DemoLoadCase : public DemoTest, public ::testing::WithParamInterface<LoadCase> {
 public:
  using DemoTest::demo_file;
};

TEST_P(DemoLoadCase, EndsOnTheErrorScreen) {
  const LoadCase& c = GetParam();
  put_section(1, {"CLS", "Display"}, {one_field}, {{"Dear Sir,"}});
  // Has to follow put_section, which would otherwise write the removed or altered files anew.
  c.damage(*this, machine);
  machine.enter().function(2);
  run();
  EXPECT_EQ(row(12), "                     An error has occurred.");
  EXPECT_EQ(row(21), c.row21);
  EXPECT_EQ(row(22), c.row22);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, DemoLoadCase, ::testing::ValuesIn(load_cases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(DemoTest, ALoadedSectionShowsTheFreeMemoryAndWaits) {
  put_section(1, {"CLS"});
  // Without the Enter that start_section adds, the run ends while the prompt is still on row 25.
  machine.enter().function(2);
  run();
  EXPECT_EQ(row(25), "          61437             press any key to begin");
}

// A section whose display list the folder started in lacks is played from
// the installed demonstration; a section the folder has is its own, even
// where the installed one has it too.
TEST_F(DemoTest, ASectionTheFolderLacksIsPlayedFromTheInstalledOnes) {
  const std::filesystem::path installed = machine.base() / "installed-demo";
  std::filesystem::create_directories(installed);
  put_section(1, {"CLS", "Locate 5,1", "INSTALLED ONE"});
  put_section(2, {"CLS", "Locate 5,1", "INSTALLED TWO"});
  // put_section has just written both sections here, so they are moved out; the section 2 written
  // after the move stays as the folder's own.
  for (const auto& entry : std::filesystem::directory_iterator(machine.base())) {
    if (entry.is_regular_file()) std::filesystem::rename(entry.path(), installed / entry.path().filename());
  }
  put_section(2, {"CLS", "Locate 5,1", "THE FOLDER'S OWN"});
  machine.installed_demo_folder = installed;
  const struct {
    int section;
    const char* shown;
  } cases[] = {{1, "INSTALLED ONE"}, {2, "THE FOLDER'S OWN"}};
  for (const auto& c : cases) {
    machine.enter().function(c.section + 1).enter().no_key(3);
    run();
    EXPECT_EQ(row(5), c.shown) << c.section;
    // Keeps the first run's row 5 from being taken for the second's.
    machine.screen().clear();
  }
}

// Our own demonstration in samples/demo: each section plays a whole pass
// and more without reaching the error screen.
TEST(OurDemonstration, EverySectionPlaysWithoutAnError) {
  for (int section = 1; section <= 4; ++section) {
    ScriptedMachine played;
    played.end_when_polled_out = true;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KOR9_SAMPLES_DIR) / "demo")) {
      std::filesystem::copy_file(entry.path(), played.base() / entry.path().filename());
    }
    played.enter().function(section + 1).enter().no_key(400);
    EXPECT_THROW(run_kor9demo(played), ScriptEnded);
    // 21 is the offset of the text on the error screen's row 12, after 21 blanks. The count of
    // pauses below keeps a run that stops early from passing.
    EXPECT_NE(played.screen().row_text(12).find("An error has occurred."), 21u) << "section " << section;
    EXPECT_GT(played.pauses().size(), 10u) << "section " << section;
  }
}

}  // namespace
}  // namespace kor9::testing
