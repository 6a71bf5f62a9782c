#pragma once
// The steps by which records reach an open data file, free of any screen:
// the header's last record number read as it stands, the blank records a
// short file owes, a record written in its place, and the header's last
// record number rewritten. Each is tried once and answers ok or the DOS error
// (which the file has reported to whatever error handler there is); the
// maintenance screens repeat them on a drive that is not ready, other
// writers decide for themselves. An appender holds the file's lock while it
// reads the number and writes after it, and flushes the records before the
// header counts them.
#include <string_view>

#include "platform/file.h"

namespace kor9 {

// The header's last record number as the file now holds it; n is left as it
// is when the stored number is below 1.
DosStatus read_last_record_number(File& file, int& n);

// Records that the header counts but a file cut short does not hold read as
// blank records; before record n is written after them they are written as
// such, so that they stay blank. Not flushed.
DosStatus fill_blank_records_before(File& file, int record_length, int n);

// record (record_length bytes) as record n. Not flushed.
DosStatus write_record_at(File& file, int record_length, int n, std::string_view record);

// Rewrites the header's last record number: record 1 read at its full
// length, changed, written back and flushed. A file of the bare header grows
// to its full first record, the filler being zero bytes.
DosStatus write_last_record_number(File& file, int record_length, int n);

}  // namespace kor9
