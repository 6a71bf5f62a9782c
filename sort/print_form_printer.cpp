#include "sort/print_form_printer.h"

#include "common/error_handler.h"
#include "platform/retry.h"
#include "sort/print_controls.h"

namespace kor9 {

namespace {

constexpr int pause_row = 4, pause_column = 8, pause_blanks = 62;
constexpr std::size_t kMaxFormBytes = 1 << 20;
constexpr std::int64_t kFormCheckInterval = 50;  // milliseconds
// The data file and the print form do not match.
constexpr Tone mismatch_tones[] = {{777, 2}, {444, 3}};

std::vector<ScreenField> screen_fields(const std::vector<DataField>& fields) {
  return std::vector<ScreenField>(fields.begin(), fields.end());
}

}  // namespace

FormPrinter::FormPrinter(SortProgram& program, const DataFile& file, const ChosenPrintForm& form,
                         Action action, OutFile* out_file)
    : program_(program),
      form_(form),
      out_file_(out_file),
      interpreter_(*this, screen_fields(file.fields()), PrintRunSettings{}) {
  PrintRunSettings& settings = interpreter_.settings();
  settings.to_out_file = action == Action::chosen_to_out_file;
  settings.printer_setup = form.printer_setup;
}

FormPrinter::~FormPrinter() {
  // A run still open (one given up) ends here; its failure has had its
  // message, and nothing is left to answer it.
  if (out_file_ == nullptr) ignore_failure(program_.machine.printer().close());
}

void FormPrinter::setup_questions() {
  if (out_file_ != nullptr) return;
  Console& console = program_.console;
  Screen& screen = program_.machine.screen();
  console.show_at(10, 8, "Linefeed? y/n ");
  screen.new_line();
  program_.line_feed = console.yes_no_question(10, 24, 'y') == 'n' ? "" : "\n";
  console.show_at(10, 30, "Pause at the end of each page? y/n");
  screen.new_line();
  program_.page_pause = console.yes_no_question(10, 65, 'n') == 'y';
}

bool FormPrinter::start() {
  PrintRunSettings& settings = interpreter_.settings();
  // The out file takes what the last printer run chose.
  settings.line_feed = program_.line_feed;
  settings.page_pause = program_.page_pause;
  interpreter_.reset_run();
  if (out_file_ != nullptr) return true;
  Printer& printer = program_.machine.printer();
  const DosStatus error = retry_on({dos::device_fault, dos::out_of_paper},
                                   [&] { return printer.open(form_.name, form_.header.page_length); });
  return error == dos::ok;
}

StepResult FormPrinter::result_of(StepEnd end) {
  switch (end) {
    case StepEnd::done:
      return StepResult::next;
    case StepEnd::restart:
      return StepResult::restart;
    case StepEnd::end_run:
      break;
  }
  return StepResult::abandon;
}

StepResult FormPrinter::print_step(const ChosenRecord& record) {
  values_.resize(record.values.size());
  for (std::size_t i = 0; i < record.values.size(); ++i) values_[i].assign(record.values[i]);
  return result_of(interpreter_.print_step(values_));
}

StepResult FormPrinter::final_pass() { return result_of(interpreter_.final_step(values_)); }

bool FormPrinter::finish() {
  if (out_file_ == nullptr) {
    // A print queue takes the whole run as it ends, and may refuse it then
    // (or its service may be gone): the error handler has told it as for a
    // printer that is off line, and no record the queue did not take is
    // counted as printed. The run ends there, without its end signal.
    Machine& machine = program_.machine;
    DosStatus error = dos::ok;
    {
      // The count is put right before the message tells why.
      const auto told_below = machine.errors_to(nullptr);
      error = machine.printer().close();
    }
    if (error == dos::ok) return true;
    show_records_printed(0);
    machine.report_failure(error);
    return false;
  }
  return out_file_->finish() == dos::ok;
}

DosStatus FormPrinter::write(std::string_view bytes) {
  if (out_file_ != nullptr) return out_file_->write(bytes);
  return program_.machine.printer().write(bytes);
}

DosStatus FormPrinter::write_line(std::string_view text, std::string_view line_end) {
  if (out_file_ != nullptr) return out_file_->write(text, line_end);
  return PrintHost::write_line(text, line_end);
}

PrintControl FormPrinter::poll() { return print_controls_poll(program_.console); }

void FormPrinter::page_pause() { kor9::page_pause(program_.console); }

void FormPrinter::pause_with_text(std::string_view text) {
  program_.console.show_at(pause_row, pause_column, text);
  page_pause();
  program_.console.show_at(pause_row, pause_column, std::string(pause_blanks, ' '));
}

void FormPrinter::show_records_printed(int count) { kor9::show_records_printed(program_.console, count); }

void FormPrinter::mismatch(std::string_view marked_reference) {
  Console& console = program_.console;
  console.normal_colours();
  program_.machine.screen().clear();
  program_.machine.tone(mismatch_tones);
  console.show_at(12, 10, "DATA FIELDS OF DATA FILE AND PRINT FORM DO NOT MATCH!");
  console.show_at(13, 10, marked_reference);
  console.show_at(14, 10, "Press any key to select new data file and print form ");
  console.wait_for_any_key();
}

DosStatus FormPrinter::reopen_form(const PrintFormText*& form) {
  form = &text_;
  // Opening the form again could only tell what the open file tells now:
  // it is read again when it was written, replaced or removed, which is
  // also when opening it again may fail. Passes follow each other far faster
  // than anyone changes a form or a diskette, so the file is looked at once
  // in a while only.
  const std::int64_t now = program_.machine.run_time_ms();
  if (text_file_.is_open() && now - text_checked_ < kFormCheckInterval) return dos::ok;
  text_checked_ = now;
  const FileVersion version = text_file_.version();
  if (version.links > 0 && version == text_version_) return dos::ok;
  text_file_.close();
  Disk& disk = program_.machine.disk();
  File file;
  std::string bytes;
  const DosStatus error = retry_on({dos::disk_not_ready}, [&] {
    if (const DosStatus e = disk.open(form_.drive, form_.file_name, OpenMode::read, file); e != dos::ok)
      return e;
    return file.read_all(bytes, kMaxFormBytes);
  });
  if (error != dos::ok) return error;
  auto text = read_print_form_text(bytes);
  if (!text) return dos::input_past_end;
  text_ = std::move(*text);
  text_version_ = file.version();
  text_file_ = std::move(file);
  return dos::ok;
}

DateTime FormPrinter::now() { return program_.machine.clock().now(); }

}  // namespace kor9
