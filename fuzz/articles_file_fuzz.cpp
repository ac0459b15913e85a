// The articles file reader on any file: UTF-8 and code page 1251 files, line ends, blank lines,
// over-long lines and mixed encodings. Every line it hands out is one line of the file without
// its line end, and the checks of a line before it goes out take any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "sales/articles_file.h"

using namespace kasmon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::TempFolder::instance().write("goods.art", bytes);
    std::string error;
    const auto file = readArticlesFile(path, error);
    if (!file) {
        if (error.empty()) std::abort();
        return 0;
    }
    long previous = 0;
    for (const ArticleLine& line : file->lines) {
        if (line.lineNumber <= previous) std::abort();
        previous = line.lineNumber;
        if (line.text.empty() || line.text.find('\n') != std::string::npos) std::abort();
        const std::string problem = articleLineProblem(line.text, "418263");
        if (problem.empty()) {
            // A line that may go out has a code.
            if (!articleCode(line.text)) std::abort();
        }
    }
    (void)articleLineProblem(bytes, "418263");
    (void)articleCode(bytes);
    return 0;
}
