#include "main/file_copy.h"

#include <algorithm>
#include <cstdint>

#include "common/formats/data_file_format.h"
#include "common/formats/data_file_journal.h"
#include "common/tones.h"
#include "main/disk_marker.h"
#include "platform/file.h"
#include "platform/retry.h"

namespace kor9 {

namespace {

constexpr std::string_view insert_destination = "Please insert the Destination diskette in drive ";
constexpr std::string_view insert_source = "Please insert the Source/Original diskette in drive ";
constexpr std::string_view when_ready = "When ready, press any key to continue.";
constexpr std::string_view copy_completed = "Copy completed - ";
constexpr std::string_view copy_not_completed = "Copy NOT completed - ";

constexpr int prompt_column = 10;
constexpr int prompt_width = 65;
// A display screen or print form is copied in records of this length.
constexpr int block_record_length = 128;
// A source of this many records or more is no file of ours.
constexpr std::uint64_t too_many_records = 32767;

constexpr Tone swap_first{440, 2};
constexpr Tone swap_second{660, 2};
constexpr Tone not_completed_first{444, 2};
constexpr Tone not_completed_second{222, 2};

enum class Outcome { done, not_completed, quietly_back };

class FileCopy {
 public:
  FileCopy(Program& program, const CopyOrder& order)
      : console_(program.console),
        machine_(program.machine),
        order_(order),
        single_drive_(machine_.disk().same_drive(order.source, order.destination)) {}

  void run() {
    if (!source_is_there()) return;
    switch (copy()) {
      case Outcome::done:
      case Outcome::quietly_back:
        return;
      case Outcome::not_completed:
        not_completed();
        return;
    }
  }

 private:
  std::string file_name() const { return order_.name + std::string(order_.kind.extension); }
  std::string drive_text(char drive) const { return std::string{drive, ':'}; }

  // Opening the source to see that it is there; not ready is asked again,
  // anything else goes back to the menu after the error handler's message.
  bool source_is_there() {
    return retry_on({dos::disk_not_ready}, [&] {
             // A data file is copied as it reads: without the half of a
             // change that its journal undoes.
             if (order_.kind.data_file)
               if (const DosStatus settled = settle_journal(machine_.disk(), order_.source, file_name());
                   settled != dos::ok)
                 return settled;
             return machine_.disk().open(order_.source, file_name(), OpenMode::read, source_);
           }) == dos::ok;
  }

  DosStatus open_source() {
    return retry_on({dos::disk_not_ready}, [&] {
      return machine_.disk().open(order_.source, file_name(), OpenMode::read, source_);
    });
  }

  // The record length, the number of records and the bytes to copy; false
  // after the invalid-file message.
  enum class Check { valid, invalid, failed };
  Check check_source() {
    std::uint64_t size = 0;
    std::string first;
    if (source_.size(size) != dos::ok) return Check::failed;
    if (size == 0) return Check::invalid;
    if (!order_.kind.data_file) {
      if (size / block_record_length >= too_many_records) return Check::invalid;
      record_length_ = block_record_length;
      // A last, partial record is copied whole, padded with zero bytes.
      copy_bytes_ = (size + block_record_length - 1) / block_record_length * block_record_length;
    } else {
      if (source_.read_at(0, kHeaderSize, first) != dos::ok) return Check::failed;
      // A data file is copied when the data file format takes it: any record
      // length it allows, any number of records it allows, all of them there.
      const ReadResult<DataFileHeader> header = decode_data_file_header(first, size);
      if (!header) return Check::invalid;
      record_length_ = header->record_length;
      const auto records = static_cast<std::uint64_t>(nearest_record_number(header->last_record_number));
      // Record 1 is the header, which is 32 bytes even in shorter records.
      copy_bytes_ =
          std::max<std::uint64_t>(records * static_cast<std::uint64_t>(record_length_), kHeaderSize);
    }
    record_count_ = (copy_bytes_ + static_cast<std::uint64_t>(record_length_) - 1) /
                    static_cast<std::uint64_t>(record_length_);
    source_identity_ = source_.identity();
    return Check::valid;
  }

  void show_invalid_file() {
    source_.close();
    console_.show_on_message_row(1, order_.name + " is Not a Valid " + std::string(order_.kind.kind_text) +
                                        " File -- " + press_any_key);
    machine_.tone(tones::error_first);
    machine_.tone(tones::error_second);
    console_.wait_for_any_key();
  }

  Outcome copy() {
    source_.close();
    if (open_source() != dos::ok) return Outcome::not_completed;
    switch (check_source()) {
      case Check::valid:
        break;
      case Check::invalid:
        show_invalid_file();
        return Outcome::quietly_back;
      case Check::failed:
        return Outcome::not_completed;
    }
    for (bool first_pass = true;; first_pass = false) {
      if (console_.key_poll() == 1) return stopped();
      if (!read_pass()) return Outcome::not_completed;
      source_.close();
      if (single_drive_ && first_pass && records_read_ < record_count_) {
        marker_ = make_disk_marker(machine_, order_.source);
      }
      if (const Outcome written = write_pass(first_pass); written != Outcome::done) return written;
      if (records_read_ >= record_count_) return finish();
      if (const Outcome reopened = next_pass(); reopened != Outcome::done) return reopened;
    }
  }

  // Fills the pass from the source; false on a read error.
  bool read_pass() {
    const std::uint64_t length = static_cast<std::uint64_t>(record_length_);
    const auto per_pass = static_cast<std::uint64_t>(pass_buffers) *
                          static_cast<std::uint64_t>(records_per_buffer(record_length_));
    pass_.clear();
    const std::uint64_t records = std::min(per_pass, record_count_ - records_read_);
    if (records == 0) return true;
    if (source_.read_at(records_read_ * length, records * length, pass_) != dos::ok) return false;
    // Past the end of the source, records read as zero bytes.
    pass_.resize(records * length, '\0');
    records_read_ += records;
    return true;
  }

  void swap_tones() {
    machine_.tone(swap_first);
    machine_.tone(swap_second);
  }

  // One swap prompt: the tones, the text with the drive, a key. False when
  // the key was F1.
  bool swap_prompt(std::string_view text) {
    swap_tones();
    console_.show_at(24, prompt_column, std::string(text) + drive_text(order_.source));
    console_.show_at(25, prompt_column, when_ready);
    machine_.screen().locate(24, 8);
    const bool stop = Console::f1_check(console_.wait_for_any_key()) == 1;
    clear_prompt(24, 25);
    return !stop;
  }

  void clear_prompt(int first_row, int last_row) {
    for (int row = first_row; row <= last_row; ++row) {
      console_.show_at(row, prompt_column, std::string(prompt_width, ' '));
    }
  }

  // Asks for the diskette wanted until the disk check passes; false for F1.
  bool ask_for_disk(std::string_view text, DiskWanted wanted) {
    for (;;) {
      if (!swap_prompt(text)) return false;
      if (disk_check(machine_, order_.source, marker_.state, wanted)) return true;
    }
  }

  Outcome write_pass(bool first_pass) {
    for (;;) {
      if (single_drive_ && !ask_for_disk(insert_destination, DiskWanted::destination)) return stopped();
      if (!first_pass) break;
      // A destination of that name is replaced; a name that was free is
      // given only while it is, so a file another program makes there
      // meanwhile stays.
      Disk& disk = machine_.disk();
      const NameTaken if_taken =
          disk.exists(order_.destination, file_name()) ? NameTaken::replace : NameTaken::keep;
      const DosStatus error = disk.begin_replace(order_.destination, file_name(), destination_, if_taken);
      if (error == dos::ok) break;
      if (error != dos::disk_not_ready) return Outcome::not_completed;
    }
    if (console_.key_poll() == 1) return stopped();
    const std::uint64_t length = static_cast<std::uint64_t>(record_length_);
    // The destination diskette may be taken out after this pass: its write
    // waits for the disk. Between two drives the whole file is flushed once,
    // when it takes its name.
    const bool diskette_goes_out = single_drive_ && records_read_ < record_count_;
    // The pass goes to the destination in one write: one opening of it.
    const std::uint64_t offset = records_written_ * length;
    const std::string_view bytes =
        std::string_view(pass_).substr(0, static_cast<std::size_t>(copy_bytes_ - offset));
    const DosStatus error = diskette_goes_out ? destination_.write_at(offset, bytes)
                                              : destination_.write_unflushed_at(offset, bytes);
    if (error != dos::ok) return Outcome::not_completed;
    records_written_ += pass_.size() / length;
    machine_.show();
    return Outcome::done;
  }

  // The source again for the next pass; on one drive its diskette first.
  Outcome next_pass() {
    for (;;) {
      if (single_drive_ && !ask_for_disk(insert_source, DiskWanted::source)) return stopped();
      source_.close();
      const DosStatus error = single_drive_
                                  ? machine_.disk().open(order_.source, file_name(), OpenMode::read, source_)
                                  : open_source();
      if (error == dos::ok) return Outcome::done;
      if (error != dos::disk_not_ready) return Outcome::not_completed;
    }
  }

  // The destination takes its name, then the marker goes from the source
  // diskette and the copy is reported.
  Outcome finish() {
    if (destination_.would_replace(source_identity_)) return stopped();
    if (destination_.commit() != dos::ok) return Outcome::not_completed;
    if (single_drive_ && marker_.state == MarkerState::marker) {
      for (;;) {
        swap_tones();
        console_.show_at(24, prompt_column, std::string(insert_source) + drive_text(order_.source));
        console_.show_at(23, prompt_column, when_ready);
        machine_.screen().locate(24, 8);
        const bool stop = Console::f1_check(console_.wait_for_any_key()) == 1;
        clear_prompt(23, 24);
        const DosStatus error = remove_disk_marker(machine_, order_.source);
        // The copy is made; F1 only gives up taking the marker away.
        if (stop) return Outcome::quietly_back;
        if (error != dos::disk_not_ready && error != dos::file_not_found) break;
      }
    }
    console_.show_at(24, prompt_column, std::string(copy_completed) + press_any_key);
    machine_.screen().locate(24, 8);
    console_.wait_for_any_key();
    return Outcome::done;
  }

  // The user stopped the copy: it ends as one that failed, with the same
  // message.
  Outcome stopped() { return Outcome::not_completed; }

  // Every copy that is not completed was stopped by the user or ended by a
  // step that failed after the error handler's message: both say so.
  void not_completed() {
    source_.close();
    destination_.discard();
    // The marker is the copy's own; one that cannot go changes nothing the
    // message below says.
    if (marker_.made) ignore_failure(remove_disk_marker(machine_, order_.source));
    machine_.tone(not_completed_first);
    machine_.tone(not_completed_second);
    console_.show_at(24, prompt_column, std::string(copy_not_completed) + press_any_key);
    console_.wait_for_any_key();
  }

  Console& console_;
  Machine& machine_;
  const CopyOrder& order_;
  const bool single_drive_;

  File source_;
  FileIdentity source_identity_;
  Replacement destination_;
  DiskMarker marker_;
  int record_length_ = block_record_length;
  std::uint64_t copy_bytes_ = 0;
  std::uint64_t record_count_ = 0;
  std::uint64_t records_read_ = 0;
  std::uint64_t records_written_ = 0;
  std::string pass_;  // the records of one pass
};

}  // namespace

void copy_file(Program& program, const CopyOrder& order) { FileCopy(program, order).run(); }

}  // namespace kor9
