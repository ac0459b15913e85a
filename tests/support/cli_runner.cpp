/*
 * Helpers for command-line tests: raw file reading and writing, single-quoting for a POSIX shell,
 * running the built program through std::system in a given folder, counting lines and building an
 * all-black monochrome BMP.
 */
#include "tests/support/cli_runner.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kasmon::test {

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string shellQuote(const std::string& text) {
    std::string q = "'";
    // Each single quote becomes '\'' so it's becomes 'it'\''s', which the shell reads back as
    // it's.
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

CliRun runCli(const std::vector<std::string>& args, const std::filesystem::path& dir,
              const std::vector<std::pair<std::string, std::string>>& environment,
              const std::vector<std::string>& launcher) {
    std::string cmd = "cd " + shellQuote(dir.string()) + " &&";
    // Variable names go in unquoted, only their values are quoted; launcher words come before the
    // program path.
    for (const auto& [name, value] : environment) cmd += " " + name + "=" + shellQuote(value);
    for (const auto& word : launcher) cmd += " " + shellQuote(word);
    cmd += " " + shellQuote(KASMON_CLI_PATH);
    for (const auto& a : args) cmd += " " + shellQuote(a);
    cmd += " >out.txt 2>err.txt </dev/null";
    CliRun r;
    const int raw = std::system(cmd.c_str());
    // -1 when the shell itself did not exit normally.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFileBytes(dir / "out.txt");
    r.err = readFileBytes(dir / "err.txt");
    return r;
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

std::string blackBmp(int width, int height) {
    std::string f = "BM";
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) f.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&](uint32_t v) { f.push_back(static_cast<char>(v & 0xFF)), f.push_back(static_cast<char>(v >> 8)); };
    // 1 bit per pixel, rows padded to 4 bytes: width 100 gives (131 / 32) * 4 = 16 bytes a row.
    const uint32_t stride = static_cast<uint32_t>((width + 31) / 32 * 4);
    // 62 = 14-byte file header + 40-byte info header + two 4-byte palette entries, the offset of
    // the pixel data.
    put32(62 + stride * height), put32(0), put32(62);
    put32(40), put32(static_cast<uint32_t>(width)), put32(static_cast<uint32_t>(height)), put16(1), put16(1), put32(0),
        put32(stride * height), put32(0), put32(0), put32(2), put32(0);
    put32(0), put32(0x00FFFFFF);  // index 0 black, 1 white
    // All-zero bits select palette index 0, so every pixel is black.
    f.append(stride * height, '\0');
    return f;
}

}  // namespace kasmon::test
