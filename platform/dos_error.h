#pragma once
// The DOS error numbers that every fallible operation of the machine returns,
// as a status that is either ok or an error number, and the one table that
// maps host failures onto them.
namespace kor9 {

// The result of a fallible operation: ok, or the DOS error number of its
// failure. It is compared only with other statuses (dos::ok and the named
// errors); it is no int, so a result cannot be taken for a count or a
// truth value, and one that is dropped is a compile error. A caller that
// really has no use for a failure says so with ignore_failure.
class [[nodiscard]] DosStatus {
 public:
  // The status of a DOS error number (0 for ok), for numbers that come from
  // outside the code: a fault plan's, a message table's.
  static constexpr DosStatus from_number(int number) { return DosStatus(number); }

  // The DOS error number, for the places that show, log or count it.
  constexpr int number() const { return number_; }

  friend constexpr bool operator==(DosStatus, DosStatus) = default;

 private:
  constexpr explicit DosStatus(int number) : number_(number) {}
  int number_;
};

namespace dos {
inline constexpr DosStatus ok = DosStatus::from_number(0);
inline constexpr DosStatus illegal_function_call = DosStatus::from_number(5);
inline constexpr DosStatus overflow = DosStatus::from_number(6);
inline constexpr DosStatus out_of_memory = DosStatus::from_number(7);
inline constexpr DosStatus device_timeout = DosStatus::from_number(24);
inline constexpr DosStatus device_fault = DosStatus::from_number(25);
inline constexpr DosStatus out_of_paper = DosStatus::from_number(27);
inline constexpr DosStatus file_not_found = DosStatus::from_number(53);
inline constexpr DosStatus device_io_error = DosStatus::from_number(57);
inline constexpr DosStatus file_already_exists = DosStatus::from_number(58);
inline constexpr DosStatus disk_full = DosStatus::from_number(61);
inline constexpr DosStatus input_past_end = DosStatus::from_number(62);
inline constexpr DosStatus bad_file_name = DosStatus::from_number(64);
inline constexpr DosStatus too_many_files = DosStatus::from_number(67);
inline constexpr DosStatus device_unavailable = DosStatus::from_number(68);
inline constexpr DosStatus write_protected = DosStatus::from_number(70);
inline constexpr DosStatus disk_not_ready = DosStatus::from_number(71);
inline constexpr DosStatus disk_media_error = DosStatus::from_number(72);
}  // namespace dos

// Says at a call site that its failure changes nothing for the caller: the
// error handler has shown it already, and what follows is the same either
// way. Each use says why beside it.
constexpr void ignore_failure(DosStatus) {}

// errno of a failed file operation -> DOS error.
DosStatus dos_error_from_errno(int error_number);
// errno of a failed printer operation (opening the printer's file, device or
// command, writing to it, ending its job) -> DOS error.
DosStatus dos_printer_error_from_errno(int error_number);

// The running program's error handler. Every failing operation of the machine
// calls it before returning the error to its caller.
class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  virtual void on_error(DosStatus error) = 0;
};

// Hands a failure to the error handler, when one is installed, and returns
// it; ok passes through unreported.
DosStatus report(ErrorSink* errors, DosStatus error);

}  // namespace kor9
