// PNG through the system's imaging component, as Wine provides it.
#include "base/PngCodec.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/DibBuilder.h"
#include "wine/support/AccessibilityClient.h"
#include "wine/support/Picture.h"

using base::Bytes;
using testing_support::AlphaPicture;

namespace {

class PngCodec : public ::testing::Test {
  protected:
    // The test framework builds a new fixture for each test, so this scope opens before the body
    // and closes after the body's locals are gone.
    testing_support::ComScope com;
};

} // namespace

TEST_F(PngCodec, AlphaPictureSurvivesEncodeAndDecode) {
    Bytes dib = AlphaPicture();
    Bytes png = base::PngFromDib(dib);
    // The size is asserted first so that memcmp has eight bytes to read.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(0, std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8));
    auto back = base::DibFromPng(png, 1 << 20);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, dib);
}

TEST_F(PngCodec, OpaqueBottomUpPictureComesBackTopDownAndOpaque) {
    Bytes dib = testing_support::MakeDib({.width = 2, .height = 2, .bits = 32});
    Bytes png = base::PngFromDib(dib);
    ASSERT_FALSE(png.empty());
    auto back = base::DibFromPng(png, 1 << 20);
    ASSERT_TRUE(back);
    // Two rows of two pixels at four bytes each make the 16.
    ASSERT_EQ(back->size(), base::kDibV5HeaderSize + 16);
    // The file's last row is the picture's first.
    const std::uint8_t* top = back->data() + base::kDibV5HeaderSize;
    // Skips the 40-byte header and the file's first row of 8 bytes, which is the lower row of the
    // picture.
    const std::uint8_t* bottomRowInFile = dib.data() + 40 + 8;
    // Bytes 3 and 7 are the alpha of the two pixels and must come back as 0xFF; the colour bytes
    // must be unchanged.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(top[i], i % 4 == 3 ? 0xFF : bottomRowInFile[i]) << i;
}

TEST_F(PngCodec, UntrustedBlocksAreRejected) {
    const Bytes good = base::PngFromDib(AlphaPicture());
    ASSERT_FALSE(good.empty());
    // The cap is inclusive: 24 is accepted here and 23 is refused below. This also shows that the
    // unaltered block decodes, so the refusals come from what each case changes.
    ASSERT_TRUE(base::DibFromPng(good, 24));

    // At four bytes a pixel this declares 3,600,000,000 bytes, far over the 64 MiB cap and too
    // many for a signed 32-bit count.
    const Bytes huge = testing_support::PngDeclaring(good, 30000, 30000);

    struct Case {
        const char* name;
        Bytes block;
        std::size_t cap;
    };
    const Case cases[] = {
        {"empty", {}, 1 << 20},
        {"not PNG", base::BmpFileFromDib(AlphaPicture()), 1 << 20},
        {"signature only", Bytes(good.begin(), good.begin() + 8), 1 << 20},
        {"truncated",
         Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)), 1 << 20},
        {"huge declared size", huge, 64u << 20},
        {"frame over the cap", good, 23},
    };
    // The expectation does not stop the loop, so one failing case still lets the others run.
    for (const auto& c : cases)
        EXPECT_FALSE(base::DibFromPng(c.block, c.cap)) << c.name;
}

TEST_F(PngCodec, PicturesItCannotWriteGiveNothing) {
    EXPECT_TRUE(base::PngFromDib(testing_support::MakeDib({})).empty()); // 24 bits
    Bytes odd = testing_support::MakeDib({.bits = 32, .compression = base::kBiBitfields});
    EXPECT_TRUE(base::PngFromDib(odd).empty()); // 5-6-5 masks on 32 bits
}
