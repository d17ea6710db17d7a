// The resource libraries built beside the program: loaded by full path, their
// pictures read and painted, and the tweak libraries' "isImgInDll" asked.
#include <gtest/gtest.h>
#include <windows.h>

#include "visuals/picture.h"
#include "win32/resources_win32.h"
#include "win32/view_picture.h"

using ost::win32::Win32Resources;

TEST(PictureLibraries, SectionPicturesLoadAndPaint) {
    Win32Resources r;
    for (const char* name : {"BIG_Hardware", "BIG_Security", "BIG_Internet", "BIG_Desktop", "BIG_StartMenu", "BIG_Explorer",
                             "BIG_Window", "BIG_LoadingConfiguration", "_Empty"}) {
        auto p = ost::visuals::decodePicture(r.load("ThemeUtilsImgs.dll", "RCDATA", name));
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->width, 345) << name;
        EXPECT_EQ(p->height, 230) << name;
    }
    // The section picture painted on white: the card's middle is not white.
    auto pic = ost::win32::Picture::decode(r.load("ThemeUtilsImgs.dll", "RCDATA", "BIG_Desktop"));
    ASSERT_NE(pic, nullptr);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 345, 230);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, 345, 230};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    pic->paint(dc, all, 96);
    EXPECT_NE(GetPixel(dc, 172, 100), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));  // the transparent corner
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

TEST(PictureLibraries, ThemeDefaultHoldsTheBuiltInPictures) {
    Win32Resources r;
    for (const char* name : {"computer_icon", "defArrowIcon", "program_box", "uac"})
        EXPECT_TRUE(ost::visuals::decodePicture(r.load("ThemeDefault.dll", "RCDATA", name))) << name;
    const auto jpeg = r.load("ThemeDefault.dll", "RCDATA", "resOEMBackground");
    ASSERT_GE(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_LT(jpeg.size(), 256000u);  // a valid logon background
}

TEST(PictureLibraries, TweakLibrariesAnswerIsImgInDll) {
    Win32Resources r;
    for (const char* library : {"TweaksXPImgs_Eng.dll", "TweaksVisterImgs_Rus.dll", "Tweaks7Imgs_Eng.dll", "Tweaks8Imgs_Rus.dll"}) {
        for (int i = 0; i <= 6; ++i) EXPECT_TRUE(r.isImgInDll(library, "wmp12_" + std::to_string(i))) << library << i;
        for (int i = 0; i <= 4; ++i)
            EXPECT_TRUE(r.isImgInDll(library, "imgDesktopIconsViewType_" + std::to_string(i))) << library << i;
        EXPECT_TRUE(r.isImgInDll(library, "qvTweakShortcutArrow")) << library;
        EXPECT_FALSE(r.isImgInDll(library, "qvTweakNothingLikeThis")) << library;
        EXPECT_FALSE(r.isImgInDll(library, "")) << library;
        EXPECT_TRUE(ost::visuals::decodePicture(r.load(library, "RCDATA", "wmp12_6"))) << library;
    }
    EXPECT_THROW(r.isImgInDll("TweaksNoSuchImgs_Eng.dll", "wmp12_0"), std::runtime_error);
    // Loaded by full path from the program's folder only.
    EXPECT_THROW(r.load("..\\ThemeUtilsImgs.dll", "RCDATA", "_Empty"), std::runtime_error);
    EXPECT_THROW(r.isImgInDll("C:\\ThemeDefault.dll", "uac"), std::runtime_error);
}
