#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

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
}

TEST(Config, ParseTable) {
  struct Case {
    std::string text;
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
         c.current = 'A';
         c.diskettes = 4;
       },
       {}},
      {"printer = pipe:lp -o raw\ncom1 = /dev/ttyUSB0\nsound = off\n",
       [](Config& c) {
         c.printer = "pipe:lp -o raw";
         c.com1 = "/dev/ttyUSB0";
         c.sound = false;
       },
       {}},
      {"diskettes = 5\ndiskettes = 2x\ndiskettes = 0\n",
       [](Config&) {},
       {"kor9.conf line 1: bad value for 'diskettes', default kept",
        "kor9.conf line 2: bad value for 'diskettes', default kept",
        "kor9.conf line 3: bad value for 'diskettes', default kept"}},
      {"current = K\nprinter = lp\nprinter = file:\nsound = loud\ncom2 =\n",
       [](Config&) {},
       {"kor9.conf line 1: bad value for 'current', default kept",
        "kor9.conf line 2: bad value for 'printer', default kept",
        "kor9.conf line 3: bad value for 'printer', default kept",
        "kor9.conf line 4: bad value for 'sound', default kept",
        "kor9.conf line 5: bad value for 'com2', default kept"}},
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
       {"kor9.conf line 1: bad value for 'printer.margin', default kept",
        "kor9.conf line 2: bad value for 'printer.margin', default kept",
        "kor9.conf line 3: bad value for 'printer.margin', default kept",
        "kor9.conf line 4: bad value for 'printer.margin', default kept",
        "kor9.conf line 5: bad value for 'printer.margin', default kept",
        "kor9.conf line 6: bad value for 'printer.margin', default kept"}},
      {"printer = cups:Office Laser\n", [](Config& c) { c.printer = "cups:Office Laser"; }, {}},
      {"printer = pdf:\nprinter.page = legal\nprinter.autolf = 1\nprinter.raw = on\nprinter.pitch = 12\n",
       [](Config&) {},
       {"kor9.conf line 1: bad value for 'printer', default kept",
        "kor9.conf line 2: bad value for 'printer.page', default kept",
        "kor9.conf line 3: bad value for 'printer.autolf', default kept",
        "kor9.conf line 4: bad value for 'printer.raw', default kept",
        "kor9.conf line 5: unknown key 'printer.pitch'"}},
      {"colour = red\ndrive.K = K\n",
       [](Config&) {},
       {"kor9.conf line 1: unknown key 'colour'", "kor9.conf line 2: unknown key 'drive.K'"}},
      {"current = D\ndrive.d = D\n",
       [](Config& c) {
         c.current = 'D';
         c.drive_folder[3] = "D";
       },
       {}},
      {"current = E\n", [](Config& c) { c.current = 'E'; }, {"kor9.conf: the current drive E has no folder"}},
      {"\n# note\nnonsense\n", [](Config&) {}, {"kor9.conf line 3: not a 'key = value' line"}},
      {std::string("\x01\xff=1\ncom1 = /dev/\x01x\ndiskettes = 1\0\n", 34),
       [](Config&) {},
       {"kor9.conf line 1: unknown key '?"
        "?'",
        "kor9.conf line 2: bad value for 'com1', default kept",
        "kor9.conf line 3: bad value for 'diskettes', default kept"}},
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
  const std::string endless(2 << 20, 'x');
  Config::parse(endless + "=1", messages);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "kor9.conf line 1: unknown key 'xxxxxxxxxxxxxxxxxxxxxxxx...'");

  messages.clear();
  std::string garbage;
  for (int i = 0; i < 1000; ++i) garbage += "junk\n";
  Config::parse(garbage, messages);
  ASSERT_EQ(messages.size(), 21u);
  EXPECT_EQ(messages.back(), "kor9.conf: further errors not shown");
}

TEST(Config, LogicalDrivesIsTheLastDriveGiven) {
  Config c;
  EXPECT_EQ(c.logical_drives(), 3);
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

  std::ofstream(file) << "current = B\n";
  EXPECT_EQ(Config::load(file, messages).current, 'B');
  EXPECT_TRUE(messages.empty());
}

TEST(Config, LoadReadsAtMostOneMebibyte) {
  ScriptedMachine m;
  const auto file = m.base() / "kor9.conf";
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
  for (const Case& c : cases) EXPECT_EQ(config_file(folder, c.xdg, c.home), c.expected) << c.expected;
  std::ofstream(folder / "kor9.conf") << "\n";
  for (const Case& c : cases) EXPECT_EQ(config_file(folder, c.xdg, c.home), folder / "kor9.conf");
}

}  // namespace
}  // namespace kor9
