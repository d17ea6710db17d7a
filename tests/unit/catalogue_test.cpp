// The whole catalogue of registry tweaks as data: which identifiers each block
// holds, how the sorted view keeps an identifier's calls together and in
// order, the values two identifiers share, and the well-formedness of every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tweaks/catalogue.h"

namespace {

using ost::tweaks::CatalogueRow;
namespace tw = ost::tweaks;

std::set<int> ids(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> s;
    for (auto [a, b] : ranges)
        for (int i = a; i <= b; ++i) s.insert(i);
    return s;
}

// Identifiers of each block, in the order of catalogueBlocks().
const std::vector<std::set<int>>& blockIds() {
    static const std::vector<std::set<int>> b = {
        // Start menu and taskbar
        ids({{0, 11}, {13, 14}, {22, 25}, {27, 41}, {43, 46}, {49, 52}}),
        // Start menu, older Windows
        ids({{176, 182}, {191, 191}, {199, 212}}),
        // Security
        ids({{15, 15}, {18, 18}, {20, 20}, {47, 47}, {70, 70}, {78, 81}, {84, 91}, {99, 99}, {131, 131}, {133, 148},
             {152, 153}, {155, 155}, {159, 159}, {161, 161}, {163, 165}}),
        // Security, Windows XP
        ids({{213, 241}}),
        // Desktop and appearance
        ids({{17, 17}, {42, 42}, {55, 58}, {60, 61}, {66, 69}, {71, 72}, {74, 74}, {82, 83}, {105, 105}, {118, 123},
             {183, 186}, {188, 190}, {242, 243}, {293, 294}}),
        // Logon and Explorer
        ids({{26, 26}, {53, 53}, {94, 94}, {97, 98}, {101, 102}, {104, 104}, {106, 106}, {108, 113}, {124, 125},
             {128, 128}, {151, 151}, {154, 154}, {195, 196}, {245, 256}, {290, 292}}),
        // Hardware
        ids({{59, 59}, {64, 65}, {107, 107}, {192, 194}, {258, 271}}),
        // Internet
        ids({{168, 172}, {174, 175}, {272, 289}}),
    };
    return b;
}

// The tweaks implemented in code rather than by catalogue rows.
const std::set<int>& codeIds() {
    static const std::set<int> s = ids({{19, 19}, {62, 63}, {95, 95}, {115, 117}, {126, 127}, {130, 130}, {132, 132},
                                        {160, 160}, {162, 162}, {166, 167}, {173, 173}, {198, 198},  // up-downs
                                        {54, 54}, {73, 73}, {92, 93}, {96, 96}, {100, 100}, {114, 114}, {129, 129},
                                        {156, 156}, {257, 257},  // choice lists
                                        {149, 150}, {187, 187}, {197, 197}, {244, 244},  // text entries
                                        {12, 12}, {16, 16}, {21, 21}, {48, 48}, {75, 77}, {103, 103}});
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<CatalogueRow> rowsOf(int id) {
    std::vector<CatalogueRow> out;
    for (const auto& r : tw::catalogueRows())
        if (r.id == id) out.push_back(r);
    return out;
}

TEST(CatalogueTest, EachBlockHoldsExactlyItsIdentifiers) {
    auto blocks = tw::catalogueBlocks();
    ASSERT_EQ(blocks.size(), blockIds().size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        std::set<int> got;
        for (const auto& r : blocks[i].rows()) got.insert(r.id);
        EXPECT_EQ(got, blockIds()[i]) << blocks[i].name;
    }
}

TEST(CatalogueTest, NoIdentifierStandsInTwoBlocks) {
    std::map<int, std::string> owner;
    for (const auto& b : tw::catalogueBlocks()) {
        std::set<int> mine;
        for (const auto& r : b.rows()) mine.insert(r.id);
        for (int id : mine) {
            auto [it, fresh] = owner.emplace(id, b.name);
            EXPECT_TRUE(fresh) << id << " in " << it->second << " and " << b.name;
        }
    }
}

TEST(CatalogueTest, Holds253IdentifiersIn271CallsBesideThe40CodeTweaks) {
    const auto& rows = tw::catalogueRows();
    std::set<int> catalogue;
    for (const auto& r : rows) catalogue.insert(r.id);
    EXPECT_EQ(rows.size(), 271u);
    EXPECT_EQ(catalogue.size(), 253u);
    EXPECT_EQ(codeIds().size(), 40u);

    // Together they are every identifier with behaviour: 0..294 except 157 and 158.
    std::set<int> all = catalogue;
    for (int id : codeIds()) EXPECT_TRUE(all.insert(id).second) << id << " is both a row and a code tweak";
    std::set<int> want = ids({{0, 156}, {159, 294}});
    EXPECT_EQ(all, want);
}

TEST(CatalogueTest, SortedViewKeepsEachIdentifiersCallsTogetherInBlockOrder) {
    const auto& rows = tw::catalogueRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const CatalogueRow& a, const CatalogueRow& b) { return a.id < b.id; }));
    // Within an identifier the calls stay in the order their block lists them.
    for (const auto& b : tw::catalogueBlocks()) {
        std::map<int, std::vector<std::string>> inBlock;
        for (const auto& r : b.rows()) inBlock[r.id].push_back(std::string(r.key) + "|" + r.value + "|" + std::to_string(r.root));
        for (const auto& [id, calls] : inBlock) {
            std::vector<std::string> sorted;
            for (const auto& r : rowsOf(id)) sorted.push_back(std::string(r.key) + "|" + r.value + "|" + std::to_string(r.root));
            EXPECT_EQ(sorted, calls) << id;
        }
    }
    // Spot checks of multi-call identifiers: the last call is the one the read pass shows.
    EXPECT_EQ(std::string(rowsOf(258).back().value), "COM1:");
    EXPECT_EQ(std::string(rowsOf(192).back().value), "NoInternetOpenWith");
    EXPECT_EQ(std::string(rowsOf(236).back().value), "AUState");
    EXPECT_EQ(rowsOf(232).front().root, tw::kRootClasses);
    EXPECT_EQ(rowsOf(232).back().root, tw::kRootPolicy);
}

TEST(CatalogueTest, IdentifiersThatShareARegistryValue) {
    // 168 and 271: "DisableTaskOffload" under the TCP/IP parameters key (letter case of the path differs).
    for (int id : {168, 271}) {
        auto r = rowsOf(id);
        ASSERT_EQ(r.size(), 1u) << id;
        EXPECT_EQ(std::string(r[0].value), "DisableTaskOffload") << id;
        EXPECT_EQ(lower(r[0].key), lower("\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters")) << id;
    }
    // 246 and 280: "NoToolbarCustomize" under the same key and root.
    auto a = rowsOf(246), b = rowsOf(280);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(std::string(a[0].value), "NoToolbarCustomize");
    EXPECT_EQ(std::string(b[0].value), "NoToolbarCustomize");
    EXPECT_EQ(std::string(a[0].key), std::string(b[0].key));
    EXPECT_EQ(a[0].root, b[0].root);
}

TEST(CatalogueTest, EveryRowIsWellFormed) {
    std::map<int, std::string> boxOf;
    std::map<std::string, int> idOf;
    for (const auto& r : tw::catalogueRows()) {
        SCOPED_TRACE(r.id);
        EXPECT_GE(r.type, tw::kBool);
        EXPECT_LE(r.type, tw::kStr);
        EXPECT_GE(r.root, tw::kRootPolicy);
        EXPECT_LE(r.root, tw::kRootClasses);
        ASSERT_NE(r.key, nullptr);
        ASSERT_NE(r.value, nullptr);
        EXPECT_EQ(r.key[0], '\\') << r.key;
        const std::string box = r.control;
        EXPECT_EQ(box.rfind("qvTweak", 0), 0u) << box;
        // One check box per identifier, one identifier per check box.
        auto [b, freshId] = boxOf.emplace(r.id, box);
        if (!freshId) {
            EXPECT_EQ(b->second, box);
        }
        auto [i, freshBox] = idOf.emplace(box, r.id);
        if (!freshBox) {
            EXPECT_EQ(i->second, r.id) << box;
        }
        // A tweak changes something: its tuned value differs from its default.
        switch (r.type) {
            case tw::kBool:
                EXPECT_TRUE((r.tun == 1 && r.def == 0) || (r.tun == 0 && r.def == 1)) << box;
                break;
            case tw::kInt:
                EXPECT_NE(r.tun, r.def) << box;
                break;
            case tw::kStr:
                EXPECT_NE(std::string(r.tunS), std::string(r.defS)) << box;
                break;
        }
    }
}

// Root code 0 follows the program mode, but some of its values are read by Windows from
// HKEY_LOCAL_MACHINE alone: system keys, Winlogon, and a few machine-wide settings.
TEST(CatalogueTest, MachineOnlyRowsAreExactlyTheValuesWindowsReadsMachineWide) {
    const std::set<int> want = {106, 113, 226, 228, 229, 230, 231, 232, 233, 235, 236, 240, 241, 258, 259, 261, 271, 292};
    std::set<int> got;
    std::map<int, std::set<bool>> marksOfPolicyRows;
    for (const auto& r : tw::catalogueRows()) {
        SCOPED_TRACE(r.id);
        if (r.machineOnly) {
            got.insert(r.id);
            EXPECT_EQ(r.root, tw::kRootPolicy) << "only the mode-dependent root can be machine-only";
        }
        if (r.root != tw::kRootPolicy) continue;
        marksOfPolicyRows[r.id].insert(r.machineOnly);
        // Whatever else is marked, these keys exist for Windows only under HKEY_LOCAL_MACHINE.
        const std::string key = lower(r.key);
        if (key.rfind("\\system\\", 0) == 0 || key.find("\\winlogon") != std::string::npos) {
            EXPECT_TRUE(r.machineOnly) << r.key << " " << r.value;
        }
    }
    EXPECT_EQ(got, want);
    // An identifier's mode-dependent calls are all machine-only or none is.
    for (const auto& [id, marks] : marksOfPolicyRows) EXPECT_EQ(marks.size(), 1u) << id;
    // 232's first call goes to HKEY_CLASSES_ROOT and stays unmarked.
    EXPECT_FALSE(rowsOf(232).front().machineOnly);
    EXPECT_TRUE(rowsOf(232).back().machineOnly);
}


}  // namespace
