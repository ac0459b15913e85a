// The settings file reader and its one-line editor on any file text: a value written is read back
// as written (blanks around it aside), and the file as the application opens it gives its values
// or its defaults without failing. Input: section, key and value (each a length byte and its
// bytes), then the file's text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "shell/settings_file.h"

using namespace kasmon;

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const std::string_view section = in.take(in.byte() % 32);
    const std::string_view key = in.take(in.byte() % 32);
    const std::string_view value = in.take(in.byte() % 64);
    const std::string_view text = in.rest();

    (void)settings_text::lookup(text, section, key);
    (void)settings_text::profileInt(text.substr(0, 40), -7);
    if (const auto edited = settings_text::withValue(text, section, key, value)) {
        const auto back = settings_text::lookup(*edited, section, key);
        if (!back || *back != trimmed(value)) std::abort();
        // Writing the same value again changes nothing.
        if (settings_text::withValue(*edited, section, key, value) != edited) std::abort();
    }

    // The file as the application reads and writes it, in the fuzz folder.
    fuzz::TempFolder& folder = fuzz::TempFolder::instance();
    folder.write(SettingsFile::kFileName, text);
    SettingsFile file([&folder] { return folder.path(); });
    (void)file.readInt(section, key, 5);
    const std::string read = file.readText(section, key, "default", 64);
    if (read.size() > 63) std::abort();
    if (file.writeText(section, key, value)) {
        const auto back = settings_text::lookup(
            [&] {
                std::string all;
                if (std::FILE* f = std::fopen(file.settingsPath().c_str(), "rb")) {
                    char buf[4096];
                    size_t n;
                    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
                    std::fclose(f);
                }
                return all;
            }(),
            section, key);
        if (!back || *back != trimmed(value)) std::abort();
    }
    return 0;
}
