// The pictures the program ships decode as the window needs them.
#include "common/unique_handle.h"
#include "controls/image.h"
#include "controls/resource.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
