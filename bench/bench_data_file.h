#pragma once
// What the benchmarks on a full data file share: 32,766 records of 100 bytes
// on drive A of a scripted machine, the same every run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "platform/file.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9::bench {

constexpr int record_length = 100;
constexpr int record_count = 32766;
inline const std::vector<ScreenField> form = {{"FIRST:", 2, 5, 15},
                                              {"LAST:", 3, 5, 20},
                                              {"STREET:", 4, 5, 30},
                                              {"CITY:", 5, 5, 20},
                                              {"PHONE #*", 6, 5, 15}};

// A record of made-up names and addresses, the same every run.
inline std::string record(int i) {
  static const char* const first[] = {"John",  "Mary",  "Peter", "Susan", "Robert",
                                      "Linda", "James", "Karen", "David", "Nancy"};
  static const char* const last[] = {"Smith",  "Jones", "Brown", "Miller", "Wilson",
                                     "Taylor", "Moore", "White", "Harris", "Martin"};
  static const char* const street[] = {"Main Street", "Oak Avenue", "Elm Street", "Park Road", "Hill Lane"};
  static const char* const city[] = {"Springfield", "Riverside", "Fairview", "Greenville", "Madison"};
  // Room for what the compiler cannot rule out; the record is its first 100.
  char buffer[record_length + 32];
  std::snprintf(buffer, sizeof buffer, "%-15s%-20s%-30s%-20s555-%04d%7s", first[i % 10], last[(i / 10) % 10],
                (std::to_string(i % 997 + 1) + " " + street[i % 5]).c_str(), city[(i / 7) % 5], i % 10000,
                "");
  return std::string(buffer, record_length);
}

// The data file and its display screen on drive A of a scripted machine,
// written in pieces so the bench itself stays small in memory.
struct BenchFile {
  BenchFile() {
    machine.put_file('A', "BENCH.DSP", write_display_screen(form));
    File out;
    if (machine.disk().open('A', "BENCH.ADA", OpenMode::create, out) != dos::ok) std::abort();
    std::string bytes = testing::data_file_header_record("BENCH", record_length, record_count + 1);
    for (int i = 1; i <= record_count; ++i) {
      bytes += record(i);
      if (bytes.size() >= (1 << 20) || i == record_count) {
        if (out.write(bytes) != dos::ok) std::abort();
        bytes.clear();
      }
    }
  }
  std::string path() const { return machine.path('A', "BENCH.ADA").string(); }

  ScriptedMachine machine;
};

inline BenchFile& bench_file() {
  static BenchFile file;
  return file;
}

}  // namespace kor9::bench
