#pragma once
// A main program on the scripted machine with display screens and data files
// put on its drives, for the maintenance screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/formats/data_file_format.h"
#include "common/formats/display_screen_file.h"
#include "common/formats/text.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9::testing {

class MaintenanceTest : public ::testing::Test {
 protected:
  void put_screen(char drive, const std::string& name, const std::vector<ScreenField>& fields) {
    machine.put_file(drive, name + ".dsp", write_display_screen(fields));
  }

  // A data file of the screen's records (values side by side, as stored).
  void put_data_file(char drive, const std::string& name, const std::string& screen, int record_length,
                     const std::vector<std::string>& records) {
    machine.put_file(drive, name + ".ADA", data_file_bytes(screen, record_length, records));
  }

  // A data file of 32-byte records on the FORM screen whose header says
  // last, holding that many records of blanks.
  std::string data_file_bytes_with_last_record(int last) {
    return data_file_bytes("FORM", 32, std::vector<std::string>(static_cast<std::size_t>(last - 1)));
  }

  // Runs a screen until it returns (true) or the key script runs out.
  bool run(const std::function<void(MainProgram&)>& screen) {
    try {
      screen(program);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  std::string row(int r) { return machine.screen().row_text(r); }
  // The row from column on, without the trailing blanks.
  std::string text_at(int r, int column) {
    return without_trailing_blanks(row(r).substr(static_cast<std::size_t>(column - 1)));
  }
  bool heard(int hz, int ticks) {
    for (const Tone& t : machine.tones()) {
      if (t == Tone{hz, ticks}) return true;
    }
    return false;
  }
  std::string data_file(char drive, const std::string& name) const { return machine.file(drive, name); }
  int last_record_number(const std::string& bytes) const {
    return nearest_record_number(parse_data_file_header(bytes).last_record_number);
  }

  ScriptedMachine machine;
  MainProgram program{machine};
};

}  // namespace kor9::testing
