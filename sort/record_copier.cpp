/*
 * Copies chosen records into a new data file: start opens the writer, print_step appends one
 * record, and finish gives the writer a header made from the old one. The old header is read at
 * both ends; start only checks that it can be read, and its bytes are used in finish.
 */
#include "sort/record_copier.h"

#include <string>

#include "common/error_handler.h"
#include "platform/dos_error.h"
#include "platform/retry.h"

namespace kor9 {

RecordCopier::RecordCopier(SortProgram& program, DataFile& input, ChosenNewDataFile target)
    : program_(program), input_(input), target_(std::move(target)) {}

bool RecordCopier::read_old_header(std::string& record1) {
  const DosStatus error = retry_on({dos::disk_not_ready}, [&] {
    return input_.file().read_at(0, static_cast<std::size_t>(input_.record_length()), record1);
  });
  return error == dos::ok;
}

bool RecordCopier::start() {
  records_printed_ = 1;
  std::string record1;
  if (!read_old_header(record1)) return false;
  return writer_.begin(program_.machine.disk(), target_.drive, target_.file_name, input_.record_length(),
                       target_.if_taken) == dos::ok;
}

StepResult RecordCopier::print_step(const ChosenRecord& record) {
  if (writer_.copy(record.bytes) != dos::ok) return StepResult::abandon;
  show_records_printed(program_.console, records_printed_);
  ++records_printed_;
  return StepResult::next;
}

bool RecordCopier::finish() {
  std::string record1;
  if (!read_old_header(record1)) {
    writer_.discard();
    return false;
  }
  // The count passed on includes the header record: 3 copied records are numbers 2 to 4, so 4 is
  // given.
  const std::string header =
      copied_header_record(record1, input_.record_length(), writer_.records_copied() + 1,
                           date_text(program_.machine.clock().now()));
  return writer_.finish(header) == dos::ok;
}

}  // namespace kor9
