// Smoke program: a small form in the main window's class, rendered by the
// native view, with handlers that report what they saw to the file named by
// OST_SMOKE_LOG (when set).
//
// Log lines: "rect <name> <left> <top> <right> <bottom>" (screen pixels) for the
// controls a test may click, then "shown"; afterwards one line per event, such
// as "clicked qvTweakSmokeA 1", "select comboSmoke 2", "text edSmoke 4",
// "enter qvTweakSmokeB" (the mouse entered it; it then shows a rich hint),
// "timer tmSmoke", "menu mmExit", "closing".
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "form/form.h"
#include "win32/view.h"

namespace {

using ost::form::Component;
using ost::form::DesignItem;
using ost::form::Kind;

std::wstring envVar(const wchar_t* name) {
    wchar_t buf[1024];
    const DWORD n = GetEnvironmentVariableW(name, buf, 1024);
    return n > 0 && n < 1024 ? std::wstring(buf, n) : std::wstring();
}

void logLine(const std::string& line) {
    static const std::wstring path = envVar(L"OST_SMOKE_LOG");
    if (path.empty()) return;
    if (FILE* f = _wfopen(path.c_str(), L"ab")) {
        std::fputs((line + "\n").c_str(), f);
        std::fclose(f);
    }
}

std::shared_ptr<const std::vector<uint8_t>> readFile(const std::wstring& path) {
    if (path.empty()) return nullptr;
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) return nullptr;
    return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
}

constexpr unsigned kAll = ost::form::AnchorLeft | ost::form::AnchorTop | ost::form::AnchorRight |
                          ost::form::AnchorBottom;
constexpr unsigned kRightBottom = ost::form::AnchorRight | ost::form::AnchorBottom;

const DesignItem kSmokeDesign[] = {
    {.kind = Kind::MainMenu, .name = "MainMenuTweaks"},
    {.kind = Kind::MenuItem, .name = "mmMainFile", .parent = "MainMenuTweaks", .caption = "&File"},
    {.kind = Kind::MenuItem, .name = "mmExit", .parent = "mmMainFile", .caption = "E&xit", .onClick = "mmExitClick",
     .shortcut = VK_ESCAPE},
    {.kind = Kind::Timer, .name = "tmSmoke", .onClick = "", .interval = 300},
    {.kind = Kind::Label, .name = "lbSmokeResult", .left = 352, .top = 14, .width = 150, .height = 15,
     .caption = "Nothing clicked yet"},
    {.kind = Kind::Image, .name = "imgSmoke", .left = 352, .top = 40, .width = 150, .height = 100},
    {.kind = Kind::ScrollBox, .name = "sScrollBoxSmoke", .left = 8, .top = 8, .width = 330, .height = 262,
     .anchors = kAll},
    {.kind = Kind::GroupBox, .name = "agbTweaksSmoke", .parent = "sScrollBoxSmoke", .left = 7, .top = 5,
     .width = 300, .height = 170, .caption = "agbTweaksSmoke",
     .anchors = ost::form::AnchorLeft | ost::form::AnchorTop | ost::form::AnchorRight},
    {.kind = Kind::CheckBox, .name = "qvTweakSmokeA", .parent = "agbTweaksSmoke", .left = 12, .top = 22,
     .width = 200, .height = 19, .caption = "qvTweakSmokeA", .onClick = "qvTweakClick"},
    {.kind = Kind::CheckBox, .name = "qvTweakSmokeB", .parent = "agbTweaksSmoke", .left = 12, .top = 46,
     .width = 200, .height = 19, .caption = "qvTweakSmokeB", .checked = true, .onClick = "qvTweakClick"},
    {.kind = Kind::Shape, .name = "ShapeSmoke", .parent = "agbTweaksSmoke", .left = 8, .top = 19, .width = 130,
     .height = 25},
    {.kind = Kind::ComboBox, .name = "comboSmoke", .parent = "agbTweaksSmoke", .left = 12, .top = 74, .width = 150,
     .height = 21, .items = "One\nTwo\nThree", .itemIndex = 1, .onChange = "comboSmokeChange"},
    {.kind = Kind::Edit, .name = "edSmoke", .parent = "agbTweaksSmoke", .left = 12, .top = 104, .width = 50,
     .height = 21, .onChange = "edSmokeChange"},
    {.kind = Kind::UpDown, .name = "udSmoke", .parent = "agbTweaksSmoke", .left = 62, .top = 104, .width = 17,
     .height = 21, .min = 1, .max = 99, .position = 3, .associate = "edSmoke"},
    {.kind = Kind::Button, .name = "btSmoke", .parent = "agbTweaksSmoke", .left = 12, .top = 136, .width = 100,
     .height = 25, .caption = "Press me", .onClick = "btSmokeClick"},
    {.kind = Kind::GroupBox, .name = "agbTweaksSmokeMore", .parent = "sScrollBoxSmoke", .left = 7, .top = 190,
     .width = 300, .height = 130, .caption = "agbTweaksSmokeMore",
     .anchors = ost::form::AnchorLeft | ost::form::AnchorTop | ost::form::AnchorRight},
    {.kind = Kind::RadioButton, .name = "rbSmokeOne", .parent = "agbTweaksSmokeMore", .left = 12, .top = 22,
     .width = 120, .height = 19, .caption = "rbSmokeOne", .checked = true, .onClick = "qvTweakClick"},
    {.kind = Kind::RadioButton, .name = "rbSmokeTwo", .parent = "agbTweaksSmokeMore", .left = 12, .top = 46,
     .width = 120, .height = 19, .caption = "rbSmokeTwo", .onClick = "qvTweakClick"},
    {.kind = Kind::LinkLabel, .name = "linkSmoke", .parent = "agbTweaksSmokeMore", .left = 12, .top = 76,
     .width = 120, .height = 15, .caption = "A link label", .onClick = "btSmokeClick"},
    {.kind = Kind::Button, .name = "btClose", .left = 412, .top = 276, .width = 96, .height = 25, .caption = "Close",
     .anchors = kRightBottom, .onClick = "btCloseClick"},
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The command line is not read yet.
    ost::form::Form form("fmTweaks");
    form.root().setCaption("Ostrelle smoke");
    form.root().setBounds({0, 0, 520, 310});
    form.build(kSmokeDesign);

    HWND window = nullptr;
    ost::form::Form::Handlers h;
    h.click["qvTweakClick"] = [&form](Component& c) {
        logLine("clicked " + c.name() + " " + (c.checked() ? "1" : "0"));
        form.get("lbSmokeResult").setCaption(c.name() + (c.checked() ? " is on" : " is off"));
        form.get("lbSmokeResult").setFontColor(c.checked() ? ost::form::rgb(0, 128, 0) : ost::form::rgb(192, 0, 0));
    };
    h.click["btSmokeClick"] = [](Component& c) { logLine("clicked " + c.name()); };
    h.click["mmExitClick"] = [&window](Component& c) {
        logLine("menu " + c.name());
        PostMessageW(window, WM_CLOSE, 0, 0);
    };
    h.click["btCloseClick"] = [&window](Component&) { PostMessageW(window, WM_CLOSE, 0, 0); };
    h.change["comboSmokeChange"] = [](Component& c) { logLine("select " + c.name() + " " + std::to_string(c.itemIndex())); };
    h.change["edSmokeChange"] = [](Component& c) { logLine("text " + c.name() + " " + c.text()); };
    form.bind(h);
    Component& timer = form.get("tmSmoke");
    timer.onTimer = [](Component& t) {
        logLine("timer " + t.name());
        t.setEnabled(false);
    };

    Component& boxB = form.get("qvTweakSmokeB");
    boxB.onMouseEnter = [](Component& c) {
        logLine("enter " + c.name());
        c.setHint("<font color=#1f306f size=+2>" + c.caption() +
                  "</font><br><br>A rich hint: its title in colour, then the description wrapped at its width.");
    };

    ost::win32::NativeView view(form, ost::win32::ViewOptions{
                                          .className = "TfmTweaks", .quitOnDestroy = true, .minWidth = 400, .minHeight = 300});
    view.setShowHint(boxB, true);
    view.onCloseQuery = [] {
        logLine("closing");
        return true;
    };
    form.get("imgSmoke").setPicture(readFile(envVar(L"OST_SMOKE_PICTURE")));
    form.get("edSmoke").setText("3");
    view.create();
    window = view.hwnd();
    if (window == nullptr) return 1;
    timer.setEnabled(true);

    for (const char* name : {"qvTweakSmokeA", "qvTweakSmokeB", "comboSmoke", "btSmoke", "btClose", "imgSmoke"}) {
        const RECT r = view.screenRect(form.get(name));
        logLine("rect " + std::string(name) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                std::to_string(r.right) + " " + std::to_string(r.bottom));
    }
    RECT wr{};
    GetWindowRect(window, &wr);
    logLine("rect window " + std::to_string(wr.left) + " " + std::to_string(wr.top) + " " + std::to_string(wr.right) +
            " " + std::to_string(wr.bottom));
    logLine("shown");
    return view.runMessageLoop();
}
