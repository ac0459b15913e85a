/*
 * Turns the bytes of a BMP file into a Picture that says, for each pixel, whether it prints.
 * decode checks the data in the order it appears in the file: file header, picture header,
 * compression and masks, palette, then pixels. Each check that fails returns at once through fail
 * with a translated reason. Only after all checks pass are the pixels expanded, through the RLE
 * path or through the uncompressed path. readFile loads a file within kLargestFile and hands its
 * bytes to decode.
 */
#include "config/bmp_image.h"

#include "i18n/catalogue.h"
#include "shell/input_file.h"

#include <array>
#include <fstream>
#include <iterator>

namespace kasmon::bmp {

namespace {

// Values of the compression field at offset 30. Any other value reaches the default case and is
// refused.
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6;

// Little-endian reads within bounds checked by the caller.
uint32_t u16(std::span<const uint8_t> b, size_t at) { return b[at] | (uint32_t(b[at + 1]) << 8); }
// Little-endian: the bytes 36 04 00 00 give 0x0436 = 1078.
uint32_t u32(std::span<const uint8_t> b, size_t at) {
    return b[at] | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}

// A Decoded with no picture and only the reason. Every failing check returns it unchanged.
Decoded fail(std::string why) {
    Decoded d;
    d.error = std::move(why);
    return d;
}

// One colour channel of a bitfield pixel: full value when every bit of the mask is set.
struct Masks {
    uint32_t red = 0, green = 0, blue = 0;
    // A pixel is white only when all three masks are non-zero and every bit of each mask is set.
    // With any mask zero, every pixel prints. With the 5-5-5 masks, 0x7FFF is white and 0x7FFE
    // prints because a blue bit is missing.
    bool white(uint32_t pixel) const {
        return red != 0 && green != 0 && blue != 0 && (pixel & red) == red && (pixel & green) == green &&
               (pixel & blue) == blue;
    }
};

// A mask must be one run of set bits (or empty).
bool contiguous(uint32_t mask) {
    // The trailing zeros are shifted out, then mask & (mask + 1) is zero only for a single run of
    // ones. 0xF0 becomes 0x0F, and 0x0F & 0x10 = 0, so it is contiguous. 0x5 gives 0x5 & 0x6 = 4,
    // so it is not.
    if (mask == 0) return true;
    while ((mask & 1) == 0) mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

}  // namespace

Decoded decode(std::span<const uint8_t> b) {
    const size_t size = b.size();
    // 26 bytes are the 14-byte file header plus the smallest, 12-byte, picture header. The reads
    // at offsets 10 to 17 below depend on this.
    if (size < 14 + 12) return fail(tx("файл слишком короткий для рисунка BMP"));
    if (b[0] != 'B' || b[1] != 'M') return fail(tx("нет подписи BM: это не рисунок BMP"));
    const uint32_t pixelOffset = u32(b, 10);
    const uint32_t headerSize = u32(b, 14);
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124)
        return fail(txf("неизвестный заголовок рисунка (%1 байт)", headerSize));
    // After this check, every field of the declared header size lies inside the buffer. The
    // 40-byte header's last field read, at offset 46, ends at byte 50, within 14 + 40.
    if (14 + static_cast<size_t>(headerSize) > size) return fail(tx("заголовок рисунка обрезан"));

    long width = 0, height = 0;
    uint32_t planes = 0, bpp = 0, compression = kRgb, colorsUsed = 0;
    const bool core = headerSize == 12;
    if (core) {
        width = static_cast<long>(u16(b, 18));
        // The 12-byte header stores width as unsigned 16 bits and height as signed 16 bits, so a
        // negative height still marks top-down rows.
        height = static_cast<long>(static_cast<int16_t>(u16(b, 20)));
        planes = u16(b, 22);
        bpp = u16(b, 24);
    } else {
        // The larger headers store both sizes as signed 32 bits.
        width = static_cast<long>(static_cast<int32_t>(u32(b, 18)));
        height = static_cast<long>(static_cast<int32_t>(u32(b, 22)));
        planes = u16(b, 26);
        bpp = u16(b, 28);
        compression = u32(b, 30);
        colorsUsed = u32(b, 46);
    }
    if (planes != 1) return fail(tx("неверное число плоскостей"));
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return fail(txf("неподдерживаемая глубина цвета (%1 бит)", bpp));
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0) return fail(tx("неверные размеры рисунка"));
    // With each side at most 32768, width * height is at most 2^30, so the product does not
    // overflow. The later casts to int also stay in range.
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        return fail(txf("рисунок слишком велик (%1 x %2)", width, height));

    // Compression and masks.
    Masks masks;
    // The palette starts here. For a 40-byte header with bitfields, the masks that follow the
    // header move it further on.
    size_t afterHeader = 14 + headerSize;
    switch (compression) {
    case kRgb:
        // Uncompressed 16-bit and 32-bit pixels use the standard 5-5-5 and 8-8-8 masks. Other
        // depths need no masks.
        if (bpp == 16) masks = {0x7C00, 0x03E0, 0x001F};
        if (bpp == 32) masks = {0xFF0000, 0x00FF00, 0x0000FF};
        break;
    case kRle8:
        if (bpp != 8) return fail(tx("сжатие RLE8 требует 8 бит на пиксель"));
        break;
    case kRle4:
        if (bpp != 4) return fail(tx("сжатие RLE4 требует 4 бита на пиксель"));
        break;
    case kBitfields:
    case kAlphaBitfields: {
        if (bpp != 16 && bpp != 32) return fail(tx("маски цветов допустимы только при 16 и 32 битах"));
        // The masks are always read at offset 54. A 40-byte header has them just after it. The
        // larger headers have them inside, where 14 + headerSize ≥ 66 already covers them.
        size_t at = 14 + 40;
        if (headerSize == 40) {
            // With alpha bitfields a fourth mask follows, and it is stepped over. Only the red,
            // green and blue masks decide whiteness.
            const size_t maskBytes = compression == kAlphaBitfields ? 16 : 12;
            if (afterHeader + maskBytes > size) return fail(tx("маски цветов за пределами файла"));
            afterHeader += maskBytes;
        }
        masks = {u32(b, at), u32(b, at + 4), u32(b, at + 8)};
        if (!contiguous(masks.red) || !contiguous(masks.green) || !contiguous(masks.blue))
            return fail(tx("неверные маски цветов"));
        break;
    }
    default: return fail(txf("неподдерживаемый способ сжатия (%1)", compression));
    }
    if ((compression == kRle8 || compression == kRle4) && topDown)
        return fail(tx("сжатый рисунок не может храниться сверху вниз"));

    // Palette.
    std::vector<uint8_t> paletteWhite;
    // A palette exists only at 8 bits or fewer. colorsUsed = 0 means the full 2^bpp entries, for
    // example 16 entries at 4 bits. At most 256 entries of 4 bytes are read, so the size check
    // cannot overflow.
    if (bpp <= 8) {
        const uint32_t most = 1u << bpp;
        uint32_t count = colorsUsed == 0 ? most : colorsUsed;
        if (count > most) return fail(tx("палитра больше, чем допускает глубина цвета"));
        const size_t entry = core ? 3 : 4;
        if (afterHeader + count * entry > size) return fail(tx("палитра за пределами файла"));
        paletteWhite.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = afterHeader + i * entry;
            // Each entry is recorded as white only when its first three colour bytes are all 0xFF.
            paletteWhite[i] = b[at] == 0xFF && b[at + 1] == 0xFF && b[at + 2] == 0xFF;
        }
    }
    // Only the start of the pixel data is checked here. The RLE path checks each pair as it reads,
    // and the uncompressed path checks the whole array below.
    if (pixelOffset >= size) return fail(tx("данные пикселей за пределами файла"));

    Picture p;
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(height);
    // An index beyond the palette has no colour; it is not white, so it prints.
    auto indexed = [&](uint32_t index) -> uint8_t { return index < paletteWhite.size() ? !paletteWhite[index] : 1; };
    // Bottom-up files store the last picture row first. With height 3, file row 0 becomes picture
    // row 2. Top-down rows map unchanged.
    auto rowOf = [&](long fileRow) -> long { return topDown ? fileRow : height - 1 - fileRow; };

    if (compression == kRle8 || compression == kRle4) {
        // Pixels the RLE data skips are white.
        p.dots.assign(static_cast<size_t>(width * height), 0);
        size_t at = pixelOffset;
        long x = 0, row = 0;
        // Pixels that land past the width or below the last row are dropped. x still advances, so
        // the rest of the run stays aligned.
        auto put = [&](uint32_t index) {
            if (x < width && row < height)
                p.dots[static_cast<size_t>(rowOf(row) * width + x)] = indexed(index);
            ++x;
        };
        for (;;) {
            // Running out of data is accepted only once end-of-line codes have moved past every
            // row. Otherwise the data is reported as cut short.
            if (at + 2 > size) {
                if (row >= height) break;
                return fail(tx("сжатые данные обрезаны"));
            }
            const uint32_t count = b[at], value = b[at + 1];
            at += 2;
            if (count > 0) {
                for (uint32_t i = 0; i < count; ++i)
                    put(compression == kRle8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
                continue;
            }
            if (value == 0) {  // end of line
                x = 0;
                ++row;
                continue;
            }
            if (value == 1) break;  // end of picture
            // A delta takes two unsigned bytes, dx and dy. The pixels skipped stay white.
            if (value == 2) {       // move right and down
                if (at + 2 > size) return fail(tx("сжатые данные обрезаны"));
                x += b[at];
                row += b[at + 1];
                at += 2;
                continue;
            }
            // Literal run of value pixels, padded to a 16-bit boundary.
            const size_t bytes = compression == kRle8 ? value : (value + 1) / 2;
            // Literal runs are padded to an even byte count. An RLE4 run of 5 pixels takes 3 bytes
            // and is padded to 4.
            const size_t padded = bytes + (bytes % 2);
            if (at + padded > size) return fail(tx("сжатые данные обрезаны"));
            for (uint32_t i = 0; i < value; ++i) {
                const uint8_t byte = b[at + (compression == kRle8 ? i : i / 2)];
                put(compression == kRle8 ? byte : (i % 2 == 0 ? byte >> 4 : byte & 0x0F));
            }
            at += padded;
            if (row > height) break;  // everything past the last row is ignored
        }
        return Decoded{std::move(p), {}};
    }

    // Each row is rounded up to whole 32-bit words. At 100 pixels and 1 bit per pixel, (100 + 31)
    // / 32 = 4 words, or 16 bytes. 64-bit arithmetic keeps the size check below from wrapping.
    const unsigned long long stride = ((static_cast<unsigned long long>(width) * bpp + 31) / 32) * 4;
    // The whole pixel array is checked once, so the reads in the loop below need no bounds checks
    // of their own.
    if (pixelOffset + stride * static_cast<unsigned long long>(height) > size)
        return fail(tx("строки пикселей обрезаны: файл короче, чем требуют размеры"));
    p.dots.resize(static_cast<size_t>(width * height));
    for (long r = 0; r < height; ++r) {
        const size_t rowStart = pixelOffset + static_cast<size_t>(stride) * static_cast<size_t>(r);
        uint8_t* out = p.dots.data() + static_cast<size_t>(rowOf(r) * width);
        for (long x = 0; x < width; ++x) {
            uint8_t dot = 1;
            switch (bpp) {
            // At 1 bit per pixel, the leftmost pixel is the byte's top bit.
            case 1: dot = indexed((b[rowStart + x / 8] >> (7 - x % 8)) & 1); break;
            case 4: dot = indexed(x % 2 == 0 ? b[rowStart + x / 2] >> 4 : b[rowStart + x / 2] & 0x0F); break;
            case 8: dot = indexed(b[rowStart + x]); break;
            case 16: dot = !masks.white(u16(b, rowStart + 2 * x)); break;
            case 24: {
                const size_t at = rowStart + 3 * static_cast<size_t>(x);
                // At 24 bits there are no masks: only a pixel whose three bytes are all 0xFF
                // counts as white.
                dot = !(b[at] == 0xFF && b[at + 1] == 0xFF && b[at + 2] == 0xFF);
                break;
            }
            case 32: dot = !masks.white(u32(b, rowStart + 4 * x)); break;
            }
            out[x] = dot;
        }
    }
    return Decoded{std::move(p), {}};
}

Decoded readFile(const std::string& path) {
    // The size limit is passed to the reader, so an oversized file is refused without decoding.
    const InputFile in = readInputFile(path, kLargestFile);
    if (in.status == InputFile::Status::TooLarge) return fail(txf("Файл %1: слишком большой", path));
    if (!in.ok()) return fail(txf("Файл %1: не удается открыть", path));
    Decoded d = decode(std::span(reinterpret_cast<const uint8_t*>(in.content.data()), in.content.size()));
    // On failure, the file name is put before decode's reason. A picture that decoded keeps an
    // empty error.
    if (!d.picture) d.error = txf("Файл %1: %2", path, d.error);
    return d;
}

}  // namespace kasmon::bmp
