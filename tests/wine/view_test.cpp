// The native view under Wine: real windows and controls, driven by model
// changes and by the notifications a user's input produces.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fakes/fakes.h"
#include "form/form.h"
#include "win32/barrier_win32.h"
#include "win32/view.h"
#include "win32/view_hint.h"
#include "win32/view_picture.h"

namespace {

using ost::base::EscapedError;
using ost::form::Component;
using ost::form::Form;
using ost::form::Kind;
using ost::win32::NativeView;

void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Counts the messages a window receives, on top of whatever else handles them.
struct MessageCounter {
    static std::map<HWND, MessageCounter*>& all() {
        static std::map<HWND, MessageCounter*> m;
        return m;
    }
    static LRESULT CALLBACK proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        MessageCounter* self = all().at(h);
        ++self->counts[msg];
        const WNDPROC old = self->old;
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
            all().erase(h);
        }
        return CallWindowProcW(old, h, msg, wp, lp);
    }
    explicit MessageCounter(HWND h) : hwnd(h) {
        all()[h] = this;
        old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&proc)));
    }
    ~MessageCounter() {
        if (all().count(hwnd) != 0) {
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
            all().erase(hwnd);
        }
    }
    int operator[](UINT msg) const {
        auto it = counts.find(msg);
        return it == counts.end() ? 0 : it->second;
    }
    HWND hwnd;
    WNDPROC old = nullptr;
    std::map<UINT, int> counts;
};

bool shown(HWND h) { return (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0; }

LRESULT sendCommand(HWND control, WORD code) {
    const int id = GetDlgCtrlID(control);
    return SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

// A form with two pages of fifty check boxes each, one group per page; the
// second page hidden, as the entry leaves every page but the started one.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.root().setCaption("View test");
        form.root().setVisible(false);  // windows need not be on screen here
        form.root().setBounds({0, 0, 500, 400});
        for (const char* page : {"sScrollBoxOne", "sScrollBoxTwo"}) {
            Component& p = form.add(Kind::ScrollBox, page);
            p.setBounds({10, 10, 400, 300});
            Component& g = form.add(Kind::GroupBox, std::string("agbTweaks") + page, page);
            g.setBounds({7, 5, 370, 50 * 20 + 30});
            for (int i = 0; i < 50; ++i) {
                Component& cb = form.add(Kind::CheckBox, std::string("qvTweak") + page + std::to_string(i), g.name());
                cb.setBounds({10, 20 + 20 * i, 200, 19});
                cb.setCaption("Tweak " + std::to_string(i));
                cb.onClick = [this](Component& c) { clicks.push_back(c.name() + (c.checked() ? "=1" : "=0")); };
            }
        }
        form.get("sScrollBoxTwo").setVisible(false);
    }

    Component& box(const char* page, int i) { return form.get(std::string("qvTweak") + page + std::to_string(i)); }

    Form form{"fmViewTest"};
    std::vector<std::string> clicks;
};

TEST_F(ViewTest, OnlyTheShownPageGetsWindowsUntilAnotherPageShows) {
    NativeView view(form, "TfmViewTest");
    view.create();
    ASSERT_NE(view.hwnd(), nullptr);
    // The form, the shown page, its group and its fifty boxes.
    EXPECT_EQ(view.nativeWindowCount(), 1u + 1 + 1 + 50);
    EXPECT_NE(view.handleOf(box("sScrollBoxOne", 49)), nullptr);
    EXPECT_EQ(view.handleOf(form.get("sScrollBoxTwo")), nullptr);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(view.handleOf(box("sScrollBoxTwo", i)), nullptr) << i;

    // Changes to a page without windows are kept by the model and shown later.
    box("sScrollBoxTwo", 3).setChecked(true);
    box("sScrollBoxTwo", 4).setCaption("Renamed");
    EXPECT_EQ(view.nativeWindowCount(), 53u);

    form.get("sScrollBoxOne").setVisible(false);
    form.get("sScrollBoxTwo").setVisible(true);
    EXPECT_EQ(view.nativeWindowCount(), 53u + 52);
    HWND b3 = view.handleOf(box("sScrollBoxTwo", 3));
    ASSERT_NE(b3, nullptr);
    EXPECT_EQ(SendMessageW(b3, BM_GETCHECK, 0, 0), BST_CHECKED);
    wchar_t text[64] = {};
    GetWindowTextW(view.handleOf(box("sScrollBoxTwo", 4)), text, 64);
    EXPECT_STREQ(text, L"Renamed");
    EXPECT_TRUE(shown(b3));
    EXPECT_FALSE(shown(view.handleOf(form.get("sScrollBoxOne"))));
}

TEST_F(ViewTest, APageInsideAHiddenFrameWaitsForTheFrame) {
    // The pages sit in a frame group that the entry shows only once a page is chosen.
    Form framed("fmFramed");
    framed.root().setVisible(false);
    framed.add(Kind::GroupBox, "agbBack").setVisible(false);
    Component& page = framed.add(Kind::ScrollBox, "sScrollBoxInet", "agbBack");
    framed.add(Kind::CheckBox, "qvTweakInet", "sScrollBoxInet");
    NativeView view(framed, "TfmFramed");
    view.create();
    EXPECT_NE(view.handleOf(framed.get("agbBack")), nullptr);
    EXPECT_EQ(view.handleOf(page), nullptr);
    framed.get("agbBack").setVisible(true);
    EXPECT_NE(view.handleOf(page), nullptr);
    EXPECT_NE(view.handleOf(framed.get("qvTweakInet")), nullptr);
}

TEST_F(ViewTest, ModelCheckedReachesTheBoxAndUnchangedStateSendsNothing) {
    NativeView view(form, "TfmViewTest");
    view.create();
    Component& cb = box("sScrollBoxOne", 7);
    HWND h = view.handleOf(cb);
    MessageCounter counter(h);
    const uint64_t pushes = view.statePushes();

    cb.setChecked(true);
    EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(counter[BM_SETCHECK], 1);

    cb.setChecked(true);
    cb.setCaption(cb.caption());
    cb.setEnabled(true);
    cb.setVisible(true);
    cb.setBounds(cb.bounds());
    EXPECT_EQ(counter[BM_SETCHECK], 1);
    EXPECT_EQ(counter[WM_SETTEXT], 0);
    EXPECT_EQ(view.statePushes(), pushes + 1);

    cb.setChecked(false);
    EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(clicks, (std::vector<std::string>{"qvTweaksScrollBoxOne7=1", "qvTweaksScrollBoxOne7=0"}));
}

TEST_F(ViewTest, ClickNotificationRunsTheModelHandler) {
    NativeView view(form, "TfmViewTest");
    view.create();
    Component& cb = box("sScrollBoxOne", 2);
    HWND h = view.handleOf(cb);
    sendCommand(h, BN_CLICKED);
    EXPECT_TRUE(cb.checked());
    EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(clicks, std::vector<std::string>{"qvTweaksScrollBoxOne2=1"});
}

TEST_F(ViewTest, RealClickTogglesOnceAndIsNotEchoedBack) {
    NativeView view(form, "TfmViewTest");
    view.create();
    Component& cb = box("sScrollBoxOne", 0);
    HWND h = view.handleOf(cb);
    MessageCounter counter(h);
    const uint64_t pushes = view.statePushes();
    SendMessageW(h, BM_CLICK, 0, 0);  // what a mouse click does: the box ticks itself, then notifies
    EXPECT_TRUE(cb.checked());
    EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(view.statePushes(), pushes);  // the view sent nothing back
    EXPECT_LE(counter[BM_SETCHECK], 1);     // at most the box's own tick
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ViewTest, HandlerThatRefusesAClickLeavesTheBoxAsTheModelSays) {
    NativeView view(form, "TfmViewTest");
    view.create();
    Component& cb = box("sScrollBoxOne", 1);
    cb.onClick = [](Component& c) {
        if (c.checked()) c.setChecked(false);  // this tweak cannot be ticked
    };
    HWND h = view.handleOf(cb);
    SendMessageW(h, BM_CLICK, 0, 0);
    EXPECT_FALSE(cb.checked());
    EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(NativeViewControls, ComboEditAndUpDownFollowTheModelAndReportUserInput) {
    Form form("fmControls");
    form.root().setVisible(false);
    Component& combo = form.add(Kind::ComboBox, "comboChoice");
    Component& edit = form.add(Kind::Edit, "edCount");
    Component& ud = form.add(Kind::UpDown, "udCount");
    combo.setItems({"Zero", "One", "Two"});
    combo.setItemIndex(1);
    ud.setRange(1, 5);
    ud.setPosition(4);
    ud.setAssociate(&edit);
    std::vector<std::string> events;
    combo.onChange = [&](Component& c) { events.push_back("combo " + std::to_string(c.itemIndex())); };
    edit.onChange = [&](Component& c) { events.push_back("edit " + c.text()); };
    ud.onChanging = [&](Component&, bool& allow) { events.push_back("changing"); };

    NativeView view(form, "TfmControls");
    view.create();
    HWND hc = view.handleOf(combo), he = view.handleOf(edit), hu = view.handleOf(ud);
    EXPECT_EQ(SendMessageW(hc, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(hc, CB_GETCURSEL, 0, 0), 1);
    wchar_t text[32] = {};
    GetWindowTextW(he, text, 32);
    EXPECT_STREQ(text, L"4");

    // Model changes: new items keep the index while it still points at one.
    combo.setItems({"A", "B"});
    EXPECT_EQ(SendMessageW(hc, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(hc, CB_GETCURSEL, 0, 0), 1);
    edit.setText("2");  // from code: no event
    GetWindowTextW(he, text, 32);
    EXPECT_STREQ(text, L"2");
    EXPECT_TRUE(events.empty());

    // User input.
    SendMessageW(hc, CB_SETCURSEL, 0, 0);
    sendCommand(hc, CBN_SELCHANGE);
    EXPECT_EQ(combo.itemIndex(), 0);
    SetWindowTextW(he, L"3");  // as if typed
    EXPECT_EQ(edit.text(), "3");

    // An arrow of the up-down steps the model's position, which the edit then shows.
    NMUPDOWN nm{};
    nm.hdr = {hu, static_cast<UINT_PTR>(GetDlgCtrlID(hu)), UDN_DELTAPOS};
    nm.iPos = 3;
    nm.iDelta = 1;
    EXPECT_EQ(SendMessageW(GetParent(hu), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)), 1);
    EXPECT_EQ(ud.position(), 4);
    GetWindowTextW(he, text, 32);
    EXPECT_STREQ(text, L"4");
    EXPECT_EQ(SendMessageW(hu, UDM_GETPOS32, 0, 0), 4);
    // The up-down writing its buddy is a change of the edit, as with a native buddy.
    EXPECT_EQ(events, (std::vector<std::string>{"combo 0", "edit 3", "changing", "edit 4"}));
}

TEST(NativeViewControls, EditStylesAndTheKeyFilterComeFromTheModel) {
    Form form("fmEdits");
    form.root().setVisible(false);
    Component& number = form.add(Kind::Edit, "edNumber");
    Component& ud = form.add(Kind::UpDown, "udNumber");
    Component& count = form.add(Kind::Edit, "edCount");
    Component& udCount = form.add(Kind::UpDown, "udCount");
    number.setReadOnly(true);
    number.setAlignRight(true);
    udCount.setThousands(true);
    ud.setAssociate(&number);
    udCount.setRange(1, 99999);
    udCount.setAssociate(&count);
    count.setText("");
    count.setTop(30);
    udCount.setTop(30);
    std::vector<std::string> typed;
    count.onKeyPress = [&](Component&, char16_t& key) {
        typed.push_back(std::string(1, static_cast<char>(key)));
        if (key < u'0' || key > u'9') key = 0;
    };
    NativeView view(form, "TfmEdits");
    view.create();
    HWND hn = view.handleOf(number), hc = view.handleOf(count);
    const LONG_PTR numberStyle = GetWindowLongPtrW(hn, GWL_STYLE);
    EXPECT_NE(numberStyle & ES_READONLY, 0);
    EXPECT_NE(numberStyle & ES_RIGHT, 0);
    EXPECT_EQ(GetWindowLongPtrW(hc, GWL_STYLE) & (ES_READONLY | ES_RIGHT), 0);
    EXPECT_NE(GetWindowLongPtrW(view.handleOf(ud), GWL_STYLE) & UDS_NOTHOUSANDS, 0);
    EXPECT_EQ(GetWindowLongPtrW(view.handleOf(udCount), GWL_STYLE) & UDS_NOTHOUSANDS, 0);

    // Typed characters pass the model's filter first; a swallowed one never reaches the edit.
    for (wchar_t ch : {L'4', L'x', L'2', L'-'}) SendMessageW(hc, WM_CHAR, ch, 1);
    EXPECT_EQ(typed, (std::vector<std::string>{"4", "x", "2", "-"}));
    EXPECT_EQ(count.text(), "42");
    udCount.setPosition(12345);
    wchar_t text[32] = {};
    GetWindowTextW(hc, text, 32);
    EXPECT_STREQ(text, L"12,345");
}

TEST(NativeViewControls, PageScrollMovesItsChildrenAndFollowsTheScrollBar) {
    Form form("fmScroll");
    form.root().setVisible(false);
    Component& page = form.add(Kind::ScrollBox, "sScrollBoxTall");
    page.setBounds({0, 0, 300, 200});
    Component& g1 = form.add(Kind::GroupBox, "agbTweaksTop", "sScrollBoxTall");
    g1.setBounds({7, 5, 280, 300});
    Component& g2 = form.add(Kind::GroupBox, "agbTweaksBottom", "sScrollBoxTall");
    g2.setBounds({7, 320, 280, 100});
    NativeView view(form, "TfmScroll");
    view.create();
    auto topOf = [&](Component& c) {
        RECT r{};
        GetWindowRect(view.handleOf(c), &r);
        MapWindowPoints(HWND_DESKTOP, view.handleOf(page), reinterpret_cast<POINT*>(&r), 2);
        return r.top;
    };
    const int dpi = view.dpi();
    EXPECT_EQ(topOf(g2), MulDiv(320, dpi, 96));

    page.setScrollPos(100);
    EXPECT_EQ(topOf(g2), MulDiv(320, dpi, 96) - MulDiv(100, dpi, 96));
    EXPECT_EQ(GetScrollPos(view.handleOf(page), SB_VERT), MulDiv(100, dpi, 96));

    // Past the end the page stops at its last full view (content 420, page 200).
    page.setScrollPos(1000);
    EXPECT_EQ(topOf(g1), MulDiv(5, dpi, 96) - MulDiv(220, dpi, 96));

    page.setScrollPos(0);
    SendMessageW(view.handleOf(page), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_GT(page.scrollPos(), 0);
    SendMessageW(view.handleOf(page), WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(page.scrollPos(), 220);

    // Hiding the lower group shortens the content: the view clamps to it.
    g2.setVisible(false);
    EXPECT_EQ(topOf(g1), MulDiv(5, dpi, 96) - MulDiv(105, dpi, 96));
}

TEST(NativeViewControls, AnchoredChildrenFollowTheirParentsSize) {
    Form form("fmAnchors");
    form.root().setVisible(false);
    form.root().setBounds({0, 0, 400, 300});
    Component& bt = form.add(Kind::Button, "btClose");
    bt.setBounds({300, 260, 90, 25});
    bt.setAnchors(ost::form::AnchorRight | ost::form::AnchorBottom);
    Component& frame = form.add(Kind::GroupBox, "agbBack");
    frame.setBounds({10, 10, 200, 200});
    frame.setAnchors(ost::form::AnchorLeft | ost::form::AnchorTop | ost::form::AnchorRight | ost::form::AnchorBottom);
    Component& inner = form.add(Kind::GroupBox, "agbTweaksInner", "agbBack");
    inner.setBounds({5, 5, 150, 50});
    inner.setAnchors(ost::form::AnchorLeft | ost::form::AnchorTop | ost::form::AnchorRight);

    NativeView view(form, "TfmAnchors");
    view.create();
    form.root().setBounds({0, 0, 450, 340});  // the window grows by 50 × 40
    EXPECT_EQ(bt.bounds(), (ost::form::Bounds{350, 300, 90, 25}));
    EXPECT_EQ(frame.bounds(), (ost::form::Bounds{10, 10, 250, 240}));
    EXPECT_EQ(inner.bounds(), (ost::form::Bounds{5, 5, 200, 50}));
    RECT client{};
    GetClientRect(view.hwnd(), &client);
    EXPECT_EQ(client.right, MulDiv(450, view.dpi(), 96));
    RECT r{};
    GetWindowRect(view.handleOf(bt), &r);
    MapWindowPoints(HWND_DESKTOP, view.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, MulDiv(350, view.dpi(), 96));
}

TEST(NativeViewControls, MenuShortcutsTimersAndKeyPreviewReachTheModel) {
    Form form("fmMenu");
    form.root().setVisible(false);
    form.add(Kind::MainMenu, "MainMenuTweaks");
    form.add(Kind::MenuItem, "mmMainFile", "MainMenuTweaks").setCaption("&File");
    Component& save = form.add(Kind::MenuItem, "mmSaveAndExit", "mmMainFile");
    save.setCaption("Save");
    save.setShortcut(VK_F5);
    Component& timer = form.add(Kind::Timer, "TimerRedFrameBlink");
    timer.setInterval(20);
    Component& edit = form.add(Kind::Edit, "edSomething");
    std::vector<std::string> events;
    save.onClick = [&](Component& c) { events.push_back("menu " + c.name()); };
    timer.onTimer = [&](Component& t) {
        events.push_back("timer");
        t.setEnabled(false);
    };

    NativeView view(form, "TfmMenu");
    std::vector<unsigned> keys;
    view.onKeyDown = [&](unsigned vk, unsigned) {
        keys.push_back(vk);
        return vk == 'Q';
    };
    view.create();
    HMENU bar = GetMenu(view.hwnd());
    ASSERT_NE(bar, nullptr);
    wchar_t text[64] = {};
    GetMenuStringW(GetSubMenu(bar, 0), 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Save\tF5");

    MSG f5{view.handleOf(edit), WM_KEYDOWN, VK_F5, 0, 0, {}};
    EXPECT_TRUE(view.preTranslate(f5));
    MSG q{view.handleOf(edit), WM_KEYDOWN, 'Q', 0, 0, {}};
    EXPECT_TRUE(view.preTranslate(q));
    EXPECT_EQ(keys, std::vector<unsigned>{'Q'});  // the accelerator took F5 first

    timer.setEnabled(true);
    for (int i = 0; i < 100 && events.size() < 2; ++i) {
        Sleep(10);
        pump();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"menu mmSaveAndExit", "timer"}));

    // Disabled items do nothing through their shortcut.
    save.setEnabled(false);
    view.preTranslate(f5);
    pump();
    EXPECT_EQ(events.size(), 2u);
}

TEST(NativeViewControls, FocusFollowsTheModelAndTheUser) {
    Form form("fmFocus");
    Component& a = form.add(Kind::CheckBox, "qvTweakA");
    Component& b = form.add(Kind::CheckBox, "qvTweakB");
    b.setTop(30);
    std::vector<std::string> events;
    a.onExit = [&](Component& c) { events.push_back("exit " + c.name()); };
    b.onEnter = [&](Component& c) { events.push_back("enter " + c.name()); };
    NativeView view(form, "TfmFocus");
    view.create();
    SetForegroundWindow(view.hwnd());
    form.setFocus(&a);
    EXPECT_EQ(GetFocus(), view.handleOf(a));
    SetFocus(view.handleOf(b));  // the user tabs on
    EXPECT_EQ(form.focused(), &b);
    EXPECT_EQ(events, (std::vector<std::string>{"exit qvTweakA", "enter qvTweakB"}));
}

TEST(NativeViewControls, CloseQueryCanKeepTheWindowOpen) {
    Form form("fmClose");
    form.root().setVisible(false);
    NativeView view(form, "TfmClose");
    bool allow = false;
    int closed = 0;
    view.onCloseQuery = [&] { return allow; };
    view.onClose = [&] { ++closed; };
    view.create();
    SendMessageW(view.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(view.hwnd()));
    allow = true;
    HWND h = view.hwnd();
    SendMessageW(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(view.nativeWindowCount(), 0u);
    form.root().setCaption("after close");  // the model lives on without its window
}

TEST(NativeViewPicture, DecodesPngAndPaintsItsPixels) {
    // A 2 × 1 PNG: one opaque red pixel, one fully transparent pixel.
    const std::vector<uint8_t> png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
        0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x46, 0x00, 0x0e, 0xfa, 0x02, 0xfe,
        0x2a, 0x40, 0x5e, 0xb9, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    auto pic = ost::win32::Picture::decode(png);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width(), 2);
    EXPECT_EQ(pic->height(), 1);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, 4, 4};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    pic->paint(dc, all, 96);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 255, 255));  // transparent: the background stays
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);

    EXPECT_EQ(ost::win32::Picture::decode({}), nullptr);
    EXPECT_EQ(ost::win32::Picture::decode({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}), nullptr);
}

}  // namespace

namespace {

using ost::win32::HintRun;
using ost::win32::parseHintMarkup;

TEST(NativeViewHint, MarkupBecomesStyledRunsAndLineBreaks) {
    const auto runs = parseHintMarkup(
        L"<font color=#1f306f size=+2>No Run:</font><br><br>Hides &quot;Run&quot;\r\nfrom <b>Start</b>");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, L"No Run:");
    EXPECT_EQ(runs[0].color, RGB(0x1f, 0x30, 0x6f));
    EXPECT_EQ(runs[0].sizeStep, 2);
    EXPECT_EQ(runs[1].text, L"\n");
    EXPECT_EQ(runs[2].text, L"\n");
    EXPECT_EQ(runs[3].text, L"Hides \"Run\" from ");
    EXPECT_EQ(runs[3].color, RGB(0, 0, 0));
    EXPECT_EQ(runs[3].sizeStep, 0);
    EXPECT_EQ(runs[4].text, L"Start");
    EXPECT_TRUE(runs[4].bold);
}

TEST(NativeViewHint, UnknownTagsAndUnclosedMarkupKeepTheirText) {
    const auto runs = parseHintMarkup(L"a <span>b</span> <font size=5>c</font> d < e");
    std::wstring all;
    for (const auto& r : runs) all += r.text;
    EXPECT_EQ(all, L"a b c d < e");
    EXPECT_EQ(runs[1].sizeStep, 2);  // size 5 is two steps above the normal 3
}

TEST(NativeViewHint, HoverShowsTheHintTheEnterHandlerWroteAndLeaveHidesIt) {
    Form form("fmHint");
    Component& cb = form.add(Kind::CheckBox, "qvTweakNoRun");
    cb.setBounds({10, 10, 150, 19});
    cb.setCaption("No Run");
    cb.setHint("XP,Vister,7,8");  // the OS tag list until the first hover
    cb.onMouseEnter = [](Component& c) { c.setHint("<font color=#1f306f size=+2>No Run</font><br><br>Tip"); };
    Component& ed = form.add(Kind::Edit, "edNoHint");
    ed.setBounds({10, 40, 80, 21});
    ed.setHint("never shown");
    NativeView view(form, "TfmHint");
    view.setShowHint(cb, true);
    view.create();

    auto pointAt = [&](Component& c) {
        const RECT r = view.screenRect(c);
        SetCursorPos(r.left + 4, (r.top + r.bottom) / 2);
    };
    auto waitForHint = [&](int ms) {
        for (int i = 0; i < ms / 10 && !view.hintShowing(); ++i) {
            Sleep(10);
            pump();
        }
    };
    pointAt(ed);  // the edit's hint display is off
    waitForHint(800);
    EXPECT_FALSE(view.hintShowing());
    pointAt(cb);
    pump();
    EXPECT_FALSE(view.hintShowing());  // not before the pause
    waitForHint(1500);
    ASSERT_TRUE(view.hintShowing());
    EXPECT_EQ(view.hintText(), cb.hint());

    SendMessageW(view.handleOf(cb), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(view.hintShowing());

    view.showHint(cb);  // a keyboard tip shows at once
    EXPECT_TRUE(view.hintShowing());
    view.hideHint();
    EXPECT_FALSE(view.hintShowing());
}

// A disabled control gets no mouse input of its own; the view still tells it
// that the pointer came, moved and went, so it can explain why it is disabled.
TEST(NativeViewHint, ADisabledControlHearsThePointerAndShowsItsHint) {
    Form form("fmHover");
    Component& group = form.add(Kind::GroupBox, "agbHover");
    group.setBounds({10, 10, 240, 110});
    Component& locked = form.add(Kind::CheckBox, "qvTweakLocked", "agbHover");
    locked.setBounds({12, 24, 160, 19});
    locked.setCaption("Locked");
    locked.setEnabled(false);
    locked.setHint("<b>Locked</b><br>machine-wide");
    Component& free = form.add(Kind::CheckBox, "qvTweakFree", "agbHover");
    free.setBounds({12, 70, 160, 19});
    free.setCaption("Free");
    std::vector<std::string> events;
    for (Component* c : {&locked, &free}) {
        c->onMouseEnter = [&](Component& s) { events.push_back("enter " + s.name()); };
        c->onMouseMove = [&](Component& s) {
            if (events.empty() || events.back() != "move " + s.name()) events.push_back("move " + s.name());
        };
        c->onMouseLeave = [&](Component& s) { events.push_back("leave " + s.name()); };
    }
    NativeView view(form, "TfmHover");
    view.setShowHint(locked, true);
    view.create();
    SetForegroundWindow(view.hwnd());
    auto pointAt = [&](Component& c, int dx) {
        const RECT r = view.screenRect(c);
        SetCursorPos(r.left + dx, (r.top + r.bottom) / 2);
    };
    auto settle = [&](int ms, const std::function<bool()>& done) {
        for (int i = 0; i < ms / 10 && !done(); ++i) {
            Sleep(10);
            pump();
        }
    };
    pointAt(locked, 6);
    settle(1500, [&] { return view.hintShowing(); });
    pointAt(locked, 10);
    settle(200, [] { return false; });
    ASSERT_GE(events.size(), 2u) << ::testing::PrintToString(events);
    EXPECT_EQ(events[0], "enter qvTweakLocked");
    EXPECT_EQ(events[1], "move qvTweakLocked");
    EXPECT_TRUE(view.hintShowing());
    EXPECT_EQ(view.hintText(), locked.hint());
    // The hint window carries its plain text for screen readers.
    wchar_t text[64] = {};
    GetWindowTextW(FindWindowW(L"OstHintWindow", nullptr), text, 64);
    EXPECT_STREQ(text, L"Locked\nmachine-wide");

    events.clear();
    pointAt(free, 6);
    settle(1000, [&] { return events.size() >= 3; });
    EXPECT_EQ(events, (std::vector<std::string>{"leave qvTweakLocked", "enter qvTweakFree", "move qvTweakFree"}));
    EXPECT_FALSE(view.hintShowing());
}

TEST(NativeViewControls, WindowlessViewRunsTheTimersOfADataModule) {
    Form module("TfmDataModule");
    Component& timer = module.add(Kind::Timer, "TimerToIMGFade");
    timer.setInterval(15);
    int fired = 0;
    timer.onTimer = [&](Component&) { ++fired; };
    NativeView view(module, ost::win32::ViewOptions{.className = "TfmDataModule", .windowless = true});
    view.create();
    timer.setEnabled(true);
    for (int i = 0; i < 100 && fired < 2; ++i) {
        Sleep(10);
        pump();
    }
    EXPECT_GE(fired, 2);
    timer.setEnabled(false);
    const int before = fired;
    for (int i = 0; i < 10; ++i) {
        Sleep(10);
        pump();
    }
    EXPECT_EQ(fired, before);
}

// ---- The error barrier: a handler that throws is reported once and its window lives on ----

TEST(ErrorBarrier, AHandlerThatThrowsKeepsItsWindowAndIsReportedOnce) {
    Form form("fmBarrier");
    form.root().setVisible(false);
    Component& box = form.add(Kind::CheckBox, "qvTweakThrows");
    box.setBounds({10, 10, 200, 19});
    box.setCaption("Throws");
    bool fail = true;
    int clicks = 0;
    box.onClick = [&](Component&) {
        ++clicks;
        if (fail) throw std::runtime_error("the handler failed");
    };
    NativeView view(form, "TfmBarrier");
    view.onCloseQuery = [&]() -> bool {
        if (fail) throw std::runtime_error("the close query failed");
        return true;
    };
    view.create();
    HWND window = view.hwnd();
    HWND control = view.handleOf(box);
    ASSERT_NE(control, nullptr);

    struct Case {
        const char* name;
        std::function<void()> send;
        std::string what;
    };
    const Case cases[] = {
        // The box ticks itself and notifies its parent: the control's and the window's procedures.
        {"click on the box", [&] { SendMessageW(control, BM_CLICK, 0, 0); }, "the handler failed"},
        {"notification to the window",
         [&] { SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED), reinterpret_cast<LPARAM>(control)); },
         "the handler failed"},
        // A close whose question fails is refused: the window stays.
        {"close", [&] { SendMessageW(window, WM_CLOSE, 0, 0); }, "the close query failed"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        ost::fakes::RecordedErrors errors;
        tc.send();
        pump();
        EXPECT_TRUE(IsWindow(window));
        EXPECT_TRUE(IsWindow(control));
        EXPECT_EQ(errors.list(), (std::vector<EscapedError>{{"window", tc.what}}));
    }

    // The window goes on working: a handler that no longer fails runs, and the close goes through.
    fail = false;
    ost::fakes::RecordedErrors errors;
    const int before = clicks;
    SendMessageW(control, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, before + 1);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(errors.list().empty());
}

TEST(ErrorBarrier, AWorkersReportIsShownOnTheWindowsThread) {
    ost::fakes::FakeDialogs dialogs;
    {
        ost::win32::WindowErrorReport report(dialogs, "Quorvane 7: Explorer");
        std::thread worker([] { ost::base::guarded("picture conversion", [] { throw std::runtime_error("no memory"); }); });
        worker.join();
        EXPECT_TRUE(dialogs.shown.empty());  // not on the worker
        pump();
        // Reported on this thread's own: shown at once.
        ost::base::guarded("window", [] { throw std::runtime_error("the handler failed"); });
    }
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "no memory");
    EXPECT_EQ(dialogs.shown[0].caption, "Quorvane 7: Explorer");
    EXPECT_EQ(dialogs.shown[0].icon, ost::platform::Icon::Error);
    EXPECT_EQ(dialogs.shown[0].buttons, ost::platform::Buttons::Ok);
    EXPECT_EQ(dialogs.shown[1].text, "the handler failed");
}

}  // namespace
