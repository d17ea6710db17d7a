// The numeric and text inputs: design values of the up-downs and their edits,
// which identifier each input marks and where the focus goes, the logon count's
// key filter and check, the password reveal, the caret preview and the
// scroll-lines rate switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "binding/inputs.h"
#include "fakes/window_fixture.h"

using namespace ost;

namespace {

struct InputsTest : ::testing::Test, fakes::WindowFixture {
    InputsTest() {
        setLangFile("Quorvane_Common.lng", "[Common]\nNot_Entered_Integer=Please enter a whole number.\nTuningOK=Done.\n");
        setLangFile("Ostrelle.lng", "[Captions]\nThe logon password=The password is:\n");
        create();
    }
    std::vector<int> marked() const {
        std::vector<int> ids;
        for (int i = 0; i <= tweaks::MAX_TWEAKS; ++i)
            if (w->Tool[i] == 1) ids.push_back(i);
        return ids;
    }
    void reset() {
        w->Tool.fill(0);
        w->IsChangeQV = false;
        w->form.setFocus(nullptr);
    }
};

struct UpDownRow {
    const char* upDown;
    const char* edit;
    int id;
    bool focusOnUpDown;  // else on the edit
    bool typeable;       // else the edit is read-only
    bool separators;
    bool rightAligned;
};
// clang-format off
const UpDownRow kUpDowns[] = {
    {"udScrollLinesRateSelect", "edScrollLinesRateSelect", 129, true, false, false, false},
    {"udCaretSize", "edCaretSize", 127, true, false, false, false},
    {"udWindowBordersWidth", "edWindowBordersWidth", 126, true, false, false, false},
    {"udFlip3DWindowCount", "edFlip3DWindowCount", 95, false, false, false, false},
    {"udHungAppTimeout", "edHungAppTimeout", 115, false, false, false, false},
    {"udWaitToKillApp", "edWaitToKillApp", 116, false, false, false, false},
    {"udWaitToKillServiceTimeout", "edWaitToKillServiceTimeout", 117, false, false, false, false},
    {"udCachedIcon", "edCachedIcon", 198, false, true, false, false},
    {"udNetworkThrottlingIndex", "edNetworkThrottlingIndex", 166, true, false, false, false},
    {"udSpecialPollInterval", "edSpecialPollInterval", 173, true, false, false, false},
    {"udNonBestEffortLimit", "edNonBestEffortLimit", 167, true, false, false, false},
    {"udAutoChkTimeOut", "edAutoChkTimeOut", 19, false, false, false, false},
    {"udAutoLogonCount", "edAutoLogonCount", 150, true, true, true, false},
    {"udRebootRelaunchTimeout", "edRebootRelaunchTimeout", 160, true, false, false, true},
    {"udDetectionFrequency", "edDetectionFrequency", 162, true, false, false, true},
    {"udMenuShowDelay", "edMenuShowDelay", 62, false, false, false, false},
    {"udMouseHoverTime", "edMouseHoverTime", 130, false, false, false, false},
    {"udCoordLeft", "edWallCoordLeft", 63, false, false, false, false},
    {"udCoordTop", "edWallCoordTop", 63, false, false, false, false},
    {"udDesktopLivePreviewHoverTime", "edDesktopLivePreviewHoverTime", 132, false, false, false, false},
};
// clang-format on

TEST_F(InputsTest, UpDownEditsAreReadOnlySeparatedAndAlignedAsDesigned) {
    int upDowns = 0;
    for (const form::Component* c : w->form.components())
        if (c->kind() == form::Kind::UpDown) ++upDowns;
    EXPECT_EQ(upDowns, static_cast<int>(std::size(kUpDowns)));
    for (const auto& r : kUpDowns) {
        const auto& ud = c(r.upDown);
        ASSERT_EQ(ud.associate(), &c(r.edit)) << r.upDown;
        EXPECT_EQ(c(r.edit).readOnly(), !r.typeable) << r.edit;
        EXPECT_EQ(ud.thousands(), r.separators) << r.upDown;
        EXPECT_EQ(c(r.edit).alignRight(), r.rightAligned) << r.edit;
    }
    for (const char* h : {"edCaretSizeChange", "edAutoLogonCountKeyPress", "edAutoLogonCountExit",
                          "btShowHideLogonPasswordClick"})
        EXPECT_EQ(std::count(w->unboundHandlers.begin(), w->unboundHandlers.end(), h), 0) << h;
    EXPECT_TRUE(c("edAutoLogonCount").onKeyPress);
    EXPECT_TRUE(c("edAutoLogonCount").onExit);
}

TEST_F(InputsTest, EveryUpDownMarksItsIdentifierAndMovesTheFocus) {
    for (const auto& r : kUpDowns) {
        auto& ud = c(r.upDown);
        reset();
        ud.userStep(ud.position() == ud.max() ? -1 : 1);
        EXPECT_TRUE(w->IsChangeQV) << r.upDown;
        EXPECT_EQ(marked(), std::vector<int>{r.id}) << r.upDown;
        EXPECT_EQ(w->form.focused(), r.focusOnUpDown ? &ud : &c(r.edit)) << r.upDown;
        // In the read pass: the change flag is set (cleared after the pass), nothing is marked.
        reset();
        w->QVREAD = true;
        ud.setPosition(ud.position() == ud.min() ? ud.min() + 1 : ud.min());
        w->QVREAD = false;
        EXPECT_TRUE(w->IsChangeQV) << r.upDown;
        EXPECT_TRUE(marked().empty()) << r.upDown;
        EXPECT_EQ(w->form.focused(), nullptr) << r.upDown;
    }
}

TEST_F(InputsTest, EveryTextEditMarksItsIdentifierOutsideTheReadPass) {
    const std::pair<const char*, int> edits[] = {
        {"edDefaultDomainName", 150}, {"edDefaultUserName", 150}, {"edDefaultPassword", 150},
        {"edLegalNoticeCaption", 149}, {"edLegalNoticeText", 149}, {"edRecycleBinCaption", 244},
        {"edInfoBin", 187},           {"edExplorerToolbarBackground", 197},
    };
    for (const auto& [name, id] : edits) {
        reset();
        w->QVREAD = true;
        c(name).userEditText(std::string("read ") + name);
        w->QVREAD = false;
        EXPECT_FALSE(w->IsChangeQV) << name;
        EXPECT_TRUE(marked().empty()) << name;
        c(name).userEditText(std::string("typed ") + name);
        EXPECT_TRUE(w->IsChangeQV) << name;
        EXPECT_EQ(marked(), std::vector<int>{id}) << name;
    }
}

TEST_F(InputsTest, OnlyAPasswordTypedOutsideTheReadPassCounts) {
    w->QVREAD = true;
    c("edDefaultPassword").userEditText("x");
    w->QVREAD = false;
    EXPECT_FALSE(w->codeState.passwordTyped);
    c("edDefaultUserName").userEditText("Bob");
    EXPECT_FALSE(w->codeState.passwordTyped);
    c("edDefaultPassword").userEditText("secret");
    EXPECT_TRUE(w->codeState.passwordTyped);
}

TEST(LogonCountKeys, FiveDigitsAndBackspace) {
    struct Case {
        const char* text;
        char16_t key;
        bool accepted;
    } cases[] = {
        {"", u'5', true},        {"1234", u'0', true},   {"12345", u'6', false}, {"12345", 8, true},
        {"", 8, true},           {"", u'a', false},      {"1", u'-', false},     {"1", u' ', false},
        {"99,999", u'1', false}, {"", u'\u0663', false},  // an Arabic-Indic digit is no digit here
    };
    for (const auto& c : cases)
        EXPECT_EQ(binding::autoLogonCountKey(c.text, c.key), c.accepted ? c.key : 0) << c.text << " " << int(c.key);
}

TEST_F(InputsTest, LogonCountEditFiltersItsKeys) {
    auto& ed = c("edAutoLogonCount");
    ed.setText("12");
    EXPECT_EQ(ed.userKeyPress(u'3'), u'3');
    EXPECT_EQ(ed.userKeyPress(u'x'), 0);
}

TEST_F(InputsTest, LeavingTheLogonCountEmptyIsRefused) {
    auto& ed = c("edAutoLogonCount");
    reset();
    w->form.setFocus(&ed);
    ed.userEditText("");
    w->form.setFocus(&c("edDefaultUserName"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Please enter a whole number.");
    EXPECT_EQ(w->form.focused(), &ed);
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(c("udAutoLogonCount").position(), 1);
}

TEST_F(InputsTest, LeavingTheLogonCountWithANewNumberMarksIt) {
    auto& ed = c("edAutoLogonCount");
    auto& ud = c("udAutoLogonCount");
    struct Case {
        const char* typed;
        int position;
        bool marks;
    } cases[] = {
        {"250", 250, true},
        {"250", 250, false},  // the number it already had
        {"00000", 1, true},   // limited to the range
        {"99999", 99999, true},
    };
    for (const auto& k : cases) {
        reset();
        w->form.setFocus(&ed);
        ed.userEditText(k.typed);
        EXPECT_TRUE(marked().empty()) << k.typed;  // typing alone marks nothing
        w->form.setFocus(&c("edDefaultUserName"));
        EXPECT_EQ(ud.position(), k.position) << k.typed;
        EXPECT_EQ(marked(), k.marks ? std::vector<int>{150} : std::vector<int>{}) << k.typed;
        EXPECT_EQ(w->form.focused(), k.marks ? &ud : &c("edDefaultUserName")) << k.typed;
    }
    EXPECT_EQ(ed.text(), "99,999");  // the up-down writes its number with separators
    // That text is no number: leaving the edit keeps the position and marks nothing.
    reset();
    w->form.setFocus(&ed);
    w->form.setFocus(&c("edDefaultUserName"));
    EXPECT_EQ(ud.position(), 99999);
    EXPECT_TRUE(marked().empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(InputsTest, PasswordRevealShowsOnlyWhatWasTyped) {
    secrets.secrets["DefaultPassword"] = "stored";
    c("btShowHideLogonPassword").userClick();
    c("edDefaultPassword").userEditText("typed");
    c("btShowHideLogonPassword").userClick();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "The password is: ");
    EXPECT_EQ(dialogs.shown[1].text, "The password is: typed");
    EXPECT_EQ(c("edDefaultPassword").passwordChar(), '*');
}

TEST_F(InputsTest, CaretPreviewFollowsEveryChangeOfTheWidth) {
    auto& ud = c("udCaretSize");
    for (int width : {7, 10, 1}) {
        ud.setPosition(width);
        EXPECT_EQ(c("ShapeCaretSize").bounds().width, width);
    }
}

TEST_F(InputsTest, ScrollLinesRateInputShowsOnlyForScrollLines) {
    const char* const rate[] = {"lbScrollLinesRateSelect", "edScrollLinesRateSelect", "udScrollLinesRateSelect"};
    for (bool on : {true, false, true}) {
        w->ChangeStatusOfXXScrollLinesRateSelect(on);
        for (const char* n : rate) {
            EXPECT_EQ(c(n).visible(), on) << n;
            EXPECT_EQ(c(n).enabled(), on) << n;
        }
    }
    auto& combo = c("comboScrollLinesRate");
    combo.setEnabled(true);
    for (int item : {2, 0, 2, 1}) {
        combo.userSelect(item);
        for (const char* n : rate) EXPECT_EQ(c(n).visible(), item == 2) << n << " item " << item;
        EXPECT_EQ(w->Tool[129], 1);
    }
}

}  // namespace
