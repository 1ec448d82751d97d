/*
 * Checks the conversion between BMP files and packed DIBs in both directions, on small pictures
 * built in memory. MakeDib turns a DibSpec into a DIB, which reaches the reader either through the
 * program's own writer, BmpFileFromDib, or through MakeFile, which wraps it without changing a
 * byte so that odd headers arrive as they were made. Results are compared byte by byte or read
 * with Get32 and InspectPackedDib, and a refusal shows as empty Bytes. A DIB field at offset n
 * lies at 14 + n in the file, behind the 14-byte file header. The tests share no state.
 */
#include "base/Bmp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "support/DibBuilder.h"

using base::Bytes;
using testing_support::DibSpec;
using testing_support::MakeDib;
using testing_support::Put16;
using testing_support::Put32;

namespace {

// Reads a little-endian value, lowest byte first. The top byte is made unsigned before the shift,
// since 0x80 or more shifted by 24 does not fit an int. Nothing checks the range: at + 3 must lie
// inside the buffer.
uint32_t Get32(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// A BMP file around a DIB, with the pixel offset right after the table.
Bytes MakeFile(const Bytes& dib) {
    // A DIB that InspectPackedDib refuses still gets a file, with the pixels said to start right
    // after a 40-byte header, at 54.
    auto layout = base::InspectPackedDib(dib);
    // The 14 bytes start as zeros, so the reserved fields between the size at 2 and the pixel
    // offset at 10 need no writing.
    Bytes f(14);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, static_cast<uint32_t>(14 + dib.size()));
    Put32(f, 10, static_cast<uint32_t>(14 + (layout ? layout->pixelOffset : 40)));
    f.insert(f.end(), dib.begin(), dib.end());
    return f;
}

} // namespace

TEST(Bmp, EveryDepthAndDirectionSurvivesWriteAndRead) {
    std::vector<DibSpec> specs;
    // Six depths, each with its rows stored bottom-up (3) and top-down (-3), make twelve specs;
    // three special ones follow.
    for (uint16_t bits : {1, 4, 8, 16, 24, 32})
        for (int height : {3, -3}) {
            DibSpec s;
            s.bits = bits;
            s.height = height;
            specs.push_back(s);
        }
    DibSpec bf16;
    bf16.bits = 16;
    bf16.compression = base::kBiBitfields;
    specs.push_back(bf16);
    // The copy brings the bit-field compression along, but the masks must be replaced, as those
    // for 16-bit pixels do not describe 32-bit ones.
    DibSpec bf32 = bf16;
    bf32.bits = 32;
    bf32.height = -4;
    bf32.masks[0] = 0xFF0000;
    bf32.masks[1] = 0x00FF00;
    bf32.masks[2] = 0x0000FF;
    specs.push_back(bf32);
    DibSpec small8;
    small8.bits = 8;
    small8.clrUsed = 3; // a short palette
    // One 8-bit pixel fills one byte of a row that BMP pads to four, so the padding has to survive
    // too.
    small8.width = 1;
    specs.push_back(small8);

    for (const auto& s : specs) {
        Bytes dib = MakeDib(s);
        ASSERT_TRUE(base::IsValidPackedDib(dib)) << s.bits;
        Bytes file = base::BmpFileFromDib(dib);
        // The writer adds the file header and nothing else, so palette, masks and pixels keep
        // their length.
        ASSERT_EQ(file.size(), 14 + dib.size()) << s.bits;
        EXPECT_EQ(Get32(file, 2), file.size());
        EXPECT_EQ(base::DibFromBmpFile(file), dib) << s.bits << "bpp, height " << s.height;
    }
}

TEST(Bmp, LargerHeadersAreReadAsThePlainOne) {
    DibSpec v5;
    v5.headerSize = 124;
    v5.bits = 32;
    v5.compression = base::kBiBitfields;
    v5.masks[0] = 0xFF0000;
    v5.masks[1] = 0x00FF00;
    v5.masks[2] = 0x0000FF;
    Bytes dib = MakeDib(v5);
    // Offset 56 holds the colour space, 112 and 116 the profile's place and size. The values need
    // no real profile behind them, because the writer is expected to replace the first with sRGB
    // and clear the place.
    Put32(dib, 56, 0x4D424544); // an embedded profile, which the file cannot carry
    Put32(dib, 112, 5000);
    Put32(dib, 116, 100);
    Bytes file = base::BmpFileFromDib(dib);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(Get32(file, 14 + 56), 0x73524742u);
    EXPECT_EQ(Get32(file, 14 + 112), 0u);

    Bytes back = base::DibFromBmpFile(file);
    // The 124-byte header holds the masks inside it. Read back as a 40-byte one, they follow it as
    // three 4-byte values at 40, 44 and 48, so the pixels move from 124 to 52.
    ASSERT_EQ(back.size(), 40 + 12 + (dib.size() - 124));
    EXPECT_EQ(Get32(back, 0), 40u);
    EXPECT_EQ(Get32(back, 16), base::kBiBitfields);
    EXPECT_EQ(Get32(back, 40), 0xFF0000u);
    EXPECT_EQ(Get32(back, 48), 0x0000FFu);
    EXPECT_TRUE(std::equal(back.begin() + 52, back.end(), dib.begin() + 124));
}

TEST(Bmp, WriterLeavesOutWhatFollowsThePixels) {
    Bytes dib = MakeDib({});
    Bytes padded = dib;
    padded.resize(dib.size() + 13, 0xEE); // clipboard blocks come rounded up
    // The picture's length has to come from its header and not from the buffer: the 13 extra bytes
    // may neither reach the file nor count in its size field.
    EXPECT_EQ(base::BmpFileFromDib(padded), base::BmpFileFromDib(dib));
}

TEST(Bmp, ReaderHonoursAGapBeforeThePixels) {
    Bytes dib = MakeDib({});
    Bytes file = MakeFile(dib);
    file.insert(file.begin() + 14 + 40, 6, 0); // padding after the header
    // The pixels now start at 60 instead of 54. The reader must go by this offset and drop the
    // gap, as the result equals the DIB without it. The size field at 2 still has the old length,
    // and the file is expected to be read all the same.
    Put32(file, 10, 14 + 40 + 6);
    EXPECT_EQ(base::DibFromBmpFile(file), dib);
}

TEST(Bmp, MalformedFilesGiveAnEmptyPicture) {
    const Bytes good = MakeFile(MakeDib({}));
    // Shows that the unspoilt file is accepted, so a refusal of one of its spoilt copies comes
    // from the spoiling.
    ASSERT_FALSE(base::DibFromBmpFile(good).empty());
    const Bytes good8 = MakeFile(MakeDib({.bits = 8}));
    const Bytes good16bf = MakeFile(MakeDib({.bits = 16, .compression = base::kBiBitfields}));

    // One way to break a good file: spoil changes a copy of base in place, and name labels a
    // failure and also decides below whether the DIB check applies.
    struct Case {
        const char* name;
        Bytes base;
        std::function<void(Bytes&)> spoil;
    };
    const size_t h = 14; // the info header's place in the file
    // Counted from h, the fields are width 4, height 8, planes 12, bits 14, compression 16,
    // colours used 32, and from 40 on the masks or the palette. Signed fields are written as their
    // bit pattern: 0xFFFFFFFB is a width of -5, and 0x80000000 a height that has no positive
    // counterpart in 32 bits. A pixel offset of 14 + 40 + 4 points behind the first palette entry,
    // into the table.
    const Case cases[] = {
        {"empty", good, [](Bytes& f) { f.clear(); }},
        {"file header only", good, [](Bytes& f) { f.resize(14); }},
        {"not BM", good, [](Bytes& f) { f[1] = 'A'; }},
        {"core header", good, [&](Bytes& f) { Put32(f, h, 12); }},
        {"header size 39", good, [&](Bytes& f) { Put32(f, h, 39); }},
        {"header size huge", good, [&](Bytes& f) { Put32(f, h, 0xFFFFFFF0); }},
        {"header cut", good, [](Bytes& f) { f.resize(30); }},
        {"width 0", good, [&](Bytes& f) { Put32(f, h + 4, 0); }},
        {"width negative", good, [&](Bytes& f) { Put32(f, h + 4, 0xFFFFFFFB); }},
        {"height 0", good, [&](Bytes& f) { Put32(f, h + 8, 0); }},
        {"height INT_MIN", good, [&](Bytes& f) { Put32(f, h + 8, 0x80000000); }},
        {"planes 0", good, [&](Bytes& f) { Put16(f, h + 12, 0); }},
        {"planes 2", good, [&](Bytes& f) { Put16(f, h + 12, 2); }},
        {"0 bits", good, [&](Bytes& f) { Put16(f, h + 14, 0); }},
        {"2 bits", good, [&](Bytes& f) { Put16(f, h + 14, 2); }},
        {"64 bits", good, [&](Bytes& f) { Put16(f, h + 14, 64); }},
        {"RLE8", good8, [&](Bytes& f) { Put32(f, h + 16, 1); }},
        {"JPEG inside", good, [&](Bytes& f) { Put32(f, h + 16, 4); }},
        {"bit fields on 24 bits", good, [&](Bytes& f) { Put32(f, h + 16, 3); }},
        {"palette beyond 8 bits", good8, [&](Bytes& f) { Put32(f, h + 32, 257); }},
        {"palette too big for 24 bits", good, [&](Bytes& f) { Put32(f, h + 32, 0x1000000); }},
        {"zero mask", good16bf, [&](Bytes& f) { Put32(f, h + 44, 0); }},
        {"overlapping masks", good16bf, [&](Bytes& f) { Put32(f, h + 44, 0xF800); }},
        {"broken mask", good16bf, [&](Bytes& f) { Put32(f, h + 40, 0x0101); }},
        {"mask past 16 bits", good16bf, [&](Bytes& f) { Put32(f, h + 40, 0x10000); }},
        {"pixels before the table ends", good8, [&](Bytes& f) { Put32(f, 10, 14 + 40 + 4); }},
        {"pixel offset past the end", good, [&](Bytes& f) { Put32(f, 10, 0xFFFFFF00); }},
        {"one pixel byte short", good, [](Bytes& f) { f.pop_back(); }},
        {"palette cut", good8, [](Bytes& f) { f.resize(14 + 40 + 100); }},
        {"giant picture", good,
         [&](Bytes& f) {
             // At four bytes a pixel this asks for 2^64 - 2^34 + 4 bytes, more than a signed
             // 64-bit number holds, and a single row already exceeds 32 bits. A size worked out in
             // too narrow a type could wrap to a small one and pass.
             Put32(f, h + 4, 0x7FFFFFFF);
             Put32(f, h + 8, 0x7FFFFFFF);
             Put16(f, h + 14, 32);
         }},
        {"giant top-down picture", good,
         [&](Bytes& f) {
             // 0x80000001 is -2147483647, the lowest height that can still be negated, so the size
             // itself must cause the refusal and not the sign.
             Put32(f, h + 4, 0x7FFFFFFF);
             Put32(f, h + 8, 0x80000001);
         }},
    };
    for (const auto& c : cases) {
        Bytes f = c.base;
        c.spoil(f);
        EXPECT_TRUE(base::DibFromBmpFile(f).empty()) << c.name;
        // The same header as a clipboard block is refused as well, unless
        // only the file header was spoilt.
        std::string_view name = c.name;
        // In these three cases the bytes from 14 on are still a good DIB, so expecting a refusal
        // there would be wrong.
        bool fileHeaderOnly = name == "not BM" || name == "pixel offset past the end" ||
                              name == "pixels before the table ends";
        // The length test leaves out the empty file and the bare file header, and keeps f.size() -
        // 14 from wrapping below zero.
        if (f.size() > 14 && !fileHeaderOnly) {
            std::span<const uint8_t> dib(f.data() + 14, f.size() - 14);
            EXPECT_FALSE(base::IsValidPackedDib(dib)) << c.name;
        }
    }
}

TEST(Bmp, ReadingInPlaceGivesTheSamePicture) {
    for (uint16_t bits : {1, 8, 16, 24, 32}) {
        DibSpec s;
        s.bits = bits;
        // The 32-bit case gets the large header, so reading in place is also tried on a header of
        // another size than the plain one.
        s.headerSize = bits == 32 ? 124 : 40;
        Bytes dib = MakeDib(s);
        Bytes file = base::BmpFileFromDib(dib);
        // The moved buffer is given up to the reader, while the original is still needed for the
        // second reading and for the comparison with the joined parts.
        Bytes copy = file;
        EXPECT_EQ(base::DibFromBmpFile(std::move(copy)), base::DibFromBmpFile(file)) << bits;
        // The writer can also give the file as two pieces; put together, head first, they must
        // match the whole file byte for byte.
        auto parts = base::BmpFilePartsFromDib(dib);
        ASSERT_TRUE(parts);
        Bytes joined = parts->head;
        joined.insert(joined.end(), parts->pixels.begin(), parts->pixels.end());
        EXPECT_EQ(joined, file);
    }
    // A refusal must give an empty picture in the reader's in-place form too, and not the buffer
    // it was handed.
    Bytes bad = MakeFile(MakeDib({}));
    bad.pop_back();
    EXPECT_TRUE(base::DibFromBmpFile(std::move(bad)).empty());
}

// A 32-bit picture keeps its alpha only with a V4 or V5 header whose alpha
// mask stands apart from the colours and whose alpha is used somewhere.
TEST(Bmp, AlphaOfV4AndV5HeadersIsKeptWhenUsed) {
    // alphaMask is written into the header by hand, and kept tells whether the reader should hold
    // on to the alpha or fall back to a 40-byte header without it.
    struct Case {
        const char* name;
        uint32_t headerSize;
        uint32_t compression;
        uint32_t alphaMask;
        bool anyAlpha; // one pixel's alpha byte not 0
        bool kept;
    };
    const Case cases[] = {
        {"V5 bit fields", 124, base::kBiBitfields, 0xFF000000, true, true},
        {"V4 bit fields", 108, base::kBiBitfields, 0xFF000000, true, true},
        {"V5 plain RGB with an alpha mask", 124, base::kBiRgb, 0xFF000000, true, true},
        {"V5 all alpha 0 is opaque", 124, base::kBiBitfields, 0xFF000000, false, false},
        {"V5 without an alpha mask", 124, base::kBiBitfields, 0, true, false},
        {"alpha mask over a colour", 124, base::kBiBitfields, 0xFFFF0000, true, false},
        {"broken alpha mask", 124, base::kBiBitfields, 0x0F0F0000, true, false},
        {"40-byte header", 40, base::kBiBitfields, 0xFF000000, true, false},
    };
    for (const auto& c : cases) {
        DibSpec s{.width = 3, .height = -2, .bits = 32, .compression = c.compression};
        s.headerSize = c.headerSize;
        s.masks[0] = 0xFF0000;
        s.masks[1] = 0x00FF00;
        s.masks[2] = 0x0000FF;
        Bytes dib = MakeDib(s);
        // Three pixels of four bytes in two rows make 24 bytes, and they end the DIB, so this
        // finds them whatever header and masks come before.
        size_t pixels = dib.size() - 24;
        // Offset 52 is the alpha mask only in headers of 108 bytes or more. Behind a 40-byte
        // header and its three masks the first pixel lies there, and would be overwritten.
        if (c.headerSize >= 108)
            Put32(dib, 52, c.alphaMask);
        else
            Put32(dib, 0, 40); // no room for an alpha mask
        // Clears the fourth byte of each pixel, its alpha, so that only the byte set next can
        // count as used alpha.
        for (size_t at = pixels; at < dib.size(); at += 4)
            dib[at + 3] = 0;
        if (c.anyAlpha)
            dib[pixels + 4 + 3] = 0x80; // the second pixel half transparent

        Bytes back = base::DibFromBmpFile(MakeFile(dib));
        ASSERT_FALSE(back.empty()) << c.name;
        auto layout = base::InspectPackedDib(back);
        ASSERT_TRUE(layout) << c.name;
        // The pixel bytes, alpha included, stay the same whether alpha is kept or not; only the
        // header tells the two apart.
        EXPECT_TRUE(std::equal(back.end() - 24, back.end(), dib.end() - 24)) << c.name;
        if (c.kept) {
            EXPECT_EQ(Get32(back, 0), c.headerSize) << c.name;
            // Holds for the plain RGB case as well: once its alpha is kept, the header has to say
            // that the masks count.
            EXPECT_EQ(layout->compression, base::kBiBitfields) << c.name;
            EXPECT_EQ(layout->alphaMask, 0xFF000000u) << c.name;
            EXPECT_EQ(layout->masks[0], 0xFF0000u) << c.name;
            EXPECT_EQ(Get32(back, 56), 0x73524742u) << c.name; // sRGB
            EXPECT_TRUE(base::HasUsedAlpha(back, *layout)) << c.name;
        } else {
            EXPECT_EQ(Get32(back, 0), 40u) << c.name;
            EXPECT_EQ(layout->alphaMask, 0u) << c.name;
        }
        Bytes moved = MakeFile(dib);
        EXPECT_EQ(base::DibFromBmpFile(std::move(moved)), back) << c.name;
    }
}

// What a clip keeps of a clipboard picture with alpha: a V5 header with
// 8-bit BGRA masks and the pixels as they came, stored and read back alike.
TEST(Bmp, PicturesWithUsedAlphaBecomeV5PicturesWithStraightAlpha) {
    struct Case {
        const char* name;
        uint32_t headerSize;
        uint16_t bits;
        uint32_t compression;
        uint32_t redMask;
        bool anyAlpha;
        bool kept;
    };
    const Case cases[] = {
        {"V5 bit fields", 124, 32, base::kBiBitfields, 0xFF0000, true, true},
        {"V4 bit fields", 108, 32, base::kBiBitfields, 0xFF0000, true, true},
        {"V5 plain RGB with an alpha mask", 124, 32, base::kBiRgb, 0xFF0000, true, true},
        {"all alpha 0 is opaque", 124, 32, base::kBiBitfields, 0xFF0000, false, false},
        {"red and blue swapped", 124, 32, base::kBiBitfields, 0x0000FF, true, false},
        {"40-byte header", 40, 32, base::kBiRgb, 0xFF0000, true, false},
        {"24 bits", 124, 24, base::kBiRgb, 0xFF0000, true, false},
    };
    for (const auto& c : cases) {
        DibSpec s{.width = 3, .height = 2, .bits = c.bits, .compression = c.compression};
        s.headerSize = c.headerSize;
        s.masks[0] = c.redMask;
        s.masks[1] = 0x00FF00;
        // Blue takes the place red leaves free, so the swapped case is a sound picture, only not
        // in BGRA order.
        s.masks[2] = c.redMask == 0xFF0000 ? 0x0000FF : 0xFF0000;
        Bytes dib = MakeDib(s);
        // Right for both depths: 32-bit rows take 3 * 4 = 12 bytes, and 24-bit rows 3 * 3 = 9,
        // padded to 12.
        const size_t pixels = dib.size() - 24;
        if (c.headerSize >= 108)
            Put32(dib, 52, 0xFF000000);
        // Only 32-bit pixels have an alpha byte to set; in the 24-bit case each fourth byte is
        // colour or padding. pixels + 7 is the second pixel's alpha.
        for (size_t at = pixels + 3; at < dib.size() && c.bits == 32; at += 4)
            dib[at] = c.anyAlpha && at == pixels + 7 ? 0x80 : 0;

        // An empty result means there is no alpha worth keeping, so the refused cases have nothing
        // more to look at.
        Bytes kept = base::StraightAlphaDib(dib);
        EXPECT_EQ(!kept.empty(), c.kept) << c.name;
        if (kept.empty())
            continue;
        auto layout = base::InspectPackedDib(kept);
        ASSERT_TRUE(layout) << c.name;
        // A V4 picture grows to the 124-byte header here, while DibFromBmpFile leaves it at 108.
        EXPECT_EQ(layout->headerSize, 124u) << c.name;
        EXPECT_EQ(layout->height, 2) << c.name;
        EXPECT_EQ(layout->compression, base::kBiBitfields) << c.name;
        EXPECT_EQ(layout->masks[0], 0xFF0000u) << c.name;
        EXPECT_EQ(layout->alphaMask, 0xFF000000u) << c.name;
        EXPECT_EQ(Bytes(kept.begin() + 124, kept.end()), Bytes(dib.end() - 24, dib.end()))
            << c.name;
        // The kept form must pass through a file unchanged, or a stored clip would differ from the
        // one in memory.
        EXPECT_EQ(base::DibFromBmpFile(base::BmpFileFromDib(kept)), kept) << c.name;
    }
}
