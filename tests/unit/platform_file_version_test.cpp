/*
 * Checks that the version read through an open file changes when the file is rewritten, loses its
 * link when the file is removed, and is empty after closing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

TEST(PlatformFileVersion, TellsAFileWrittenOrRemovedSinceItWasOpened) {
  ScriptedMachine m;
  m.put_file('A', "FORM.FRM", "@, 79 , 66 , 6 \r\n");
  File file;
  ASSERT_EQ(m.disk().open('A', "FORM.FRM", OpenMode::read, file), dos::ok);
  const FileVersion opened = file.version();
  EXPECT_EQ(opened.size, 17u);
  EXPECT_EQ(opened.links, 1u);
  EXPECT_EQ(file.version(), opened);

  m.put_file('A', "FORM.FRM", "@, 79 , 66 , 6 \r\nDear @NAME@\r\n");
  EXPECT_NE(file.version(), opened);

  std::filesystem::remove(m.path('A', "FORM.FRM"));
  // The open handle keeps the removed file reachable, so its version can still be read.
  EXPECT_EQ(file.version().links, 0u);
  file.close();
  EXPECT_EQ(file.version(), FileVersion{});
}

}  // namespace
}  // namespace kor9
