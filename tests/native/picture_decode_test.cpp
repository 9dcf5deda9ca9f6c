// PNG and GIF decoding: the shipped pictures, premultiplying, and data that must give nothing.
#include "controls/picture_decode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ReadFile(const std::string& relative) {
    std::ifstream file(std::string(ORV_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A PNG signature and IHDR chunk (with a correct CRC) claiming the given size, then the rest.
std::string PngHeader(std::uint32_t width, std::uint32_t height, const std::string& rest = "") {
    const std::string ihdr = "IHDR" + BigEndian(width) + BigEndian(height) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + ihdr + BigEndian(Crc32(ihdr)) + rest;
}

TEST(DecodePicture, ShippedPicturesAtTheirSizes) {
    const struct {
        const char* file;
        int width, height;
        bool transparentCorner;
    } cases[] = {
        {"app/res/utility_icons.png", 79 * 32, 32, true},
        {"app/res/category_icons.png", 7 * 32, 32, true},
        {"app/res/run32.png", 32, 32, true},
        {"app/res/close32.png", 32, 32, true},
        {"app/res/left_background.gif", 250, 300, false},
        {"pellatine/ov7.png", 167, 35, true},
        {"pellatine/ovvister.png", 167, 35, true},
        {"pellatine/ovxp.png", 167, 35, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadFile(c.file);
        ASSERT_FALSE(bytes.empty());
        const controls::DecodedPicture p = controls::DecodePicture(bytes.data(), bytes.size());
        ASSERT_FALSE(p.Empty());
        EXPECT_EQ(p.Width, c.width);
        EXPECT_EQ(p.Height, c.height);
        ASSERT_EQ(p.Pixels.size(), size_t(c.width) * c.height);
        if (c.transparentCorner) {
            EXPECT_EQ(p.Pixels[0], 0u);
        }
        // Premultiplied: no colour byte above its alpha; the GIF is opaque.
        for (std::uint32_t px : p.Pixels) {
            const std::uint32_t a = px >> 24;
            ASSERT_LE((px >> 16) & 0xFF, a);
            ASSERT_LE((px >> 8) & 0xFF, a);
            ASSERT_LE(px & 0xFF, a);
            if (!c.transparentCorner) {
                ASSERT_EQ(a, 255u);
            }
        }
    }
}

TEST(DecodePicture, DamagedOrHugeDataGivesNothing) {
    const std::string icons = ReadFile("app/res/run32.png");
    ASSERT_GT(icons.size(), 100u);
    std::string flipped = icons;
    flipped[flipped.size() / 2] ^= 0x5A;  // inside the compressed data
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a picture", "not a picture"},
        {"signature only", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"cut after the header", icons.substr(0, 40)},
        {"cut in the data", icons.substr(0, icons.size() / 2)},
        {"a byte of the data changed", flipped},
        {"65535 x 65535", PngHeader(65535, 65535, icons.substr(33))},
        {"wider than the limit", PngHeader(8193, 1, icons.substr(33))},
        {"zero width", PngHeader(0, 32, icons.substr(33))},
        {"2^31 high", PngHeader(1, 0x80000000u, icons.substr(33))},
        {"8192 x 8192: more pixels than any picture of ours", PngHeader(8192, 8192, icons.substr(33))},
        {"a chunk claiming 2 GB", icons.substr(0, 33) + BigEndian(0x7FFFFFF0u) + "IDAT" + icons.substr(41)},
        {"a chunk running past the end", icons.substr(0, icons.size() - 12) + BigEndian(4000) + "IEND"},
        {"no end chunk", icons.substr(0, icons.size() - 12)},
        {"GIF signature only", "GIF89a"},
        {"GIF cut short", ReadFile("app/res/left_background.gif").substr(0, 100)},
        {"BMP is not ours", std::string("BM") + std::string(60, '\0')},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(controls::DecodePicture(c.bytes.data(), c.bytes.size()).Empty()) << c.what;
    EXPECT_TRUE(controls::DecodePicture(nullptr, 10).Empty());
}

TEST(DecodePicture, PremultipliedRoundsToNearest) {
    const struct {
        std::uint32_t straight, premultiplied;
    } cases[] = {
        {0xFF123456u, 0xFF123456u}, {0x00FFFFFFu, 0x00000000u}, {0x80FFFFFFu, 0x80808080u},
        {0x01FF0000u, 0x01010000u}, {0x7F020202u, 0x7F010101u}, {0xFE00FF80u, 0xFE00FE7Fu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controls::Premultiplied(c.straight), c.premultiplied) << std::hex << c.straight;
}


controls::DecodedPicture Picture(int width, int height, std::vector<std::uint32_t> pixels) {
    controls::DecodedPicture p;
    p.Width = width;
    p.Height = height;
    p.Pixels = std::move(pixels);
    return p;
}

TEST(IndexedPicture, OpaquePicturesOfFewColoursOnly) {
    // The shipped backdrop at every scale: its colours back, pixel for pixel.
    for (const char* file : {"app/res/left_background.gif", "app/res/left_background_150.png",
                             "app/res/left_background_200.png", "app/res/left_background_300.png"}) {
        SCOPED_TRACE(file);
        const std::string bytes = ReadFile(file);
        const controls::DecodedPicture p = controls::DecodePicture(bytes.data(), bytes.size());
        const controls::IndexedPicture indexed = controls::Indexed(p);
        ASSERT_FALSE(indexed.Empty());
        EXPECT_EQ(indexed.Width, p.Width);
        EXPECT_EQ(indexed.Height, p.Height);
        ASSERT_LE(indexed.Palette.size(), 256u);
        ASSERT_EQ(indexed.Indices.size(), p.Pixels.size());
        for (std::size_t i = 0; i < p.Pixels.size(); ++i)
            ASSERT_EQ(indexed.Palette.at(indexed.Indices[i]), p.Pixels[i]) << i;
    }
    // Exactly 256 colours still fit; one more does not, nor does one pixel not quite opaque.
    std::vector<std::uint32_t> many;
    for (std::uint32_t c = 0; c < 256; ++c) many.push_back(0xFF000000u | (c * 0x010307u));
    EXPECT_EQ(controls::Indexed(Picture(256, 1, many)).Palette.size(), 256u);
    many.push_back(0xFFFFFFFEu);
    EXPECT_TRUE(controls::Indexed(Picture(257, 1, many)).Empty());
    EXPECT_TRUE(controls::Indexed(Picture(2, 1, {0xFF102030u, 0xFE102030u})).Empty());
    // Black is a colour like any other, and repeats share an index.
    const controls::IndexedPicture black =
        controls::Indexed(Picture(3, 1, {0xFF000000u, 0xFFFFFFFFu, 0xFF000000u}));
    EXPECT_EQ(black.Palette, (std::vector<std::uint32_t>{0xFF000000u, 0xFFFFFFFFu}));
    EXPECT_EQ(black.Indices, (std::vector<std::uint8_t>{0, 1, 0}));
    // A size that does not match the pixels, or none at all, gives nothing.
    EXPECT_TRUE(controls::Indexed(Picture(2, 2, {0xFF000000u})).Empty());
    EXPECT_TRUE(controls::Indexed(controls::DecodedPicture()).Empty());
    // The shipped icons have transparent corners: they stay 32-bit.
    const std::string icons = ReadFile("app/res/utility_icons.png");
    EXPECT_TRUE(controls::Indexed(controls::DecodePicture(icons.data(), icons.size())).Empty());
}

}  // namespace
