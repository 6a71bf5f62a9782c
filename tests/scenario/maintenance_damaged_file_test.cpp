// Names that are no data file and damaged data files or display screens:
// a clear message, nothing deleted that was there before, nothing changed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/formats/mbf.h"
#include "main/add_records.h"
#include "main/review_records.h"
#include "tests/scenario/maintenance_fixture.h"

namespace kor9::testing {
namespace {

using namespace std::string_literals;

class DamagedFileTest : public MaintenanceTest {
 protected:
  void SetUp() override { put_screen('A', "FORM", {{"A:", 2, 1, 5}, {"B:", 4, 1, 5}}); }
  void select() { machine.type("a").enter().type("T").enter(); }
  // A header of the FORM screen with these fields changed.
  static std::string header(int record_length, double last) {
    DataFileHeader h;
    h.display_screen_name = "FORM";
    h.record_length = record_length;
    h.last_record_number = last;
    h.creation_stamp = creation_stamp("03-15-1985");
    return encode_data_file_header(h);
  }
};

TEST_F(DamagedFileTest, NoDataFileIsReportedAndLeftAsItWas) {
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nullopt: no such file
  };
  const std::vector<Case> cases = {
      {"a name that is not there", std::nullopt},
      {"an empty file", ""s},
      {"a header of zero bytes", std::string(64, '\0')},
      {"a short header", "FORM    \x20\x00 "s},
      {"record length above 9900", header(9901, 1)},
      {"negative record length", header(-32, 1)},
      {"last record number 0", header(32, 0)},
      {"last record number above 32767", header(32, 40000)},
  };
  for (const Case& c : cases) {
    machine.put_file('A', "OTHER.ADA", header(32, 1));  // the list is not empty
    if (c.bytes) machine.put_file('A', "T.ADA", *c.bytes);
    machine.clear_tones();
    select();
    EXPECT_FALSE(run(add_records)) << c.what;  // waits for the key
    EXPECT_EQ(text_at(23, 10), "T is not a valid data file - Press any key to continue") << c.what;
    EXPECT_EQ(machine.tones(), (std::vector<Tone>{{444, 4}, {666, 6}})) << c.what;
    if (c.bytes) {
      EXPECT_EQ(data_file('A', "T.ADA"), *c.bytes) << c.what;
    } else {
      EXPECT_FALSE(machine.disk().exists('A', "T.ADA")) << c.what;
    }
  }
}

// A display screen that cannot be read is the display screen's failure, not
// the data file's: the error handler answers it as the read error it is (two
// tones, no message) and the menu follows, in every mode.
TEST_F(DamagedFileTest, ADisplayScreenThatCannotBeReadIsItsOwnFailure) {
  struct Case {
    const char* what;
    std::string screen;
  };
  const std::vector<Case> cases = {
      {"the header total disagrees", " 1 , 50 \r\nNAME\r\n 2 , 1 , 20 \r\n\r\n\x1a"},
      {"a field on the status row", " 1 , 20 \r\nNAME\r\n 25 , 1 , 20 \r\n\r\n\x1a"},
      {"a byte 26 in a name",
       " 1 , 20 \r\nNA\x1a"
       "ME\r\n 2 , 1 , 20 \r\n\r\n\x1a"},
      {"cut short", " 2 , 20 \r\nNAME\r\n 2 , 1 , 10 \r\n\r\nCITY\r\n"},
      {"a field past column 80", " 1 , 20 \r\nNAME\r\n 2 , 70 , 20 \r\n\r\n\x1a"},
      {"a width above 99", " 1 , 120 \r\nNAME\r\n 2 , 1 , 120 \r\n\r\n\x1a"},
      {"a negative width", " 1 , -5 \r\nNAME\r\n 2 , 1 , -5 \r\n\r\n\x1a"},
  };
  const std::string bytes = header(32, 1);
  const std::function<void(MainProgram&)> modes[] = {add_records,
                                                     [](MainProgram& p) { review_records(p, false); },
                                                     [](MainProgram& p) { review_records(p, true); }};
  for (const Case& c : cases) {
    for (const auto& mode : modes) {
      machine.put_file('A', "T.ADA", bytes);
      machine.put_file('A', "FORM.dsp", c.screen);
      machine.clear_tones();
      select();
      EXPECT_TRUE(run(mode)) << c.what;  // back at the menu
      EXPECT_EQ(machine.tones(), (std::vector<Tone>{{555, 3}, {222, 5}})) << c.what;
      for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r).find("not a valid"), std::string::npos) << c.what;
      EXPECT_EQ(data_file('A', "T.ADA"), bytes) << c.what;
    }
  }
}

TEST_F(DamagedFileTest, TheDisplayScreenIsLookedForOnTheCurrentDriveToo) {
  machine.put_file('A', "T.ADA", header(32, 1));
  machine.put_file('C', "FORM.dsp", machine.file('A', "FORM.dsp"));
  std::filesystem::remove(machine.path('A', "FORM.dsp"));
  select();
  EXPECT_FALSE(run(add_records));
  EXPECT_TRUE(machine.tones().empty());
  EXPECT_EQ(text_at(2, 1), "A:.....");
  EXPECT_EQ(text_at(25, 1), "F1:DONE  F6:DIAL  F9:NEXT  RECORD NUMBER: 1");

  std::filesystem::remove(machine.path('C', "FORM.dsp"));
  select();
  EXPECT_FALSE(run(add_records));
  // Only the message of the lookup: the handler passes the misses on silently.
  EXPECT_EQ(text_at(25, 1), "Display file not found -- Press any key to continue");
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{444, 4}, {666, 6}}));
}

TEST_F(DamagedFileTest, AScreenOfMoreThanAHundredFieldsIsTakenAsAHundred) {
  // 101 labels; the first hundred are read and the rest is not looked at.
  std::string screen = " 101 , 0 \r\n";
  for (int i = 0; i < 101; ++i) {
    screen += "L" + std::to_string(i) + "\r\n " + std::to_string(i % 24 + 1) + " , " +
              std::to_string(i / 24 * 10 + 1) + " , 0 \r\n\r\n";
  }
  machine.put_file('A', "FORM.dsp", screen + "\x1a");
  machine.put_file('A', "T.ADA", header(32, 1));
  select();
  EXPECT_FALSE(run(add_records));
  EXPECT_EQ(text_at(4, 41), "L99");  // the hundredth field
  EXPECT_EQ(text_at(5, 41), "");     // the hundred-and-first is not shown
  // Labels alone give nothing to key in: the way out is asked at once (the
  // answer's dot stands on the question's last blank).
  EXPECT_EQ(text_at(25, 1), "ARE YOU REALLY DONE? y/n  .");
}

}  // namespace
}  // namespace kor9::testing
