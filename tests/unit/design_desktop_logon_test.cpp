// Design data of the Desktop, Appearance, Explorer and Logon pages and their
// two catalogue blocks, checked against the window's fixed facts: groups and
// their OS tag lists, the control of every tweak identifier, the controls each
// group carries, up-down ranges, combo item counts, handler bindings and the
// creation order the snapshot file relies on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "form/form.h"
#include "fakes/design_helpers.h"
#include "shell/design.h"
#include "shell/design_frame.h"
#include "tweaks/catalogue.h"

namespace {

using ost::form::Component;
using ost::form::DesignItem;
using ost::form::Form;
using ost::form::Kind;
namespace shell = ost::shell;
namespace tw = ost::tweaks;

constexpr const char* kDesktop = "sScrollBoxDesktop";
constexpr const char* kAppearance = "sScrollBoxAppearance";
constexpr const char* kExplorer = "sScrollBoxExplorer";
constexpr const char* kLogon = "sScrollBoxLogon";


const shell::PageDesign kMine[] = {
    {kAppearance, shell::designAppearancePage},
    {kExplorer, shell::designExplorerPage},
    {kLogon, shell::designLogonPage},
    {kDesktop, shell::designDesktopPage},
};

class DesktopLogonPages : public ::testing::Test {
protected:
    void SetUp() override {
        shell::buildMainWindowDesign(f);  // the frame and every page, in the window's order
    }
    static std::string pageOf(const Component& c) { return ost::fakes::pageOf(c); }
    bool onMyPages(const Component& c) const {
        std::string p = pageOf(c);
        return p == kDesktop || p == kAppearance || p == kExplorer || p == kLogon;
    }
    Form f{"fmTweaks"};
};

// ---- Groups of each page in form order, with OS tag list and title label.

struct GroupRow {
    const char* page;
    const char* group;
    const char* tags;
    const char* title;
};
const GroupRow kGroups[] = {
    {kDesktop, "agbTweaksDesktopElements", "XP,Vister,7,8", "albDesktopElements"},
    {kDesktop, "agbTweaksDesktopIconsView", "XP,Vister,7,8", "albDesktopIconsView"},
    {kDesktop, "agbTweaksDesktopPersonalizationWindow", "Vister,7,8", "albDesktopPersonalizationWindow"},
    {kDesktop, "agbTweaksDesktopDisIconProperties", "XP,Vister,7,8", "albDesktopDisIconProperties"},
    {kDesktop, "agbTweaksDesktopScreensaver", "XP,Vister,7", "albDesktopScreensaver"},
    {kDesktop, "agbTweaksDesktopBackground", "XP,Vister,7", "albDesktopBackground"},
    {kDesktop, "agbTweaksAeroPeek", "7,8", "albAeroPeek"},
    {kDesktop, "agbTweaksDesktopWindowsVistaXPOnly", "XP,Vister", "albDesktopWindowsVistaXPOnly"},
    {kDesktop, "agbTweaksDesktopWindowsXPOnly", "XP", "albDesktopWindowsXPOnly"},
    {kAppearance, "agbTweaksWMP12", "7", "albWMP12"},
    {kAppearance, "agbTweaksAppearanceSelectionRect", "XP,Vister,7,8", "albAppearanceSelectionRect"},
    {kAppearance, "agbTweaksMouse", "XP,Vister,7,8", "albMouse"},
    {kAppearance, "agbTweaksAppearanceInterface", "Vister,7", "albAppearanceInterface"},
    {kAppearance, "agbTweaksFlip3D", "Vister,7", "albFlip3D"},
    {kAppearance, "agbTweaksAppearanceWindowsXPOnly", "XP", "albTweaksAppearanceWindowsXPOnly"},
    {kExplorer, "agbTweaksExplorerView", "XP,Vister,7,8", "albExplorerView"},
    {kExplorer, "agbTweaksExplorerKernel", "XP,Vister,7,8", "albExplorerKernel"},
    {kExplorer, "agbTweaksShortcuts", "XP,Vister,7,8", "albShortcuts"},
    {kExplorer, "agbTweaksExplorerTiming", "XP,Vister,7,8", "albExplorerTiming"},
    {kExplorer, "agbTweaksExplorerWindowsVistaXPOnly", "XP,Vister", "albExplorerWindowsVistaXPOnly"},
    {kExplorer, "agbTweaksExplorerWindowsXPOnly", "XP", "albExplorerWindowsXPOnly"},
    {kLogon, "agbTweaksAcceleration", "XP,Vister,7,8", "albAcceleration"},
    {kLogon, "agbTweaksLegalNotice", "XP,Vister,7,8", "albLegalNotice"},
    {kLogon, "agbTweaksApperanceAndTheSound", "XP,Vister,7,8", "albApperanceAndTheSound"},
    {kLogon, "agbTweaksOnErrors", "XP,Vister,7,8", "albOnErrors"},
    {kLogon, "agbTweaksAutoAdminLogon", "XP,Vister,7,8", "albAutoAdminLogon"},
    {kLogon, "agbTweaksLogOnScreen", "Vister,7", "albLogOnScreen"},
    {kLogon, "agbTweaksLogonWindowsXPOnly", "XP", "albLogonWindowsXPOnly"},
};

TEST_F(DesktopLogonPages, GroupsStandInFormOrderWithTagListsAndTitles) {
    for (const char* page : {kDesktop, kAppearance, kExplorer, kLogon}) {
        std::vector<std::string> expected, actual;
        for (const auto& g : kGroups)
            if (std::string(g.page) == page) expected.push_back(g.group);
        for (const Component* c : f.get(page).children()) {
            EXPECT_EQ(c->kind(), Kind::GroupBox) << c->name() << " stands on the page itself";
            actual.push_back(c->name());
        }
        EXPECT_EQ(actual, expected) << page;
    }
    for (const auto& g : kGroups) {
        const Component& grp = f.get(g.group);
        EXPECT_EQ(grp.hint(), g.tags) << g.group;
        EXPECT_EQ(grp.bounds().left, 7) << g.group;
        EXPECT_EQ(grp.bounds().width, 423) << g.group;
        EXPECT_EQ(grp.anchors(), ost::form::AnchorLeft | ost::form::AnchorTop | ost::form::AnchorRight) << g.group;
        // Every control lies inside its group.
        for (const Component* c : grp.children()) {
            EXPECT_LE(c->bounds().top + c->bounds().height, grp.bounds().height) << c->name();
            EXPECT_LE(c->bounds().left + c->bounds().width, grp.bounds().width) << c->name();
        }
        const Component& t = f.get(g.title);
        EXPECT_EQ(t.kind(), Kind::Label) << g.title;
        ASSERT_FALSE(grp.children().empty());
        EXPECT_EQ(grp.children().front(), &t) << g.title << " is not the first control of " << g.group;
    }
}

// Which groups the page layout shows for an OS tag: the substring test of the page set-up.
std::vector<const Component*> shownGroups(const Form& f, const char* page, const std::string& tag) {
    std::vector<const Component*> out;
    for (const Component* c : f.get(page).children())
        if (c->hint().find(tag) != std::string::npos) out.push_back(c);
    return out;
}

TEST_F(DesktopLogonPages, TagFilterEdgeCases) {
    // Windows 8 on the Appearance page: two groups of designed heights 96 and 109.
    auto shown = shownGroups(f, kAppearance, "8");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->name(), "agbTweaksAppearanceSelectionRect");
    EXPECT_EQ(shown[0]->bounds().height, 96);
    EXPECT_EQ(shown[1]->name(), "agbTweaksMouse");
    EXPECT_EQ(shown[1]->bounds().height, 109);

    // Windows XP on the Desktop page hides exactly the display-settings window and Aero Peek groups.
    std::set<std::string> hidden;
    for (const Component* c : f.get(kDesktop).children())
        if (c->hint().find("XP") == std::string::npos) hidden.insert(c->name());
    EXPECT_EQ(hidden, (std::set<std::string>{"agbTweaksDesktopPersonalizationWindow", "agbTweaksAeroPeek"}));

    // "Vister" is not found inside "7,8" nor "7" inside "XP,Vister".
    EXPECT_TRUE(shownGroups(f, kLogon, "Vister").size() == 7u - 1u);  // all but the XP group
    EXPECT_EQ(shownGroups(f, kExplorer, "7").size(), 4u);
}

// ---- Control -> identifier map (-1: bound to the change handler, marks nothing).

struct MapRow {
    const char* control;
    const char* group;
    int id;
};
const MapRow kMap[] = {
    // Appearance
    {"comboWMPLibraryBackground", "agbTweaksWMP12", 54},
    {"qvTweakEnableColorRect", "agbTweaksAppearanceSelectionRect", 105},
    {"qvTweakCaretSize", "agbTweaksMouse", 127},
    {"qvTweakScrollLinesRate", "agbTweaksMouse", 129},
    {"comboScrollLinesRate", "agbTweaksMouse", 129},
    {"qvTweakDisallowAnimations", "agbTweaksAppearanceInterface", 120},
    {"qvTweakColorizationOpaqueBlend", "agbTweaksAppearanceInterface", 119},
    {"qvTweakDisallowColorizationColorChanges", "agbTweaksAppearanceInterface", 121},
    {"qvTweakDisallowComposition", "agbTweaksAppearanceInterface", 122},
    {"qvTweakWindowBordersWidth", "agbTweaksAppearanceInterface", 126},
    {"qvTweakDisallowFlip3D", "agbTweaksFlip3D", 123},
    {"qvTweakFlip3DWindowCount", "agbTweaksFlip3D", 95},
    {"qvTweakUseSmooth", "agbTweaksAppearanceWindowsXPOnly", 293},
    // Explorer
    {"qvTweakIconsOnly", "agbTweaksExplorerView", 110},
    {"qvTweakNoFileMenu", "agbTweaksExplorerView", 128},
    {"qvTweakMoveToFolder", "agbTweaksExplorerView", 75},
    {"qvTweakCopyToFolder", "agbTweaksExplorerView", 77},
    {"qvTweakShowDriveLettersFirst", "agbTweaksExplorerView", 102},
    {"qvTweakAutoRestartShell", "agbTweaksExplorerKernel", 106},
    {"qvTweakNtfsDisableLastAccessUpdate", "agbTweaksExplorerKernel", 53},
    {"qvTweakDisableWinSearchIndexer", "agbTweaksExplorerKernel", 124},
    {"qvTweakLink", "agbTweaksShortcuts", 21},
    {"qvTweakShortcutArrow", "agbTweaksShortcuts", 48},
    {"qvTweakHungAppTimeout", "agbTweaksExplorerTiming", 115},
    {"qvTweakWaitToKillApp", "agbTweaksExplorerTiming", 116},
    {"qvTweakWaitToKillServiceTimeout", "agbTweaksExplorerTiming", 117},
    {"qvTweakFriendlyTree", "agbTweaksExplorerWindowsVistaXPOnly", 195},
    {"qvTweakIconTitleWrap", "agbTweaksExplorerWindowsVistaXPOnly", 196},
    {"qvTweakCachedIcon", "agbTweaksExplorerWindowsVistaXPOnly", 198},
    {"qvTweakExplorerToolbarBackground", "agbTweaksExplorerWindowsVistaXPOnly", 197},
    {"qvTweakClassicShell", "agbTweaksExplorerWindowsXPOnly", 245},
    {"qvTweakNoCustMenu", "agbTweaksExplorerWindowsXPOnly", 246},
    {"qvTweakGroupTheSameButtons", "agbTweaksExplorerWindowsXPOnly", 247},
    {"qvTweakShowCententOfWindows", "agbTweaksExplorerWindowsXPOnly", 248},
    {"qvTweakNewWindowsProcess", "agbTweaksExplorerWindowsXPOnly", 249},
    {"qvTweakMinAnimate", "agbTweaksExplorerWindowsXPOnly", 250},
    {"qvTweakAddCopyTo", "agbTweaksExplorerWindowsXPOnly", 251},
    {"qvTweakAddReplaceTo", "agbTweaksExplorerWindowsXPOnly", 252},
    {"qvTweakHideSentTo", "agbTweaksExplorerWindowsXPOnly", 253},
    {"qvTweakFileConnected", "agbTweaksExplorerWindowsXPOnly", 254},
    {"qvTweakShowBalloonTips", "agbTweaksExplorerWindowsXPOnly", 255},
    {"qvTweakAutoHideTrayIcons", "agbTweaksExplorerWindowsXPOnly", 256},
    {"comboIconColors", "agbTweaksExplorerWindowsXPOnly", 257},
    // Logon
    {"qvTweakRunStartupScriptSync", "agbTweaksAcceleration", 104},
    {"qvTweakRunLogonScriptSync", "agbTweaksAcceleration", 94},
    {"qvTweakAllowBlockingAppsAtShutdown", "agbTweaksAcceleration", 101},
    {"qvTweakAutoEndTasks", "agbTweaksAcceleration", 108},
    {"qvTweakReportBootOk", "agbTweaksAcceleration", 113},
    {"qvTweakBootOptimizeFunction", "agbTweaksAcceleration", 26},
    {"qvTweakEnablePrefetcher", "agbTweaksAcceleration", 112},
    {"qvTweakSynchronousMachineGroupPolicy", "agbTweaksAcceleration", 125},
    {"qvTweakNoWelcomeScreen", "agbTweaksAcceleration", 154},
    {"qvTweakLegalNotice", "agbTweaksLegalNotice", 149},
    {"qvTweakVerboseStatus", "agbTweaksApperanceAndTheSound", 97},
    {"qvTweakDisableStartupSound", "agbTweaksApperanceAndTheSound", 98},
    {"qvTweakLogEvent", "agbTweaksOnErrors", 111},
    {"qvTweakAutoReboot", "agbTweaksOnErrors", 109},
    {"qvTweakAutoChkTimeOut", "agbTweaksOnErrors", 19},
    {"qvTweakAutoAdminLogon", "agbTweaksAutoAdminLogon", 150},
    {"qvTweakForceAutoLogon", "agbTweaksAutoAdminLogon", 151},
    {"comboLogonTextShadow", "agbTweaksLogOnScreen", 92},
    {"qvTweakNumLock", "agbTweaksLogonWindowsXPOnly", 290},
    {"qvTweakShowWelcomePage", "agbTweaksLogonWindowsXPOnly", 291},
    {"qvTweakUseFastUsersSwitces", "agbTweaksLogonWindowsXPOnly", 292},
    // Desktop
    {"qvTweakNoComputerIcon", "agbTweaksDesktopElements", 56},
    {"qvTweakNoNetHood", "agbTweaksDesktopElements", 57},
    {"qvTweakNoRecycleBinIcon", "agbTweaksDesktopElements", 60},
    {"qvTweakNoDesktop", "agbTweaksDesktopElements", 55},
    {"qvTweakPaintDesktopVersion", "agbTweaksDesktopElements", 118},
    {"qvTweakNoLowDiskSpaceChecks", "agbTweaksDesktopElements", 42},
    {"qvTweakShowInfoTip", "agbTweaksDesktopElements", 82},
    {"qvTweakTurnOffSidebar", "agbTweaksDesktopElements", 17},
    {"qvTweakInfoBin", "agbTweaksDesktopElements", 187},
    {"qvTweakRunQVonWindowsStartup", "agbTweaksDesktopIconsView", 156},
    {"comboDesktopIconsView", "agbTweaksDesktopIconsView", 156},
    {"qvTweakNoThemesTab", "agbTweaksDesktopPersonalizationWindow", 74},
    {"qvTweakNoDispCPL", "agbTweaksDesktopPersonalizationWindow", 66},
    {"qvTweakNoDispAppearancePage", "agbTweaksDesktopPersonalizationWindow", 67},
    {"qvTweakNoDispBackgroundPage", "agbTweaksDesktopPersonalizationWindow", 68},
    {"qvTweakNoDispScrSavPage", "agbTweaksDesktopPersonalizationWindow", 69},
    {"qvTweakNoPropertiesMyComputer", "agbTweaksDesktopDisIconProperties", 58},
    {"qvTweakNoPropertiesRecycleBin", "agbTweaksDesktopDisIconProperties", 61},
    {"qvTweakScreenSaveActive", "agbTweaksDesktopScreensaver", 72},
    {"qvTweakScreenSaverIsSecure", "agbTweaksDesktopScreensaver", 71},
    {"comboWhereIsPlaced", "agbTweaksDesktopBackground", -1},
    {"qvTweakNoChangingWallPaper", "agbTweaksDesktopBackground", 83},
    {"qvTweakEnableDistance", "agbTweaksDesktopBackground", 63},
    {"qvTweakDesktopLivePreviewHoverTime", "agbTweaksAeroPeek", 132},
    {"qvTweakDisablePersonalDirChange", "agbTweaksDesktopWindowsVistaXPOnly", 183},
    {"qvTweakNoPropertiesMyDocuments", "agbTweaksDesktopWindowsVistaXPOnly", 184},
    {"qvTweakNoSaveSettings", "agbTweaksDesktopWindowsVistaXPOnly", 185},
    {"qvTweakNoInternetIcon", "agbTweaksDesktopWindowsVistaXPOnly", 186},
    {"qvTweakNoDispSettingsPage", "agbTweaksDesktopWindowsVistaXPOnly", 188},
    {"qvTweakNoColorChoice", "agbTweaksDesktopWindowsVistaXPOnly", 189},
    {"qvTweakNoCloseDragDropBands", "agbTweaksDesktopWindowsVistaXPOnly", 190},
    {"qvTweakNoActiveDesktop", "agbTweaksDesktopWindowsXPOnly", 242},
    {"qvTweakDisplayBMPOnly", "agbTweaksDesktopWindowsXPOnly", 243},
    {"qvTweakChooseFirstIcon", "agbTweaksDesktopWindowsXPOnly", 294},
    {"qvTweakRecycleBinCaption", "agbTweaksDesktopWindowsXPOnly", 244},
};

TEST_F(DesktopLogonPages, EveryMappedControlStandsInItsGroupInMapOrder) {
    std::map<std::string, int> lastIndex;  // per group: creation index of the previous mapped control
    for (const auto& m : kMap) {
        const Component* c = f.find(m.control);
        ASSERT_NE(c, nullptr) << m.control;
        ASSERT_NE(c->parent(), nullptr);
        EXPECT_EQ(c->parent()->name(), m.group) << m.control;
        bool isCombo = std::string(m.control).rfind("combo", 0) == 0;
        EXPECT_EQ(c->kind(), isCombo ? Kind::ComboBox : Kind::CheckBox) << m.control;
        auto it = lastIndex.find(m.group);
        if (it != lastIndex.end()) {
            EXPECT_GT(c->index(), it->second) << m.control << " out of form order";
        }
        lastIndex[m.group] = c->index();
    }
    // And nothing else on these pages is a tweak check box or a list.
    std::set<std::string> mapped;
    for (const auto& m : kMap) mapped.insert(m.control);
    for (const Component* c : f.components()) {
        if (onMyPages(*c) && (c->kind() == Kind::CheckBox || c->kind() == Kind::ComboBox)) {
            EXPECT_TRUE(mapped.count(c->name())) << c->name() << " is not in the control map";
        }
    }
}

// ---- Catalogue blocks.

std::set<int> ids(std::span<const tw::CatalogueRow> rows) {
    std::set<int> s;
    for (const auto& r : rows) s.insert(r.id);
    return s;
}
std::set<int> range(std::initializer_list<std::pair<int, int>> spans) {
    std::set<int> s;
    for (auto [a, b] : spans)
        for (int i = a; i <= b; ++i) s.insert(i);
    return s;
}

TEST_F(DesktopLogonPages, CatalogueBlocksHoldTheirIdentifierSets) {
    EXPECT_EQ(ids(tw::catalogueDesktop()),
              range({{17, 17}, {42, 42}, {55, 58}, {60, 61}, {66, 69}, {71, 72}, {74, 74}, {82, 83}, {105, 105},
                     {118, 123}, {183, 186}, {188, 190}, {242, 243}, {293, 294}}));
    EXPECT_EQ(ids(tw::catalogueLogonExplorer()),
              range({{26, 26}, {53, 53}, {94, 94}, {97, 98}, {101, 102}, {104, 104}, {106, 106}, {108, 113},
                     {124, 125}, {128, 128}, {151, 151}, {154, 154}, {195, 196}, {245, 256}, {290, 292}}));
    EXPECT_EQ(tw::catalogueDesktop().size(), 35u);
    EXPECT_EQ(tw::catalogueLogonExplorer().size(), 39u);  // 112 and 125 make two calls each
}

TEST_F(DesktopLogonPages, CatalogueRowsBindBoxesOfTheirBlocksPages) {
    std::map<std::string, int> mapId;
    for (const auto& m : kMap) mapId[m.control] = m.id;
    struct Block {
        std::span<const tw::CatalogueRow> rows;
        std::set<std::string> pages;
    };
    const Block blocks[] = {
        {tw::catalogueDesktop(), {kDesktop, kAppearance}},
        {tw::catalogueLogonExplorer(), {kLogon, kExplorer}},
    };
    for (const auto& b : blocks) {
        int lastGroupIndex = -1;
        std::string lastPage;
        std::set<std::string> pagesDone;
        for (const auto& r : b.rows) {
            const Component* c = f.find(r.control);
            ASSERT_NE(c, nullptr) << r.control;
            EXPECT_EQ(c->kind(), Kind::CheckBox) << r.control;
            EXPECT_TRUE(b.pages.count(pageOf(*c))) << r.control << " on " << pageOf(*c);
            EXPECT_EQ(mapId[r.control], r.id) << r.control;
            // Rows run page by page, and group by group in the form order of the page's groups.
            if (pageOf(*c) != lastPage) {
                EXPECT_TRUE(pagesDone.insert(pageOf(*c)).second) << r.control << ": page rows not together";
                lastPage = pageOf(*c);
                lastGroupIndex = -1;
            }
            int gi = c->parent()->index();
            EXPECT_GE(gi, lastGroupIndex) << r.control << " breaks the group order";
            lastGroupIndex = gi;
            EXPECT_EQ(r.key[0], '\\') << r.control;
            EXPECT_TRUE(r.type >= tw::kBool && r.type <= tw::kStr) << r.control;
        }
    }
}

// Rows that a transcription slip would most likely break.
TEST_F(DesktopLogonPages, CatalogueRowsWithSpecialValues) {
    std::map<std::string, std::vector<const tw::CatalogueRow*>> byControl;
    for (const auto& r : tw::catalogueDesktop()) byControl[r.control].push_back(&r);
    for (const auto& r : tw::catalogueLogonExplorer()) byControl[r.control].push_back(&r);

    auto one = [&](const char* n) { return byControl.at(n).at(0); };
    // Class identifiers as value names, and default values with their letter case.
    EXPECT_STREQ(one("qvTweakNoComputerIcon")->value, "{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
    EXPECT_STREQ(one("qvTweakNoRecycleBinIcon")->key, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\NonEnum");
    EXPECT_STREQ(one("qvTweakAddCopyTo")->tunS, "{C2FBB630-2971-11d1-A18C-00C04FD75D13}");
    EXPECT_STREQ(one("qvTweakAddReplaceTo")->tunS, "{C2FBB631-2971-11D1-A18C-00C04FD75D13}");
    EXPECT_STREQ(one("qvTweakHideSentTo")->tunS, "");
    EXPECT_STREQ(one("qvTweakHideSentTo")->defS, "{7BA4C740-9E81-11CF-99D3-00AA004AE837}");
    for (const char* n : {"qvTweakAddCopyTo", "qvTweakAddReplaceTo", "qvTweakHideSentTo"}) {
        EXPECT_STREQ(one(n)->value, "") << n;
        EXPECT_EQ(one(n)->root, tw::kRootClasses) << n;
    }
    // Key paths that end in a backslash keep it.
    EXPECT_STREQ(one("qvTweakFriendlyTree")->key, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced\\");
    EXPECT_STREQ(one("qvTweakIconTitleWrap")->key, "\\Control Panel\\Desktop\\WindowMetrics\\");
    // Integer and root-code rows.
    const auto* first = one("qvTweakChooseFirstIcon");
    EXPECT_EQ(first->root, tw::kRootClasses);
    EXPECT_EQ(first->type, tw::kInt);
    EXPECT_EQ(first->tun, 84);
    EXPECT_EQ(first->def, 72);
    EXPECT_STREQ(first->key, "\\CLSID\\{450D8FBA-AD25-11D0-98A8-0800361B1103}");
    EXPECT_EQ(one("qvTweakShowDriveLettersFirst")->tun, 4);
    EXPECT_TRUE(one("qvTweakShowDriveLettersFirst")->isDel);
    // Inverted Booleans tune to false.
    for (const char* n : {"qvTweakShowInfoTip", "qvTweakScreenSaveActive", "qvTweakNtfsDisableLastAccessUpdate",
                          "qvTweakRunStartupScriptSync", "qvTweakAutoReboot", "qvTweakLogEvent",
                          "qvTweakGroupTheSameButtons", "qvTweakShowBalloonTips", "qvTweakAutoHideTrayIcons"}) {
        EXPECT_EQ(one(n)->tun, 0) << n;
        EXPECT_EQ(one(n)->def, 1) << n;
    }
    // Identifiers with two calls, in their order (the second decides the read).
    const auto& prefetch = byControl.at("qvTweakEnablePrefetcher");
    ASSERT_EQ(prefetch.size(), 2u);
    EXPECT_STREQ(prefetch[0]->value, "EnablePrefetcher");
    EXPECT_STREQ(prefetch[1]->value, "EnableSuperfetch");
    const auto& sync = byControl.at("qvTweakSynchronousMachineGroupPolicy");
    ASSERT_EQ(sync.size(), 2u);
    EXPECT_STREQ(sync[0]->value, "SynchronousMachineGroupPolicy");
    EXPECT_STREQ(sync[1]->value, "SynchronousUserGroupPolicy");
    // Identifier 246 writes the same value as the Internet page's 280.
    EXPECT_STREQ(one("qvTweakNoCustMenu")->value, "NoToolbarCustomize");
    // Every other box of these blocks has exactly one call.
    for (const auto& [name, rows] : byControl) {
        if (name != "qvTweakEnablePrefetcher" && name != "qvTweakSynchronousMachineGroupPolicy") {
            EXPECT_EQ(rows.size(), 1u) << name;
        }
    }
}

// ---- OS tag lists of the check boxes: the group's, except these.

TEST_F(DesktopLogonPages, CheckBoxesCarryTheirGroupsTagListExceptTheListedOnes) {
    const std::map<std::string, std::string> exceptions = {
        // narrower than the group
        {"qvTweakNoWelcomeScreen", "XP,Vister,7"},
        // wider than the group
        {"qvTweakDisallowAnimations", "Vister,7,8"},
        {"qvTweakColorizationOpaqueBlend", "Vister,7,8"},
        {"qvTweakDisallowColorizationColorChanges", "Vister,7,8"},
        {"qvTweakDisallowComposition", "Vister,7,8"},
        {"qvTweakWindowBordersWidth", "Vister,7,8"},
        {"qvTweakDisallowFlip3D", "Vister,7,8"},
        {"qvTweakFlip3DWindowCount", "Vister,7,8"},
        {"qvTweakDesktopLivePreviewHoverTime", "Vister,7,8"},
        {"qvTweakNoThemesTab", "XP,Vister,7,8"},
        {"qvTweakNoDispCPL", "XP,Vister,7,8"},
        {"qvTweakNoDispAppearancePage", "XP,Vister,7,8"},
        {"qvTweakNoDispBackgroundPage", "XP,Vister,7,8"},
        {"qvTweakNoDispScrSavPage", "XP,Vister,7,8"},
        {"qvTweakScreenSaveActive", "XP,Vister,7,8"},
        {"qvTweakScreenSaverIsSecure", "XP,Vister,7,8"},
        {"qvTweakNoChangingWallPaper", "XP,Vister,7,8"},
        {"qvTweakEnableDistance", "XP,Vister,7,8"},
    };
    int boxes = 0;
    for (const Component* c : f.components()) {
        if (!onMyPages(*c) || c->kind() != Kind::CheckBox) continue;
        ++boxes;
        auto it = exceptions.find(c->name());
        EXPECT_EQ(c->hint(), it == exceptions.end() ? c->parent()->hint() : it->second) << c->name();
    }
    EXPECT_EQ(boxes, 93);
    // Windows 8 leaves the welcome-screen box visible in its group but disables it.
    const Component& welcome = f.get("qvTweakNoWelcomeScreen");
    EXPECT_NE(welcome.parent()->hint().find('8'), std::string::npos);
    EXPECT_EQ(welcome.hint().find('8'), std::string::npos);
}

// ---- Up-downs: buddy, range and start position.

struct UpDownRow {
    const char* upDown;
    const char* edit;
    const char* group;
    int min, max, start;
};
const UpDownRow kUpDowns[] = {
    {"udScrollLinesRateSelect", "edScrollLinesRateSelect", "agbTweaksMouse", 1, 999, 3},
    {"udCaretSize", "edCaretSize", "agbTweaksMouse", 1, 10, 1},
    {"udWindowBordersWidth", "edWindowBordersWidth", "agbTweaksAppearanceInterface", 0, 50, 1},
    {"udFlip3DWindowCount", "edFlip3DWindowCount", "agbTweaksFlip3D", 1, 50, 10},
    {"udHungAppTimeout", "edHungAppTimeout", "agbTweaksExplorerTiming", 1, 50, 5},
    {"udWaitToKillApp", "edWaitToKillApp", "agbTweaksExplorerTiming", 2, 50, 20},
    {"udWaitToKillServiceTimeout", "edWaitToKillServiceTimeout", "agbTweaksExplorerTiming", 2, 50, 12},
    {"udCachedIcon", "edCachedIcon", "agbTweaksExplorerWindowsVistaXPOnly", 100, 8000, 500},
    {"udAutoChkTimeOut", "edAutoChkTimeOut", "agbTweaksOnErrors", 0, 99, 10},
    {"udAutoLogonCount", "edAutoLogonCount", "agbTweaksAutoAdminLogon", 1, 99999, 1},
    {"udCoordLeft", "edWallCoordLeft", "agbTweaksDesktopBackground", -999, 999, 0},
    {"udCoordTop", "edWallCoordTop", "agbTweaksDesktopBackground", -999, 999, 0},
    {"udDesktopLivePreviewHoverTime", "edDesktopLivePreviewHoverTime", "agbTweaksAeroPeek", 0, 50, 10},
};

TEST_F(DesktopLogonPages, UpDownsHaveTheirBuddyRangeAndStart) {
    int upDowns = 0;
    for (const Component* c : f.components())
        if (onMyPages(*c) && c->kind() == Kind::UpDown) ++upDowns;
    EXPECT_EQ(upDowns, static_cast<int>(std::size(kUpDowns)));
    for (const auto& u : kUpDowns) {
        const Component& ud = f.get(u.upDown);
        EXPECT_EQ(ud.kind(), Kind::UpDown) << u.upDown;
        EXPECT_EQ(ud.parent()->name(), u.group) << u.upDown;
        ASSERT_NE(ud.associate(), nullptr) << u.upDown;
        EXPECT_EQ(ud.associate()->name(), u.edit) << u.upDown;
        EXPECT_EQ(ud.associate()->kind(), Kind::Edit) << u.upDown;
        EXPECT_EQ(ud.associate()->parent(), ud.parent()) << u.upDown;
        EXPECT_LT(ud.associate()->index(), ud.index()) << u.upDown;
        EXPECT_EQ(ud.min(), u.min) << u.upDown;
        EXPECT_EQ(ud.max(), u.max) << u.upDown;
        EXPECT_EQ(ud.position(), u.start) << u.upDown;
    }
}

// ---- Every other control the pages carry, in its group.

struct PlacedRow {
    const char* name;
    const char* group;
    Kind kind;
};
const PlacedRow kPlaced[] = {
    {"lbWMPLibraryBackground", "agbTweaksWMP12", Kind::Label},
    {"imgWMPLibraryBackground", "agbTweaksWMP12", Kind::Image},
    {"lbChangeColorForRect", "agbTweaksAppearanceSelectionRect", Kind::Label},
    {"shapeColorForRect", "agbTweaksAppearanceSelectionRect", Kind::Shape},
    {"btChangeColorForRect", "agbTweaksAppearanceSelectionRect", Kind::Button},
    {"linkRestoreRectangleColor", "agbTweaksAppearanceSelectionRect", Kind::LinkLabel},
    {"lbScrollLinesRateSelect", "agbTweaksMouse", Kind::Label},
    {"ShapeCaretSize", "agbTweaksMouse", Kind::Shape},
    {"imgShortcutArrowIcon", "agbTweaksShortcuts", Kind::Image},
    {"imgShortcutArrow", "agbTweaksShortcuts", Kind::Image},
    {"linkShortcutArrow", "agbTweaksShortcuts", Kind::LinkLabel},
    {"btShortcutArrowRestore", "agbTweaksShortcuts", Kind::Button},
    {"btEmptyIconCache", "agbTweaksShortcuts", Kind::Button},
    {"lbSec2", "agbTweaksExplorerTiming", Kind::Label},
    {"lbSec1", "agbTweaksExplorerTiming", Kind::Label},
    {"lbSec3", "agbTweaksExplorerTiming", Kind::Label},
    {"lbCachedIconKb", "agbTweaksExplorerWindowsVistaXPOnly", Kind::Label},
    {"edExplorerToolbarBackground", "agbTweaksExplorerWindowsVistaXPOnly", Kind::Edit},
    {"btExplorerToolbarBackground", "agbTweaksExplorerWindowsVistaXPOnly", Kind::Button},
    {"lbIconColors", "agbTweaksExplorerWindowsXPOnly", Kind::Label},
    {"lbLegalNoticeCaption", "agbTweaksLegalNotice", Kind::Label},
    {"edLegalNoticeCaption", "agbTweaksLegalNotice", Kind::Edit},
    {"lbLegalNoticeText", "agbTweaksLegalNotice", Kind::Label},
    {"edLegalNoticeText", "agbTweaksLegalNotice", Kind::Edit},
    {"lbSec4", "agbTweaksOnErrors", Kind::Label},
    {"lbDefaultDomainName", "agbTweaksAutoAdminLogon", Kind::Label},
    {"edDefaultDomainName", "agbTweaksAutoAdminLogon", Kind::Edit},
    {"lbDefaultUserName", "agbTweaksAutoAdminLogon", Kind::Label},
    {"edDefaultUserName", "agbTweaksAutoAdminLogon", Kind::Edit},
    {"lbDefaultPassword", "agbTweaksAutoAdminLogon", Kind::Label},
    {"edDefaultPassword", "agbTweaksAutoAdminLogon", Kind::Edit},
    {"btShowHideLogonPassword", "agbTweaksAutoAdminLogon", Kind::Button},
    {"lbAutoLogonCount", "agbTweaksAutoAdminLogon", Kind::Label},
    {"lbOEMBackground", "agbTweaksLogOnScreen", Kind::Label},
    {"imgOEMBackground", "agbTweaksLogOnScreen", Kind::Image},
    {"linkOEMBackground", "agbTweaksLogOnScreen", Kind::LinkLabel},
    {"btOEMBackgroundRestore", "agbTweaksLogOnScreen", Kind::Button},
    {"lbLogonTextShadow", "agbTweaksLogOnScreen", Kind::Label},
    {"edInfoBin", "agbTweaksDesktopElements", Kind::Edit},
    {"imgDesktopIconsViewType", "agbTweaksDesktopIconsView", Kind::Image},
    {"lbWhereIsPlaced", "agbTweaksDesktopBackground", Kind::Label},
    {"ShapeDesktopBackground", "agbTweaksDesktopBackground", Kind::Shape},
    {"imgDesktopBackground", "agbTweaksDesktopBackground", Kind::Image},
    {"linkChangeDesktopBackground", "agbTweaksDesktopBackground", Kind::LinkLabel},
    {"btRestoreDesktopBackground", "agbTweaksDesktopBackground", Kind::Button},
    {"lbDisLeft", "agbTweaksDesktopBackground", Kind::Label},
    {"lbDisTop", "agbTweaksDesktopBackground", Kind::Label},
    {"lbDisPixelsLeft", "agbTweaksDesktopBackground", Kind::Label},
    {"lbDisPixelsTop", "agbTweaksDesktopBackground", Kind::Label},
    {"lbX100Msecs3", "agbTweaksAeroPeek", Kind::Label},
    {"edRecycleBinCaption", "agbTweaksDesktopWindowsXPOnly", Kind::Edit},
};

TEST_F(DesktopLogonPages, GroupsCarryTheirPicturesLinksButtonsAndLabels) {
    for (const auto& p : kPlaced) {
        const Component* c = f.find(p.name);
        ASSERT_NE(c, nullptr) << p.name;
        EXPECT_EQ(c->parent()->name(), p.group) << p.name;
        EXPECT_EQ(c->kind(), p.kind) << p.name;
    }
    // Hidden and disabled until a picture or icon is chosen; the colour button waits for the read pass.
    for (const char* n : {"btOEMBackgroundRestore", "btShortcutArrowRestore", "btRestoreDesktopBackground"}) {
        EXPECT_FALSE(f.get(n).visible()) << n;
        EXPECT_FALSE(f.get(n).enabled()) << n;
    }
    EXPECT_TRUE(f.get("btChangeColorForRect").visible());
    EXPECT_FALSE(f.get("btChangeColorForRect").enabled());
    EXPECT_EQ(f.get("edDefaultPassword").passwordChar(), '*');
    // The arrow picture sits on the sample icon, bottom edges aligned.
    const auto& arrow = f.get("imgShortcutArrow").bounds();
    const auto& icon = f.get("imgShortcutArrowIcon").bounds();
    EXPECT_EQ(arrow.top + arrow.height, icon.top + icon.height);
    EXPECT_GT(f.get("imgShortcutArrow").index(), f.get("imgShortcutArrowIcon").index());
    // The wallpaper preview lies on the desktop colour.
    EXPECT_GT(f.get("imgDesktopBackground").index(), f.get("ShapeDesktopBackground").index());
}

// Companions that the page layout places to the right of their anchor, on its row.
struct CompanionRow {
    const char* anchor;
    std::vector<const char*> companions;
};
const CompanionRow kCompanions[] = {
    {"qvTweakFlip3DWindowCount", {"edFlip3DWindowCount", "udFlip3DWindowCount"}},
    {"qvTweakWindowBordersWidth", {"edWindowBordersWidth", "udWindowBordersWidth"}},
    {"qvTweakCaretSize", {"edCaretSize", "udCaretSize", "ShapeCaretSize"}},
    {"lbScrollLinesRateSelect", {"edScrollLinesRateSelect", "udScrollLinesRateSelect"}},
    {"lbChangeColorForRect", {"shapeColorForRect", "btChangeColorForRect"}},
    {"qvTweakDesktopLivePreviewHoverTime",
     {"edDesktopLivePreviewHoverTime", "udDesktopLivePreviewHoverTime", "lbX100Msecs3"}},
    {"qvTweakHungAppTimeout", {"edHungAppTimeout", "udHungAppTimeout", "lbSec2"}},
    {"qvTweakWaitToKillApp", {"edWaitToKillApp", "udWaitToKillApp", "lbSec1"}},
    {"qvTweakWaitToKillServiceTimeout", {"edWaitToKillServiceTimeout", "udWaitToKillServiceTimeout", "lbSec3"}},
    {"linkShortcutArrow", {"btShortcutArrowRestore"}},
    {"qvTweakCachedIcon", {"edCachedIcon", "udCachedIcon", "lbCachedIconKb"}},
    {"qvTweakAutoChkTimeOut", {"edAutoChkTimeOut", "udAutoChkTimeOut", "lbSec4"}},
    {"lbAutoLogonCount", {"edAutoLogonCount", "udAutoLogonCount"}},
};

TEST_F(DesktopLogonPages, CompanionsStandOnTheirAnchorsRow) {
    for (const auto& row : kCompanions) {
        const Component& a = f.get(row.anchor);
        const auto& ab = a.bounds();
        int prevLeft = ab.left;
        for (const char* n : row.companions) {
            const Component& c = f.get(n);
            EXPECT_EQ(c.parent(), a.parent()) << n;
            const auto& cb = c.bounds();
            int mid = cb.top + cb.height / 2;
            EXPECT_TRUE(mid >= ab.top - 5 && mid <= ab.top + ab.height + 5) << n << " is not on the row of " << row.anchor;
            EXPECT_GT(cb.left, prevLeft) << n;
            prevLeft = cb.left;
        }
    }
}

// ---- Lists: built-in item counts and the change handler.

TEST_F(DesktopLogonPages, ListsHaveTheirItemCounts) {
    const std::map<std::string, size_t> counts = {
        {"comboWMPLibraryBackground", 7}, {"comboScrollLinesRate", 3}, {"comboIconColors", 3},
        {"comboLogonTextShadow", 3},      {"comboDesktopIconsView", 5}, {"comboWhereIsPlaced", 3},
    };
    for (const auto& [name, n] : counts) {
        EXPECT_EQ(f.get(name).items().size(), n) << name;
        EXPECT_EQ(f.get(name).itemIndex(), -1) << name;
    }
}

// ---- Handlers bound by name: each control runs the handler the window names for it.

TEST_F(DesktopLogonPages, ControlsAreBoundToTheirHandlers) {
    std::vector<std::pair<std::string, std::string>> calls;  // handler, sender
    Form::Handlers h;
    auto rec = [&calls](const std::string& handler) {
        return [&calls, handler](Component& s) { calls.emplace_back(handler, s.name()); };
    };
    for (const char* n : {"qvTweakDontShowTipsClick", "imgOEMBackgroundClick", "btOEMBackgroundRestoreClick",
                          "imgShortcutArrowClick", "btShortcutArrowRestoreClick", "btEmptyIconCacheClick",
                          "btExplorerToolbarBackgroundClick", "linkChangeDesktopBackgroundClick",
                          "btRestoreDesktopBackgroundClick", "btChangeColorForRectClick",
                          "linkRestoreRectangleColorClick", "imgWMPLibraryBackgroundClick",
                          "imgDesktopIconsViewTypeClick", "btShowHideLogonPasswordClick", "shapeColorForRectMouseDown"})
        h.click[n] = rec(n);
    for (const char* n : {"qvTweakDontShowTipsClick", "edDefaultDomainNameChange", "edCaretSizeChange"})
        h.change[n] = rec(n);
    int changing = 0;
    h.changing["UDShowSMChanging"] = [&changing](Component&, bool&) { ++changing; };
    // Throws when a design row names a handler the window does not have.
    ASSERT_NO_THROW(f.bind(h));

    auto handlerOf = [&](const char* name, bool change) -> std::string {
        calls.clear();
        Component& c = f.get(name);
        change ? c.fireChange() : c.fireClick();
        return calls.size() == 1 ? calls[0].first : "";
    };
    for (Component* c : f.components()) {
        if (!onMyPages(*c)) continue;
        if (c->kind() == Kind::CheckBox) {
            EXPECT_EQ(handlerOf(c->name().c_str(), false), "qvTweakDontShowTipsClick") << c->name();
        }
        if (c->kind() == Kind::ComboBox) {
            EXPECT_EQ(handlerOf(c->name().c_str(), true), "qvTweakDontShowTipsClick") << c->name();
        }
        if (c->kind() == Kind::UpDown) {
            int before = changing;
            c->setPosition(c->position() == c->max() ? c->min() : c->position() + 1);
            EXPECT_EQ(changing, before + 1) << c->name();
        }
    }
    const std::pair<const char*, const char*> clicks[] = {
        {"imgOEMBackground", "imgOEMBackgroundClick"},
        {"linkOEMBackground", "imgOEMBackgroundClick"},
        {"btOEMBackgroundRestore", "btOEMBackgroundRestoreClick"},
        {"imgShortcutArrow", "imgShortcutArrowClick"},
        {"imgShortcutArrowIcon", "imgShortcutArrowClick"},
        {"linkShortcutArrow", "imgShortcutArrowClick"},
        {"btShortcutArrowRestore", "btShortcutArrowRestoreClick"},
        {"btEmptyIconCache", "btEmptyIconCacheClick"},
        {"btExplorerToolbarBackground", "btExplorerToolbarBackgroundClick"},
        {"linkChangeDesktopBackground", "linkChangeDesktopBackgroundClick"},
        {"imgDesktopBackground", "linkChangeDesktopBackgroundClick"},
        {"btRestoreDesktopBackground", "btRestoreDesktopBackgroundClick"},
        {"btChangeColorForRect", "btChangeColorForRectClick"},
        {"linkRestoreRectangleColor", "linkRestoreRectangleColorClick"},
        {"shapeColorForRect", "shapeColorForRectMouseDown"},
        {"imgWMPLibraryBackground", "imgWMPLibraryBackgroundClick"},
        {"imgDesktopIconsViewType", "imgDesktopIconsViewTypeClick"},
        {"btShowHideLogonPassword", "btShowHideLogonPasswordClick"},
    };
    for (auto [name, handler] : clicks) EXPECT_EQ(handlerOf(name, false), handler) << name;
    for (const char* n : {"edDefaultDomainName", "edDefaultUserName", "edDefaultPassword", "edLegalNoticeCaption",
                          "edLegalNoticeText", "edRecycleBinCaption", "edInfoBin", "edExplorerToolbarBackground"})
        EXPECT_EQ(handlerOf(n, true), "edDefaultDomainNameChange") << n;
    EXPECT_EQ(handlerOf("edCaretSize", true), "edCaretSizeChange");
    // The number edits of the up-downs have no change handler of their own.
    EXPECT_EQ(handlerOf("edFlip3DWindowCount", true), "");
}

// ---- Creation order: the snapshot file lists the lists and numeric inputs in this order.

TEST_F(DesktopLogonPages, ListsAndNumericInputsFollowTheSnapshotOrder) {
    const std::vector<std::string> lists = {"comboWMPLibraryBackground", "comboScrollLinesRate", "comboIconColors",
                                            "comboLogonTextShadow",      "comboDesktopIconsView", "comboWhereIsPlaced"};
    const std::vector<std::string> inputs = {
        "udScrollLinesRateSelect", "udCaretSize", "udWindowBordersWidth", "udFlip3DWindowCount",
        "udHungAppTimeout",        "udWaitToKillApp", "udWaitToKillServiceTimeout", "udCachedIcon",
        "udAutoChkTimeOut",        "udAutoLogonCount", "udCoordLeft", "udCoordTop",
        "udDesktopLivePreviewHoverTime"};
    std::vector<std::string> seenLists, seenInputs;
    for (const Component* c : f.components()) {
        if (!onMyPages(*c)) continue;
        if (c->name().find("combo") != std::string::npos) seenLists.push_back(c->name());
        if (c->name().rfind("ud", 0) == 0) seenInputs.push_back(c->name());
    }
    EXPECT_EQ(seenLists, lists);
    EXPECT_EQ(seenInputs, inputs);
}

}  // namespace
