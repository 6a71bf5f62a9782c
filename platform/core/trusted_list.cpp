/*
 * Works on text in memory only: reading passes over damaged lines, and an entry added takes its
 * folder's place in the list, at the end.
 */
#include "platform/core/trusted_list.h"

#include <algorithm>

namespace kor9 {

namespace {

constexpr std::size_t hash_digits = 64;

bool is_hash(std::string_view text) {
  return text.size() == hash_digits && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

std::vector<TrustedEntry> read_trusted_list(std::string_view text) {
  std::vector<TrustedEntry> entries;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // npos means the last line has no line end: the rest is taken whole, since npos + 1 would wrap
    // to 0 and the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The size test comes first and keeps both indexes in range: the shortest entry has 66
    // characters, 64 digits, a blank and the path "/".
    if (line.size() < hash_digits + 2 || line[hash_digits] != ' ' || line[hash_digits + 1] != '/') continue;
    const std::string_view hash = line.substr(0, hash_digits);
    if (!is_hash(hash) || line.back() != '/' || line.find('\0') != std::string_view::npos) continue;
    entries.push_back({std::string(hash), std::string(line.substr(hash_digits + 1))});
  }
  return entries;
}

std::string trusted_list_text(const std::vector<TrustedEntry>& entries) {
  std::string text;
  for (const TrustedEntry& entry : entries) text += entry.hash + " " + entry.path + "\n";
  return text;
}

std::vector<TrustedEntry> with_trusted(std::vector<TrustedEntry> entries, const TrustedEntry& entry) {
  std::erase_if(entries, [&](const TrustedEntry& e) { return e.path == entry.path; });
  entries.push_back(entry);
  return entries;
}

}  // namespace kor9
