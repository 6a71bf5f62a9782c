#pragma once
// The list of kor9.conf files the user has trusted: one line each, the
// SHA-256 of the content trusted (64 lower-case hexadecimal digits), a
// blank, and the file's absolute path. The list is ours but may be damaged:
// a line that is not such an entry is passed over.
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

struct TrustedEntry {
  std::string hash;  // sha256_hex of the content
  std::string path;  // absolute, no line end in it
  bool operator==(const TrustedEntry&) const = default;
};

std::vector<TrustedEntry> read_trusted_list(std::string_view text);
std::string trusted_list_text(const std::vector<TrustedEntry>& entries);

// entries with path trusting hash in place of any earlier entry for path.
std::vector<TrustedEntry> with_trusted(std::vector<TrustedEntry> entries, const TrustedEntry& entry);

}  // namespace kor9
