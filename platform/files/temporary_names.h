#pragma once
// The names of our temporary files, and the removal of those a killed
// program left. A name is hidden (it starts with a point, which no 8.3 name
// does) and says who writes it: ".kor9-HOST-PID-START-TAG.tmp", the host
// name, the writer's process id and the moment that process started (in
// clock ticks since the host's boot), so that a process id used again by a
// later process is not taken for the writer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kor9 {

struct TemporaryWriter {
  std::string host;
  std::int64_t pid = 0;
  std::uint64_t start = 0;
  bool operator==(const TemporaryWriter&) const = default;
};

// This process.
TemporaryWriter this_writer();
// The process pid of this host as a writer, when its start can be told.
std::optional<TemporaryWriter> process_writer(std::int64_t pid);

// The temporary name for writer; tag tells a process's temporaries apart
// (digits or letters, no '-').
std::string temporary_name(const TemporaryWriter& writer, std::string_view tag);

// The writer a name of ours tells, or nothing for any other name.
std::optional<TemporaryWriter> writer_of(std::string_view name);

// Removes from each folder the temporaries of this host whose writer is
// gone: no process has its id, or the one that has it started at another
// moment. Another host's, a live writer's and every other file stay.
void remove_leftover_temporaries(const std::set<std::filesystem::path>& folders);

}  // namespace kor9
