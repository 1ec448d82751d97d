// PNG through the system's imaging component, as Wine provides it.
#include "base/PngCodec.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/DibBuilder.h"
#include "wine/support/AccessibilityClient.h"

using base::Bytes;

namespace {

// A 3 x 2 picture whose pixels differ in colour and in alpha: opaque, half
// transparent, and fully transparent with a colour of its own.
Bytes AlphaPicture() {
    Bytes dib = base::MakeAlphaDib(3, 2);
    for (std::size_t i = 0; i < 6; ++i) {
        std::uint8_t* px = dib.data() + base::kDibV5HeaderSize + i * 4;
        px[0] = static_cast<std::uint8_t>(10 + i);
        px[1] = static_cast<std::uint8_t>(100 + i);
        px[2] = static_cast<std::uint8_t>(200 + i);
        px[3] = i == 1 ? 0x80 : i == 4 ? 0 : 0xFF;
    }
    return dib;
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void PutBig32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

class PngCodec : public ::testing::Test {
  protected:
    testing_support::ComScope com;
};

} // namespace

TEST_F(PngCodec, AlphaPictureSurvivesEncodeAndDecode) {
    Bytes dib = AlphaPicture();
    Bytes png = base::PngFromDib(dib);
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
    ASSERT_EQ(back->size(), base::kDibV5HeaderSize + 16);
    // The file's last row is the picture's first.
    const std::uint8_t* top = back->data() + base::kDibV5HeaderSize;
    const std::uint8_t* bottomRowInFile = dib.data() + 40 + 8;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(top[i], i % 4 == 3 ? 0xFF : bottomRowInFile[i]) << i;
}

TEST_F(PngCodec, UntrustedBlocksAreRejected) {
    const Bytes good = base::PngFromDib(AlphaPicture());
    ASSERT_FALSE(good.empty());
    ASSERT_TRUE(base::DibFromPng(good, 24));

    Bytes huge = good; // 30000 x 30000 declared, the chunk's checksum right
    PutBig32(huge, 16, 30000);
    PutBig32(huge, 20, 30000);
    PutBig32(huge, 29, Crc32(huge.data() + 12, 17));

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
    for (const auto& c : cases)
        EXPECT_FALSE(base::DibFromPng(c.block, c.cap)) << c.name;
}

TEST_F(PngCodec, PicturesItCannotWriteGiveNothing) {
    EXPECT_TRUE(base::PngFromDib(testing_support::MakeDib({})).empty()); // 24 bits
    Bytes odd = testing_support::MakeDib({.bits = 32, .compression = base::kBiBitfields});
    EXPECT_TRUE(base::PngFromDib(odd).empty()); // 5-6-5 masks on 32 bits
}
