#pragma once
// Action F5's per-record action: every record of the run is copied, byte for byte as
// stored, into the new data file, whose header record is written when the
// run ends.
#include "common/data_file.h"
#include "sort/chosen_records_run.h"
#include "sort/new_data_file_question.h"
#include "sort/new_data_file_writer.h"

namespace kor9 {

class RecordCopier : public PerRecordAction {
 public:
  RecordCopier(SortProgram& program, DataFile& input, ChosenNewDataFile target);

  // Prepare: the old file's record 1 must read; the new file is started.
  bool start() override;
  // Copies the record: it becomes the next record of the new file.
  StepResult print_step(const ChosenRecord& record) override;
  // The header record from the old one, the count and the date of the copy;
  // the new file then takes its name.
  bool finish() override;

 private:
  bool read_old_header(std::string& record1);

  SortProgram& program_;
  DataFile& input_;
  ChosenNewDataFile target_;
  NewDataFileWriter writer_;
  int records_printed_ = 1;
};

}  // namespace kor9
