#pragma once
// The sample data folder's contacts for the extension's tests: the data
// file and its display screen on drive A of a scripted machine, whose
// folder holds drive A's folder as A, as the sample folder does.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/scripted_machine.h"
#include "tests/sqlite/sqlite_session.h"

namespace kor9::testing {

inline const std::filesystem::path samples = KOR9_SAMPLES_DIR;

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// With a session, the table contacts over the copy.
struct SampleCopy {
  SampleCopy() {
    machine.put_file('A', "CONTACTS.ADA", read_file(samples / "A" / "CONTACTS.ADA"));
    machine.put_file('A', "CONTACTS.dsp", read_file(samples / "A" / "CONTACTS.dsp"));
  }
  std::string path() const { return machine.path('A', "CONTACTS.ADA").string(); }
  bool create(SqliteSession& sql, const std::string& more = "") const {
    return sql.run("CREATE VIRTUAL TABLE contacts USING kor9('" + path() + "'" + more + ")");
  }
  std::string bytes() const { return machine.file('A', "CONTACTS.ADA"); }

  ScriptedMachine machine;
};

}  // namespace kor9::testing
