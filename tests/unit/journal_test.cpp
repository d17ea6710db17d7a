// The undo journal: what an apply records, undo back to the exact prior
// registry, refusal of damaged journal files, the drift check, and the
// command-line forms /undo and /check.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "app/entry.h"
#include "app/unattended.h"
#include "fakes/window_fixture.h"
#include "restore/grid_rows.h"
#include "restore/journal_windows.h"
#include "restore/operations.h"
#include "restore/undo.h"
#include "tweaks/catalogue.h"

using namespace ost;
using reg::Root;

namespace {

struct JournalBench : fakes::WindowFixture {
    explicit JournalBench(reg::Backend* backend = nullptr) : fakes::WindowFixture(backend) {}
    // Every root the tweaks write, as .reg text: keys, values, types and bytes
    // (the program's own settings, which count its runs, left out).
    std::string machine() { return machineOf(mem); }
    static std::string machineOf(reg::MemoryRegistry& m) {
        std::string all, key;
        for (Root r : {Root::ClassesRoot, Root::CurrentUser, Root::LocalMachine}) {
            std::istringstream in(m.exportReg(r));
            for (std::string line; std::getline(in, line);) {
                if (line.rfind('[', 0) == 0) key = line;
                if (key.find("\\Software\\Quorvane]") == std::string::npos) all += line + "\n";
            }
        }
        return all;
    }
    shell::JournalStore::Listing journal() { return w->journal->store->list(); }
    void toggle(const std::string& box) { c(box).setChecked(!c(box).checked()); }
    const tweaks::CatalogueRow& rowOfType(int type, int root) {
        for (const auto& r : tweaks::catalogueRows())
            if (r.type == type && r.root == root && !r.machineOnly && w->form.find(r.control)) return r;
        throw std::logic_error("no such row");
    }
};
struct JournalTest : ::testing::Test, JournalBench {};

TEST_F(JournalTest, ApplyThenUndoLeavesTheRegistryAsItWas) {
    struct Case {
        const char* what;
        std::string prior;  // .reg body imported before the window reads
        std::function<void(JournalBench&)> change;
    };
    const Case cases[] = {
        {"accessor rows of each type, written where absent", "",
         [](JournalBench& t) {
             // Root code 0 follows the program mode; 1 and 2 are fixed roots.
             for (int type : {1, 2, 3})
                 for (int root : {0, 1}) t.toggle(t.rowOfType(type, root).control);
             t.toggle(t.rowOfType(1, 2).control);
         }},
        {"accessor row that deletes its value",
         "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"NoRun\"=dword:00000001\n",
         [](JournalBench& t) { t.toggle("qvTweakNoRun"); }},
        {"code tweak with a binary value: odd prior bytes come back",
         "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer]\n\"link\"=hex:1e,00,00,00\n",
         [](JournalBench& t) { t.toggle("qvTweakLink"); }},
        {"code tweak with a text value",
         "[HKEY_CURRENT_USER\\Control Panel\\Colors]\n\"HotTrackingColor\"=\"1 2 3\"\n",
         [](JournalBench& t) {
             t.c("shapeColorForRect").setBrushColor(0x00336699);
             t.w->Tool[103] = 1;
             t.w->IsChangeQV = true;
         }},
        {"75 creates its key below a missing parent", "", [](JournalBench& t) { t.toggle("qvTweakMoveToFolder"); }},
        {"77 deletes its key with a value and a subkey",
         "[HKEY_CLASSES_ROOT\\AllFilesystemObjects\\shellex\\ContextMenuHandlers\\{C2FBB630-2971-11D1-A18C-00C04FD75D13}]\n"
         "@=\"{C2FBB630-2971-11D1-A18C-00C04FD75D13}\"\n\"Extra\"=hex(7):61,00,00,00,00,00\n"
         "[HKEY_CLASSES_ROOT\\AllFilesystemObjects\\shellex\\ContextMenuHandlers\\{C2FBB630-2971-11D1-A18C-00C04FD75D13}\\Sub]\n"
         "\"q\"=hex(b):01,02,03,04,05,06,07,08\n",
         [](JournalBench& t) { t.toggle("qvTweakCopyToFolder"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JournalBench t;
        if (!c.prior.empty()) t.importReg(c.prior);
        t.create();
        const std::string before = t.machine();
        c.change(t);
        t.w->btApplyClick();
        ASSERT_TRUE(t.w->lastFailures().empty());
        ASSERT_NE(t.machine(), before) << "the apply changed nothing";
        const auto listing = t.journal();
        ASSERT_EQ(listing.entries.size(), 1u);
        EXPECT_EQ(listing.entries[0].kind, "apply");

        const auto undone = restore::undoApply(*t.w, listing.entries[0]);
        EXPECT_TRUE(undone.ok());
        EXPECT_EQ(t.machine(), before);
        // The undo is journaled too, and undoing it gives the applied state back.
        const std::string applied = [&] {
            const auto l = t.journal();
            EXPECT_EQ(l.entries.size(), 2u);
            EXPECT_EQ(l.entries[0].kind, "undo");
            restore::undoApply(*t.w, l.entries[0]);
            return t.machine();
        }();
        EXPECT_NE(applied, before);
    }
}

TEST_F(JournalTest, ShortcutAndPasswordAreJournaledWithoutThePassword) {
    const std::string link = system.appData + "\\Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\Explorer.lnk";
    files.files[link] = "lnk";
    links.links[link] = {.FullPathAndNameOfFileToExecute = "C:\\Windows\\explorer.exe",
                         .ParamStringsOfFileToExecute = "/n,::{450D8FBA-AD25-11D0-98A8-0800361B1103}",
                         .ShowCommand = 7};
    importReg("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon]\n"
              "\"DefaultPassword\"=\"hunter2\"\n");
    create();
    c("comboTaskbarExplorerSystemFolderChoose").setItemIndex(1);
    c("comboTaskbarExplorerWindowStatus").setItemIndex(0);
    w->Tool[16] = 1;
    toggle("qvTweakAutoAdminLogon");
    c("edDefaultUserName").setText("Tester");
    c("edDefaultPassword").setText("s3cret");
    w->codeState.passwordTyped = true;
    w->IsChangeQV = true;
    w->btApplyClick();
    ASSERT_TRUE(w->lastFailures().empty());
    ASSERT_TRUE(secrets.exists("DefaultPassword"));
    ASSERT_FALSE(value(Root::LocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", "DefaultPassword"));

    const auto listing = journal();
    ASSERT_EQ(listing.entries.size(), 1u);
    const std::string text = *files.read(listing.entries[0].file);
    for (const char* secret : {"hunter2", "s3cret", "680075006e00", "730033006300"})  // plain and UTF-16 hex
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;

    const auto undone = restore::undoApply(*w, listing.entries[0]);
    EXPECT_TRUE(undone.ok());
    EXPECT_EQ(links.links[link].ParamStringsOfFileToExecute, "/n,::{450D8FBA-AD25-11D0-98A8-0800361B1103}");
    EXPECT_EQ(links.links[link].ShowCommand, 7);
    EXPECT_FALSE(secrets.exists("DefaultPassword"));  // there was none before
    ASSERT_EQ(undone.notes.size(), 1u);                // the clear one cannot come back
    EXPECT_NE(undone.notes[0].find(restore::tweakCaption(*w, 150)), std::string::npos);
}

TEST_F(JournalTest, DamagedOrForeignJournalsAreRefused) {
    create();
    toggle("qvTweakNoRun");
    w->btApplyClick();
    auto listing = journal();
    ASSERT_EQ(listing.entries.size(), 1u);
    const std::string file = listing.entries[0].file;
    const std::string good = files.files[file];
    ASSERT_TRUE(shell::parseJournal(good));

    std::string flipped = good;
    flipped[flipped.find("value\t") + 8] ^= 1;
    const std::pair<const char*, std::string> bad[] = {
        {"cut after the header", good.substr(0, good.find("\r\n") + 2)},
        {"cut inside a record", good.substr(0, good.find("value\t") + 10)},
        {"without its end line", good.substr(0, good.find("end\t"))},
        {"last byte lost", good.substr(0, good.size() - 1)},
        {"a byte changed", flipped},
        {"foreign", "Windows Registry Editor Version 5.00\r\n"},
        {"empty", ""},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        std::string why;
        EXPECT_FALSE(shell::parseJournal(text, &why));
        EXPECT_FALSE(why.empty());
    }
    // A newer damaged file is reported and passed over; the older one stays usable.
    const std::string newer = file.substr(0, file.rfind('\\')) + "\\apply-000009.journal";
    files.files[newer] = good.substr(0, good.size() / 2);
    listing = journal();
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].file, file);
    ASSERT_EQ(listing.refused.size(), 1u);
    EXPECT_EQ(listing.refused[0].rfind(newer, 0), 0u);
}

TEST_F(JournalTest, DriftCheckFindsOnlyWhatChangedBehindTheProgramsBack) {
    create();
    toggle("qvTweakNoRun");
    toggle("qvTweakLink");
    w->btApplyClick();
    ASSERT_TRUE(w->lastFailures().empty());
    EXPECT_TRUE(restore::findDrift(*w, journal().entries).empty());

    importReg("[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer]\n\"link\"=hex:1e,00,00,00\n");
    const auto drift = restore::findDrift(*w, journal().entries);
    ASSERT_EQ(drift.size(), 1u);
    EXPECT_EQ(drift[0].tweak, 21);
    EXPECT_EQ(drift[0].name, "link");
    EXPECT_EQ(drift[0].now.value, reg::makeBinary({0x1e, 0, 0, 0}));
    EXPECT_EQ(drift[0].applied.value, reg::makeBinary({0, 0, 0, 0}));

    const auto again = restore::reapplyDrift(*w, drift);
    EXPECT_TRUE(again.ok());
    EXPECT_TRUE(restore::findDrift(*w, journal().entries).empty());
    EXPECT_TRUE(c("qvTweakLink").checked());  // the read pass shows it

    // An undo removed the key tree an apply made; applying again makes it anew: nothing drifted.
    toggle("qvTweakMoveToFolder");
    w->btApplyClick();
    restore::undoApply(*w, journal().entries[0]);
    toggle("qvTweakMoveToFolder");
    w->btApplyClick();
    EXPECT_TRUE(restore::findDrift(*w, journal().entries).empty());
}

// A registry that fails every write from the (n+1)th on, as a crash would stop
// them; at that moment it keeps what the disk held (the files).
struct CutOffRegistry : reg::MemoryRegistry {
    fakes::FakeFiles* files = nullptr;
    int allowed = -1;  // writes that still succeed; -1 for all
    std::optional<std::map<std::string, std::string>> diskAtCut;
    void write() {
        if (allowed < 0) return;
        if (allowed == 0) {
            if (!diskAtCut) diskAtCut = files->files;
            throw reg::RegistryError("cut off");
        }
        --allowed;
    }
    Key open(reg::Root root, const std::string& path, bool create, uint32_t access) override {
        if (create && allowed == 0) write();
        return MemoryRegistry::open(root, path, create, access);
    }
    void set(Key key, const std::string& name, const reg::Value& value) override {
        write();
        MemoryRegistry::set(key, name, value);
    }
    bool remove(Key key, const std::string& name) override {
        write();
        return MemoryRegistry::remove(key, name);
    }
    bool removeTree(reg::Root root, const std::string& path, uint32_t access) override {
        write();
        return MemoryRegistry::removeTree(root, path, access);
    }
};

struct CutOffHolder {
    CutOffRegistry cut;
};
struct CutOffBench : CutOffHolder, JournalBench {
    CutOffBench() : JournalBench(&cut) { cut.files = &files; }
    std::string machine() { return machineOf(cut); }
};

TEST(JournalWriteAhead, AnApplyCutOffAfterSomeWritesCanBeUndoneExactly) {
    for (int n : {0, 1, 3, 6}) {
        for (bool crash : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (crash ? " writes, then a crash" : " writes, then failures"));
            CutOffBench t;
            t.create();
            const std::string before = t.machine();
            for (int type : {1, 2, 3}) t.toggle(t.rowOfType(type, 1).control);
            t.toggle("qvTweakNoRun");
            t.toggle("qvTweakLink");
            t.toggle("qvTweakMoveToFolder");
            t.cut.allowed = n;
            t.w->btApplyClick();
            ASSERT_TRUE(t.cut.diskAtCut.has_value()) << "the pass made fewer writes than the cut";
            EXPECT_FALSE(t.w->lastFailures().empty());
            t.cut.allowed = -1;
            // A crash leaves the disk as it was at the cut: the journal being written.
            if (crash) t.files.files = *t.cut.diskAtCut;
            const std::string cut = t.machine();
            if (n == 6) EXPECT_TRUE(cut != before) << "the cut came before any tweak was written";

            const auto listing = t.journal();
            EXPECT_TRUE(listing.refused.empty());
            if (n == 0 && crash) {
                // Nothing was written; at most an empty journal was begun.
                EXPECT_TRUE(listing.entries.empty() || listing.entries[0].records.size() <= 1u);
            }
            if (listing.entries.empty()) continue;
            ASSERT_EQ(listing.entries.size(), 1u);
            EXPECT_EQ(listing.entries[0].interrupted, crash);
            const auto undone = restore::undoApply(*t.w, listing.entries[0]);
            EXPECT_TRUE(undone.ok());
            EXPECT_TRUE(t.machine() == before);
            // The complete file took the place of the one written along the way.
            if (!crash) EXPECT_EQ(listing.entries[0].file.find(".pending"), std::string::npos);
        }
    }
}

TEST_F(JournalTest, NothingIsWrittenWhoseFormerStateCannotBeKept) {
    create();
    const std::string before = machine();
    files.unwritable[shell::journalFolder(system) + "\\apply-000001.pending"] = "Access is denied.";
    toggle("qvTweakNoRun");
    w->btApplyClick();
    ASSERT_FALSE(w->lastFailures().empty());
    EXPECT_NE(w->lastFailures()[0].reason.find("Access is denied."), std::string::npos);
    EXPECT_TRUE(machine() == before);
}

TEST(JournalWriteAhead, ALineCutShortIsDroppedAndDamageIsRefused) {
    shell::JournalEntry e;
    e.time = "2026-01-02 03:04:05";
    e.kind = "apply";
    e.tweaks = {21, 86};
    std::vector<shell::JournalRecord> records(3);
    records[0].key = "Software\\A";
    records[0].name = "x";
    records[0].before = {true, reg::makeDword(5)};
    records[1].kind = shell::JournalRecord::Kind::Key;
    records[1].root = Root::LocalMachine;
    records[1].key = "Software\\B";
    records[2].name = "tab\tand%";
    records[2].before = {true, reg::makeString("line\r\nbreak")};
    const std::string head = shell::pendingJournalHead(e);
    std::string text = head;
    std::vector<size_t> lineEnds;
    for (const auto& r : records) {
        text += shell::pendingJournalLine(r);
        lineEnds.push_back(text.size());
    }
    // Cut anywhere: the whole lines before the cut are kept, never part of one.
    for (size_t len = head.size(); len <= text.size(); ++len) {
        const auto got = shell::parsePendingJournal(text.substr(0, len));
        ASSERT_TRUE(got) << len;
        const size_t whole = std::count_if(lineEnds.begin(), lineEnds.end(), [&](size_t end) { return end <= len; });
        ASSERT_EQ(got->records.size(), whole) << len;
        for (size_t i = 0; i < whole; ++i) EXPECT_EQ(shell::pendingJournalLine(got->records[i]), shell::pendingJournalLine(records[i]));
        EXPECT_TRUE(got->interrupted);
        EXPECT_EQ(got->tweaks, e.tweaks);
    }
    // A last line whose tail is garbage is dropped too; the same inside the file is damage.
    std::string garbledLast = text;
    garbledLast[lineEnds[1] + 5] ^= 1;
    EXPECT_EQ(shell::parsePendingJournal(garbledLast)->records.size(), 2u);
    std::string garbledMiddle = text;
    garbledMiddle[lineEnds[0] + 5] ^= 1;
    std::string why;
    EXPECT_FALSE(shell::parsePendingJournal(garbledMiddle, &why));
    EXPECT_FALSE(why.empty());
    // Tweaks named as they join are gathered; a complete journal is no journal being written.
    EXPECT_EQ(shell::parsePendingJournal(text + shell::pendingTweaksLine({7}))->tweaks, (std::vector<int>{21, 86, 7}));
    EXPECT_FALSE(shell::parsePendingJournal(shell::journalText(e)));
    EXPECT_FALSE(shell::parseJournal(text));
}

TEST_F(JournalTest, CommandLineUndoAndCheck) {
    const std::string log = "C:\\Data\\run.log";
    auto run = [&](std::vector<std::string> args) {
        args.push_back("/quiet");
        args.push_back("/log=" + log);
        shell::Functions fn(files, system, shell, listView, kFolder);
        return app::runEntry(args, platform, fn, [](app::TfmDataModule&, const app::EntryResult&) { return 0; }).exitCode;
    };
    EXPECT_EQ(run({"/undo"}), app::kExitFileUnusable);  // nothing to undo yet
    EXPECT_EQ(run({"/undo", "/check"}), app::kExitUsage);
    EXPECT_EQ(run({"/check"}), app::kExitOk);

    create();
    const std::string before = machine();
    toggle("qvTweakNoRun");
    toggle("qvTweakLink");
    w->btApplyClick();
    w.reset();
    EXPECT_EQ(run({"/check"}), app::kExitOk);
    importReg("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"NoRun\"=dword:00000000\n");
    EXPECT_EQ(run({"/check"}), app::kExitDrifted);
    const std::string text = files.files[log];
    EXPECT_EQ(text.find("drift: "), text.rfind("drift: ")) << text;  // exactly one line
    EXPECT_NE(text.find("NoRun"), std::string::npos) << text;

    // NoRun was changed since the apply: only /force puts it back without asking.
    EXPECT_EQ(run({"/undo", "/force"}), app::kExitOk);
    EXPECT_EQ(machine(), before);
}

TEST_F(JournalTest, UndoNeverTakesDataSomethingElseWroteIntoKeysTheApplyCreated) {
    const std::string handlers = "[HKEY_CLASSES_ROOT\\AllFilesystemObjects\\shellex\\ContextMenuHandlers\\";
    struct Case {
        const char* what;
        const char* box;
        std::string foreign;  // .reg body written by "another program" after the apply
        std::string keyKept;  // the one key the undo names as kept
    };
    const Case cases[] = {
        {"a value beside the apply's own in a key it created", "qvTweakNoRun",
         "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"ByPolicy\"=dword:00000007\n",
         "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer"},
        {"a value in the key created below missing parents", "qvTweakMoveToFolder",
         handlers + "{C2FBB631-2971-11D1-A18C-00C04FD75D13}]\n\"Foreign\"=\"x\"\n",
         "HKEY_CLASSES_ROOT\\AllFilesystemObjects\\shellex\\ContextMenuHandlers\\{C2FBB631-2971-11D1-A18C-00C04FD75D13}"},
        {"another program's key beside the created one, in a parent the apply created too", "qvTweakMoveToFolder",
         handlers + "{0DD4F7E6-0000-4000-8000-000000000001}]\n@=\"Other\"\n",
         "HKEY_CLASSES_ROOT\\AllFilesystemObjects\\shellex\\ContextMenuHandlers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What the undo must leave: the registry before the apply, with the other program's data.
        JournalBench expected;
        expected.create();
        expected.importReg(c.foreign);

        JournalBench t;
        t.create();
        t.toggle(c.box);
        t.w->btApplyClick();
        ASSERT_TRUE(t.w->lastFailures().empty());
        t.importReg(c.foreign);
        const auto undone = restore::undoApply(*t.w, t.journal().entries.at(0));
        EXPECT_TRUE(undone.ok());
        EXPECT_TRUE(undone.kept.empty());
        EXPECT_EQ(t.machine(), expected.machine());
        ASSERT_EQ(undone.notes.size(), 1u);
        EXPECT_NE(undone.notes[0].find(c.keyKept + " "), std::string::npos) << undone.notes[0];
    }
}

TEST_F(JournalTest, UndoKeepsAValueChangedSinceTheApplyUnlessToldToOverwriteIt) {
    const std::string policy = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
    struct Case {
        const char* what;
        bool changeIt;                  // something sets NoRun=0 after the apply
        std::optional<bool> overwrite;  // the answer to the question; nullopt: no one to ask
        bool keptZero;                  // NoRun=0 is left as it is
    };
    const Case cases[] = {
        {"nothing changed: nobody is asked", false, true, false},
        {"changed, nobody to ask: kept", true, std::nullopt, true},
        {"changed, the answer is No: kept", true, false, true},
        {"changed, the answer is Yes: put back", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JournalBench t;
        t.create();
        const auto linkBefore = t.value(Root::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", "link");
        t.toggle("qvTweakNoRun");
        t.toggle("qvTweakLink");
        t.w->btApplyClick();
        ASSERT_TRUE(t.w->lastFailures().empty());
        if (c.changeIt) t.importReg("[HKEY_LOCAL_MACHINE\\" + policy + "]\n\"NoRun\"=dword:00000000\n");

        std::vector<std::vector<restore::Drift>> asked;
        restore::OverwriteChanged overwrite;
        if (c.overwrite) overwrite = [&](const std::vector<restore::Drift>& changed) {
            asked.push_back(changed);
            return *c.overwrite;
        };
        const auto undone = restore::undoApply(*t.w, t.journal().entries.at(0), overwrite);
        EXPECT_TRUE(undone.ok());
        ASSERT_EQ(asked.size(), c.changeIt && c.overwrite ? 1u : 0u);
        for (const auto& list : asked) {
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0].name, "NoRun");
            EXPECT_EQ(list[0].now.value, reg::makeDword(0));
            EXPECT_EQ(list[0].applied.value, reg::makeDword(1));
        }
        // The rest of the apply is undone either way.
        EXPECT_EQ(t.value(Root::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", "link"), linkBefore);
        if (c.keptZero) {
            EXPECT_EQ(t.value(Root::LocalMachine, policy, "NoRun"), reg::makeDword(0));
            ASSERT_EQ(undone.kept.size(), 1u);
            EXPECT_EQ(undone.kept[0].name, "NoRun");
        } else {
            EXPECT_FALSE(t.value(Root::LocalMachine, policy, "NoRun"));
            EXPECT_TRUE(undone.kept.empty());
        }
    }
}

TEST_F(JournalTest, CommandLineUndoOverwritesChangedValuesOnlyWithForceOrYes) {
    const std::string log = "C:\\Data\\run.log";
    const std::string policy = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
    struct Case {
        std::vector<std::string> args;
        std::optional<platform::Answer> answer;  // to the question; nullopt: none may be shown
        int code;
        bool keptZero;
    };
    const Case cases[] = {
        {{"/undo", "/quiet"}, std::nullopt, app::kExitDrifted, true},
        {{"/undo", "/quiet", "/force"}, std::nullopt, app::kExitOk, false},
        {{"/undo", "/force"}, std::nullopt, app::kExitOk, false},
        {{"/undo"}, platform::Answer::No, app::kExitDrifted, true},
        {{"/undo"}, platform::Answer::Yes, app::kExitOk, false},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line + (c.answer ? (*c.answer == platform::Answer::Yes ? "Yes" : "No") : ""));
        JournalBench t;
        t.create();
        t.toggle("qvTweakNoRun");
        t.w->btApplyClick();
        t.w.reset();
        t.importReg("[HKEY_LOCAL_MACHINE\\" + policy + "]\n\"NoRun\"=dword:00000000\n");
        if (c.answer) t.dialogs.messageAnswers.push_back(*c.answer);
        const size_t shownBefore = t.dialogs.shown.size();

        auto args = c.args;
        args.push_back("/log=" + log);
        shell::Functions fn(t.files, t.system, t.shell, t.listView, kFolder);
        const int code = app::runEntry(args, t.platform, fn, [](app::TfmDataModule&, const app::EntryResult&) { return 0; }).exitCode;
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(t.value(Root::LocalMachine, policy, "NoRun"), c.keptZero ? std::optional(reg::makeDword(0)) : std::nullopt);
        const std::string text = t.files.files[log];
        EXPECT_EQ(text.find("drift: ") != std::string::npos, c.keptZero) << text;
        if (c.keptZero) EXPECT_NE(text.find("NoRun"), std::string::npos) << text;
        // The question is the first box; without /quiet the result box follows it.
        const bool quiet = std::find(c.args.begin(), c.args.end(), "/quiet") != c.args.end();
        const size_t boxes = (c.answer ? 1u : 0u) + (quiet ? 0u : 1u);
        EXPECT_EQ(t.dialogs.shown.size() - shownBefore, boxes);
    }
}

TEST(JournalNumbers, TwoWritersRacingForANumberGetDifferentOnes) {
    // Files where another process takes the number this one found, between its
    // scan of the folder (the complete journals are listed last) and the
    // creation of its file.
    struct RacingFiles : fakes::FakeFiles {
        std::function<void()> between;
        std::vector<std::string> list(const std::string& folder, const std::string& pattern) override {
            auto out = FakeFiles::list(folder, pattern);
            if (pattern == "*.journal")
                if (auto once = std::exchange(between, nullptr)) once();
            return out;
        }
    };
    const std::string folder = "C:\\Users\\Tester\\AppData\\Local\\Quorvane\\Ostrelle\\Journal";
    auto entry = [](const char* kind, const char* key) {
        shell::JournalEntry e;
        e.kind = kind;
        shell::JournalRecord r;
        r.key = key;
        r.name = "v";
        e.records.push_back(r);
        return e;
    };
    for (bool otherFinished : {false, true}) {
        SCOPED_TRACE(otherFinished ? "the other one has finished its file" : "the other one is still writing");
        RacingFiles files;
        shell::JournalStore mine(files, folder), other(files, folder);
        shell::JournalEntry a = entry("apply", "Software\\Mine"), b = entry("load", "Software\\Other");
        files.between = [&] {
            ASSERT_TRUE(other.start(b));
            ASSERT_TRUE(other.appendLine(b, shell::pendingJournalLine(b.records[0])));
            if (otherFinished) ASSERT_TRUE(other.add(b));
        };
        ASSERT_TRUE(mine.start(a)) << mine.lastError;
        ASSERT_TRUE(mine.appendLine(a, shell::pendingJournalLine(a.records[0])));
        EXPECT_NE(a.number, b.number);
        EXPECT_NE(a.file, b.file);
        ASSERT_TRUE(mine.add(a));
        if (!otherFinished) ASSERT_TRUE(other.add(b));
        // Both applies stand, each in its own file with its own records.
        const auto listing = mine.list();
        EXPECT_TRUE(listing.refused.empty());
        ASSERT_EQ(listing.entries.size(), 2u);
        for (const auto& e : listing.entries) {
            ASSERT_EQ(e.records.size(), 1u);
            EXPECT_EQ(e.records[0].key, e.kind == "apply" ? "Software\\Mine" : "Software\\Other");
        }
    }
}


// ---- The File menu's windows ----

struct JournalWindowTest : ::testing::Test, CutOffHolder, JournalBench {
    JournalWindowTest() : JournalBench(&cut) { cut.files = &files; }
    std::unique_ptr<restore::TfmJournalUndo> undo;
    std::unique_ptr<restore::TfmJournalDrift> drift;
    std::string machine() { return machineOf(cut); }
    void createWindow() {
        create();
        w->showUndoWindow = [this] {
            undo = std::make_unique<restore::TfmJournalUndo>(*w);
            undo->FormCreate();
        };
        w->showDriftWindow = [this] {
            drift = std::make_unique<restore::TfmJournalDrift>(*w);
            drift->FormCreate();
        };
    }
    void apply(const std::string& box) {
        toggle(box);
        w->btApplyClick();
        ASSERT_TRUE(w->lastFailures().empty());
    }
    std::string lastMessage() { return dialogs.shown.empty() ? "" : dialogs.shown.back().text; }
    std::string lang(const std::string& key) { return w->lang("Ostrelle.lng", "Journal", key); }
};

TEST_F(JournalWindowTest, UndoWindowListsNewestFirstAndUndoesTheChosenApply) {
    createWindow();
    EXPECT_EQ(c("mmUndoLastApply").caption(), "Undo last apply\u2026");
    EXPECT_EQ(c("mmDriftCheck").caption(), "Changed since applied\u2026");
    const std::string before = machine();
    apply("qvTweakNoRun");
    const std::string afterFirst = machine();
    apply("qvTweakLink");

    c("mmUndoLastApply").userClick();
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->form.root().caption(), lang("UndoCaption"));
    restore::GridRows list(undo->form.get("gridApplies"));
    ASSERT_EQ(list.rowCount(), 3);  // the header and two applies
    const std::pair<int, std::string> expected[] = {{1, "qvTweakLink"}, {2, "qvTweakNoRun"}};
    for (const auto& [row, box] : expected) {
        EXPECT_EQ(list.cell(1, row).text, lang("KindApply"));
        EXPECT_EQ(list.cell(2, row).text, w->lang("Ostrelle.lng", "RestoreTweaks", w->ICU ? "StatusCurrentUser" : "StatusAllUsers"));
        EXPECT_EQ(list.cell(3, row).text, restore::tweakCaption(*w, undo->entries()[row - 1].tweaks.at(0)));
        EXPECT_EQ(list.cell(3, row).text, c(box).caption());
    }
    EXPECT_TRUE(list.rowSelected(1));

    // With a change not applied yet, the user is asked first; No leaves everything.
    const std::string pending = rowOfType(1, 1).control;
    const bool shown = c(pending).checked();
    toggle(pending);
    w->IsChangeQV = true;
    const std::string applied = machine();
    dialogs.messageAnswers.push_back(platform::Answer::No);
    undo->form.get("btUndo").userClick();
    EXPECT_EQ(lastMessage(), lang("NotApplied"));
    EXPECT_TRUE(machine() == applied);
    EXPECT_EQ(list.rowCount(), 3);
    dialogs.messageAnswers.push_back(platform::Answer::Yes);

    // The newest undone: the registry is as after the first apply, and the read pass shows it.
    undo->form.get("btUndo").userClick();
    EXPECT_TRUE(machine() == afterFirst);
    EXPECT_FALSE(c("qvTweakLink").checked());
    EXPECT_TRUE(c("qvTweakNoRun").checked());
    EXPECT_EQ(c(pending).checked(), shown);  // the change not applied is gone, as the user agreed
    EXPECT_EQ(lastMessage(), lang("UndoOK"));
    ASSERT_EQ(list.rowCount(), 4);  // the undo is listed too
    EXPECT_EQ(list.cell(1, 1).text, lang("KindUndo"));

    // An older one chosen: only what it changed goes back.
    list.selectOnly(3);
    undo->form.get("btUndo").userClick();
    EXPECT_FALSE(c("qvTweakNoRun").checked());
    EXPECT_TRUE(machine() == before);
}

TEST_F(JournalWindowTest, UndoAsksBeforeOverwritingAValueChangedSince) {
    createWindow();
    const std::string policy = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
    auto noRun = [&]() -> std::optional<reg::Value> {
        auto k = cut.open(Root::LocalMachine, policy, false, 0);
        if (k == nullptr) return std::nullopt;
        auto v = cut.query(k, "NoRun");
        cut.close(k);
        return v;
    };
    auto before = [](const std::string& text) { return text.substr(0, text.find("%1")); };
    apply("qvTweakNoRun");
    cut.importReg("Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\" + policy + "]\n\"NoRun\"=dword:00000000\n");
    c("mmUndoLastApply").userClick();
    ASSERT_TRUE(undo);

    // No: the changed value stays, and the result says so.
    dialogs.messageAnswers.push_back(platform::Answer::No);
    const size_t shown = dialogs.shown.size();
    undo->form.get("btUndo").userClick();
    ASSERT_EQ(dialogs.shown.size(), shown + 2);
    const std::string question = dialogs.shown[shown].text;
    EXPECT_EQ(question.rfind(before(lang("OverwriteChanged")), 0), 0u) << question;
    EXPECT_NE(question.find("NoRun"), std::string::npos) << question;
    EXPECT_EQ(noRun(), reg::makeDword(0));
    EXPECT_NE(lastMessage().find(before(lang("KeptChanged"))), std::string::npos) << lastMessage();
    EXPECT_NE(lastMessage().find("NoRun"), std::string::npos) << lastMessage();

    // Yes: the value from before the apply (none) comes back.
    restore::GridRows list(undo->form.get("gridApplies"));
    ASSERT_EQ(undo->entries().size(), 1u) << "an undo that wrote nothing is no apply";
    list.selectOnly(1);
    dialogs.messageAnswers.push_back(platform::Answer::Yes);
    undo->form.get("btUndo").userClick();
    EXPECT_FALSE(noRun());
    EXPECT_EQ(lastMessage(), lang("UndoOK"));
}

TEST_F(JournalWindowTest, FailedWritesAndRefusedFilesAreReported) {
    createWindow();
    apply("qvTweakNoRun");
    const std::string folder = shell::journalFolder(system);
    files.files[folder + "\\apply-000007.journal"] = "Ostrelle undo journal 1\r\ntime\tx\r\n";
    c("mmUndoLastApply").userClick();
    ASSERT_TRUE(undo);
    EXPECT_EQ(lastMessage().rfind(restore::fillIn(lang("Refused"), folder + "\\apply-000007.journal"), 0), 0u) << lastMessage();
    ASSERT_EQ(undo->entries().size(), 1u);

    cut.allowed = 0;  // nothing can be written now
    undo->form.get("btUndo").userClick();
    cut.allowed = -1;
    EXPECT_FALSE(undo->lastResult().ok());
    const auto& error = *std::find_if(dialogs.shown.rbegin(), dialogs.shown.rend(),
                                      [](const auto& s) { return s.icon == platform::Icon::Error; });
    EXPECT_EQ(error.text.rfind(lang("UndoFailed"), 0), 0u);
    EXPECT_NE(error.text.find(c("qvTweakNoRun").caption()), std::string::npos) << error.text;
    EXPECT_NE(error.text.find("cut off"), std::string::npos) << error.text;
    EXPECT_TRUE(c("qvTweakNoRun").checked());  // still applied, and shown so
}

TEST_F(JournalWindowTest, DriftWindowListsWhatChangedAndAppliesTheMarkedAgain) {
    createWindow();
    apply("qvTweakNoRun");
    apply("qvTweakLink");
    c("mmDriftCheck").userClick();
    ASSERT_TRUE(drift);
    EXPECT_TRUE(drift->drifts().empty());
    EXPECT_EQ(drift->form.get("lbHint").caption(), lang("DriftNone"));
    EXPECT_FALSE(drift->form.get("btReapply").enabled());

    // Two values changed behind the program's back; only the marked one is written again.
    cut.importReg("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer]\n\"link\"=hex:1e,00,00,00\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"NoRun\"=dword:00000000\n");
    drift->ShowDrift();
    restore::GridRows list(drift->form.get("gridDrift"));
    ASSERT_EQ(list.rowCount(), 3);
    int linkRow = 0;
    for (int row = 1; row < 3; ++row) {
        EXPECT_TRUE(list.rowMark(row));
        if (list.cell(1, row).text == c("qvTweakLink").caption()) linkRow = row;
    }
    ASSERT_NE(linkRow, 0);
    EXPECT_EQ(list.cell(2, linkRow).text, "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer [link]");
    EXPECT_EQ(list.cell(3, linkRow).text, "hex:1e,00,00,00");
    EXPECT_EQ(list.cell(4, linkRow).text, "hex:00,00,00,00");

    list.userClickRowMark(3 - linkRow);  // NoRun unmarked
    drift->form.get("btReapply").userClick();
    EXPECT_EQ(lastMessage(), lang("ReapplyOK"));
    ASSERT_EQ(drift->drifts().size(), 1u);
    EXPECT_EQ(drift->drifts()[0].name, "NoRun");
    EXPECT_TRUE(c("qvTweakLink").checked());
}

}  // namespace
