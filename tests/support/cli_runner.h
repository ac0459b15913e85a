// Runs the built kasmon-cli as a program, for the command-line tests.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kasmon::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);
// The text quoted for the shell.
std::string shellQuote(const std::string& text);
// Runs kasmon-cli in dir with the arguments and extra environment variables; standard input is
// empty, and the output streams are returned.
// A launcher (a command line that ends by running its arguments, such as setpriv) runs kasmon-cli
// under other credentials.
CliRun runCli(const std::vector<std::string>& args, const std::filesystem::path& dir,
              const std::vector<std::pair<std::string, std::string>>& environment = {},
              const std::vector<std::string>& launcher = {});
// A 1-bit BMP file of width by height, every pixel black.
std::string blackBmp(int width, int height);
// The number of line ends in a text.
size_t lineCount(const std::string& text);

}  // namespace kasmon::test
