#pragma once
// The list of the folders whose kor9.conf the user has trusted: one line
// each, the SHA-256 of the content trusted (64 lower-case hexadecimal
// digits), a blank, and the real path of the folder the program started in,
// ending in '/'. Trust holds for that content in that folder only: the same
// file reached through a link from another folder is asked about there. The
// list is ours but may be damaged: a line that is not such an entry is
// passed over, and so are the entries of earlier versions, which named the
// file (its path does not end in '/') and so could have been made through a
// link in another folder; the user is asked once more, and the list written
// next holds none of them.
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

struct TrustedEntry {
  std::string hash;  // sha256_hex of the content
  std::string path;  // the folder's: absolute, ending in '/', no line end in it
  bool operator==(const TrustedEntry&) const = default;
};

std::vector<TrustedEntry> read_trusted_list(std::string_view text);
std::string trusted_list_text(const std::vector<TrustedEntry>& entries);

// entries with entry's folder trusting its hash in place of any earlier
// entry for that folder.
std::vector<TrustedEntry> with_trusted(std::vector<TrustedEntry> entries, const TrustedEntry& entry);

}  // namespace kor9
