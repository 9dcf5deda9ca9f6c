// The pictures the program ships decode as the window needs them.
#include "common/unique_handle.h"
#include "controls/gdi.h"
#include "controls/image.h"
#include "controls/picture_decode.h"
#include "controls/resource.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

controls::Image FromFile(const std::string& relative) {
    const std::string path = std::string(ORV_SOURCE_DIR) + "/" + relative;
    const std::string bytes = ReadBytesFile(std::wstring(path.begin(), path.end()));
    return controls::Image::FromBytes(bytes.data(), bytes.size());
}

TEST(Pictures, ShippedFilesDecodeAtTheirSizes) {
    const struct {
        const char* file;
        int width, height;
        bool alpha;
    } cases[] = {
        {"app/res/utility_icons.png", 79 * 32, 32, true},
        {"app/res/category_icons.png", 7 * 32, 32, true},
        {"app/res/left_background.gif", 250, 300, false},
        {"app/res/logo64.bmp", 64, 64, true},
        {"app/res/info32.bmp", 32, 32, true},
        {"app/res/run32.png", 32, 32, true},
        {"app/res/close32.png", 32, 32, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const controls::Image image = FromFile(c.file);
        ASSERT_FALSE(image.Empty());
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
        if (c.alpha) {
            // A transparent corner: premultiplied, so the colour bytes are zero too.
            EXPECT_EQ(image.PixelAt(0, 0), 0u);
        }
    }
}

// The backdrop is opaque and has few colours: kept in 8 bits, a quarter of the memory, and drawn
// to exactly the pixels of its 32-bit form, stretched as the window stretches it.
TEST(Pictures, AnOpaquePictureOfFewColoursIsKeptInEightBitsAndDrawnTheSame) {
    const std::string path = std::string(ORV_SOURCE_DIR) + "/app/res/left_background.gif";
    const std::string bytes = ReadBytesFile(std::wstring(path.begin(), path.end()));
    const controls::Image backdrop = controls::Image::FromBytes(bytes.data(), bytes.size());
    const controls::DecodedPicture decoded = controls::DecodePicture(bytes.data(), bytes.size());
    ASSERT_FALSE(backdrop.Empty());
    ASSERT_FALSE(decoded.Empty());
    EXPECT_TRUE(backdrop.IsIndexed());
    EXPECT_FALSE(FromFile("app/res/utility_icons.png").IsIndexed());  // transparent corners
    for (int y = 0; y < decoded.Height; ++y)
        for (int x = 0; x < decoded.Width; ++x)
            ASSERT_EQ(backdrop.PixelAt(x, y), decoded.Pixels[size_t(y) * decoded.Width + x])
                << x << "," << y;

    // The 32-bit form, as pictures with alpha are kept.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = decoded.Width;
    info.bmiHeader.biHeight = -decoded.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    controls::Bitmap full(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(full);
    std::memcpy(bits, decoded.Pixels.data(), decoded.Pixels.size() * 4);
    controls::MemoryDc fullDc;
    controls::SelectIn selectFull(fullDc.Get(), full.Get());

    const RECT sizes[] = {{0, -66, 270, 589}, {0, 0, 250, 300}, {3, 5, 125, 150},
                          {0, -99, 405, 884}};
    for (const RECT& to : sizes) {
        SCOPED_TRACE(testing::Message() << to.right << "x" << to.bottom);
        const int width = 420, height = 900;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        void *expectedBits = nullptr, *actualBits = nullptr;
        controls::Bitmap expected(
            CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &expectedBits, nullptr, 0));
        controls::Bitmap actual(
            CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &actualBits, nullptr, 0));
        ASSERT_TRUE(expected && actual);
        controls::MemoryDc e, a;
        controls::SelectIn selectE(e.Get(), expected.Get()), selectA(a.Get(), actual.Get());
        const RECT all = {0, 0, width, height};
        FillRect(e.Get(), &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        FillRect(a.Get(), &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ASSERT_TRUE(AlphaBlend(e.Get(), to.left, to.top, to.right, to.bottom, fullDc.Get(), 0, 0,
                               decoded.Width, decoded.Height, blend));
        backdrop.Draw(a.Get(), to.left, to.top, to.right, to.bottom);
        GdiFlush();
        EXPECT_EQ(std::memcmp(expectedBits, actualBits, size_t(width) * height * 4), 0);
    }
    // Made smaller for a scale, it is the 32-bit form made smaller.
    const controls::Image resized = backdrop.Resized(125, 150);
    const controls::DecodedPicture expectedResized = controls::Resample(decoded, 125, 150);
    ASSERT_FALSE(resized.Empty());
    ASSERT_FALSE(expectedResized.Empty());
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 125; ++x)
            ASSERT_EQ(resized.PixelAt(x, y), expectedResized.Pixels[size_t(y) * 125 + x]);
}

// What a draw leaves on grey: the picture drawn by draw into a DIB of width x height.
std::vector<std::uint32_t> DrawnOnGrey(int width, int height, void (*draw)(HDC, const void*),
                                       const void* what) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    controls::Bitmap target(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!target) return {};
    controls::MemoryDc dc;
    controls::SelectIn select(dc.Get(), target.Get());
    const RECT all = {0, 0, width, height};
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    draw(dc.Get(), what);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    return std::vector<std::uint32_t>(pixels, pixels + size_t(width) * height);
}

struct Shown {
    const controls::ImageList* Icons;
    int Index;
};

// The list's icon index drawn at (8, 8) on grey.
std::vector<std::uint32_t> IconOnGrey(const controls::ImageList& icons, int index) {
    const Shown shown{&icons, index};
    return DrawnOnGrey(
        64, 64,
        [](HDC dc, const void* what) {
            const Shown& s = *static_cast<const Shown*>(what);
            s.Icons->Draw(dc, s.Index, 8, 8);
        },
        &shown);
}

TEST(Pictures, IconsOfADrawingAreDrawnAsTheyAreFirstShown) {
    const std::string path = std::string(ORV_SOURCE_DIR) + "/app/res/utility_icons.drawing";
    const std::string bytes = ReadBytesFile(std::wstring(path.begin(), path.end()));
    const controls::Drawing drawing = controls::Drawing::Parse(bytes.data(), bytes.size());
    ASSERT_EQ(drawing.CellCount(), 79);
    const controls::ImageList icons(controls::Drawing::Parse(bytes.data(), bytes.size()), 48, 48);
    ASSERT_EQ(icons.Count(), 79);
    EXPECT_EQ(icons.PictureWidth(), 48);
    // Out of order, and one twice: each is its cell, drawn at the list's size, and nothing else.
    for (const int index : {40, 0, 78, 40}) {
        SCOPED_TRACE(index);
        const std::vector<std::uint32_t> got = IconOnGrey(icons, index);
        const controls::Image cell =
            controls::Image::FromDecoded(drawing.RenderCell(index, 48, 48));
        ASSERT_FALSE(cell.Empty());
        const std::vector<std::uint32_t> expected = DrawnOnGrey(
            64, 64,
            [](HDC dc, const void* what) {
                static_cast<const controls::Image*>(what)->Draw(dc, 8, 8, 48, 48);
            },
            &cell);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got, expected);
    }
    // An index outside the list draws nothing.
    EXPECT_EQ(IconOnGrey(icons, 79), DrawnOnGrey(64, 64, [](HDC, const void*) {}, nullptr));
    // A damaged drawing gives an empty list, which the window replaces by the design's strip.
    EXPECT_EQ(controls::ImageList(controls::Drawing(), 48, 48).Count(), 0);
}

TEST(Pictures, StraightAlphaBitmapsArePremultiplied) {
    // Every pixel of a premultiplied picture has colour bytes no larger than its alpha.
    const controls::Image logo = FromFile("app/res/logo64.bmp");
    ASSERT_FALSE(logo.Empty());
    int partial = 0;
    for (int y = 0; y < logo.Height(); ++y)
        for (int x = 0; x < logo.Width(); ++x) {
            const DWORD p = logo.PixelAt(x, y);
            const DWORD a = p >> 24;
            ASSERT_LE((p >> 16) & 0xFF, a);
            ASSERT_LE((p >> 8) & 0xFF, a);
            ASSERT_LE(p & 0xFF, a);
            if (a > 0 && a < 255) ++partial;
        }
    EXPECT_GT(partial, 0);
}

TEST(Pictures, BrokenDataGivesAnEmptyPicture) {
    const std::string cases[] = {
        "",
        "not a picture",
        std::string("\x89PNG\r\n\x1a\n", 8) + "truncated",
        std::string("BM") + std::string(60, '\0'),
        std::string("GIF89a"),
    };
    for (const std::string& bytes : cases)
        EXPECT_TRUE(controls::Image::FromBytes(bytes.data(), bytes.size()).Empty()) << bytes;
}

TEST(Pictures, LogoLibraryHoldsAWordMarkPerGeneration) {
    // Owned, so that a failed assertion in the loop does not leave it loaded.
    const win::UniqueModule logos(LoadLibraryExW((ExeFolder() + L"Pellatine.dll").c_str(), nullptr,
                                                 LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(logos);
    for (const wchar_t* name : {L"ovxp", L"ovvister", L"ov7"}) {
        const controls::ResourceBytes bytes =
            controls::FindResourceBytes(logos.Get(), name, MAKEINTRESOURCEW(10));
        ASSERT_GT(bytes.Size, 0u);
        const controls::Image image = controls::Image::FromEncoded(bytes.Data, bytes.Size);
        ASSERT_FALSE(image.Empty());
        EXPECT_EQ(image.Width(), 167);
        EXPECT_EQ(image.Height(), 35);
    }
    EXPECT_EQ(controls::FindResourceBytes(logos.Get(), L"", MAKEINTRESOURCEW(10)).Size, 0u);
}

// Pixels of an icon file's entry, premultiplied as DecodePicture gives them: a PNG, or a 32-bit
// DIB (rows bottom-up, straight alpha) with its mask after it.
controls::DecodedPicture IconEntryPixels(const std::string& entry, int size) {
    if (entry.compare(0, 4, "\x89PNG") == 0) return controls::DecodePicture(entry.data(), entry.size());
    controls::DecodedPicture p;
    if (entry.size() < 40 + 4u * size * size) return p;
    p.Width = p.Height = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint32_t straight;  // bytes B, G, R, A: 0xAARRGGBB
            std::memcpy(&straight, entry.data() + 40 + 4 * ((size - 1 - y) * size + x), 4);
            p.Pixels.push_back(controls::Premultiplied(straight));
        }
    return p;
}

// The exe's icon at every size it holds comes back as drawn: the small sizes from DIB entries,
// which Windows XP reads, the large ones from PNG entries, which it does not.
TEST(Pictures, ProgramIconGivesEverySizeAsDrawn) {
    const std::string file = ReadBytesFile(
        std::wstring(ORV_SOURCE_DIR, ORV_SOURCE_DIR + std::strlen(ORV_SOURCE_DIR)) +
        L"/app/res/program.ico");
    ASSERT_GE(file.size(), 6u);
    const int count = static_cast<unsigned char>(file[4]) | static_cast<unsigned char>(file[5]) << 8;
    ASSERT_GE(file.size(), 6u + 16u * count);
    const win::UniqueModule exe(LoadLibraryExW((ExeFolder() + L"DozavevEderidizo.exe").c_str(),
                                               nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(exe);
    int pngEntries = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char* dir = reinterpret_cast<const unsigned char*>(file.data()) + 6 + 16 * i;
        const int size = dir[0] ? dir[0] : 256;
        std::uint32_t length, offset;
        std::memcpy(&length, dir + 8, 4);
        std::memcpy(&offset, dir + 12, 4);
        ASSERT_LE(std::uint64_t{offset} + length, file.size());
        const std::string entry = file.substr(offset, length);
        SCOPED_TRACE(size);
        if (entry.compare(0, 4, "\x89PNG") == 0) ++pngEntries;
        else EXPECT_LE(size, 48) << "a DIB where a PNG takes a sixth of the room";
        const controls::DecodedPicture drawn = IconEntryPixels(entry, size);
        ASSERT_EQ(drawn.Width, size);

        const HICON icon = static_cast<HICON>(
            LoadImageW(exe.Get(), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
        ASSERT_TRUE(icon);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = size;
        bi.bmiHeader.biHeight = -size;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        std::vector<std::uint32_t> shown(static_cast<std::size_t>(size) * size);
        const HDC dc = GetDC(nullptr);
        const int rows = GetDIBits(dc, info.hbmColor, 0, size, shown.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
        ASSERT_EQ(rows, size);
        int differing = 0;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const std::uint32_t premultiplied = controls::Premultiplied(shown[k]);
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int(premultiplied >> shift & 0xFF) -
                             int(drawn.Pixels[k] >> shift & 0xFF)) > 1) {
                    ++differing;
                    break;
                }
        }
        EXPECT_EQ(differing, 0);
    }
    EXPECT_GT(pngEntries, 1);
}

}  // namespace
