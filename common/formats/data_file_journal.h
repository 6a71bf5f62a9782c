#pragma once
// Changes of a data file's records made all or nothing through a rollback
// journal (its layout: data_file_journal_format.h). The journal lies beside
// the data file, named as the data file's host file with ".kor9-journal"
// added (CONTACTS.ADA.kor9-journal): no 8.3 name, so no list shows it. A
// commit, under the file's lock, writes the journal (a temporary file
// renamed, then flushed with its folder) before it touches the data file,
// then the records and the header, flushed; removing the journal is the
// commit's last step. A journal is there only while its writer holds the
// lock, so one found while the lock is free tells of a writer that died:
// the old bytes go back before anything reads the file.
//
// Removing the journal is the last step in which a commit can still report
// a failure; a transaction given up after it (another database of the
// transaction failed to commit) is taken back through its journal written
// anew.
#include <map>
#include <string>
#include <string_view>

#include "common/formats/data_file_journal_format.h"
#include "platform/disk.h"
#include "platform/file.h"

namespace kor9 {

inline constexpr std::string_view kJournalSuffix = ".kor9-journal";

// What a commit writes: whole records (record_length bytes each) by record
// number, and the header's last record number after it.
struct RecordChanges {
  int record_length = 0;
  int last_record_number = 1;
  std::map<int, std::string> records;
};

// The first half of a commit to drive:name, open as file (for writing) with
// its lock held: the journal of every byte the changes overwrite (kept in
// journal too), on disk; then the records and the header, on disk. The
// commit is done once end_journaled_commit removes the journal; a failure
// before that is undone by settle_journal_held.
DosStatus write_journaled(Disk& disk, char drive, std::string_view name, File& file,
                          const RecordChanges& changes, DataFileJournal& journal);

// The commit's end: the journal removed, on disk when it returns ok. Were
// its removal left to the system's own time, a machine that stops soon
// after would bring the journal back, and the next program would take back
// the commit, and with it any change kor9data made meanwhile to one of its
// records and reported done.
DosStatus end_journaled_commit(Disk& disk, char drive, std::string_view name);

// A commit ended already, taken back under the lock held through file: its
// journal written again, the old bytes put back, the journal removed.
DosStatus undo_journaled_commit(Disk& disk, char drive, std::string_view name, File& file,
                                const DataFileJournal& journal);

// What every program and tool does before it opens the data file drive:name
// (a name with its extension): a journal whose writer is gone (the file's
// lock is free) puts the old bytes back, on disk, and goes; a damaged one,
// or one written for another file of that name, goes and the data file stays
// as it is; a writer's at work is left to it. A file of the journal's name
// that is no journal is left alone. Answers ok, or the DOS error that kept
// the old bytes from going back (the journal then stays for the next try).
DosStatus settle_journal(Disk& disk, char drive, std::string_view name);

// The same for the writer that holds the file's lock through file.
DosStatus settle_journal_held(Disk& disk, char drive, std::string_view name, File& file);

}  // namespace kor9
