#pragma once
// One copy of kor9data adding records to a data file that another writer
// adds to at the same time: its own machine on the shared folder as drive A.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "common/data_file.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"

namespace kor9::testing {

// Adds count records to A:name, field's value tag followed by 0, 1, ...
inline void add_as_kor9data(const std::filesystem::path& shared_a, std::string_view name, std::size_t field,
                            char tag, int count) {
  Config config;
  config.drive_folder[0] = shared_a.string();
  ScriptedMachine machine(config);
  MainProgram program(machine);
  DataFile file(program);
  ASSERT_EQ(file.open('A', name), OpenResult::opened);
  for (int i = 0; i < count; ++i) {
    file.fields()[field].value = tag + std::to_string(i);
    ASSERT_TRUE(file.append_record());
  }
}

}  // namespace kor9::testing
