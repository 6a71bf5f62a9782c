// The designer's error messages and the error numbers it keeps.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "designer/designer_errors.h"

namespace kor9::testing {
namespace {

// Passes each error number to designer_error_message and checks two results: the message returned,
// or none, and the number left in the error afterwards. An error without a message keeps its
// number.
TEST(DesignerErrorMessages, MessageAndKeptNumberForEachError) {
  struct Case {
    int error;
    std::optional<std::string> message;
    int kept;
  };
  const std::vector<Case> cases = {
      {53, "File(s) not found on this diskette - ", 53},
      {70, "Check diskette for write protect tab -- ", 70},
      {71, "Disk door is open or diskette is not in drive - ", 71},
      {72, "Diskette is probably bad - ", 72},
      {27, "Printer is off or out of paper. Please correct and ", 27},
      {7, "Insufficient Memory - ", 0},
      {61, "The diskette is full. ", 61},
      {67, "The diskette is full. ", 61},
      {68, "Printer Port LPT1 not installed - ", 68},
      {24, "Printer Timeout - ", 24},
      {25, "Printer is not on line. Please correct and ", 25},
      // The main program's messages for these are not the designer's.
      {57, std::nullopt, 57},
      {6, std::nullopt, 6},
      {62, std::nullopt, 62},
      {64, std::nullopt, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    DosStatus error = DosStatus::from_number(c.error);
    // The call may change the error it is given, so the number is checked after it. Error 67
    // becomes 61, as both mean a full diskette to the user, and error 7 becomes 0.
    EXPECT_EQ(designer_error_message(error), c.message);
    EXPECT_EQ(error.number(), c.kept);
  }
}

}  // namespace
}  // namespace kor9::testing
