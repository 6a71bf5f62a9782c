/*
 * Checks how a paper is chosen from the PAPERSIZE variable and the text of /etc/papersize, and how
 * a parsed configuration records that it named a page itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/system_paper.h"

namespace kor9 {
namespace {

// The first source that says something decides, even when its value is bad: legal with a4 in the
// file gives letter and a message, not a4. In the file, comments and blank lines are passed over
// and the first line left counts.
TEST(SystemPaper, PapersizeFirstThenTheFileElseLetter) {
  const struct {
    const char* variable;
    const char* file;
    Paper paper;
    std::string message;  // empty: none
  } cases[] = {
      {"a4", "letter\n", Paper::a4, ""},
      {" A4 ", "", Paper::a4, ""},
      {"letter", "a4\n", Paper::letter, ""},
      // An empty variable is no variable.
      {"", "a4\n", Paper::a4, ""},
      {nullptr, "# the system's paper\n\n  a4\nletter\n", Paper::a4, ""},
      {nullptr, "Letter\r\n", Paper::letter, ""},
      {nullptr, "", Paper::letter, ""},
      {nullptr, "# only a comment\n", Paper::letter, ""},
      {"legal", "a4\n", Paper::letter, "PAPERSIZE = legal: not letter or a4; letter used"},
      {nullptr, "a5\n", Paper::letter, "/etc/papersize: a5: not letter or a4; letter used"},
      {nullptr, "\x1b[2J\n", Paper::letter, "/etc/papersize: \\x1b[2J: not letter or a4; letter used"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> messages;
    EXPECT_EQ(system_paper(c.variable, c.file, messages), c.paper) << c.file;
    EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.file;
  }
}

// The flag tells that the line was there, not that its value was usable.
TEST(SystemPaper, OnlyASetUpFileWithoutPrinterPageLeavesThePaperToTheSystem) {
  std::vector<std::string> messages;
  EXPECT_FALSE(Config::parse("sound = off\n", messages).printer_page_given);
  EXPECT_TRUE(Config::parse("printer.page = letter\n", messages).printer_page_given);
  // A bad value is told as letter kept, and letter it stays.
  EXPECT_TRUE(Config::parse("printer.page = legal\n", messages).printer_page_given);
}

}  // namespace
}  // namespace kor9
