#pragma once
// A file written under a temporary name beside the one it is to replace,
// and given that name once it is whole and on disk: at every moment the file
// of that name is the old one or the new one, never a part.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/file.h"
#include "platform/file_failures.h"

namespace kor9 {

// What giving a written file its name does where a file has that name by
// then: replace it (the name held a file the user agreed to replace), or
// keep it (the name was free when the user chose it, so a file there now is
// another program's): the new file is then dropped and the answer is 58,
// which the programs' screens tell as a file that cannot be made.
enum class NameTaken { replace, keep };

// A file being written under a temporary name on a drive, which commit puts
// in place of its name; until then the file of that name is untouched, and
// an uncommitted temporary file goes with the object. The temporary file is
// opened for each write and closed after it, so that nothing stays open on
// a diskette the user may take out between two writes.
class Replacement {
 public:
  Replacement() = default;
  Replacement(Replacement&& other) noexcept;
  Replacement& operator=(Replacement&& other) noexcept;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  bool pending() const { return !temporary_.empty(); }
  // Writes bytes at offset of the temporary file, on disk when it returns ok.
  DosStatus write_at(std::uint64_t offset, std::string_view bytes);
  // The same without waiting for the disk, for a long file written in many
  // pieces: commit flushes them first.
  DosStatus write_unflushed_at(std::uint64_t offset, std::string_view bytes);
  // True when the name now stands for file: committing would put the new
  // file in place of that one.
  bool would_replace(const FileIdentity& file) const;
  // Renames the temporary file over the name, or onto it only while it is
  // free (NameTaken::keep); on disk when it returns ok.
  DosStatus commit();
  // Removes the temporary file now.
  void discard();

 private:
  friend DosStatus begin_replacement(const std::filesystem::path& target, NameTaken if_taken,
                                     FileFailures& failures, Replacement& replacement);
  std::filesystem::path temporary_;
  std::filesystem::path target_;
  FileFailures* failures_ = nullptr;
  bool unflushed_ = false;
  NameTaken if_taken_ = NameTaken::replace;
};

}  // namespace kor9
