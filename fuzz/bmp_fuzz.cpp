// libFuzzer target for the BMP reader: any bytes are decoded, and a picture that comes out is
// packed into logo lines, so that every path of the reader and the packer sees hostile input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "config/bmp_image.h"
#include "config/logo_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kasmon::bmp::Decoded d = kasmon::bmp::decode(std::span<const uint8_t>(data, size));
    if (d.picture) {
        // Within the picture and a little beyond it (pixels outside are white).
        const int x = d.picture->width < 512 ? d.picture->width + 3 : 512;
        const int y = d.picture->height < 64 ? d.picture->height + 2 : 64;
        const auto lines = kasmon::logoLines(kasmon::packLogo(*d.picture, x, y));
        if (lines.empty()) __builtin_trap();
    } else if (d.error.empty()) {
        __builtin_trap();
    }
    return 0;
}
