// Theme file, left strip, start-up pictures and the picture panel's cross-fade.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fakes/window_fixture.h"
#include "shell/functions.h"
#include "visuals/picture.h"
#include "visuals/themes.h"

using namespace ost;
using visuals::Bitmap;

namespace {

Bitmap solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Bitmap p = Bitmap::transparent(w, h);
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = r;
        p.rgba[i + 1] = g;
        p.rgba[i + 2] = b;
        p.rgba[i + 3] = a;
    }
    return p;
}
std::vector<uint8_t> bytesOf(const Bitmap& b) { return visuals::encodePng(b); }
Bitmap shown(const form::Component& c) {
    if (!c.picture()) return {};
    return visuals::decodePicture(*c.picture()).value_or(Bitmap{});
}
visuals::ThemeSettings parse(const std::string& text) { return visuals::parseThemeFile(text, &shell::Functions::ReadRBG); }

}  // namespace

// ---- pictures ----

TEST(Picture, PngIsDecodedWithItsAlphaPerRow) {
    const std::vector<uint8_t> png = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4, 0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00,
        0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xD0, 0xC0, 0xF0, 0x9F, 0xE1, 0x3F, 0x00,
        0x0E, 0x7D, 0x03, 0x7E, 0xEA, 0xF6, 0x93, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42,
        0x60, 0x82};
    auto p = visuals::decodePicture(png);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 2);
    EXPECT_EQ(p->height, 1);
    EXPECT_EQ(p->rgba, (std::vector<uint8_t>{255, 0, 0, 128, 0, 255, 0, 255}));
    // Our own PNG keeps every byte, alpha included, also of a wholly transparent picture.
    Bitmap q = solid(3, 2, 10, 20, 30, 40);
    q.row(1)[0] = 200;
    EXPECT_EQ(visuals::decodePicture(visuals::encodePng(q))->rgba, q.rgba);
    const Bitmap clear = Bitmap::transparent(2, 2);
    EXPECT_EQ(visuals::decodePicture(visuals::encodePng(clear))->rgba, clear.rgba);
    EXPECT_FALSE(visuals::decodePicture({}));
    EXPECT_FALSE(visuals::decodePicture({0x89, 'P', 'N', 'G', 1, 2, 3}));
}

TEST(Picture, FadeStepsRoundToTheNearestHalvesToEven) {
    struct Case {
        uint8_t from, to;
        int step, steps;
        uint8_t want;
    } cases[] = {
        {0, 255, 1, 5, 51}, {0, 255, 4, 5, 204}, {10, 13, 1, 5, 11},  // 10.6
        {10, 13, 2, 5, 11},                                           // 11.2
        {0, 1, 1, 2, 0},    {1, 2, 1, 2, 2},     {3, 4, 1, 2, 4},     // halves: 0.5 -> 0, 1.5 -> 2, 3.5 -> 4
        {200, 100, 5, 5, 100}, {200, 100, 0, 5, 200},
    };
    for (const auto& c : cases) {
        const Bitmap out = visuals::blendStep(solid(1, 1, c.from, c.from, c.from, c.from), solid(1, 1, c.to, c.to, c.to, c.to),
                                              c.step, c.steps);
        EXPECT_EQ(out.rgba, std::vector<uint8_t>(4, c.want)) << int(c.from) << "->" << int(c.to) << " step " << c.step;
    }
}

// Pictures of different sizes: the target is fitted to the size of the one it replaces, centred.
TEST(Picture, FadeBetweenDifferentSizesStaysInsideBoth) {
    const Bitmap from = solid(4, 2, 0, 0, 0, 0);
    const Bitmap big = solid(9, 7, 250, 250, 250);
    const Bitmap small = solid(2, 1, 250, 250, 250);
    Bitmap a = visuals::blendStep(from, big, 4);
    ASSERT_EQ(a.width, 4);
    ASSERT_EQ(a.height, 2);
    EXPECT_EQ(a.row(1)[3 * 4], 200);
    Bitmap b = visuals::blendStep(from, small, 4);
    ASSERT_EQ(b.rgba.size(), 4u * 2 * 4);
    EXPECT_EQ(b.row(0)[0], 0);        // outside the small picture: transparent target
    EXPECT_EQ(b.row(0)[1 * 4], 200);  // the small picture sits in the middle of row 0
    EXPECT_EQ(b.row(1)[1 * 4], 0);
    // Nothing shown yet: the fade starts from transparent at the target's size.
    EXPECT_EQ(visuals::blendStep(Bitmap{}, small, 4).width, 2);
    EXPECT_TRUE(visuals::blendStep(Bitmap{}, Bitmap{}, 2).empty());
}

TEST(Picture, TilingCoversTheStripAndAnEmptyTileCoversNothing) {
    Bitmap tile = solid(3, 2, 1, 1, 1);
    tile.row(0)[0] = 9;  // marks each copy's corner
    const Bitmap strip = visuals::tileOver(tile, 7, 5);
    ASSERT_EQ(strip.width, 7);
    ASSERT_EQ(strip.height, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(strip.row(y)[x * 4], (x % 3 == 0 && y % 2 == 0) ? 9 : 1) << x << "," << y;
    for (const Bitmap& broken : {Bitmap{}, Bitmap{0, 4, {}}, Bitmap{4, 0, {}}}) {
        const Bitmap out = visuals::tileOver(broken, 20, 10);
        EXPECT_EQ(out.width, 20);
        EXPECT_EQ(out.rgba, std::vector<uint8_t>(20 * 10 * 4, 0));
    }
}

// ---- theme file ----

TEST(ThemeFile, MissingKeysKeepTheirDefaults) {
    const auto d = parse("");
    EXPECT_TRUE(d.AeroEnabled);
    EXPECT_EQ(d.BorderVerticalColorPen, visuals::colourOf(190, 190, 190));
    EXPECT_TRUE(d.ShowMainMenu);
    EXPECT_EQ(d.WndColor, visuals::colourOf(240, 240, 240));
    EXPECT_FALSE(d.ImageLeftShow);
    EXPECT_EQ(d.ImageLeftPath, "");
    EXPECT_EQ(d.TipTweakCaptionColor, visuals::colourOf(52, 66, 92));
    EXPECT_FALSE(d.TextTipBackShow);
    EXPECT_EQ(d.TextTipBackColorBrush, visuals::colourOf(255, 255, 255));
    EXPECT_EQ(d.TextTipBackColorPen, visuals::colourOf(255, 255, 255));
    EXPECT_EQ(d.TextTipBackPenType, "0");
    EXPECT_FALSE(d.BorderBottomShow);
    EXPECT_EQ(d.BorderBottomColorBrush, visuals::colourOf(255, 255, 255));
    EXPECT_EQ(d.BorderBottomColorPen, visuals::colourOf(255, 255, 255));
    // Keys outside "Tweaks" and flags that are no number change nothing.
    const auto o = parse("[Other]\r\nAeroEnabled=0\r\n[tweaks]\r\n ShowMainMenu = x\r\nwndcolor = \"1, 2,3\"\r\n[Tweaks]\r\nWndColor=9,9,9\r\n");
    EXPECT_TRUE(o.AeroEnabled);
    EXPECT_TRUE(o.ShowMainMenu);
    EXPECT_EQ(o.WndColor, visuals::colourOf(1, 2, 3));
}

TEST(ThemeFile, PenTypes) {
    using visuals::PenStyle;
    for (auto [text, want] : std::vector<std::pair<std::string, PenStyle>>{
             {"0", PenStyle::Solid}, {"1", PenStyle::Dotted}, {"2", PenStyle::Dashed}, {"7", PenStyle::Dotted}, {"", PenStyle::Dotted}})
        EXPECT_EQ(visuals::penStyleOf(text, PenStyle::Dotted), want) << text;
}

TEST(ThemeFile, PathsStayInsideTheThemesFolder) {
    for (const char* bad : {"", ".", "..", "...", "..\\..\\Windows", "../x", "C:\\Themes\\x", "\\\\server\\share", "a\\b", "a/b", "C:x"})
        EXPECT_FALSE(visuals::themeFilePath("C:\\Q\\", bad)) << bad;
    EXPECT_EQ(visuals::themeFilePath("C:\\Q\\", "Dusk").value_or(""), "C:\\Q\\Themes\\Dusk\\Theme.ini");
    for (const char* bad : {"..\\x.png", "img\\..\\..\\x.png", "../x.png", "C:\\x.png", "\\\\srv\\s\\x.png", "c:x.png"})
        EXPECT_FALSE(visuals::isSafeThemeRelativePath(bad)) << bad;
    for (const char* good : {"left.png", "img\\left.png", ".\\left.png", "\\left.png", "a..b.png"})
        EXPECT_TRUE(visuals::isSafeThemeRelativePath(good)) << good;
}

// ---- the main window ----

namespace {

struct ThemeWindow : fakes::WindowFixture, ::testing::Test {
    static constexpr const char* kUtils = "ThemeUtilsImgs.dll";
    static constexpr const char* kTweakImgs = "Tweaks7Imgs_Eng.dll";
    ThemeWindow() {
        setOs("7");
        dataModule.StartedSectionID = 4;
        resources.libraries[kUtils]["BIG_Desktop"] = bytesOf(solid(6, 4, 0, 0, 250));
        resources.libraries[kUtils]["BIG_Explorer"] = bytesOf(solid(6, 4, 0, 250, 0));
        resources.libraries[kUtils]["_Empty"] = bytesOf(solid(6, 4, 0, 0, 0, 0));
        resources.libraries[kTweakImgs]["qvTweakNoRun"] = bytesOf(solid(3, 3, 250, 0, 0));
        for (const char* n : {"computer_icon", "defArrowIcon", "program_box", "uac"})
            resources.libraries["ThemeDefault.dll"][n] = bytesOf(solid(2, 2, 5, 5, 5));
    }
    void theme(const std::string& name, const std::string& text) {
        files.files[std::string(kFolder) + "Quorvane.params"] = "theme=" + name + "\n";
        files.files[std::string(kFolder) + "Themes\\" + name + "\\Theme.ini"] = text;
    }
    std::string shippedTheme(const std::string& name) {
        std::ifstream in(std::string(OST_SOURCE_DIR) + "/data/themes/" + name + "/Theme.ini", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    form::Component& logo() { return c("imgTweakLogo"); }
    form::Component& function() { return c("imgTweakFunction"); }
    void hover(const std::string& name) {
        w->Hover_name = name;
        w->is_interrupt = true;
        c("TimerToIMGFade").setEnabled(true);
        c("TimerToIMGFade").onTimer(c("TimerToIMGFade"));
    }
};

}  // namespace

TEST_F(ThemeWindow, PlainLookFromAThemeWithOnlyAeroOff) {
    theme("Plain", "[Tweaks]\nAeroEnabled=0\n");
    create();
    EXPECT_FALSE(w->themeLook.glass);
    EXPECT_EQ(w->form.root().brushColor(), form::rgb(240, 240, 240));
    EXPECT_TRUE(c("MainMenuTweaks").visible());
    EXPECT_FALSE(c("imgThemeLeft").visible());
    EXPECT_FALSE(c("ShapeThemeTextTipBack").visible());
    EXPECT_FALSE(c("ShapeThemeBottom").visible());
    EXPECT_EQ(c("lbTipTweakName").fontColor(), form::rgb(52, 66, 92));
    EXPECT_EQ(c("ShapeThemeTextTipBack").penStyle(), int(visuals::PenStyle::Solid));
    EXPECT_EQ(c("agbBack").brushColor(), form::rgb(190, 190, 190));
    EXPECT_EQ(c("lbTipTweakDescription").brushColor(), form::rgb(240, 240, 240));  // no card: the window's colour
    EXPECT_EQ(w->themeLook.tipGlow, 0);
}

TEST_F(ThemeWindow, GlassWhereTheSystemComposesItPlainLookOtherwise) {
    for (bool composed : {true, false}) {
        system.glass = composed;
        theme("Default", shippedTheme("Default"));
        create();
        EXPECT_EQ(w->themeLook.glass, composed);
        EXPECT_EQ(c("MainMenuTweaks").visible(), !composed);
        EXPECT_EQ(w->themeLook.tipGlow, composed ? 10 : 0);
        EXPECT_FALSE(c("ShapeThemeBottom").visible());
    }
}

// The second shipped theme uses the left strip, the tip background and the bottom band.
TEST_F(ThemeWindow, SecondThemeShowsStripTipBackAndBand) {
    const std::string text = shippedTheme("Dusk");
    ASSERT_FALSE(text.empty());
    theme("Dusk", text);
    files.files[std::string(kFolder) + "Themes\\Dusk\\left.png"] = std::string(20, 'x');  // replaced below
    const auto bytes = bytesOf(solid(40, 30, 10, 20, 30));
    files.files[std::string(kFolder) + "Themes\\Dusk\\" + parse(text).ImageLeftPath] = std::string(bytes.begin(), bytes.end());
    create();
    const auto t = parse(text);
    EXPECT_FALSE(t.AeroEnabled);
    EXPECT_TRUE(w->IsLeftImgLoaded);
    EXPECT_TRUE(c("imgThemeLeft").visible());
    EXPECT_TRUE(c("ShapeThemeTextTipBack").visible());
    EXPECT_TRUE(c("ShapeThemeBottom").visible());
    EXPECT_EQ(c("ShapeThemeTextTipBack").brushColor(), t.TextTipBackColorBrush);
    EXPECT_EQ(c("lbTipTweakDescription").brushColor(), t.TextTipBackColorBrush);
    EXPECT_EQ(c("ShapeThemeBottom").penColor(), t.BorderBottomColorPen);
    EXPECT_EQ(w->form.root().brushColor(), t.WndColor);
    // Resizing redraws the tiled strip to the new height.
    EXPECT_EQ(shown(c("imgThemeLeft")).height, 502);
    c("imgThemeLeft").setBounds({2, 0, 358, 640});
    w->FormResize();
    const Bitmap strip = shown(c("imgThemeLeft"));
    EXPECT_EQ(strip.height, 640);
    EXPECT_EQ(strip.row(639)[357 * 4 + 1], 20);
}

// A theme name or tile path that leaves the Themes folder is refused: the built-in look.
TEST_F(ThemeWindow, EscapingPathsGiveTheBuiltInLook) {
    files.files["C:\\Evil\\Theme.ini"] = "[Tweaks]\nAeroEnabled=0\nWndColor=1,2,3\n";
    files.files[std::string(kFolder) + "Quorvane.params"] = "theme=..\\..\\Evil\n";
    create();
    EXPECT_EQ(w->form.root().brushColor(), form::rgb(240, 240, 240));
    EXPECT_TRUE(c("MainMenuTweaks").visible());

    const auto tile = bytesOf(solid(4, 4, 1, 1, 1));
    files.files["C:\\tile.png"] = std::string(tile.begin(), tile.end());
    files.files[std::string(kFolder) + "Themes\\tile.png"] = std::string(tile.begin(), tile.end());
    for (const char* path : {"C:\\tile.png", "..\\tile.png"}) {
        theme("Strip", std::string("[Tweaks]\nAeroEnabled=0\nImageLeftShow=1\nImageLeftPath=") + path + "\n");
        create();
        EXPECT_FALSE(w->IsLeftImgLoaded) << path;
        EXPECT_FALSE(c("imgThemeLeft").picture()) << path;
    }
}

TEST_F(ThemeWindow, StartUpPictures) {
    // The system's own arrow, found by the read pass, stays.
    importReg("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Icons]\n"
              "\"29\"=\"C:\\\\Arrows\\\\mine.ico\"\n");
    icons.icons["C:\\Arrows\\mine.ico,0"] = {std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3}), 16, 16};
    create();
    EXPECT_EQ(*logo().picture(), resources.libraries[kUtils]["BIG_Desktop"]);
    EXPECT_EQ(*function().picture(), resources.libraries[kUtils]["_Empty"]);
    for (const char* img : {"imgShortcutArrowIcon", "imgOptionalFeatures", "imgUAC"})
        EXPECT_EQ(*c(img).picture(), resources.libraries["ThemeDefault.dll"]["uac"]) << img;
    EXPECT_EQ(*c("imgShortcutArrow").picture(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(ThemeWindow, HoverWithoutAnimationChangesThePicturesAtOnce) {
    create();
    int pumps = 0;
    platform.processMessages = [&] { ++pumps; };
    hover("qvTweakNoRun");
    EXPECT_EQ(*function().picture(), resources.libraries[kTweakImgs]["qvTweakNoRun"]);
    EXPECT_EQ(*logo().picture(), resources.libraries[kUtils]["_Empty"]);
    EXPECT_FALSE(c("TimerToIMGFade").enabled());
    EXPECT_TRUE(w->is_interrupt);
    EXPECT_EQ(pumps, 0);
    // A control without a picture brings back the started section's picture.
    hover("qvTweakHideClock");
    EXPECT_EQ(*logo().picture(), resources.libraries[kUtils]["BIG_Desktop"]);
    EXPECT_EQ(*function().picture(), resources.libraries[kUtils]["_Empty"]);
    EXPECT_EQ(w->ToLogoPublic, "BIG_Desktop");
}

TEST_F(ThemeWindow, AnimatedFadeBlendsFromThePicturesBeforeTheFade) {
    create();
    w->QVAnimation = true;
    std::vector<Bitmap> steps;
    platform.processMessages = [&] {
        steps.push_back(shown(logo()));
        EXPECT_FALSE(w->is_interrupt);
    };
    hover("qvTweakNoRun");
    ASSERT_EQ(steps.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(steps[i - 1].width, 6);
        // Blue 250 fading to the transparent "_Empty": 250 * (5 - i) / 5.
        EXPECT_EQ(steps[i - 1].row(0)[2], 250 * (5 - i) / 5) << i;
        EXPECT_EQ(steps[i - 1].row(0)[3], 255 * (5 - i) / 5) << i;
    }
    EXPECT_EQ(*function().picture(), resources.libraries[kTweakImgs]["qvTweakNoRun"]);
}

// A hover during a fade ends it after the current step with the targets shown.
TEST_F(ThemeWindow, AHoverInterruptsARunningFade) {
    create();
    w->QVAnimation = true;
    int pumps = 0;
    platform.processMessages = [&] {
        ++pumps;
        w->is_interrupt = true;  // the hover handler
        c("TimerToIMGFade").setEnabled(true);
    };
    hover("qvTweakNoRun");
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(*function().picture(), resources.libraries[kTweakImgs]["qvTweakNoRun"]);
    EXPECT_TRUE(w->is_interrupt);
}

// Closing during a fade: no further step, nothing more drawn.
TEST_F(ThemeWindow, ClosingEndsAFade) {
    create();
    w->QVAnimation = true;
    int pumps = 0;
    platform.processMessages = [&] {
        if (++pumps == 1) w->Close();
    };
    hover("qvTweakNoRun");
    EXPECT_EQ(pumps, 1);
    EXPECT_TRUE(w->closed());
    EXPECT_TRUE(w->is_interrupt);
}

// A library that cannot be loaded leaves the panel as it was and the fade not running.
TEST_F(ThemeWindow, AFailingPictureLibraryLeavesThePanel) {
    resources.libraries.erase(kTweakImgs);
    create();
    const auto before = *logo().picture();
    hover("qvTweakNoRun");
    EXPECT_EQ(*logo().picture(), before);
    EXPECT_TRUE(w->is_interrupt);
    // A picture the library names but cannot give: the fade fails, the flag is back.
    resources.libraries[kTweakImgs];
    EXPECT_THROW(w->FadeIn("qvTweakMissing"), std::runtime_error);
    EXPECT_TRUE(w->is_interrupt);
}
