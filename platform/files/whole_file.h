#pragma once
// A whole host file put in place of the old one, or made, so that at every
// moment the file is either the old one or the new one, never a part: the
// bytes go to a temporary host file beside it (its name starts with a point,
// so it is no 8.3 name and is never listed or named), are flushed, and the
// temporary file is renamed over the name and the folder flushed. On any
// failure the temporary file is removed and the old file is as it was.
// (write_file_named_before_flush alone trades that for fewer flushes.)
#include <filesystem>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/file_failures.h"
#include "platform/replacement.h"

namespace kor9 {

// The file a name stands for: a symbolic link is followed to the file it
// points to (which need not exist yet), so that a save replaces that file
// and the link stays, as editors do.
std::filesystem::path through_links(std::filesystem::path path);

// The file a replace of named writes (named through its links), once its
// folder is there (else 53) and it and its folder may be written (else 70).
DosStatus replaced_file(const std::filesystem::path& named, std::filesystem::path& target,
                        FileFailures& failures);

// Writes bytes whole as target: over a file there, or only while the name is
// free (NameTaken::keep). The new file has the permissions of the file at
// permissions_of (the usual ones where there is none). On disk when it
// returns ok.
DosStatus write_whole_file(const std::filesystem::path& target, std::string_view bytes, NameTaken if_taken,
                           FileFailures& failures, const std::filesystem::path& permissions_of);

// Writes bytes as target, over a file there or only while the name is free
// (NameTaken::keep), with fewer waits for the disk: the temporary file is
// named before it is flushed, so a machine that stops before it returns
// may leave it in part under its name. Only for a file whose reader checks
// it whole (a data file's journal).
DosStatus write_file_named_before_flush(const std::filesystem::path& target, std::string_view bytes,
                                        NameTaken if_taken, FileFailures& failures,
                                        const std::filesystem::path& permissions_of);

// The host file named, through its links, replaced by bytes with its own
// permissions.
DosStatus replace_host_file(const std::filesystem::path& named, std::string_view bytes,
                            FileFailures& failures);

// Starts replacement (which holds no temporary file) of target, a file
// replaced_file gave: an empty temporary file beside it with its
// permissions, which the replacement's writes fill and its commit names.
DosStatus begin_replacement(const std::filesystem::path& target, NameTaken if_taken, FileFailures& failures,
                            Replacement& replacement);

// Flushes the folder, so that a rename or removal in it is on disk.
DosStatus sync_folder(const std::filesystem::path& folder, FileFailures& failures);

// A file of that name is there (58).
DosStatus name_taken(const std::filesystem::path& path, FileFailures& failures);

}  // namespace kor9
