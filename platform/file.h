#pragma once
// An open host file. Owns its descriptor; every failure is reported to the
// program's error handler and returned as a DOS error number.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace kor9 {

class FileFailures;
enum class FileOperation;

// Which host file an open file is, so that two names for one file are told.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// What an open file holds now, as far as the host tells without reading it:
// a file that is written, replaced or removed after it was opened has
// another version (a removed one has no links left).
struct FileVersion {
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  std::uint64_t links = 0;
  bool operator==(const FileVersion&) const = default;
};

enum class OpenMode {
  read,    // existing file, reading only
  create,  // new or emptied file, writing
  append,  // writing at the end, created when missing
  random,  // reading and writing anywhere, created when missing; an existing
           // file on a write-protected drive opens for reading only
};

class File {
 public:
  File() = default;
  // failures: where the disk sends failures (never null for an open file);
  // writable false: a file on a write-protected drive, opened for reading;
  // every write to it answers 70 (write-protected).
  File(int fd, FileFailures* failures, std::filesystem::path path, bool writable = true)
      : fd_(fd), failures_(failures), path_(std::move(path)), writable_(writable) {}
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool is_open() const { return fd_ >= 0; }
  bool is_writable() const { return writable_; }
  void close();

  // Reads up to length bytes at offset into out (resized to what was read;
  // fewer bytes at the end of the file is not an error).
  DosStatus read_at(std::uint64_t offset, std::size_t length, std::string& out);
  // Reads the whole file, at most max_bytes of it.
  DosStatus read_all(std::string& out, std::size_t max_bytes);
  DosStatus write_at(std::uint64_t offset, std::string_view bytes);
  // Writes at the end of the file.
  DosStatus write(std::string_view bytes);
  DosStatus size(std::uint64_t& bytes);
  // Cuts the file to bytes (or makes it that long). Not flushed.
  DosStatus truncate(std::uint64_t bytes);
  // fdatasync: the data is on disk when this answers ok.
  DosStatus sync();
  // Reports nothing; a closed file has the identity of no file.
  FileIdentity identity() const;
  // Reports nothing; a closed file has the version of no file (no links).
  FileVersion version() const;

  // An exclusive advisory lock on the whole file, held until the returned
  // object goes; a second program waits for its turn. A lock the host
  // refuses is reported, and error() holds it.
  class Lock {
   public:
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock();
    DosStatus error() const { return error_; }
    // False when the lock was refused, or (try_lock) another holds it.
    bool held() const { return fd_ >= 0; }

   private:
    friend class File;
    Lock(File& file, bool wait);
    int fd_;
    DosStatus error_ = dos::ok;
  };
  Lock lock() { return Lock(*this, true); }
  // The same without waiting: while another descriptor of the file holds
  // it, in this program or another, the lock is not held and no error is
  // reported.
  Lock try_lock() { return Lock(*this, false); }

  // Failures of the file go to failures from now on: for a file that lives
  // on after the disk that opened it.
  void report_to(FileFailures& failures) { failures_ = &failures; }

 private:
  DosStatus report(DosStatus error);
  // The planned fault for operation, or the host's answer to call (ok when
  // it succeeded), kept with its cause and reported.
  DosStatus planned(FileOperation operation);
  DosStatus host_failure(const char* call, int host_errno);

  int fd_ = -1;
  FileFailures* failures_ = nullptr;
  std::filesystem::path path_;
  bool writable_ = true;
};

}  // namespace kor9
