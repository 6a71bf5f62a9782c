#pragma once
// An open host file. Owns its descriptor; every failure is reported to the
// program's error handler and returned as a DOS error number.
#include <cstdint>
#include <string>
#include <string_view>

namespace kor9 {

class ErrorSink;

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
  // writable false: a file on a write-protected drive, opened for reading;
  // every write to it answers 70 (write-protected).
  File(int fd, ErrorSink* errors, bool writable = true) : fd_(fd), errors_(errors), writable_(writable) {}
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
  int read_at(std::uint64_t offset, std::size_t length, std::string& out);
  // Reads the whole file, at most max_bytes of it.
  int read_all(std::string& out, std::size_t max_bytes);
  int write_at(std::uint64_t offset, std::string_view bytes);
  // Writes at the end of the file.
  int write(std::string_view bytes);
  int size(std::uint64_t& bytes);
  // fdatasync: the data is on disk when this returns 0.
  int sync();

  // An exclusive advisory lock on the whole file, held until the returned
  // object goes; a second program waits for its turn.
  class Lock {
   public:
    explicit Lock(int fd);
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock();

   private:
    int fd_;
  };
  Lock lock() { return Lock(fd_); }

 private:
  int fd_ = -1;
  ErrorSink* errors_ = nullptr;
  bool writable_ = true;
};

}  // namespace kor9
