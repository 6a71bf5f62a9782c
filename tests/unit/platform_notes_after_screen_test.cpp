#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/notes_after_screen.h"

namespace kor9 {
namespace {

std::string handed_over() {
  const char* value = std::getenv("KOR9_NOTES");
  return value != nullptr ? value : "(none)";
}

// Each line is kept once, goes on to the program started next (tagged with
// the process, which exec keeps) and comes back when that start failed;
// a line once told is not told again.
TEST(NotesAfterScreen, EachLineOnceAndHandedOverToTheNextProgram) {
  write_notes_after_screen();  // whatever other tests of this process noted
  const std::string pid = std::to_string(getpid());
  note_after_screen("kor9: labels cut");
  note_after_screen("kor9: the queue refused");
  note_after_screen("kor9: labels cut");
  hand_notes_over();
  EXPECT_EQ(handed_over(), pid + "\nkor9: labels cut\nkor9: the queue refused");
  take_notes_handed_over();
  EXPECT_EQ(handed_over(), "(none)");
  hand_notes_over();
  EXPECT_EQ(handed_over(), pid + "\nkor9: labels cut\nkor9: the queue refused");
  take_notes_handed_over();

  // Written, they are not told again, nor handed over.
  write_notes_after_screen();
  note_after_screen("kor9: labels cut");
  hand_notes_over();
  EXPECT_EQ(handed_over(), "(none)");

  // Another process's lines are not ours.
  setenv("KOR9_NOTES", "1\nkor9: someone else's", 1);
  take_notes_handed_over();
  hand_notes_over();
  EXPECT_EQ(handed_over(), "(none)");
}

}  // namespace
}  // namespace kor9
