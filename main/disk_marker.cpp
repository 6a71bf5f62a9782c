#include "main/disk_marker.h"

#include "platform/file.h"

namespace kor9 {

namespace {

DosStatus create_marker(Machine& machine, char drive) {
  File file;
  return machine.disk().open(drive, disk_marker_name, OpenMode::create, file);
}

}  // namespace

DiskMarker make_disk_marker(Machine& machine, char drive) {
  // The marker's steps have a trap of their own: a failure is only an answer.
  const auto quiet = machine.errors_to(nullptr);
  const DosStatus error = create_marker(machine, drive);
  if (error == dos::ok) return DiskMarker{MarkerState::marker, true};
  if (error == dos::disk_full || error == dos::too_many_files || error == dos::write_protected) {
    return DiskMarker{MarkerState::write_test, false};
  }
  return DiskMarker{MarkerState::marker, false};
}

bool disk_check(Machine& machine, char drive, MarkerState state, DiskWanted wanted) {
  const auto quiet = machine.errors_to(nullptr);
  bool source_in_drive = true;
  switch (state) {
    case MarkerState::none:
      return true;
    case MarkerState::marker: {
      File file;
      source_in_drive = machine.disk().open(drive, disk_marker_name, OpenMode::read, file) == dos::ok;
      break;
    }
    case MarkerState::write_test:
      // The source could take no file; a diskette that takes one is another.
      source_in_drive = create_marker(machine, drive) != dos::ok;
      // The test file goes again; one that stays changes no answer here.
      if (!source_in_drive) ignore_failure(machine.disk().remove(drive, disk_marker_name));
      break;
  }
  return source_in_drive == (wanted == DiskWanted::source);
}

DosStatus remove_disk_marker(Machine& machine, char drive) {
  const auto quiet = machine.errors_to(nullptr);
  return machine.disk().remove(drive, disk_marker_name);
}

}  // namespace kor9
