// Replacing a file's whole content so that no reader, crash or kill ever finds it half written:
// the content goes to a new file beside the target, is flushed to disk and renamed over it. The
// settings file and the files Kasmon saves from the registrar are written this way; a long read
// (the fiscal memory, the firmware) writes its part file piece by piece and commits it the same way.
#pragma once

#include <string>
#include <string_view>

namespace kasmon {

// 0 when the target holds the content; otherwise the errno of the step that failed, with the
// temporary file removed and the target left as it was. A read-only file is not replaced (EACCES),
// a folder neither (EISDIR); a symbolic link stays a link to the replaced file; a terminal, a FIFO
// or a device (/dev/stdout) is written to as it is. The replaced file keeps its permission; a new
// file takes 0666 less the process's umask. Temporary files that writers killed while writing left
// beside the target are removed first.
int replaceFileContent(const std::string& path, std::string_view content);

// Where a file written piece by piece waits until it is whole: "<file>.part" beside the file that
// path names (the file a symbolic link points to), put into part. Empty when the path is a
// terminal, a FIFO or a device, which is written to as it is. 0, or the errno for which the file
// cannot be replaced as replaceFileContent would refuse it (a folder, a read-only file).
int partFileFor(const std::string& path, std::string& part);

// Puts a finished part file (see partFileFor) in the place of path as replaceFileContent puts its
// temporary file: flushed to disk and renamed over the file, which keeps its permission; a symbolic
// link stays a link to the replaced file. 0 when done; otherwise the errno, with the part file and
// the file left as they were (EINVAL when the path is not a file that can be replaced).
int commitPartFile(const std::string& part, const std::string& path);

// The system's words for a failed file operation on path ("Не удалось записать файл …: No such
// file or directory"). verb is the Russian infinitive marked txMark("записать"): it is translated here
// with the rest of the sentence.
std::string fileProblem(const std::string& verb, const std::string& path, int error);

}  // namespace kasmon
