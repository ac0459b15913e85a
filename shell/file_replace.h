// Replacing a file's whole content so that no reader, crash or kill ever finds it half written:
// the content goes to a new file beside the target, is flushed to disk and renamed over it. The
// settings file and the files Kasmon saves from the registrar are written this way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace kasmon {

// 0 when the target holds the content; otherwise the errno of the step that failed, with the
// temporary file removed and the target left as it was. `mode` is the permission to give the file
// (that of the file being replaced); without it a new file takes 0666 less the process's umask.
// Temporary files that writers killed while writing left beside the target are removed first.
int replaceFileContent(const std::string& target, std::string_view content, std::optional<mode_t> mode = std::nullopt);

// Temporary files are named <file>.<pid>.<attempt>.tmp: the pid in a name of that form, or 0.
long temporaryFileOwner(std::string_view name, std::string_view base);

}  // namespace kasmon
