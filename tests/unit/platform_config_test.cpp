/*
 * Checks how the text of kor9.conf becomes a Config. Parsing starts from the defaults and takes
 * the lines in order; a refused line leaves the value as it was and adds a message, so a damaged
 * file still gives settings to start with. The table states a result as a change to a default
 * Config, and expect_same compares the two field by field. Later tests cover the limits on
 * messages and file size, the choice among the places where the file may lie, and the installed
 * example and manual page.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/config.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

// Shows all differences at once, as the checks are not fatal; what names the case. A field added
// to Config must be added here too, or the tests that rely on this comparison cannot notice it.
// Lengths are compared within 1e-9, since millimetres turned into inches need not come out the
// same to the last bit.
void expect_same(const Config& got, const Config& want, const std::string& what) {
  EXPECT_EQ(got.drive_folder, want.drive_folder) << what;
  EXPECT_EQ(got.current, want.current) << what;
  EXPECT_EQ(got.diskettes, want.diskettes) << what;
  EXPECT_EQ(got.printer, want.printer) << what;
  EXPECT_EQ(got.com1, want.com1) << what;
  EXPECT_EQ(got.com2, want.com2) << what;
  EXPECT_EQ(got.sound, want.sound) << what;
  EXPECT_EQ(got.printer_page, want.printer_page) << what;
  EXPECT_EQ(got.printer_margin, want.printer_margin) << what;
  EXPECT_EQ(got.printer_autolf, want.printer_autolf) << what;
  EXPECT_EQ(got.printer_raw, want.printer_raw) << what;
  EXPECT_EQ(got.printer_labels.has_value(), want.printer_labels.has_value()) << what;
  if (got.printer_labels && want.printer_labels) {
    const LabelSheet& g = *got.printer_labels;
    const LabelSheet& w = *want.printer_labels;
    EXPECT_EQ(g.name, w.name) << what;
    EXPECT_EQ(g.paper, w.paper) << what;
    EXPECT_EQ(g.across, w.across) << what;
    EXPECT_EQ(g.down, w.down) << what;
    // The first pair is spelled out to give the list its element type, which the bare braces after
    // it take over.
    for (const auto& [gv, wv] : {std::pair{g.width, w.width},
                                 {g.height, w.height},
                                 {g.left, w.left},
                                 {g.top, w.top},
                                 {g.pitch_across, w.pitch_across},
                                 {g.pitch_down, w.pitch_down}})
      EXPECT_NEAR(gv, wv, 1e-9) << what;
  }
  EXPECT_NEAR(got.labels_offset_right, want.labels_offset_right, 1e-9) << what;
  EXPECT_NEAR(got.labels_offset_down, want.labels_offset_down, 1e-9) << what;
}

// Inches in one millimetre, as the sheets hold their lengths in inches: 63.5 * mm is 2.5.
constexpr double mm = 1 / 25.4;

// The two sheets by their names, and their numbers as a user would write them.
const LabelSheet letter_30{"letter-30", Paper::letter, 3, 10, 2.625, 1, 0.1875, 0.5, 2.75, 1};
const LabelSheet a4_21{"A4-21",   Paper::a4, 3,          7,       63.5 * mm,
                       38.1 * mm, 7.2 * mm,  15.15 * mm, 66 * mm, 38.1 * mm};

// A refused sheet; messages quote at most 24 characters of a value.
std::string labels_refused(int line, const std::string& value, const std::string& kept) {
  const std::string quoted = value.size() > 24 ? value.substr(0, 24) + "..." : value;
  // Sheets that are well formed but impossible are refused with the same words. With a pitch of
  // 1.1 the tenth row would end at 0.5 + 9 * 1.1 + 1 = 11.4 inches, below the 11 of letter paper,
  // and a pitch of 2.5 would lay labels 2.625 wide over one another.
  return "kor9.conf line " + std::to_string(line) + ": printer.labels = " + quoted +
         ": not letter-30, a4-21, none or PAPER ACROSSxDOWN WIDTHxHEIGHT LEFTxTOP [PITCHxPITCH] in inches or "
         "mm, the labels on the paper; " +
         kept + " kept";
}

TEST(Config, ParseTable) {
  struct Case {
    // A std::string, so that a case can hold a zero byte, its length then being given with it.
    std::string text;
    // Applied to a fresh default Config, so an empty function says that no setting moved.
    std::function<void(Config&)> change;
    std::vector<std::string> messages;
  } cases[] = {
      {"", [](Config&) {}, {}},
      {"# only a comment\n\n   \n", [](Config&) {}, {}},
      {"drive.d = /data/d\n", [](Config& c) { c.drive_folder[3] = "/data/d"; }, {}},
      {"  DRIVE.j=J dir  # last\r\n", [](Config& c) { c.drive_folder[9] = "J dir"; }, {}},
      {"drive.A =\n", [](Config& c) { c.drive_folder[0] = ""; }, {}},
      {"current = a\ndiskettes = 4\n",
       [](Config& c) {
         // Drive letters are taken in either case and kept as capitals.
         c.current = 'A';
         c.diskettes = 4;
       },
       {}},
      {"printer = pipe:lp -o raw\ncom1 = /dev/ttyUSB0\nsound = off\n",
       [](Config& c) {
         // The value keeps its inner blanks, so a command can have arguments.
         c.printer = "pipe:lp -o raw";
         c.com1 = "/dev/ttyUSB0";
         c.sound = false;
       },
       {}},
      {"diskettes = 5\ndiskettes = 2x\ndiskettes = 0\n",
       [](Config&) {},
       {"kor9.conf line 1: diskettes = 5: not 1, 2, 3 or 4; 2 kept",
        "kor9.conf line 2: diskettes = 2x: not 1, 2, 3 or 4; 2 kept",
        "kor9.conf line 3: diskettes = 0: not 1, 2, 3 or 4; 2 kept"}},
      {"current = K\nprinter = lp\nprinter = file:\nsound = loud\ncom2 =\n",
       [](Config&) {},
       {"kor9.conf line 1: current = K: not a drive letter A to J; C kept",
        "kor9.conf line 2: printer = lp: not file:NAME, pipe:COMMAND, device:PATH, pdf:NAME or cups:QUEUE; "
        "file:LPT1.PRN kept",
        "kor9.conf line 3: printer = file:: not file:NAME, pipe:COMMAND, device:PATH, pdf:NAME or "
        "cups:QUEUE; "
        "file:LPT1.PRN kept",
        "kor9.conf line 4: sound = loud: not bell or off; bell kept",
        "kor9.conf line 5: com2 = : not a device path; /dev/ttyS1 kept"}},
      {"printer = pdf:LETTERS.PDF\nprinter.page = A4\nprinter.autolf = yes\nprinter.raw = YES\n",
       [](Config& c) {
         c.printer = "pdf:LETTERS.PDF";
         c.printer_page = Paper::a4;
         c.printer_autolf = true;
         c.printer_raw = true;
       },
       {}},
      {"printer = cups:\nprinter.page = letter\nprinter.autolf = no\n",
       [](Config& c) { c.printer = "cups:"; },
       {}},
      {"printer.margin = 0\n", [](Config& c) { c.printer_margin = 0; }, {}},
      {"printer.margin = 0.5\n", [](Config& c) { c.printer_margin = 0.5; }, {}},
      {"printer.margin = 2\n", [](Config& c) { c.printer_margin = 2; }, {}},
      {"printer.margin = -0.1\nprinter.margin = 2.5\nprinter.margin = 1/4\nprinter.margin = nan\n"
       "printer.margin =\nprinter.margin = .25in\n",
       [](Config&) {},
       {"kor9.conf line 1: printer.margin = -0.1: not inches from 0 to 2; 0.25 kept",
        "kor9.conf line 2: printer.margin = 2.5: not inches from 0 to 2; 0.25 kept",
        "kor9.conf line 3: printer.margin = 1/4: not inches from 0 to 2; 0.25 kept",
        "kor9.conf line 4: printer.margin = nan: not inches from 0 to 2; 0.25 kept",
        "kor9.conf line 5: printer.margin = : not inches from 0 to 2; 0.25 kept",
        "kor9.conf line 6: printer.margin = .25in: not inches from 0 to 2; 0.25 kept"}},
      {"printer = cups:Office Laser\n", [](Config& c) { c.printer = "cups:Office Laser"; }, {}},
      {"printer = pdf:\nprinter.page = legal\nprinter.autolf = 1\nprinter.raw = on\nprinter.pitch = 12\n",
       [](Config&) {},
       {"kor9.conf line 1: printer = pdf:: not file:NAME, pipe:COMMAND, device:PATH, pdf:NAME or cups:QUEUE; "
        "file:LPT1.PRN kept",
        "kor9.conf line 2: printer.page = legal: not letter or a4; letter kept",
        "kor9.conf line 3: printer.autolf = 1: not yes or no; no kept",
        "kor9.conf line 4: printer.raw = on: not yes or no; no kept",
        "kor9.conf line 5: unknown key 'printer.pitch'"}},
      {"printer.page = a4\nprinter.page = legal\ndrive.E = \x01\n",
       [](Config& c) { c.printer_page = Paper::a4; },
       {"kor9.conf line 2: printer.page = legal: not letter or a4; a4 kept",
        "kor9.conf line 3: drive.E = \\x01: not a folder; no folder kept"}},
      {"printer.labels = letter-30\n", [](Config& c) { c.printer_labels = letter_30; }, {}},
      {"printer.labels = A4-21\n", [](Config& c) { c.printer_labels = a4_21; }, {}},
      {"printer.labels = a4 3 x 7 63.5x38.1mm 7.2mm x 15.15mm 66x38.1MM\n",
       [](Config& c) {
         c.printer_labels = a4_21;
         // The same sheet as A4-21 in figures, but its name is the text as written. A unit after
         // the second number counts for both of its pair, so 63.5x38.1mm is all millimetres.
         c.printer_labels->name = "a4 3 x 7 63.5x38.1mm 7.2mm x 15.15mm 66x38.1MM";
       },
       {}},
      // Without pitches the labels touch; inches may say so.
      {"printer.labels = letter 2x5 4x2in 0.25x0.5\n",
       [](Config& c) {
         // Numbers without a unit are inches, and the pitches left out become the label's own
         // width and height, 4 and 2.
         c.printer_labels =
             LabelSheet{"letter 2x5 4x2in 0.25x0.5", Paper::letter, 2, 5, 4, 2, 0.25, 0.5, 4, 2};
       },
       {}},
      {"printer.labels = letter-30\nprinter.labels = none\n", [](Config&) {}, {}},
      {"printer.labels = letter-31\nprinter.labels = legal 3x10 2.625x1 0.1875x0.5 2.75x1\n"
       "printer.labels = letter 3x10 2.625x1 0.1875x0.5 2.75x1.1\nprinter.labels = letter 3x10 2.625x1 "
       "0.1875x0.5 2.5x1\nprinter.labels = letter 0x10 2.625x1 0.1875x0.5\nprinter.labels = letter 3x10 "
       "2.625x1\nprinter.labels = letter 1x1 1x1 -1x0\n",
       [](Config&) {},
       {labels_refused(1, "letter-31", "none"),
        labels_refused(2, "legal 3x10 2.625x1 0.1875x0.5 2.75x1", "none"),
        labels_refused(3, "letter 3x10 2.625x1 0.1875x0.5 2.75x1.1", "none"),
        labels_refused(4, "letter 3x10 2.625x1 0.1875x0.5 2.5x1", "none"),
        labels_refused(5, "letter 0x10 2.625x1 0.1875x0.5", "none"),
        labels_refused(6, "letter 3x10 2.625x1", "none"), labels_refused(7, "letter 1x1 1x1 -1x0", "none")}},
      {"printer.labels = letter-30\nprinter.labels = a4-22\n",
       [](Config& c) { c.printer_labels = letter_30; },
       {labels_refused(2, "a4-22", "letter-30")}},
      {"printer.labels.offset = 0.05,-0.03\n",
       [](Config& c) {
         c.labels_offset_right = 0.05;
         c.labels_offset_down = -0.03;
       },
       {}},
      {"printer.labels.offset = 1.5mm , -1in\n",
       [](Config& c) {
         // Here each number has its own unit. A whole inch either way is still allowed, while the
         // 26 mm in the next case, about 1.02 inches, are not.
         c.labels_offset_right = 1.5 * mm;
         c.labels_offset_down = -1;
       },
       {}},
      {"printer.labels.offset = 0.1\nprinter.labels.offset = 1.1,0\nprinter.labels.offset = 0,-26mm\n"
       "printer.labels.offset = a,b\n",
       [](Config&) {},
       {"kor9.conf line 1: printer.labels.offset = 0.1: not X,Y in inches or mm, each at most an inch; 0,0 "
        "kept",
        "kor9.conf line 2: printer.labels.offset = 1.1,0: not X,Y in inches or mm, each at most an inch; 0,0 "
        "kept",
        "kor9.conf line 3: printer.labels.offset = 0,-26mm: not X,Y in inches or mm, each at most an inch; "
        "0,0 "
        "kept",
        "kor9.conf line 4: printer.labels.offset = a,b: not X,Y in inches or mm, each at most an inch; 0,0 "
        "kept"}},
      {"colour = red\ndrive.K = K\n",
       [](Config&) {},
       {"kor9.conf line 1: unknown key 'colour'", "kor9.conf line 2: unknown key 'drive.K'"}},
      {"current = D\ndrive.d = D\n",
       [](Config& c) {
         // current stands before the line that gives D its folder, and no message comes: whether
         // the current drive has a folder is judged after the last line. That is why the message
         // for E in the next case has no line number, and E is kept all the same.
         c.current = 'D';
         c.drive_folder[3] = "D";
       },
       {}},
      {"current = E\n", [](Config& c) { c.current = 'E'; }, {"kor9.conf: the current drive E has no folder"}},
      {"\n# note\nnonsense\n", [](Config&) {}, {"kor9.conf line 3: not a 'key = value' line"}},
      {std::string("\x01\xff=1\ncom1 = /dev/\x01x\ndiskettes = 1\0\n", 34),
       [](Config&) {},
       {"kor9.conf line 1: unknown key '\\x01\\xff'",
        "kor9.conf line 2: com1 = /dev/\\x01x: not a device path; /dev/ttyS0 kept",
        "kor9.conf line 3: diskettes = 1\\x00: not 1, 2, 3 or 4; 2 kept"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> messages;
    const Config got = Config::parse(c.text, messages);
    Config want;
    c.change(want);
    expect_same(got, want, c.text);
    EXPECT_EQ(messages, c.messages) << c.text;
  }
}

TEST(Config, DamagedInputGivesFewShortMessages) {
  std::vector<std::string> messages;
  // Two mebibytes in a single key: the message quotes 24 characters of it, so its length does not
  // grow with the input.
  const std::string endless(2 << 20, 'x');
  Config::parse(endless + "=1", messages);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "kor9.conf line 1: unknown key 'xxxxxxxxxxxxxxxxxxxxxxxx...'");

  messages.clear();
  std::string garbage;
  // A thousand bad lines give twenty messages and one that says there were more, 21 in all.
  for (int i = 0; i < 1000; ++i) garbage += "junk\n";
  Config::parse(garbage, messages);
  ASSERT_EQ(messages.size(), 21u);
  EXPECT_EQ(messages.back(), "kor9.conf: further errors not shown");
}

TEST(Config, LogicalDrivesIsTheLastDriveGiven) {
  Config c;
  EXPECT_EQ(c.logical_drives(), 3);
  // Index 6 is G, the seventh letter. D, E and F have no folder and still count, as the last drive
  // given sets the number; by default that is C, hence 3.
  c.drive_folder[6] = "G";
  EXPECT_EQ(c.logical_drives(), 7);
  c.drive_folder = {};
  EXPECT_EQ(c.logical_drives(), 0);
}

TEST(Config, LoadReadsTheFileAndAMissingOneGivesTheDefaults) {
  ScriptedMachine m;  // for its temporary folder
  const auto file = m.base() / "kor9.conf";
  std::vector<std::string> messages;
  expect_same(Config::load(file, messages), Config{}, "missing");
  EXPECT_TRUE(messages.empty());

  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before load opens it.
  std::ofstream(file) << "current = B\n";
  EXPECT_EQ(Config::load(file, messages).current, 'B');
  EXPECT_TRUE(messages.empty());
}

TEST(Config, LoadReadsAtMostOneMebibyte) {
  ScriptedMachine m;
  const auto file = m.base() / "kor9.conf";
  // The limit falls within the long comment, and the last line lies past it. Sound is on by
  // default, so finding it off shows that the part before the limit was used and that the sound =
  // bell after it was not.
  std::ofstream(file) << "sound = off\n" << std::string(1 << 20, '#') << "\nsound = bell\n";
  std::vector<std::string> messages;
  EXPECT_FALSE(Config::load(file, messages).sound);
  EXPECT_EQ(messages, std::vector<std::string>{"kor9.conf: longer than 1 MiB, the rest is ignored"});
}

TEST(Config, TheFolderOwnFileFirstThenTheUsersOwn) {
  ScriptedMachine m;
  const auto folder = m.base();
  struct Case {
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  } cases[] = {
      {"/x/config", "/home/u", "/x/config/korvane/kor9.conf"},
      {"", "/home/u", "/home/u/.config/korvane/kor9.conf"},
      {nullptr, "/home/u", "/home/u/.config/korvane/kor9.conf"},
      {nullptr, nullptr, folder / "kor9.conf"},
  };
  // With no file in the folder yet, the order is xdg, then .config under home, then the folder
  // itself; an empty xdg counts as not set. The same cases run again once the file exists, and
  // then the folder's own wins, whatever the others say. The file must therefore not be made
  // before this loop.
  for (const Case& c : cases) EXPECT_EQ(config_file(folder, c.xdg, c.home), c.expected) << c.expected;
  std::ofstream(folder / "kor9.conf") << "\n";
  for (const Case& c : cases) EXPECT_EQ(config_file(folder, c.xdg, c.home), folder / "kor9.conf");
}

// The installed example shows every key with its default, and the manual
// page describes every key the example shows.
TEST(Config, TheExampleGivesTheDefaultsAndThePageDescribesItsKeys) {
  const std::filesystem::path man = std::filesystem::path(KOR9_SAMPLES_DIR) / ".." / "man";
  std::ifstream example_file(man / "kor9.conf.example");
  const std::string example{std::istreambuf_iterator<char>(example_file), std::istreambuf_iterator<char>()};
  std::vector<std::string> messages;
  expect_same(Config::parse(example, messages), Config{}, "kor9.conf.example");
  // front is reached when the check fails, that is when there is a message to show.
  EXPECT_TRUE(messages.empty()) << messages.front();

  std::ifstream page_file(man / "kor9.conf.5");
  const std::string page{std::istreambuf_iterator<char>(page_file), std::istreambuf_iterator<char>()};
  std::istringstream lines(example);
  int keys = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.front() == '#') continue;
    // The key ends at the first space, so the example has to write one before the equals sign.
    std::string key = line.substr(0, line.find(' '));
    ++keys;
    // drive.A is described as drive.X.
    if (key.starts_with("drive.")) key = "drive.";
    EXPECT_NE(page.find(key), std::string::npos) << key;
  }
  // An example that could not be opened would parse as empty text and give the defaults without a
  // message; the count of keys is what catches it.
  EXPECT_GE(keys, 10);
}

}  // namespace
}  // namespace kor9
