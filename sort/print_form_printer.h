#pragma once
// The per-record action of the actions that print through a print form: each record
// of the run goes through the print form interpreter to the printer (F2, F3)
// or to the out file (F4).
#include <cstdint>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "sort/action_menu.h"
#include "sort/chosen_records_run.h"
#include "sort/print_form_interpreter.h"
#include "sort/print_form_question.h"
#include "sort/print_out_file.h"

namespace kor9 {

class FormPrinter : public PerRecordAction, private PrintHost {
 public:
  // out_file: the out file of action F4, opened by its question; null for
  // the printer actions.
  FormPrinter(SortProgram& program, const DataFile& file, const ChosenPrintForm& form, Action action,
              OutFile* out_file);
  ~FormPrinter() override;
  FormPrinter(const FormPrinter&) = delete;
  FormPrinter& operator=(const FormPrinter&) = delete;

  // "Linefeed? y/n " and "Pause at the end of each page? y/n" for the printer.
  void setup_questions() override;
  // The run state reset and, for the printer, the printer opened.
  bool start() override;
  StepResult print_step(const ChosenRecord& record) override;
  bool form_in_progress() const override { return interpreter_.form_in_progress(); }
  StepResult final_pass() override;
  // The printer's run ended, or the out file under its name.
  bool finish() override;

 private:
  DosStatus write(std::string_view bytes) override;
  DosStatus write_line(std::string_view text, std::string_view line_end) override;
  PrintControl poll() override;
  void page_pause() override;
  void pause_with_text(std::string_view text) override;
  void show_records_printed(int count) override;
  void mismatch(std::string_view marked_reference) override;
  DosStatus reopen_form(const PrintFormText*& form) override;
  DateTime now() override;

  static StepResult result_of(StepEnd end);

  SortProgram& program_;
  const ChosenPrintForm& form_;
  OutFile* out_file_;
  PrintFormInterpreter interpreter_;
  std::vector<std::string> values_;  // the record's values, kept from record to record
  // The form as last read, kept open to tell whether it is still the one
  // read.
  PrintFormText text_;
  File text_file_;
  FileVersion text_version_;
  std::int64_t text_checked_ = 0;  // the machine's run time
};

}  // namespace kor9
