#pragma once
// Telling two diskettes in one drive apart during a copy: a marker file put
// on the source diskette, or, where the source takes no file, whether a file
// can be written at all.
#include <string_view>

#include "platform/machine.h"

namespace kor9 {

inline constexpr std::string_view disk_marker_name = "original.chk";

enum class MarkerState { none, marker, write_test };

struct DiskMarker {
  MarkerState state = MarkerState::none;
  bool made = false;  // this copy made the marker file, and must take it away
};

// Makes the empty marker file on the drive. Refused by a full or write-
// protected diskette: write-test. Refused otherwise: marker all the same (no
// diskette can pass the source check then; the prompts' F1 is the way out).
// Nothing is shown.
DiskMarker make_disk_marker(Machine& machine, char drive);

enum class DiskWanted { source, destination };

// Whether the diskette in the drive is the one wanted; nothing is shown.
bool disk_check(Machine& machine, char drive, MarkerState state, DiskWanted wanted);

// Deletes the marker file without a word; the error (53 when it is not on
// the diskette in the drive), or ok.
DosStatus remove_disk_marker(Machine& machine, char drive);

}  // namespace kor9
