// The designer's error messages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "designer/designer_errors.h"

namespace kor9::testing {
namespace {

// The texts are compared whole, with the blanks and dashes at their ends. An empty optional means
// that the designer has no message of its own for that number, which is not the same as an empty
// text.
TEST(DesignerErrorMessages, MessageForEachError) {
  struct Case {
    int error;
    std::optional<std::string> message;
  };
  const std::vector<Case> cases = {
      {53, "File(s) not found on this diskette - "},
      {70, "Check diskette for write protect tab -- "},
      {71, "Disk door is open or diskette is not in drive - "},
      {72, "Diskette is probably bad - "},
      {27, "Printer is off or out of paper. Please correct and "},
      {7, "Insufficient Memory - "},
      {61, "The diskette is full. "},
      {67, "The diskette is full. "},
      {68, "Printer Port LPT1 not installed - "},
      {24, "Printer Timeout - "},
      {25, "Printer is not on line. Please correct and "},
      // The main program's messages for these are not the designer's.
      {57, std::nullopt},
      {6, std::nullopt},
      {62, std::nullopt},
      {64, std::nullopt},
  };
  for (const Case& c : cases) {
    // Puts the error number into a failure's output. The text alone would not tell which case
    // failed, as 61 and 67 share one message.
    SCOPED_TRACE(c.error);
    EXPECT_EQ(designer_error_message(DosStatus::from_number(c.error)), c.message);
  }
}

}  // namespace
}  // namespace kor9::testing
