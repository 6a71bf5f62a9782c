#include "platform/core/temporary_names.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <system_error>

#include "platform/core/small_file.h"

namespace kor9 {

namespace {

constexpr std::string_view prefix = ".kor9-";
constexpr std::string_view suffix = ".tmp";
// Host names are short; a longer one is cut, the same way every time.
constexpr std::size_t longest_host = 64;

// The host name as it can stand in a file name.
std::string host_name() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  std::string host(name);
  if (host.size() > longest_host) host.resize(longest_host);
  for (char& c : host) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '-' && c != '_') c = '_';
  }
  return host.empty() ? "localhost" : host;
}

// When process pid started, in clock ticks since boot (field 22 of its
// stat, counted after the command name, which may hold blanks and
// parentheses); nothing when it cannot be told.
std::optional<std::uint64_t> start_of(std::int64_t pid) {
  // One line of 52 numbers and a name of at most 15 bytes.
  const std::string stat = read_small_file("/proc/" + std::to_string(pid) + "/stat", 4096);
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::string_view rest = std::string_view(stat).substr(name_end + 1);
  // Fields 3 to 21 come before it.
  for (int field = 3; field <= 22; ++field) {
    const std::size_t begin = rest.find_first_not_of(' ');
    if (begin == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(begin);
    const std::size_t end = rest.find(' ');
    if (field == 22) {
      std::uint64_t start = 0;
      const std::string_view value = rest.substr(0, end);
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), start);
      if (ec != std::errc{} || ptr != value.data() + value.size()) return std::nullopt;
      return start;
    }
    if (end == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(end);
  }
  return std::nullopt;
}

template <typename Number>
bool digits(std::string_view text, Number& number) {
  if (text.empty()) return false;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  return ec == std::errc{} && ptr == text.data() + text.size();
}

// Whether the writer is surely gone. A process that has the id but cannot
// be looked at is taken for the writer: a live writer's file is never lost.
bool gone(const TemporaryWriter& writer) {
  if (writer.pid <= 0) return false;
  if (::kill(static_cast<pid_t>(writer.pid), 0) != 0 && errno == ESRCH) return true;
  const std::optional<std::uint64_t> start = start_of(writer.pid);
  return start && *start != writer.start;
}

}  // namespace

TemporaryWriter this_writer() {
  const std::int64_t pid = ::getpid();
  return {host_name(), pid, start_of(pid).value_or(0)};
}

std::optional<TemporaryWriter> process_writer(std::int64_t pid) {
  const std::optional<std::uint64_t> start = start_of(pid);
  if (!start) return std::nullopt;
  return TemporaryWriter{host_name(), pid, *start};
}

std::string temporary_name(const TemporaryWriter& writer, std::string_view tag) {
  return std::string(prefix) + writer.host + "-" + std::to_string(writer.pid) + "-" +
         std::to_string(writer.start) + "-" + std::string(tag) + std::string(suffix);
}

std::optional<TemporaryWriter> writer_of(std::string_view name) {
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
  std::string_view rest = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // From the end: the host name may hold '-' itself.
  const auto last_part = [&rest]() -> std::optional<std::string_view> {
    const std::size_t dash = rest.rfind('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view part = rest.substr(dash + 1);
    rest = rest.substr(0, dash);
    return part;
  };
  const std::optional<std::string_view> tag = last_part();
  const std::optional<std::string_view> start = last_part();
  const std::optional<std::string_view> pid = last_part();
  if (!tag || !start || !pid || tag->empty() || rest.empty()) return std::nullopt;
  for (const char c : *tag) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return std::nullopt;
  }
  TemporaryWriter writer;
  writer.host = std::string(rest);
  if (!digits(*pid, writer.pid) || !digits(*start, writer.start)) return std::nullopt;
  return writer;
}

void remove_leftover_temporaries(const std::set<std::filesystem::path>& folders) {
  const TemporaryWriter self = this_writer();
  for (const std::filesystem::path& folder : folders) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      const std::optional<TemporaryWriter> writer = writer_of(it->path().filename().string());
      if (!writer || writer->host != self.host || *writer == self) continue;
      if (std::error_code type_error;
          it->symlink_status(type_error).type() != std::filesystem::file_type::regular)
        continue;
      if (gone(*writer)) ::unlink(it->path().c_str());
    }
  }
}

}  // namespace kor9
