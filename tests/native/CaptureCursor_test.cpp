/*
 * Checks how rows of picture characters become the AND and XOR planes of a monochrome cursor, and
 * that the program's own cursor picture is well formed. Both tests build the planes with
 * BuildCursorMasks and read single pixels back through PixelKind.
 */
#include "capture/CaptureCursor.h"

#include <gtest/gtest.h>

using namespace capture;

namespace {
// 0 black, 1 white, 2 transparent, 3 inverted, from the two planes.
int PixelKind(const CursorMasks& m, int x, int y) {
    // The leftmost pixel is the highest bit, so x = 9 is the second byte of its row and bit 0x40.
    const int byte = y * kCursorRowBytes + x / 8, bit = 0x80 >> (x % 8);
    const bool a = m.andMask[byte] & bit, b = m.xorMask[byte] & bit;
    return (a ? 2 : 0) + (b ? 1 : 0);
}
} // namespace

TEST(CaptureCursor, ArtBecomesTheCursorPlanes) {
    std::array<std::string_view, kCursorSize> art;
    art.fill("................................");
    art[0] = "#o..............................";
    art[31] = "...............................o#";
    // The literal has 33 characters; the cut drops the '#' and leaves the 'o' in column 31.
    art[31] = art[31].substr(0, 32);
    CursorMasks m = BuildCursorMasks(art);
    EXPECT_EQ(PixelKind(m, 0, 0), 0);
    EXPECT_EQ(PixelKind(m, 1, 0), 1);
    EXPECT_EQ(PixelKind(m, 2, 0), 2);
    EXPECT_EQ(PixelKind(m, 31, 31), 1);
    // '.' sets only the AND bit and 'o' only the XOR bit: 00111111 and 01000000.
    EXPECT_EQ(m.andMask[0], 0x3F);
    EXPECT_EQ(m.xorMask[0], 0x40);
    EXPECT_EQ(m.andMask[31 * 4 + 3], 0xFE);
    EXPECT_EQ(m.xorMask[31 * 4 + 3], 0x01);
}

TEST(CaptureCursor, OurPictureIsWellFormedWithTheCrossAtTheHotspot) {
    const auto& art = CaptureCursorArt();
    for (int y = 0; y < kCursorSize; ++y) {
        ASSERT_EQ(art[y].size(), static_cast<size_t>(kCursorSize)) << "row " << y;
        EXPECT_EQ(art[y].find_first_not_of(".#o"), std::string_view::npos) << "row " << y;
    }
    // The hotspot pixel and its four neighbours are the cross's black arms.
    CursorMasks m = BuildCursorMasks(art);
    for (auto [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        EXPECT_EQ(PixelKind(m, kCursorHotspotX + dx, kCursorHotspotY + dy), 0) << dx << "," << dy;
}
