// What the fuzz targets share: a private temporary folder for the targets whose parser reads a
// file (removed when the program ends), and a FakeClock start, so that no target writes outside
// its own folder or waits for real.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "link/clock.h"

namespace kasmon::fuzz {

// 2024-03-05 14:07:09 UTC, a working day for the simulated registrar's clock.
inline Clock::TimePoint fakeClockStart() { return Clock::TimePoint{} + std::chrono::seconds(1709647629); }

// A temporary folder of this process, made at the first use and removed at exit.
class TempFolder {
public:
    static TempFolder& instance() {
        static TempFolder folder;
        return folder;
    }
    // Writes bytes to the file name in the folder (replacing it) and returns its full path.
    std::string write(std::string_view name, std::string_view bytes) {
        const std::string path = path_ + "/" + std::string(name);
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }
    const std::string& path() const { return path_; }

    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

private:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kasmon-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        else std::abort();
    }
    std::string path_;
};

// Reads input from the front of the fuzz data.
class Input {
public:
    Input(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
    bool empty() const { return rest_.empty(); }
    uint8_t byte() {
        if (rest_.empty()) return 0;
        const auto b = static_cast<uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // Up to n bytes.
    std::string_view take(size_t n) {
        const std::string_view t = rest_.substr(0, n);
        rest_.remove_prefix(t.size());
        return t;
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

}  // namespace kasmon::fuzz
