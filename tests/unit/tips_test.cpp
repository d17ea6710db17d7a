// The tips panel and the hover help: text wrapping and escaping, the hover
// records, enter and leave sequences, keyboard tips and the fixed hints.
#include <gtest/gtest.h>

#include <set>

#include "binding/tips.h"
#include "fakes/window_fixture.h"

using namespace ost;
using binding::NewTip;
using binding::WrapText;

namespace {

constexpr const char* kTitle = "<font color=#1f306f size=+2>";

// ---- Text helpers ----

struct WrapCase {
    const char* what;
    const char* text;
    int wrap;
    const char* expected;
};

TEST(TipText, WrapsAtBlanksHyphensAndTabsKeepingQuotesLongWordsAndBreaks) {
    const WrapCase cases[] = {
        {"blanks", "aaa bbb ccc", 7, "aaa bbb\r\nccc"},
        {"a quoted phrase stays on one line", "Click \"Chosen by Windows\" to reset", 12,
         "Click\r\n\"Chosen by Windows\"\r\nto reset"},
        {"a word longer than the limit stays whole", "a supercalifragilistic b", 5, "a\r\nsupercalifragilistic\r\nb"},
        {"existing breaks stay, empty lines too", "one two\nthree\r\n\r\nfour", 50, "one two\r\nthree\r\n\r\nfour"},
        {"a lone CR is a break", "one\rtwo", 50, "one\r\ntwo"},
        {"after a hyphen", "well-known words", 6, "well-\r\nknown\r\nwords"},
        {"after a tab", "a\tb c", 3, "a\tb\r\nc"},
        {"apostrophes inside words are no quotes", "don't stop the player's music now", 11,
         "don't stop\r\nthe\r\nplayer's\r\nmusic now"},
        {"a quote that never closes quotes nothing", "a \"b c d", 3, "a\r\n\"b\r\nc d"},
        {"columns are characters, not bytes", "Пуск Панель управления", 12, "Пуск Панель\r\nуправления"},
        {"guillemets quote", "Нажмите «Панель управления» сейчас", 10, "Нажмите\r\n«Панель управления»\r\nсейчас"},
        {"nothing", "", 50, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.wrap), c.expected) << c.what;
}

TEST(TipText, NewTipEscapesTheTextAndMarksItsLineBreaks) {
    EXPECT_EQ(NewTip("a < b & c > d\nnext", 50), "a &lt; b &amp; c &gt; d<br>next");
    // Wrapping counts the text, not its escapes: "&&&&" is four columns.
    EXPECT_EQ(NewTip("&&&& bbbb", 9), "&amp;&amp;&amp;&amp; bbbb");
    EXPECT_EQ(NewTip("one two three", 7), "one two<br>three");
}

TEST(TipText, CaptionsLoseTheirColonsOnlyInRichTipTitles) {
    EXPECT_EQ(binding::NewTipCapt("Count: of logons:"), "Count of logons");
    EXPECT_EQ(binding::TipCaption("Arrow: <small>", 50),
              std::string(kTitle) + "Arrow: &lt;small&gt;</font><br><br>");
}

// ---- The main window's hover help ----

struct TipsTest : ::testing::Test, fakes::WindowFixture {
    std::vector<bool> timer;  // each start of the picture timer: restarted or not
    int hides = 0;
    std::vector<std::string> shownAtOnce;

    TipsTest() {
        setLangFile("Quorvane_Main.lng", "[Quorvane Utils Tips]\nStartMenu=Start menu tip\n");
        setLangFile("Ostrelle.lng",
                    "[Captions]\nqvTweakNoRun=Remove Run:\nlbIconColors=Colors:\nlbAutoLogonCount=Count:\n"
                    "linkShortcutArrow=Arrow:\nlbChangeColorForRect=Rectangle color:\nlbOEMBackground=Logon picture\n"
                    "MachineWideOnly=Machine-wide only.\n"
                    "[Tips]\nqvTweakNoRun=Removes <Run> & its shortcut from the Start menu, for every user of this computer.\n"
                    "udCaretSize=Caret tip\ncomboIconColors=Icon colors tip\nlbAutoLogonCount=Count tip\n"
                    "linkShortcutArrow=Arrow tip\nimgOEMBackground=Logon picture tip\n"
                    "qvTweakAutoRestartShell=Restart tip\nqvTweakMenuShowDelay=Delay tip\n");
    }
    void open(const std::string& reg = "") {
        if (!reg.empty()) importReg(reg);
        setOs("7");
        dataModule.StartedSectionID = 5;
        create();
        w->pictureTimer = [this](bool restart) { timer.push_back(restart); };
        w->hideHint = [this] { ++hides; };
        w->showHint = [this](form::Component& c) { shownAtOnce.push_back(c.name()); };
        show(5, "StartMenu", "sScrollBoxStartMenu");
    }
    void enter(const std::string& n) { c(n).onMouseEnter(c(n)); }
    void move(const std::string& n) { c(n).onMouseMove(c(n)); }
    void leave(const std::string& n) { c(n).onMouseLeave(c(n)); }
    std::string panelTitle() { return c("lbTipTweakName").caption(); }
    std::string panelText() { return c("lbTipTweakDescription").caption(); }
};

TEST_F(TipsTest, HoverFillsThePanelAndTheRichTipAndLeaveGivesThePanelBack) {
    open();
    auto& box = c("qvTweakNoRun");
    EXPECT_EQ(box.hint().find(kTitle), std::string::npos) << "the OS tag list until the first hover";
    w->is_interrupt = false;
    enter("qvTweakNoRun");
    EXPECT_EQ(w->Hover_name, "qvTweakNoRun");
    EXPECT_EQ(w->Hover_name_Cap, "Remove Run:");
    EXPECT_TRUE(w->is_interrupt);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(panelTitle(), "Remove Run");
    const std::string tip = "Removes <Run> & its shortcut from the Start menu, for every user of this computer.";
    EXPECT_EQ(panelText(), tip) << "the panel shows the text as read";
    EXPECT_EQ(box.hint(), std::string(kTitle) + "Remove Run</font><br><br>" +
                              "Removes &lt;Run&gt; &amp; its shortcut from the Start menu,<br>for every user of this "
                              "computer.")
        << "wrapped at 50 columns of the text, not of its escapes";
    EXPECT_EQ(timer, std::vector<bool>{false}) << "switched on, not restarted";

    leave("qvTweakNoRun");
    EXPECT_EQ(w->Hover_name, "");
    EXPECT_EQ(panelTitle(), "Title");
    EXPECT_EQ(panelText(), "Start menu tip");
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(timer, (std::vector<bool>{false, true})) << "restarted on leave";

    // An up-down has no caption: an empty title above its own tip.
    enter("udCaretSize");
    EXPECT_EQ(panelTitle(), "");
    EXPECT_EQ(panelText(), "Caret tip");
    EXPECT_EQ(w->Hover_name, "udCaretSize");
}

TEST_F(TipsTest, ThePanelGrowsWithItsTitleAndTheBackgroundCoversBoth) {
    open();
    auto& back = c("ShapeThemeTextTipBack");
    back.setBounds({5, 240, 350, 100});
    auto& title = c("lbTipTweakName");
    title.setBounds({11, 245, 340, 40});  // a title that took two lines
    auto& text = c("lbTipTweakDescription");
    text.setBounds({11, 270, 340, 30});
    enter("qvTweakNoRun");
    EXPECT_EQ(text.bounds().top, 285);
    EXPECT_EQ(text.bounds().height, 50) << "at least 50 pixels";
    EXPECT_EQ(back.bounds().height, 40 + 50 + 20);
    EXPECT_EQ(back.bounds().top, 240);
}

TEST_F(TipsTest, KeyboardFocusShowsTheTipAtOnceAndLeavingRestoresTheSection) {
    open();
    auto& box = c("qvTweakNoRun");
    w->form.setFocus(&box);
    EXPECT_EQ(shownAtOnce, std::vector<std::string>{"qvTweakNoRun"});
    EXPECT_EQ(panelTitle(), "Remove Run");
    EXPECT_EQ(w->Hover_name, "qvTweakNoRun");
    w->form.setFocus(&c("edCachedIcon"));
    EXPECT_EQ(w->Hover_name, "");
    EXPECT_EQ(panelText(), "Start menu tip");

    // The delay box keeps its tip while the focus goes on to its value.
    w->form.setFocus(&c("qvTweakMenuShowDelay"));
    EXPECT_EQ(panelText(), "Delay tip");
    w->form.setFocus(&c("edMenuShowDelay"));
    EXPECT_EQ(panelText(), "Delay tip");

    // A read pass that moves the focus explains nothing.
    shownAtOnce.clear();
    w->QVREAD = true;
    w->form.setFocus(&box);
    w->QVREAD = false;
    EXPECT_TRUE(shownAtOnce.empty());
    EXPECT_EQ(panelText(), "Delay tip");
}

TEST_F(TipsTest, CombosLabelsLinksPicturesAndEditsRecordWhatIsHovered) {
    open();
    enter("comboIconColors");
    EXPECT_EQ(w->Hover_name, "comboIconColors");
    EXPECT_EQ(w->Hover_name_Cap, "Colors:");
    EXPECT_EQ(c("comboIconColors").hint(), std::string(kTitle) + "Colors</font><br><br>Icon colors tip");
    EXPECT_EQ(panelText(), "Start menu tip") << "the panel stays";

    for (const char* n : {"lbAutoLogonCount", "edAutoLogonCount"}) {
        enter(n);
        EXPECT_EQ(w->Hover_name, n);
        EXPECT_EQ(w->Hover_name_Cap, "Count:");
        EXPECT_EQ(c(n).hint(), std::string(kTitle) + "Count</font><br><br>Count tip") << n;
    }

    timer.clear();
    enter("linkShortcutArrow");
    EXPECT_EQ(c("linkShortcutArrow").hint(), std::string(kTitle) + "Arrow:</font><br><br>Arrow tip") << "colon kept";
    EXPECT_EQ(timer, std::vector<bool>{true});
    move("linkShortcutArrow");
    EXPECT_EQ(w->Hover_name, "linkShortcutArrow");
    EXPECT_EQ(w->Hover_name_Cap, "Arrow:");

    move("imgShortcutArrow");
    EXPECT_EQ(w->Hover_name, "linkShortcutArrow");
    move("shapeColorForRect");
    EXPECT_EQ(w->Hover_name, "shapeColorForRect");
    EXPECT_EQ(w->Hover_name_Cap, "Rectangle color");
    w->is_interrupt = false;
    move("edCachedIcon");
    EXPECT_EQ(w->Hover_name, "edCachedIcon");
    EXPECT_EQ(w->Hover_name_Cap, "edCachedIcon");
    EXPECT_TRUE(w->is_interrupt);

    // The context menu acts on what was recorded when it opened.
    w->popupMenuForFunctionPopup(c("popupMenuForFunction"));
    leave("edCachedIcon");
    EXPECT_EQ(w->Hover_name, "");
    EXPECT_EQ(w->Hover_name_Context, "edCachedIcon");

    // Pictures only stop a fade and restart the timer.
    timer.clear();
    enter("imgOEMBackground");
    EXPECT_EQ(timer, std::vector<bool>{true});
}

TEST_F(TipsTest, FixedHintsOfThePicturesAndColourControls) {
    open();
    const std::string colour = std::string(kTitle) + "Rectangle color</font><br><br>[?Tips/lbChangeColorForRect]";
    for (const char* n : {"btChangeColorForRect", "shapeColorForRect", "lbChangeColorForRect"})
        EXPECT_EQ(c(n).hint(), colour) << n;
    EXPECT_EQ(c("imgOEMBackground").hint(), std::string(kTitle) + "Logon picture</font><br><br>Logon picture tip");
    EXPECT_EQ(c("imgShortcutArrow").hint(), std::string(kTitle) + "Arrow</font><br><br>Arrow tip");
}

TEST_F(TipsTest, AMachineWideTweakInCurrentUserModeSaysSoInItsTip) {
    open("[HKEY_CURRENT_USER\\Software\\Quorvane]\n\"ICU\"=dword:00000001\n");
    auto& box = c("qvTweakAutoRestartShell");
    ASSERT_FALSE(box.enabled());
    enter("qvTweakAutoRestartShell");
    EXPECT_EQ(panelText(), "Restart tip\n\nMachine-wide only.");
    EXPECT_NE(box.hint().find("Restart tip<br><br>Machine-wide only."), std::string::npos) << box.hint();
    // All-users mode: the tip alone.
    w->btChangeProgramModeClick();
    enter("qvTweakAutoRestartShell");
    EXPECT_EQ(panelText(), "Restart tip");
}

// Every control the hover help is bound to exists, and the shipped English texts
// have a tip for each one that reads its own.
TEST(TipsBinding, EveryHoverBoundControlHasItsTipInTheShippedTexts) {
    fakes::WindowFixture f;
    f.setOs("7");
    auto& w = f.create(false);
    std::vector<std::string> missing;
    int leaves = 0, shows = 0;
    for (form::Component* c : w.form.components()) {
        if (c->onMouseLeave) ++leaves;
        if (binding::showsHint(*c)) ++shows;
        if (!c->onMouseEnter) continue;
        const std::string& n = c->name();
        const bool ownTip = n.rfind("qvTweak", 0) == 0 || n.rfind("rbTaskbar", 0) == 0 || n.rfind("ud", 0) == 0 ||
                            n.rfind("combo", 0) == 0 || n.rfind("link", 0) == 0;
        if (ownTip && n != "linkOEMBackground" && n != "linkChangeDesktopBackground" &&
            f.functions->ReadLangStr("Ostrelle.lng", "Tips", n).rfind("[?", 0) == 0)
            missing.push_back(n);
    }
    for (const char* key : {"lbAutoLogonCount", "lbChangeColorForRect", "linkShortcutArrow", "comboWMPLibraryBackground",
                            "imgOEMBackground", "comboDesktopIconsViewType"})
        if (f.functions->ReadLangStr("Ostrelle.lng", "Tips", key).rfind("[?", 0) == 0) missing.push_back(key);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    EXPECT_EQ(leaves, 347) << "every control with a hover handler";
    EXPECT_EQ(shows, 281 + 2 + 29) << "the tweak boxes and the listed controls";
}

}  // namespace
