// The names of temporary files say who writes them, and a program starting
// removes only those whose writer on this host is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/temporary_names.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

// Above the largest process id a Linux host gives (2^22).
constexpr std::int64_t no_process = 99999999;

TEST(TemporaryNamesTest, ANameTellsItsWriterAndNoOtherNameDoes) {
  const TemporaryWriter writer{"build-host.example", 4321, 98765};
  const std::string name = temporary_name(writer, "7");
  EXPECT_EQ(name, ".kor9-build-host.example-4321-98765-7.tmp");
  EXPECT_EQ(writer_of(name), writer);
  for (const char* other :
       {".kor9-4321-1.tmp", "kor9-host-1-2-3.tmp", ".kor9-host-1-2-3.tmp.bak", ".kor9-host-x-2-3.tmp",
        ".kor9-host-1-2-.tmp", ".kor9--1-2-3.tmp", "CLIENTS.ADA", ".kor9-notes.tmp"}) {
    EXPECT_FALSE(writer_of(other)) << other;
  }
}

TEST(TemporaryNamesTest, OnlyTheTemporariesOfGoneWritersOfThisHostAreRemoved) {
  ScriptedMachine m;
  const TemporaryWriter self = this_writer();
  const std::optional<TemporaryWriter> init = process_writer(1);
  ASSERT_TRUE(init);  // a live process other than this one
  struct Case {
    TemporaryWriter writer;
    bool removed;
  } cases[] = {
      {{self.host, no_process, 5}, true},             // killed: no process has its id
      {{self.host, self.pid, self.start + 1}, true},  // its id is another process's now
      {self, false},                                  // this process, writing
      {*init, false},                                 // another live writer
      {{"another-host", no_process, 5}, false},       // a folder shared with another machine
  };
  std::vector<std::string> kept = {".kor9-123-1.tmp", ".kor9-notes.txt", "CLIENTS.ADA"};
  for (const std::string& name : kept) m.put_file('B', name, "not ours to remove");
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = temporary_name(c.writer, std::to_string(++n));
    m.put_file(n % 2 == 0 ? 'B' : 'C', name, "half written");
    if (!c.removed) kept.push_back((n % 2 == 0 ? "B:" : "C:") + name);
  }
  m.disk().remove_leftover_temporaries();

  std::vector<std::string> left;
  for (const char drive : {'B', 'C'}) {
    for (const auto& entry : fs::directory_iterator(m.disk().folder(drive))) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file())
        left.push_back(name.starts_with(".kor9-") && writer_of(name) ? std::string{drive, ':'} + name : name);
    }
  }
  std::sort(left.begin(), left.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
}

}  // namespace
}  // namespace kor9
