// The main window's theme and picture panel: the theme file, the left strip,
// the start-up pictures from the resource libraries and the cross-fade of the
// picture panel after a hover.
#include <memory>
#include <stdexcept>

#include "app/data_module.h"
#include "shell/main_window.h"
#include "tweaks/picture_library.h"
#include "visuals/themes.h"

namespace ost::shell {

namespace {
constexpr const char* kThemeDefault = "ThemeDefault.dll";
constexpr const char* kUtilsImgs = "ThemeUtilsImgs.dll";
constexpr int kFadeSteps = 5;  // steps 1..4 are shown, then the target itself

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

visuals::Bitmap pictureOf(const form::Component& c) {
    if (!c.picture()) return {};
    auto b = visuals::decodePicture(*c.picture());
    return b ? std::move(*b) : visuals::Bitmap{};
}

void show(form::Component& c, const visuals::Bitmap& b) {
    c.setPicture(std::make_shared<const std::vector<uint8_t>>(visuals::encodePng(b)));
}

Bytes resource(platform::Resources& r, const std::string& library, const std::string& name) {
    return std::make_shared<const std::vector<uint8_t>>(r.load(library, "RCDATA", name));
}

const char* kindClassName(form::Kind k) {
    switch (k) {
        case form::Kind::ComboBox: return "TComboBox";
        case form::Kind::GroupBox: return "TAdvGroupBox";
        case form::Kind::CheckBox: return "TsCheckBox";
        case form::Kind::Label: return "TsLabel";
        case form::Kind::Button: return "TButton";
        case form::Kind::Image: return "TImage";
        case form::Kind::Shape: return "TShape";
        default: return "";
    }
}
}  // namespace

std::string TfmTweaks::sectionPictureName() const {
    static const char* const kNames[] = {"Hardware", "Security", "Internet", "Desktop",
                                         "StartMenu", "Explorer", "Window", "LoadingConfiguration"};
    const int id = dataModule.StartedSectionID;
    return std::string("BIG_") + (id >= 1 && id <= 8 ? kNames[id - 1] : "");
}

void TfmTweaks::ApplyTheme(int) {
    themeLook.applyBorder = form::rgb(249, 208, 100);
    themeLook.applyUpperFrom = form::rgb(255, 249, 225);
    themeLook.applyUpperTo = form::rgb(255, 225, 157);
    themeLook.applyLowerFrom = form::rgb(255, 228, 159);
    themeLook.applyLowerTo = form::rgb(255, 205, 72);
    SetProperties("TComboBox", "Height", 23);
    SetProperties("TAdvGroupBox", "BorderStyle", 0);
}

void TfmTweaks::SetProperties(const std::string& ClassName, const std::string& SomeProperty, int Value) {
    for (form::Component* c : form.components()) {
        if (ClassName != kindClassName(c->kind())) continue;
        if (SomeProperty == "Height") {
            form::Bounds b = c->bounds();
            b.height = Value;
            c->setBounds(b);
        } else if (SomeProperty == "BorderStyle" && c->kind() == form::Kind::GroupBox) {
            themeLook.groupBorders = Value != 0;
        } else if (SomeProperty == "Visible") {
            c->setVisible(Value != 0);
        } else if (SomeProperty == "Enabled") {
            c->setEnabled(Value != 0);
        }
    }
}

void TfmTweaks::ApplyTheme2() {
    ThemeName = functions.GetProgParam("theme");
    // A missing or refused theme file: every key keeps its default (the built-in look).
    visuals::ThemeSettings t;
    if (auto path = visuals::themeFilePath(functions.programFolder(), ThemeName)) {
        try {
            if (auto text = platform.files.read(*path)) t = visuals::parseThemeFile(*text, &Functions::ReadRBG);
        } catch (const std::exception&) {
        }
    } else {
        AddDebugInfo("Theme: the theme name \"" + ThemeName + "\" is refused; the built-in look is used", 3);
    }
    auto& root = form.root();
    auto* menu = form.find("MainMenuTweaks");
    auto& left = form.get("imgThemeLeft");
    auto& tipName = form.get("lbTipTweakName");
    auto& tipText = form.get("lbTipTweakDescription");
    auto& tipBack = form.get("ShapeThemeTextTipBack");
    auto& bottom = form.get("ShapeThemeBottom");
    themeLook.glass = t.AeroEnabled && platform.system.glassSupported();
    form.get("agbBack").setBrushColor(t.BorderVerticalColorPen);
    if (themeLook.glass) {
        if (menu) menu->setVisible(false);
        left.setVisible(false);
        tipBack.setVisible(false);
        bottom.setVisible(false);
        themeLook.tipGlow = 10;
        return;
    }
    if (menu) menu->setVisible(t.ShowMainMenu);
    root.setBrushColor(t.WndColor);
    left.setVisible(t.ImageLeftShow);
    IsLeftImgLoaded = false;
    leftTile = {};
    // The tile is read only from inside the theme's folder.
    if (!t.ImageLeftPath.empty() && visuals::isSafeThemeRelativePath(t.ImageLeftPath)) {
        const std::string file = functions.ThemePathConvert(t.ImageLeftPath, ThemeName);
        if (auto bytes = platform.files.read(file)) {
            if (auto tile = visuals::decodePicture(std::vector<uint8_t>(bytes->begin(), bytes->end()))) {
                leftTile = std::move(*tile);
                IsLeftImgLoaded = true;
            }
        }
    }
    ThemeUpdateLeftIMG();
    tipName.setFontColor(t.TipTweakCaptionColor);
    tipBack.setVisible(t.TextTipBackShow);
    tipBack.setBrushColor(t.TextTipBackColorBrush);
    // The tip labels take the card's colour where the card is shown; without it they stay on the window's colour.
    tipName.setBrushColor(t.TextTipBackShow ? t.TextTipBackColorBrush : t.WndColor);
    tipText.setBrushColor(t.TextTipBackShow ? t.TextTipBackColorBrush : t.WndColor);
    tipBack.setPenColor(t.TextTipBackColorPen);
    tipBack.setPenStyle(static_cast<int>(
        visuals::penStyleOf(t.TextTipBackPenType, static_cast<visuals::PenStyle>(tipBack.penStyle()))));
    bottom.setVisible(t.BorderBottomShow);
    bottom.setBrushColor(t.BorderBottomColorBrush);
    bottom.setPenColor(t.BorderBottomColorPen);
    bottom.setPenStyle(static_cast<int>(visuals::PenStyle::Solid));
    themeLook.tipGlow = 0;
}

void TfmTweaks::ThemeUpdateLeftIMG() {
    auto& left = form.get("imgThemeLeft");
    left.setPicture(nullptr);
    if (!IsLeftImgLoaded) return;
    const auto& b = left.bounds();
    show(left, visuals::tileOver(leftTile, b.width, b.height));
}

void TfmTweaks::FormResize() { ThemeUpdateLeftIMG(); }

void TfmTweaks::LoadPictures_OnLoading() {
    tweaks::showLibraryPicture(platform.resources, kUtilsImgs, sectionPictureName(), form.get("imgTweakLogo"));
    tweaks::showLibraryPicture(platform.resources, kUtilsImgs, "_Empty", form.get("imgTweakFunction"));
}

bool TfmTweaks::LoadPNG2Prog(const std::string& dllname, const std::string& resname, form::Component& imgobj) {
    imgobj.setPicture(nullptr);
    return tweaks::showLibraryPicture(platform.resources, dllname, resname, imgobj);
}

void TfmTweaks::TimerToIMGFadeTimer() {
    form.get("TimerToIMGFade").setEnabled(false);
    bool held;
    try {
        const std::string library = tweaks::pictureLibraryName(OSTag(), LanguageTag());
        held = platform.resources.isImgInDll(library, Hover_name);
        dataModule.DLLHND = 1;  // the library stays loaded from here on
    } catch (const std::exception&) {
        return;  // the panel keeps what it shows
    }
    try {
        if (held)
            FadeIn(Hover_name);
        else
            LogoFadeIn(sectionPictureName());
    } catch (const std::exception&) {
    }
}

namespace {
// is_interrupt is false only while a fade runs, even when a picture cannot be loaded.
struct FadeRunning {
    bool& flag;
    explicit FadeRunning(bool& f) : flag(f) { flag = false; }
    ~FadeRunning() { flag = true; }
};
}  // namespace

void TfmTweaks::FadeIn(const std::string& ToImg) {
    form.get("TimerToIMGFade").setEnabled(false);
    FadeRunning running(is_interrupt);
    const Bytes logo = resource(platform.resources, kUtilsImgs, "_Empty");
    const Bytes function = resource(platform.resources, tweaks::pictureLibraryName(OSTag(), LanguageTag()), ToImg);
    crossFade(logo, function);
}

void TfmTweaks::LogoFadeIn(const std::string& ToImg) {
    FadeRunning running(is_interrupt);
    ToLogoPublic = ToImg;
    const Bytes logo = resource(platform.resources, kUtilsImgs, ToImg);
    const Bytes function = resource(platform.resources, kUtilsImgs, "_Empty");
    crossFade(logo, function);
}

void TfmTweaks::crossFade(const std::shared_ptr<const std::vector<uint8_t>>& logoTarget,
                          const std::shared_ptr<const std::vector<uint8_t>>& functionTarget) {
    auto& logo = form.get("imgTweakLogo");
    auto& function = form.get("imgTweakFunction");
    if (QVAnimation) {
        // Every step blends the pictures as they were before the fade.
        const visuals::Bitmap logoFrom = pictureOf(logo), functionFrom = pictureOf(function);
        const auto logoTo = visuals::decodePicture(*logoTarget);
        const auto functionTo = visuals::decodePicture(*functionTarget);
        for (int i = 1; i < kFadeSteps; ++i) {
            if (closed_ || is_interrupt) break;
            show(logo, visuals::blendStep(logoFrom, logoTo.value_or(visuals::Bitmap{}), i, kFadeSteps));
            show(function, visuals::blendStep(functionFrom, functionTo.value_or(visuals::Bitmap{}), i, kFadeSteps));
            platform.processMessages();
        }
    }
    if (closed_) return;
    logo.setPicture(logoTarget);
    function.setPicture(functionTarget);
}

}  // namespace ost::shell
