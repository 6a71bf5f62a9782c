// The settings file color.dat: what a start of each program takes from it,
// and the bytes the settings screen writes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/formats/settings_file.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

using namespace std::string_literals;

// The bytes of one color.dat and the settings a start must end up with. reserved and dial_code are
// the fifth and sixth lines of the file, which have no default text and stay empty when the file
// is shorter.
struct StartCase {
  // Also the test's name through the suite below, so it must be unique and made of letters, digits
  // and underscores.
  const char* name;
  std::optional<std::string> file;  // none: no color.dat
  int colour;
  const char* predial;
  const char* postdial;
  const char* setup;
  const char* reserved;
  const char* dial_code;
};

// The lines are read in order, and a setting whose line is missing keeps its default, as does the
// predial when its line is empty. Blanks at the end of a modem line are part of the text. The byte
// 0x1a ends the file wherever it stands. A literal is broken after \x1a where a letter A follows,
// since the escape would take it as a hex digit, and the s suffix keeps the zero bytes that would
// otherwise end the string.
const StartCase start_cases[] = {
    {"NoFile", std::nullopt, 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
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
    // Damaged files: whatever the bytes, the start goes on with the defaults.
    {"BinaryBytes", "\x00\x01\x7f\x80\xfe\xff\x00\x9b[2J\x00"s, 7, "ATDT ", "ATH  ",
     "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"EndlessLine", std::string(5 << 20, 'Q'), 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"EndOfFileByteFirst", "\x1a 5 \r\nATDX\r\n", 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"MegabyteOfDigits", std::string(1 << 20, '9'), 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "",
     ""},
    {"ColourHuge", " 1e300 \r\n", 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"ColourHugeNegative", "-1e300\r\n", 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"ColourNan", "nan\r\n", 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
    {"ColourInf", "inf\r\n", 7, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "", ""},
};

// The test list shows the case's name, not a dump of its bytes (some files
// are megabytes long).
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class SettingsAtStart : public testing::TestWithParam<StartCase> {};

TEST_P(SettingsAtStart, MainProgramTakesItsSettings) {
  const StartCase& c = GetParam();
  ScriptedMachine m;
  if (c.file) m.put_file('C', "color.dat", *c.file);
  MainProgram program(m);
  EXPECT_EQ(program.console.colour, c.colour);
  EXPECT_EQ(program.console.normal_attribute, c.colour);
  EXPECT_EQ(program.settings.modem_predial, c.predial);
  EXPECT_EQ(program.settings.modem_postdial, c.postdial);
  EXPECT_EQ(program.settings.modem_setup, c.setup);
  EXPECT_EQ(program.settings.reserved_line, c.reserved);
  EXPECT_EQ(program.settings.dial_code, c.dial_code);
  // No line of the file gives this one, so it is empty even when all six are there.
  EXPECT_EQ(program.settings.dial_prenumber, "");
  // Reading the colour alone must come to the same number as the whole start.
  EXPECT_EQ(read_settings_colour(m), c.colour);
  // Damaged files too are passed over without a beep or a message on the bottom row.
  EXPECT_TRUE(m.tones().empty());
  EXPECT_EQ(m.screen().row_text(25), std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsAtStart, testing::ValuesIn(start_cases),
                         [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// Inverse is black on the colour; a colour whose background would be black
// shows it black on grey, or the record form's names and data areas could
// not be seen.
TEST(SettingsFile, InverseAttributeOfEachColour) {
  struct Case {
    int colour;
    int inverse;
  };
  // The colour's low three bits become the background, in the high half of the attribute: 12 & 7 =
  // 4 gives 0x40, 9 & 7 = 1 gives 0x10. 8 & 7 = 0 would be black on black, so grey, 0x70, takes
  // its place.
  for (const Case c : {Case{7, 0x70}, Case{12, 0x40}, Case{9, 0x10}, Case{1, 0x10}, Case{8, 0x70}}) {
    ScriptedMachine m;
    m.put_file('C', "color.dat", " " + std::to_string(c.colour) + " \r\n");
    MainProgram program(m);
    EXPECT_EQ(program.console.normal_attribute, c.colour);
    EXPECT_EQ(program.console.inverse_attribute, c.inverse) << "colour " << c.colour;
  }
}

TEST(SettingsFile, UnreadableFileIsPassedOverSilently) {
  ScriptedMachine m;
  std::filesystem::create_directory(m.base() / "color.dat");  // opens, but cannot be read
  Console console(m);
  // The handler becomes the machine's error sink when it is built, so it has to be there before
  // the read for the test to show that the read error does not reach it.
  ErrorHandler errors(console, [](DosStatus) { return std::optional<std::string>("never -- "); });
  EXPECT_EQ(read_settings_file(m).colour, 7);
  EXPECT_TRUE(m.tones().empty());
  // The handler must be the sink once the read is over, or later errors would not reach it.
  EXPECT_EQ(m.error_sink(), &errors);
}

TEST(SettingsFile, WrittenBytes) {
  SettingsFile settings{3, "ATDT ", "ATH  ", "com1:300,n,8,1,cs,ds,cd5000", "old line 5", "9,"};
  EXPECT_EQ(settings_file_text(settings),
            " 3 \r\nATDT \r\nATH  \r\ncom1:300,n,8,1,cs,ds,cd5000\r\nold line 5\r\n9,\r\n\x1a");
  settings.colour = 12;
  settings.reserved_line.clear();
  EXPECT_EQ(settings_file_text(settings).substr(0, 12), " 12 \r\nATDT \r");
}

TEST(SettingsFile, WrittenFileReadsBackTheSame) {
  ScriptedMachine m;
  // The values before the last differ from the defaults, so a setting lost on the way cannot pass
  // as one read back.
  const SettingsFile written{11, "ATDP ", "ATH0", "com2:1200,e,7,1", "reserved", ""};
  ASSERT_EQ(write_settings_file(m, written), dos::ok);
  EXPECT_EQ(m.file('C', "color.dat"), settings_file_text(written));
  const SettingsFile read = read_settings_file(m);
  EXPECT_EQ(read.colour, 11);
  EXPECT_EQ(read.modem_predial, "ATDP ");
  EXPECT_EQ(read.modem_postdial, "ATH0");
  EXPECT_EQ(read.modem_setup, "com2:1200,e,7,1");
  EXPECT_EQ(read.reserved_line, "reserved");
  EXPECT_EQ(read.dial_code, "");
}

TEST(SettingsFile, AFailedWriteKeepsTheOldSettings) {
  struct Errors : ErrorSink {
    void on_error(DosStatus error) override { reported.push_back(error.number()); }
    std::vector<int> reported;
  } errors;
  ScriptedMachine m;
  m.set_error_sink(&errors);
  m.put_file('C', "color.dat", " 4 \r\n");
  {
    // The limit ends with this block. Eight bytes are too few for the new text, whose first line
    // alone takes six, so the write cannot be completed.
    const ScriptedMachine::FileSizeLimit full_after(8);
    EXPECT_EQ(write_settings_file(m, SettingsFile{11, "ATDP ", "ATH0", "com2:1200,e,7,1", "", ""}),
              dos::disk_full);
  }
  EXPECT_EQ(errors.reported, std::vector<int>{61});
  // The old bytes are still whole, so the failed write must not have emptied or shortened the
  // file.
  EXPECT_EQ(m.file('C', "color.dat"), " 4 \r\n");
  EXPECT_EQ(read_settings_colour(m), 4);
}

TEST(SettingsFile, ColourRule) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  // The fraction does not count: 15.9 is 15 and stays, 0.5 is 0 and becomes 7. The huge numbers,
  // the infinities and NaN have no int value, and converting them would be undefined behaviour, so
  // they must be sorted out while still doubles.
  const std::pair<double, int> cases[] = {
      {1, 1},   {15, 15},   {15.9, 15},  {0.5, 7},      {0, 7},         {16, 7},          {-3, 7},
      {2.9, 2}, {1e300, 7}, {-1e300, 7}, {infinity, 7}, {-infinity, 7}, {std::nan(""), 7}};
  for (const auto& [number, colour] : cases) EXPECT_EQ(colour_rule(number), colour) << number;
}

}  // namespace
}  // namespace kor9
