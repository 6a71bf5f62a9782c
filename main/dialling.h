#pragma once
// Dialling a record's telephone field through a modem on a serial port, from
// the record form (F6 while adding) and the review screen (F6 on a record).
// Only commands go to the modem; nothing is read back.
#include <vector>

#include "common/data_file.h"
#include "main/main_program.h"

namespace kor9 {

struct DialResult {
  bool dialled = false;  // a telephone field was found, the port opened, and a key hung up
  int key = 0;           // the function key that ended the dialling
};

// Finds the first telephone field ("#*" in its name) and dials from it with
// F6 (its number), F7 (the dial prenumber), F8 (the dial code); F10 moves to
// the next telephone field; any other key the caller accepts hangs up. The
// serial port is closed and the function key table as it was when it
// returns.
DialResult dial(MainProgram& program, const std::vector<DataField>& fields);

}  // namespace kor9
