// Replacing a file's whole content so that no reader, crash or kill ever finds it half written:
// the content goes to a new file beside the target, is flushed to disk and renamed over it. The
// settings file and the files Kasmon saves from the registrar are written this way.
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

// The system's words for a failed file operation on path ("Не удалось записать файл …: No such
// file or directory").
std::string fileProblem(const std::string& verb, const std::string& path, int error);

}  // namespace kasmon
