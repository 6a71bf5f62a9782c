// The settings file color.dat: what a start of each program takes from it,
// and the bytes the settings screen writes.
#include "common/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "main/main_program.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

struct StartCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores; 2.9 is therefore spelled Colour2Point9.
  const char* name;
  const char* file;  // nullptr: no color.dat
  int colour;
  const char* predial;
  const char* postdial;
  const char* setup;
  const char* reserved;
  const char* dial_code;
};

// A line that is absent keeps its default, and so does an empty predial line: in
// EmptyPredialOwnPostdial the predial stays "ATDT " while the line after it is taken. Blanks at
// the end of a text line are part of the value. The byte 0x1a ends the file, but what stands
// before it on the same line still counts, as ATDT9 shows.
const StartCase start_cases[] = {
    {"NoFile", nullptr, 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"OnlyColour12", " 12 \r\n", 12, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"Colour0", "0\r\n", 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"Colour16", "16\r\n", 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"ColourMinus3", "-3\r\n", 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"Colour2Point9", "2.9\r\n", 2, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"NotANumber", "blue\r\n", 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"EmptyPredialOwnPostdial", " 3 \r\n\r\n+++ATH0  \r\n", 3, "ATDT ", "+++ATH0  ",
     "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"WholeSetupLine", " 3 \r\nATDP\r\nATH\r\ncom2:1200,e,7,2\r\n", 3, "ATDP", "ATH", "com2:1200,e,7,2", "",
     ""},
    {"AllSixLines", " 14 \r\nATDT \r\nATH  \r\ncom1:2400,n,8,1\r\nkept, as is \r\n9,\r\n\x1a", 14, "ATDT ",
     "ATH  ", "com1:2400,n,8,1", "kept, as is ", "9,"},
    {"EndOfFileByteEndsIt",
     " 5 \r\nATDT9\x1a"
     "ATDX\r\n",
     5, "ATDT9", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"LineEndsOfTheHost", " 4\nATD\nATZ\n", 4, "ATD", "ATZ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
};

class SettingsAtStart : public testing::TestWithParam<StartCase> {};

TEST_P(SettingsAtStart, MainProgramTakesItsSettings) {
  const StartCase& c = GetParam();
  ScriptedMachine m;
  if (c.file != nullptr) m.put_file('C', "color.dat", c.file);
  MainProgram program(m);
  EXPECT_EQ(program.console.colour, c.colour);
  EXPECT_EQ(program.console.normal_attribute, c.colour);
  // The colour without its bright bit, moved to the background: 12 gives 4 * 16 = 64, and the
  // default 7 gives 112.
  EXPECT_EQ(program.console.inverse_attribute, (c.colour % 8) * 16);
  EXPECT_EQ(program.settings.modem_predial, c.predial);
  EXPECT_EQ(program.settings.modem_postdial, c.postdial);
  EXPECT_EQ(program.settings.modem_setup, c.setup);
  EXPECT_EQ(program.settings.reserved_line, c.reserved);
  EXPECT_EQ(program.settings.dial_code, c.dial_code);
  EXPECT_EQ(program.settings.dial_prenumber, "");
  // The colour can also be read by itself, and both ways must agree on the same file.
  EXPECT_EQ(read_settings_colour(m), c.colour);
  EXPECT_TRUE(m.tones().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsAtStart, testing::ValuesIn(start_cases),
                         [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST(SettingsFile, UnreadableFileIsPassedOverSilently) {
  ScriptedMachine m;
  std::filesystem::create_directory(m.base() / "color.dat");  // opens, but cannot be read
  Console console(m);
  // The read must leave this handler as the machine's error sink, so that later failures still
  // reach it; its text would only be wanted if an error were reported.
  ErrorHandler errors(console, [](int&) { return std::optional<std::string>("never -- "); });
  EXPECT_EQ(read_settings_file(m).colour, 7);
  EXPECT_TRUE(m.tones().empty());
  EXPECT_EQ(m.error_sink(), &errors);
}

TEST(SettingsFile, WrittenBytes) {
  SettingsFile settings{3, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "old line 5", "9,"};
  // The colour has a blank on each side, every line ends in CR LF, and 0x1a closes the file.
  EXPECT_EQ(settings_file_text(settings),
            " 3 \r\nATDT \r\nATH  \r\ncom1:300,n,8,1,cs,ds,cd5000\r\nold line 5\r\n9,\r\n\x1a");
  settings.colour = 12;
  settings.reserved_line.clear();
  // Twelve characters are the colour line, 6 with its CR LF, and "ATDT " with its CR.
  EXPECT_EQ(settings_file_text(settings).substr(0, 12), " 12 \r\nATDT \r");
}

// The values come back unchanged because the predial is not empty; an empty one would be read as
// the default "ATDT ". The dial code may be empty, as that is its default.
TEST(SettingsFile, WrittenFileReadsBackTheSame) {
  ScriptedMachine m;
  const SettingsFile written{11, "ATDP ", "ATH0", "com2:1200,e,7,1", "reserved", ""};
  ASSERT_EQ(write_settings_file(m, written), 0);
  EXPECT_EQ(m.file('C', "color.dat"), settings_file_text(written));
  const SettingsFile read = read_settings_file(m);
  EXPECT_EQ(read.colour, 11);
  EXPECT_EQ(read.modem_predial, "ATDP ");
  EXPECT_EQ(read.modem_postdial, "ATH0");
  EXPECT_EQ(read.modem_setup, "com2:1200,e,7,1");
  EXPECT_EQ(read.reserved_line, "reserved");
  EXPECT_EQ(read.dial_code, "");
}

// The fraction is cut off before the range 1 to 15 is checked: 15.9 becomes 15 and passes, while
// 0.5 becomes 0 and falls back to 7.
TEST(SettingsFile, ColourRule) {
  const std::pair<double, int> cases[] = {{1, 1}, {15, 15}, {15.9, 15}, {0.5, 7},
                                          {0, 7}, {16, 7},  {-3, 7},    {2.9, 2}};
  for (const auto& [number, colour] : cases) EXPECT_EQ(colour_rule(number), colour) << number;
}

}  // namespace
}  // namespace kor9
