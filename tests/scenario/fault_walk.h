#pragma once
// The fault walk: a scenario that writes files is run once without faults,
// then again with file operation n = 1, 2, ... failing, until the run meets
// no operation n. After each faulty run every watched file must be byte for
// byte what it was before or what the faultless run left, no stray file may
// be left in a drive's folder, the error's message must have been shown on
// row 25, and the program must have gone on to wait for keys.
//
// Every writer of a file joins the walk with a FaultWalk of its own; see the
// walks in fault_walk_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/formats/data_file_format.h"
#include "common/formats/data_file_journal.h"
#include "common/formats/data_file_journal_format.h"
#include "platform/scripted_machine.h"

namespace kor9::testing {

// A file the walk watches, by drive and name ('C' is the current folder,
// where color.dat lives).
struct WatchedFile {
  char drive;
  std::string name;
  // A data file written in place is compared as it is read: its journal,
  // when one lies beside it, put back first, then its header and the
  // records up to the header's last record number. A record written after
  // the last one whose header could not follow is never read, and the next
  // record added is written over it.
  bool in_place_data_file = false;
  auto operator<=>(const WatchedFile&) const = default;
};

struct FaultWalk {
  // The files the scenario may change.
  std::vector<WatchedFile> files;
  // Puts the files in place on a new machine and gives it the key script.
  std::function<void(ScriptedMachine&)> set_up;
  // Builds the program and runs the scenario until it ends or the script
  // runs out; calls start_faults() once the program stands where the
  // counting of operations begins (start-up behind it).
  std::function<void(ScriptedMachine&, const std::function<void()>& start_faults)> run;
  // What row 25 starts with while the program shows its message for error.
  std::function<std::string(DosStatus error)> message;
  // Optional: checks (with EXPECT) that the program went on as it should
  // after a faulty run; not asked while the message still waits, as it does
  // under a retry that meets a fault from then on.
  std::function<void(ScriptedMachine&)> went_on;
};

namespace fault_walk_detail {

using Contents = std::map<WatchedFile, std::optional<std::string>>;

// A data file's header and records up to its last record number.
inline std::string as_read(std::string bytes) {
  const DataFileHeader header = parse_data_file_header(bytes);
  const int last = nearest_record_number(header.last_record_number);
  if (header.record_length > 0 && last > 0) {
    // Record 1 is the header.
    const auto used = static_cast<std::size_t>(header.record_length) * static_cast<std::size_t>(last);
    if (bytes.size() > used) bytes.resize(used);
  }
  return bytes;
}

// A data file's bytes as the next program to open it finds them: the
// journal beside it, if any, put back.
inline std::string as_settled(const ScriptedMachine& m, const WatchedFile& file) {
  std::string bytes = m.file(file.drive, file.name);
  const std::string journal_name = file.name + std::string(kJournalSuffix);
  if (!std::filesystem::exists(m.path(file.drive, journal_name))) return bytes;
  DataFileJournal journal;
  if (decode_journal(m.file(file.drive, journal_name), journal) == JournalKind::journal &&
      journal_fits(journal, bytes.substr(0, std::min<std::size_t>(bytes.size(), kHeaderSize)), bytes.size()))
    apply_journal(journal, bytes);
  return bytes;
}

inline Contents contents(const ScriptedMachine& m, const FaultWalk& walk) {
  Contents out;
  for (const WatchedFile& file : walk.files) {
    if (!std::filesystem::exists(m.path(file.drive, file.name))) {
      out[file] = std::nullopt;
      continue;
    }
    out[file] = file.in_place_data_file ? as_read(as_settled(m, file)) : m.file(file.drive, file.name);
  }
  return out;
}

// The host names of the files in the folders of drives A, B and C.
inline std::set<std::string> host_files(const ScriptedMachine& m) {
  std::set<std::string> names;
  for (const char drive : {'A', 'B', 'C'}) {
    for (const auto& entry : std::filesystem::directory_iterator(m.disk().folder(drive))) {
      if (!entry.is_directory()) names.insert(std::string(1, drive) + ":" + entry.path().filename().string());
    }
  }
  return names;
}

// Runs the scenario on a machine set up for it; answers the operations
// counted.
inline int run_once(const FaultWalk& walk, ScriptedMachine& m, const std::function<void()>& start_faults) {
  try {
    walk.run(m, start_faults);
  } catch (const ScriptEnded&) {
  }
  return m.faults.counted();
}

}  // namespace fault_walk_detail

// Walks the faults of one error, once or from then on; answers the number of
// faulty runs (0 when the scenario touched no file).
inline int walk_faults(const FaultWalk& walk, DosStatus error, FaultPlan::Repeat repeat) {
  using namespace fault_walk_detail;
  Contents before;
  Contents after;
  std::set<std::string> names;
  int operations = 0;
  {
    ScriptedMachine m;
    walk.set_up(m);
    before = contents(m, walk);
    names = host_files(m);
    operations = run_once(walk, m, [&] { m.faults.fail(0, dos::ok); });
    after = contents(m, walk);
    for (const std::string& name : host_files(m)) names.insert(name);
  }
  EXPECT_NE(before, after) << "the scenario changes none of its files";
  EXPECT_GT(operations, 0);

  int runs = 0;
  for (int n = 1;; ++n) {
    ScriptedMachine m;
    std::string shown;
    int answered = 0;
    // The message waits for a key; the walk gives it, so that the scenario's
    // script goes on as the user would. A fault from then on under a retry
    // is answered a bounded number of times, then the script takes over.
    m.answer_wait = [&]() -> std::optional<Key> {
      const std::string row = m.screen().row_text(25);
      if (answered < 20 && row.starts_with(walk.message(error))) {
        shown = row;
        ++answered;
        return Key(1, ' ');
      }
      return std::nullopt;
    };
    walk.set_up(m);
    run_once(walk, m, [&] { m.faults.fail(n, error, repeat); });
    if (m.faults.fired() == 0) break;
    ++runs;
    SCOPED_TRACE("fault " + std::to_string(error.number()) + " at file operation " + std::to_string(n) +
                 " (" + std::string(operation_name(*m.faults.first_fired())) + ")" +
                 (repeat == FaultPlan::Repeat::from_then_on ? " and after" : ""));
    const Contents now = contents(m, walk);
    for (const auto& [file, bytes] : now) {
      EXPECT_TRUE(bytes == before.at(file) || bytes == after.at(file))
          << file.drive << ":" << file.name << " is neither the old file nor the new one";
    }
    for (const std::string& name : host_files(m))
      EXPECT_TRUE(names.count(name) != 0) << name << " left behind";
    EXPECT_FALSE(shown.empty()) << "no message for the error";
    // Still at the message: a step that is tried again until the user puts
    // the fault right, and the fault goes on; the program waits for them.
    const bool retrying = m.screen().row_text(25).starts_with(walk.message(error));
    if (walk.went_on && !retrying) walk.went_on(m);
    if (::testing::Test::HasFailure()) break;  // one faulty run's report is enough to go on from
  }
  return runs;
}

}  // namespace kor9::testing
