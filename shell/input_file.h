// Reading a file the user names as input (a receipt, a header, an articles or settings file): only
// a regular file is read, never a folder, a FIFO, a terminal or a device, which could hold the
// reader forever or feed it without end; and only up to a limit that fits the kind of file, checked
// while reading, so that no file can take the memory.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace kasmon {

struct InputFile {
    enum class Status {
        Ok,          // content holds the whole file
        Missing,     // nothing at the path
        NotAFile,    // a folder, a FIFO, a device or something else that is not a regular file
        Unreadable,  // the system refused to open or read it (error says why)
        TooLarge,    // the file holds more than the limit
        Stopped,     // a stop was asked for while reading
    };
    Status status = Status::Ok;
    std::string content;
    int error = 0;             // errno of Unreadable
    // For NotAFile, in the interface's language: "папка", "канал (FIFO)", "устройство" or "не обычный файл".
    std::string what;
    std::size_t limit = 0;     // the limit the file was read against

    bool ok() const { return status == Status::Ok; }
    // The bad input itself (too large) rather than a file that could not be read.
    bool badInput() const { return status == Status::TooLarge; }
};

// Reads the regular file at path whole, at most limit bytes. The file is opened without waiting,
// so that a FIFO or a terminal put there a moment after the check never holds the caller.
InputFile readInputFile(const std::string& path, std::size_t limit);

// Reads an open descriptor (standard input) to its end, at most limit bytes. A read interrupted
// by a signal goes on unless stop() says to stop.
InputFile readInputStream(int fd, std::size_t limit, const std::function<bool()>& stop = {});

// The user's line when what stands at path is not a regular file ("Файл X не читается: это папка");
// nothing for a regular file or for nothing at all, which the caller's own open then tells.
std::optional<std::string> notARegularFile(const std::string& path);

// The user's line for a file that was not read: "Файл X не читается: это папка",
// "Не удалось прочитать файл X: ...", "Файл X больше 65536 байтов: <kind> не бывает длиннее".
// kind names the sort of file in Russian, marked txMark("файл чека") and translated here; path "-" is
// standard input.
std::string inputFileProblem(const std::string& path, const InputFile& file, const std::string& kind);

}  // namespace kasmon
