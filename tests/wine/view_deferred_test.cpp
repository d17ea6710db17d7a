// The native view's deferred windows: with ViewOptions::deferBelowFold the first
// paint shows the first screenful of a page, the rest follows from the queue.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/form.h"
#include "win32/view.h"

namespace {

using ost::form::Component;
using ost::form::Form;
using ost::form::Kind;
using ost::win32::NativeView;
using ost::win32::ViewOptions;

void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool shown(HWND h) { return h != nullptr && (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0; }

ViewOptions deferring(const char* className) {
    ViewOptions o;
    o.className = className;
    o.centre = false;
    o.deferBelowFold = true;
    return o;
}

TEST(NativeViewDeferred, WhatTheFirstPaintDoesNotShowIsCreatedAfterIt) {
    Form form("fmDeferred");
    form.root().setBounds({0, 0, 400, 300});  // visible: the window paints inside create()
    Component& page = form.add(Kind::ScrollBox, "sScrollBoxTall");
    page.setBounds({0, 0, 300, 200});
    // name, top, height, visible: in view, across the fold, below it (twice), hidden in view.
    struct Group {
        const char* name;
        int top, height;
        bool visible;
    };
    const Group groups[] = {{"agbTop", 5, 150, true},   {"agbEdge", 190, 50, true}, {"agbBelow", 400, 100, true},
                            {"agbLow", 600, 100, true}, {"agbHidden", 160, 20, false}};
    for (const Group& g : groups) {
        Component& c = form.add(Kind::GroupBox, g.name, "sScrollBoxTall");
        c.setBounds({7, g.top, 280, g.height});
        c.setVisible(g.visible);
        form.add(Kind::CheckBox, std::string("qvTweak") + g.name, g.name).setBounds({10, 20, 200, 19});
    }
    NativeView view(form, deferring("TfmDeferred"));
    view.create();
    ASSERT_NE(view.hwnd(), nullptr);
    auto handle = [&](const char* name) { return view.handleOf(form.get(name)); };
    EXPECT_NE(handle("agbTop"), nullptr);
    EXPECT_NE(handle("qvTweakagbTop"), nullptr);
    EXPECT_NE(handle("agbEdge"), nullptr);
    // The edge group's box starts below the fold: it waits although its group is made.
    for (const char* waiting : {"qvTweakagbEdge", "agbBelow", "qvTweakagbBelow", "agbLow", "agbHidden"})
        EXPECT_EQ(handle(waiting), nullptr) << waiting;
    EXPECT_EQ(view.deferredCount(), 4u);

    // The model keeps what happens meanwhile; a window made later shows it.
    form.get("qvTweakagbBelow").setChecked(true);
    EXPECT_EQ(handle("qvTweakagbBelow"), nullptr);
    // A hidden group that shows in view, and a group scrolled into view, get theirs at once.
    form.get("agbHidden").setVisible(true);
    EXPECT_TRUE(shown(handle("agbHidden")));
    page.setScrollPos(250);
    ASSERT_NE(handle("qvTweakagbBelow"), nullptr);
    EXPECT_EQ(SendMessageW(handle("qvTweakagbBelow"), BM_GETCHECK, 0, 0), BST_CHECKED);
    RECT r{};
    GetWindowRect(handle("agbBelow"), &r);
    MapWindowPoints(HWND_DESKTOP, view.handleOf(page), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.top, MulDiv(400 - 250, view.dpi(), 96));
    EXPECT_EQ(handle("agbLow"), nullptr);

    pump();
    EXPECT_EQ(view.deferredCount(), 0u);
    EXPECT_TRUE(shown(handle("agbLow")));
    EXPECT_NE(handle("qvTweakagbLow"), nullptr);
    EXPECT_TRUE(shown(handle("qvTweakagbEdge")));
    // Windowed children stay in tab order: the later groups after the earlier.
    EXPECT_EQ(GetWindow(handle("agbTop"), GW_HWNDNEXT), handle("agbEdge"));
    EXPECT_EQ(GetWindow(handle("agbLow"), GW_HWNDPREV), handle("agbBelow"));
}

// Windows made together are made in stacking order (windowed controls by tab
// order above the graphic ones, the later graphic one above the earlier) and
// shown from the start, so nothing is restacked or shown one by one.
TEST(NativeViewDeferred, ControlsAreMadeInStackingOrderAndShown) {
    Form form("fmStacking");
    form.root().setBounds({0, 0, 300, 200});
    form.add(Kind::Label, "lbFirst").setBounds({5, 5, 100, 13});
    Component& late = form.add(Kind::CheckBox, "cbTabLast");
    late.setBounds({5, 25, 100, 19});
    late.setTabOrder(1);
    Component& early = form.add(Kind::CheckBox, "cbTabFirst");
    early.setBounds({5, 50, 100, 19});
    early.setTabOrder(0);
    form.add(Kind::Image, "imgLast").setBounds({150, 5, 40, 40});
    NativeView view(form, deferring("TfmStacking"));
    view.create();
    ASSERT_NE(view.hwnd(), nullptr);
    std::vector<HWND> order;
    for (HWND h = GetWindow(view.hwnd(), GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
    const std::vector<HWND> want = {view.handleOf(early), view.handleOf(late), view.handleOf(form.get("imgLast")),
                                    view.handleOf(form.get("lbFirst"))};
    EXPECT_EQ(order, want);
    for (HWND h : order) EXPECT_TRUE(shown(h));
}

// The window's own controls show once the window has (each erases as it paints):
// when create() returns, every shown control, at any depth, has painted.
TEST(NativeViewDeferred, TheFirstShowLeavesEveryShownControlPainted) {
    Form form("fmFirstShow");
    form.root().setBounds({0, 0, 300, 200});
    form.add(Kind::GroupBox, "agbOuter").setBounds({5, 5, 200, 100});
    form.add(Kind::CheckBox, "qvTweakInner", "agbOuter").setBounds({10, 20, 150, 19});
    form.add(Kind::Label, "lbTop").setBounds({5, 120, 100, 13});
    Component& hidden = form.add(Kind::Button, "btHidden");
    hidden.setBounds({5, 150, 75, 23});
    hidden.setVisible(false);
    NativeView view(form, deferring("TfmFirstShow"));
    view.create();
    ASSERT_NE(view.hwnd(), nullptr);
    for (const char* name : {"agbOuter", "qvTweakInner", "lbTop"}) {
        HWND h = view.handleOf(form.get(name));
        ASSERT_NE(h, nullptr) << name;
        EXPECT_TRUE(IsWindowVisible(h)) << name;
        EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE)) << name << " still waits for its paint";
    }
    EXPECT_FALSE(shown(view.handleOf(hidden)));
    hidden.setVisible(true);
    EXPECT_TRUE(shown(view.handleOf(hidden)));
}

// Auto-size of a hidden page's captions waits until the page shows and then
// gives what a view that measured at once gives for the same caption.
TEST(NativeViewDeferred, HiddenPagesAreMeasuredWhenTheyShow) {
    auto makeForm = [](Form& f) {
        f.root().setVisible(false);
        Component& page = f.add(Kind::ScrollBox, "sScrollBoxLater");
        page.setBounds({0, 0, 300, 200});
        page.setVisible(false);
        f.add(Kind::CheckBox, "qvTweakLater", "sScrollBoxLater").setBounds({10, 10, 10, 19});
        f.add(Kind::Label, "lbLater", "sScrollBoxLater").setBounds({10, 40, 10, 10});
    };
    Form eager("fmEager"), lazy("fmLazy");
    makeForm(eager);
    makeForm(lazy);
    NativeView eagerView(eager, "TfmEager");
    NativeView lazyView(lazy, deferring("TfmLazy"));
    for (Form* f : {&eager, &lazy}) {
        f->get("qvTweakLater").setCaption("A caption of some length");
        f->get("lbLater").setCaption("Another one, longer than the design");
    }
    EXPECT_EQ(lazy.get("qvTweakLater").bounds().width, 10);
    EXPECT_EQ(lazy.get("lbLater").bounds().width, 10);
    lazy.get("sScrollBoxLater").setVisible(true);
    for (const char* name : {"qvTweakLater", "lbLater"}) {
        EXPECT_GT(lazy.get(name).bounds().width, 10) << name;
        EXPECT_EQ(lazy.get(name).bounds().width, eager.get(name).bounds().width) << name;
        EXPECT_EQ(lazy.get(name).bounds().height, eager.get(name).bounds().height) << name;
    }
}

}  // namespace
