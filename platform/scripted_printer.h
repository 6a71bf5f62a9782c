#pragma once
// The scripted machine's printer: records every run's bytes, and fails when
// a test says so.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace kor9 {

class ScriptedPrinter final : public Printer {
 public:
  using Printer::Printer;

  enum class Step { open, write, close };
  // The next times calls of step fail with error (reported as a real
  // printer's failure is). A failed write sends nothing; a failed close
  // still ends the run.
  void fail_next(Step step, DosStatus error, int times = 1);

  // The bytes of every run, in order, the open one included.
  const std::vector<std::string>& runs() const { return runs_; }
  // The title each run was opened with.
  const std::vector<std::string>& titles() const { return titles_; }
  // The form length in lines each run was opened with.
  const std::vector<int>& run_form_lines() const { return form_lines_; }
  // Everything printed, all runs together.
  std::string bytes() const;

 protected:
  DosStatus start_run(std::string_view title) override;
  DosStatus send(std::string_view bytes, std::size_t& sent) override;
  DosStatus end_run() override;

 private:
  // The error planned for the next call of step, or ok.
  DosStatus planned(Step step);

  struct Failure {
    Step step;
    DosStatus error;
  };
  std::deque<Failure> failures_;
  std::vector<std::string> runs_;
  std::vector<std::string> titles_;
  std::vector<int> form_lines_;
};

}  // namespace kor9
