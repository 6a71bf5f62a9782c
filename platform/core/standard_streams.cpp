/*
 * Wraps the C streams stdin, stdout and stderr as C++ streams. CStreamBuffer holds no characters,
 * so each read or write goes straight to the C stream and shares its buffer and position. The
 * three functions make their stream at the first call and tie input and error to output.
 */
#include "platform/core/standard_streams.h"

#include <cstdio>
#include <streambuf>

namespace kor9 {

namespace {

// A C stream as a stream buffer that passes each character straight on.
class CStreamBuffer final : public std::streambuf {
 public:
  explicit CStreamBuffer(std::FILE* file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::putc(c, file_) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
  }
  int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }
  // The next character, left in the C stream.
  int_type underflow() override {
    const int c = std::getc(file_);
    if (c == EOF) return traits_type::eof();
    // Put back because underflow only peeks; uflow below is the one that consumes.
    std::ungetc(c, file_);
    return c;
  }
  int_type uflow() override {
    const int c = std::getc(file_);
    return c == EOF ? traits_type::eof() : c;
  }

 private:
  std::FILE* file_;
};

class CStream final : public std::iostream {
 public:
  CStream(std::FILE* file, std::ostream* tied, std::ios::fmtflags flags = {})
      : std::iostream(nullptr), buffer_(file) {
    // Set here because the base is built before buffer_ exists; rdbuf also clears the bad state a
    // null buffer left.
    rdbuf(&buffer_);
    tie(tied);
    setf(flags);
  }

 private:
  CStreamBuffer buffer_;
};

}  // namespace

std::ostream& standard_output() {
  static CStream out(stdout, nullptr);
  return out;
}

std::ostream& standard_error() {
  // Calling standard_output here completes it first, so it is destroyed after the stream tied to
  // it.
  static CStream err(stderr, &standard_output(), std::ios::unitbuf);
  return err;
}

std::istream& standard_input() {
  static CStream in(stdin, &standard_output());
  return in;
}

}  // namespace kor9
