#pragma once
// The DOS error numbers that every fallible operation of the machine returns
// (0 = success), and the one table that maps host failures onto them.
namespace kor9 {

namespace dos {
inline constexpr int ok = 0;
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int out_of_memory = 7;
inline constexpr int device_timeout = 24;
inline constexpr int device_fault = 25;
inline constexpr int out_of_paper = 27;
inline constexpr int file_not_found = 53;
inline constexpr int device_io_error = 57;
inline constexpr int file_already_exists = 58;
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int device_unavailable = 68;
inline constexpr int write_protected = 70;
inline constexpr int disk_not_ready = 71;
inline constexpr int disk_media_error = 72;
}  // namespace dos

// errno of a failed file operation -> DOS error number.
int dos_error_from_errno(int error_number);
// errno of a failed printer operation (opening the printer's file, device or
// command, writing to it, ending its job) -> DOS error number.
int dos_printer_error_from_errno(int error_number);

// The running program's error handler. Every failing operation of the machine
// calls it before returning the error number to its caller.
class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  virtual void on_error(int error) = 0;
};

// Hands a failure to the error handler, when one is installed, and returns
// it; 0 (success) passes through unreported.
int report(ErrorSink* errors, int error);

}  // namespace kor9
