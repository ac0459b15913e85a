// The BMP reader and the logo packer on small pictures built here in every format the reader takes,
// and on malformed files.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "config/bmp_image.h"
#include "config/logo_lines.h"

using namespace kasmon;

namespace {

// The test picture, 10 by 2: the top row prints every third pixel, the bottom row its last two.
constexpr int kW = 10, kH = 2;
// Row 0 prints x = 0, 3, 6, 9 and row 1 prints x = 8, 9. These bits, packed most significant
// first, give 1001001001 and 0000000011.
bool dot(int x, int y) { return y == 0 ? x % 3 == 0 : x >= 8; }
// 1001001001 / 0000000011 packed: 92 40 / 00 C0, then 20 bytes of filler.
const std::string kLine = "924000C0" + std::string(40, '0');

// Every multi-byte field in a BMP is little-endian: put16 writes the low byte first, and put32
// writes the low half and then the high half.
void put16(std::vector<uint8_t>& b, uint32_t v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); }
void put32(std::vector<uint8_t>& b, uint32_t v) { put16(b, v & 0xFFFF), put16(b, v >> 16); }

// Describes one BMP variant. header is the info-header size (12 core, 40, 52, 56, 108 or 124).
// compression uses the BMP codes 0 none, 1 RLE8, 2 RLE4 and 3 bitfields. The defaults give a
// bottom-up 24-bit file with a 40-byte header.
struct Format {
    const char* name;
    uint32_t header = 40;
    int bpp = 24;
    uint32_t compression = 0;
    bool topDown = false;
    bool invertedPalette = false;  // 1 bit: index 0 black, 1 white
    // Red, green and blue masks, in that order. They are written whenever the header is larger
    // than 40 or compression is 3. The 16-bit and 32-bit writers also use them to build their
    // white.
    uint32_t masks[3] = {0, 0, 0};
};

// Palette of indexed formats: white, black, red (red prints too); inverted 1-bit: black, white.
uint32_t indexOf(const Format& f, bool printed, int x) {
    // Indexed formats mark printed pixels with black at odd x and red at even x. For example,
    // top-row pixels 0, 3, 6, 9 get indexes 2, 1, 2, 1. At 1 bit the palette has no red, so a
    // printed pixel is simply the black index.
    if (f.bpp == 1) return f.invertedPalette ? (printed ? 0 : 1) : (printed ? 1 : 0);
    return printed ? (x % 2 ? 1 : 2) : 0;
}

// Builds one row of pixels as stored in the file. Indexed depths pack indexes most significant bit
// first: at 4 bpp, ten pixels fill 5 bytes, and at 1 bpp they fill one byte plus two bits. The row
// is then padded.
std::vector<uint8_t> pixelRow(const Format& f, int y) {
    std::vector<uint8_t> row;
    if (f.bpp <= 8) {
        uint32_t acc = 0;
        int bits = 0;
        for (int x = 0; x < kW; ++x) {
            acc = (acc << f.bpp) | indexOf(f, dot(x, y), x);
            bits += f.bpp;
            if (bits == 8) row.push_back(static_cast<uint8_t>(acc)), acc = 0, bits = 0;
        }
        // Leftover bits are shifted to the top of the last byte. At 1 bpp the last two pixels land
        // in bits 7 and 6.
        if (bits) row.push_back(static_cast<uint8_t>(acc << (8 - bits)));
    } else {
        for (int x = 0; x < kW; ++x) {
            const bool p = dot(x, y);
            if (f.bpp == 24) {
                // B, G, R: white, near-white (green one short of full) or black.
                if (!p) row.insert(row.end(), {0xFF, 0xFF, 0xFF});
                else if (x == 0) row.insert(row.end(), {0xFF, 0xFE, 0xFF});
                else row.insert(row.end(), {0, 0, 0});
            } else if (f.bpp == 16) {
                // White is all three masks together. A printed pixel drops only the green mask, so
                // it becomes magenta, which is coloured and not white.
                const uint32_t white = f.masks[0] | f.masks[1] | f.masks[2];
                put16(row, p ? white & ~f.masks[1] : white);
            } else {
                // Without masks, the plain 32-bit pixel writes 0xFFFFFF as white and clears
                // 0x00FF00 for a printed pixel.
                const uint32_t white = f.masks[0] ? (f.masks[0] | f.masks[1] | f.masks[2]) : 0xFFFFFF;
                const uint32_t green = f.masks[0] ? f.masks[1] : 0x00FF00;
                put32(row, p ? white & ~green : white);
            }
        }
    }
    while (row.size() % 4) row.push_back(0);
    // Rows are padded to 4-byte multiples, as BMP requires. For example, 24 bpp gives 30 bytes
    // padded to 32, and 8 bpp gives 10 bytes padded to 12.
    return row;
}

// Encodes both rows bottom-up in RLE, so each supported format is covered in both modes. The
// bottom row uses one absolute run, and the top row uses ten one-pixel encoded runs. Each row ends
// with the 0,0 end-of-line escape and the whole image with 0,1.
std::vector<uint8_t> rlePixels(const Format& f) {
    std::vector<uint8_t> d;
    for (int r = 0; r < kH; ++r) {
        const int y = kH - 1 - r;
        if (r == 0) {
            // Absolute mode for the whole row (10 pixels), padded to a word.
            d.insert(d.end(), {0, static_cast<uint8_t>(kW)});
            std::vector<uint8_t> bytes;
            for (int x = 0; x < kW; ++x) {
                const uint32_t i = indexOf(f, dot(x, y), x);
                // RLE8 stores one index per byte. RLE4 puts the even pixel in the high nibble and
                // the odd pixel in the low nibble.
                if (f.compression == 1) bytes.push_back(static_cast<uint8_t>(i));
                else if (x % 2 == 0) bytes.push_back(static_cast<uint8_t>(i << 4));
                else bytes.back() |= static_cast<uint8_t>(i);
            }
            // An absolute run must end on a 16-bit boundary. RLE4's ten pixels take 5 bytes, which
            // pads to 6, while RLE8's 10 bytes need no padding.
            if (bytes.size() % 2) bytes.push_back(0);
            d.insert(d.end(), bytes.begin(), bytes.end());
        } else {
            // Encoded runs of one pixel each.
            for (int x = 0; x < kW; ++x) {
                const uint32_t i = indexOf(f, dot(x, y), x);
                // In RLE4 a run of length 1 draws only the high nibble, so the index is shifted
                // up.
                d.insert(d.end(), {1, static_cast<uint8_t>(f.compression == 1 ? i : i << 4)});
            }
        }
        d.insert(d.end(), {0, 0});
    }
    d.insert(d.end(), {0, 1});
    return d;
}

// Assembles the file in order: the 14-byte file header, the info header, the palette and the
// pixels. The pixel offset is computed only after the sizes of the other parts are known.
std::vector<uint8_t> makeBmp(const Format& f) {
    std::vector<uint8_t> pixels;
    if (f.compression == 1 || f.compression == 2) {
        pixels = rlePixels(f);
    } else {
        for (int r = 0; r < kH; ++r) {
            // Uncompressed rows are stored bottom-up unless the format is top-down.
            const auto row = pixelRow(f, f.topDown ? r : kH - 1 - r);
            pixels.insert(pixels.end(), row.begin(), row.end());
        }
    }
    std::vector<uint8_t> info;
    put32(info, f.header);
    if (f.header == 12) {
        // A 12-byte core header holds 16-bit width, height, planes and depth, and carries no
        // compression or palette counts.
        put16(info, kW), put16(info, kH), put16(info, 1), put16(info, static_cast<uint32_t>(f.bpp));
    } else {
        // A top-down image is signalled by a negative height.
        put32(info, kW), put32(info, static_cast<uint32_t>(f.topDown ? -kH : kH)), put16(info, 1),
            put16(info, static_cast<uint32_t>(f.bpp));
        put32(info, f.compression), put32(info, static_cast<uint32_t>(pixels.size())), put32(info, 2835),
            put32(info, 2835);
        // The colours-used field matches the palette written below: 2 entries for 1 bit and 3 for
        // 4 and 8 bits. A value of 0 means no palette.
        put32(info, f.bpp <= 8 ? (f.bpp == 1 ? 2 : 3) : 0), put32(info, 0);
        // The masks follow the 40 fixed bytes. With a 40-byte header and compression 3 they are
        // the 12 bytes after the header. In larger headers they fill the header's own mask fields,
        // and an alpha mask follows past 52 bytes.
        if (f.header > 40 || f.compression == 3) {
            for (uint32_t m : f.masks) put32(info, m);
            if (f.header > 52) put32(info, 0);  // alpha
        }
        while (info.size() < f.header + (f.header == 40 && f.compression == 3 ? 12 : 0)) info.push_back(0);
    }
    std::vector<uint8_t> palette;
    // Core palettes use 3-byte entries, and all other headers use 4-byte entries with a zero
    // reserved byte.
    const size_t entry = f.header == 12 ? 3 : 4;
    auto colour = [&](uint8_t b, uint8_t g, uint8_t r) {
        palette.insert(palette.end(), {b, g, r});
        if (entry == 4) palette.push_back(0);
    };
    if (f.bpp == 1) {
        if (f.invertedPalette) colour(0, 0, 0), colour(0xFF, 0xFF, 0xFF);
        else colour(0xFF, 0xFF, 0xFF), colour(0, 0, 0);
    } else if (f.bpp <= 8) {
        colour(0xFF, 0xFF, 0xFF), colour(0, 0, 0), colour(0, 0, 0xFF);
        if (f.header == 12)  // a core palette always has 2^bpp entries
            for (int i = 3; i < (1 << f.bpp); ++i) colour(0xFF, 0xFF, 0xFF);
    }
    std::vector<uint8_t> file{'B', 'M'};
    // For plain 24-bit data the offset is 14+40+0 = 54. The two 32-byte rows then make the file
    // size 54+64 = 118.
    const uint32_t offset = static_cast<uint32_t>(14 + info.size() + palette.size());
    put32(file, static_cast<uint32_t>(offset + pixels.size())), put32(file, 0), put32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// Decodes the file and packs it at x by y. It returns the hex lines, or an empty vector after
// recording a test failure when decoding was refused.
std::vector<std::string> linesOf(const std::vector<uint8_t>& file, int x = kW, int y = kH) {
    const bmp::Decoded d = bmp::decode(file);
    EXPECT_TRUE(d.picture) << d.error;
    if (!d.picture) return {};
    return logoLines(packLogo(*d.picture, x, y));
}

}  // namespace

TEST(BmpReader, EveryFormatGivesTheSameLogoLine) {
    const std::vector<Format> formats = {
        {"1 bit", 40, 1},
        {"1 bit, palette inverted", 40, 1, 0, false, true},
        {"1 bit, core header", 12, 1},
        {"4 bit", 40, 4},
        {"8 bit", 40, 8},
        {"8 bit, core header", 12, 8},
        {"24 bit", 40, 24},
        {"24 bit, top-down", 40, 24, 0, true},
        {"24 bit, core header", 12, 24},
        {"32 bit", 40, 32},
        {"32 bit, 124-byte header", 124, 32},
        {"32 bit bitfields", 40, 32, 3, false, false, {0xFF000000, 0x00FF0000, 0x0000FF00}},
        {"32 bit bitfields, 108-byte header", 108, 32, 3, false, false, {0x00FF0000, 0x0000FF00, 0x000000FF}},
        {"16 bit 5-5-5", 40, 16, 0, false, false, {0x7C00, 0x03E0, 0x001F}},
        {"16 bit 5-6-5 bitfields", 40, 16, 3, false, false, {0xF800, 0x07E0, 0x001F}},
        {"16 bit bitfields, 56-byte header", 56, 16, 3, false, false, {0xF800, 0x07E0, 0x001F}},
        {"16 bit bitfields, 52-byte header", 52, 16, 3, false, false, {0x7C00, 0x03E0, 0x001F}},
        {"RLE8", 40, 8, 1},
        {"RLE4", 40, 4, 2},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        // Every variant has to decode to the same ten-by-two picture, so every variant yields the
        // same single line.
        EXPECT_EQ(linesOf(makeBmp(f)), std::vector<std::string>{kLine});
    }
}

TEST(BmpReader, NearWhiteAndColouredPixelsPrintOnlyPureWhiteDoesNot) {
    // In this 24-bit picture, pixel 0 of the top row is the near-white one. All other printed
    // pixels are black.
    Format f{"24", 40, 24};
    auto file = makeBmp(f);
    const bmp::Decoded d = bmp::decode(file);
    ASSERT_TRUE(d.picture);
    EXPECT_TRUE(d.picture->printed(0, 0));   // 0xFFFEFF: one channel short of full
    EXPECT_FALSE(d.picture->printed(1, 0));  // pure white
    EXPECT_FALSE(d.picture->printed(kW, 0)); // outside the picture
}

TEST(LogoPacker, SizesRowsAndLines) {
    // In a 16x2 picture a row packs into 2 bytes, so the whole picture is 4 bytes. That fits in
    // one 24-byte line padded with 20 zero bytes.
    bmp::Picture black{16, 2, std::vector<uint8_t>(32, 1)};
    EXPECT_EQ(logoLines(packLogo(black, 16, 2)), std::vector<std::string>{"FFFFFFFF" + std::string(40, '0')});
    // A 10-pixel row is two bytes, the second with its six low bits clear.
    EXPECT_EQ(packLogo(black, 10, 1), (std::vector<uint8_t>{0xFF, 0xC0}));
    // Beyond the picture everything is white.
    EXPECT_EQ(packLogo(black, 24, 3), (std::vector<uint8_t>{0xFF, 0xFF, 0, 0xFF, 0xFF, 0, 0, 0, 0}));
    bmp::Picture wide{384, 100, std::vector<uint8_t>(38400, 1)};
    // A 384-pixel row is 48 bytes, so two rows are 96 bytes: exactly four 24-byte lines. 100 rows
    // give 4800 bytes, or 200 lines, and each last half of a row is 24 0xFF bytes.
    EXPECT_EQ(logoLines(packLogo(wide, 384, 2)).size(), 4u);  // 96 bytes, no filler line
    const auto full = logoLines(packLogo(wide, 384, 100));
    ASSERT_EQ(full.size(), 200u);
    EXPECT_EQ(full.back(), std::string(48, 'F'));
    // At width 8 each row is one byte, so 25 rows make 25 bytes. That is one full line and a
    // second line holding one byte.
    EXPECT_EQ(logoLines(packLogo(wide, 8, 25)).size(), 2u);  // 25 bytes: one full line and one byte
}

TEST(LogoPacker, DownloadSizeMustBeAWholeNumberFromOne) {
    // The refused cases are the empty string, zero, signs, letters, trailing junk, a leading space
    // and 65536.
    for (const char* bad : {"", "0", "-1", "+5", "abc", "12x", " 3", "65536"}) EXPECT_FALSE(logoSize(bad)) << bad;
    EXPECT_EQ(logoSize("384"), 384);
    EXPECT_EQ(logoSize("1"), 1);
}

// These cases patch a valid bottom-up 24-bit file at the standard header offsets: 10 pixel offset,
// 14 header size, 18 width, 22 height, 26 planes, 28 depth, 30 compression and 46 colours used.
// Each result must be refused with an error containing the given fragment.
TEST(BmpReader, MalformedFilesAreRefusedWithTheReason) {
    const auto good = makeBmp(Format{"24", 40, 24});
    auto with = [&](auto change) {
        auto f = good;
        change(f);
        return f;
    };
    auto set32 = [](std::vector<uint8_t>& f, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    auto rle = makeBmp(Format{"RLE8", 40, 8, 1});
    // A few cases need explaining. A height of 3 needs 96 bytes of rows where only 64 exist. The
    // value 250 asks for a 1000-byte palette. An 8-bit file given 250 colours reads past the end.
    // The int-min height has an empty fragment, which any error matches, so that case checks only
    // the refusal.
    const std::vector<Case> cases = {
        {"empty", {}, "короткий"},
        {"short", std::vector<uint8_t>(good.begin(), good.begin() + 20), "короткий"},
        {"signature", with([](auto& f) { f[0] = 'X'; }), "BM"},
        {"header size", with([&](auto& f) { set32(f, 14, 64); }), "заголовок"},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 40), "обрезан"},
        {"zero width", with([&](auto& f) { set32(f, 18, 0); }), "размеры"},
        {"negative width", with([&](auto& f) { set32(f, 18, 0xFFFFFFF0); }), "размеры"},
        {"dimension bomb", with([&](auto& f) { set32(f, 18, 30000), set32(f, 22, 30000); }), "велик"},
        {"height of int min", with([&](auto& f) { set32(f, 22, 0x80000000); }), ""},
        {"bits per pixel", with([](auto& f) { f[28] = 7; }), "глубина"},
        {"planes", with([](auto& f) { f[26] = 2; }), "плоскост"},
        {"compression", with([&](auto& f) { set32(f, 30, 4); }), "сжатия"},
        {"pixels beyond the file", with([&](auto& f) { set32(f, 10, 100000); }), "пределами"},
        {"rows cut short", std::vector<uint8_t>(good.begin(), good.end() - 5), "обрезаны"},
        {"rows that need more than there is", with([&](auto& f) { set32(f, 22, 3); }), "обрезаны"},
        {"RLE cut short", std::vector<uint8_t>(rle.begin(), rle.end() - 12), "обрезаны"},
        {"RLE8 at 24 bits", with([&](auto& f) { set32(f, 30, 1); }), "RLE8"},
        {"palette beyond the file", with([&](auto& f) { f[28] = 8, set32(f, 46, 250); }), "палитра"},
        {"palette larger than the depth", with([&](auto& f) { f[28] = 1, set32(f, 46, 3); }), "палитра"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bmp::Decoded d = bmp::decode(c.bytes);
        EXPECT_FALSE(d.picture);
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << d.error;
    }
}

TEST(BmpReader, FileErrorsNameTheFile) {
    const std::string path = ::testing::TempDir() + "cut.bmp";
    // The three bytes are too short for any header, so decoding fails. The error must carry the
    // path so the user can tell which file failed.
    std::ofstream(path, std::ios::binary) << "BM\x10";
    const bmp::Decoded d = bmp::readFile(path);
    EXPECT_FALSE(d.picture);
    EXPECT_NE(d.error.find(path), std::string::npos);
    // A path that does not exist gives the open-failure message instead.
    EXPECT_NE(bmp::readFile(path + ".none").error.find("не удается открыть"), std::string::npos);
}
