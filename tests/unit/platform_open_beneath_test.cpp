// A path from a file or a setting is opened inside the folder it is taken
// in; the same cases both ways the opening can go: openat2, and the walk of
// a kernel without it, which follows no link at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/open_beneath.h"
#include "platform/scripted_machine.h"
#include "tests/printed_output.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

// 0 when it opened, else the errno.
int opening(int fd) {
  const int error = fd < 0 ? errno : 0;
  if (fd >= 0) ::close(fd);
  return error;
}

TEST(OpenBeneathTest, LinksAndDotsThatLeadOutAreRefusedBothWays) {
  ScriptedMachine m;
  const fs::path outside = m.base() / "outside";
  const fs::path folder = m.base() / "folder";
  fs::create_directories(outside);
  fs::create_directories(folder / "sub");
  std::ofstream(outside / "secret") << "secret";
  std::ofstream(folder / "sub" / "file") << "file";
  fs::create_symlink(outside / "secret", folder / "absolute-out");
  fs::create_symlink("../outside/secret", folder / "relative-out");
  fs::create_symlink("sub/file", folder / "inside");
  fs::create_symlink("sub", folder / "folder-inside");
  fs::create_symlink("..", folder / "sub" / "up");
  const struct {
    fs::path path;
    int openat2;  // 0 or the errno
    int walk;
  } cases[] = {
      {"sub/file", 0, 0},
      {"sub/../sub/file", 0, 0},
      {folder / "sub" / "file", 0, 0},
      {"absolute-out", EXDEV, ELOOP},
      {"relative-out", EXDEV, ELOOP},
      {"../outside/secret", EXDEV, EXDEV},
      {"sub/../../outside/secret", EXDEV, EXDEV},
      {outside / "secret", EXDEV, EXDEV},
      {folder / ".." / "outside" / "secret", EXDEV, EXDEV},
      {"sub/up/../outside/secret", EXDEV, ELOOP},
      // Links that stay inside: openat2 follows them, the walk cannot tell.
      {"inside", 0, ELOOP},
      {"folder-inside/file", 0, ELOOP},
      {"sub/up/sub/file", 0, ELOOP},
      {"missing/file", ENOENT, ENOENT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(opening(open_from(folder, c.path, O_RDONLY, 0, Reach::beneath)), c.openat2)
        << c.path << ": " << std::strerror(c.openat2);
    EXPECT_EQ(opening(open_beneath_by_components(folder, c.path, O_RDONLY, 0)), c.walk)
        << c.path << ": " << std::strerror(c.walk);
    EXPECT_EQ(leads_out_of(folder, c.path), c.openat2 == EXDEV) << c.path;
    // Wherever the path leads, when the user stands behind it.
    EXPECT_EQ(opening(open_from(folder, c.path, O_RDONLY, 0, Reach::anywhere)),
              c.path == "missing/file" ? ENOENT : 0)
        << c.path;
  }
  // A file made through a link out is not made; one through a link inside is.
  fs::create_symlink(outside / "new", folder / "dangling-out");
  EXPECT_EQ(opening(open_from(folder, "dangling-out", O_WRONLY | O_CREAT, 0600, Reach::beneath)), EXDEV);
  EXPECT_EQ(opening(open_beneath_by_components(folder, "dangling-out", O_WRONLY | O_CREAT, 0600)), ELOOP);
  EXPECT_FALSE(fs::exists(outside / "new"));
  fs::create_symlink("sub/new", folder / "dangling-in");
  EXPECT_EQ(opening(open_from(folder, "dangling-in", O_WRONLY | O_CREAT, 0600, Reach::beneath)), 0);
  EXPECT_TRUE(fs::exists(folder / "sub" / "new"));
  EXPECT_EQ(printed::read_file(outside / "secret"), "secret");
}

}  // namespace
}  // namespace kor9
