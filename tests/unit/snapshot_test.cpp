#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "fakes/restore_fixture.h"
#include "restore/snapshot.h"

using namespace ost;
using platform::Answer;
using reg::Root;

namespace {

// Counts the writes that reach the registry outside the program's own settings key.
class CountingBackend : public reg::Backend {
public:
    explicit CountingBackend(reg::Backend& inner) : inner_(inner) {}
    int writes = 0;
    Key open(reg::Root root, const std::string& path, bool create, uint32_t access) override {
        Key k = inner_.open(root, path, create, access);
        if (k != nullptr) settings_[k] = path == "Software\\Quorvane";
        return k;
    }
    void close(Key key) noexcept override { inner_.close(key); }
    std::optional<reg::Value> query(Key key, const std::string& name) override { return inner_.query(key, name); }
    void set(Key key, const std::string& name, const reg::Value& value) override {
        if (!settings_[key]) ++writes;
        inner_.set(key, name, value);
    }
    bool remove(Key key, const std::string& name) override {
        ++writes;
        return inner_.remove(key, name);
    }
    bool removeTree(reg::Root root, const std::string& path, uint32_t access) override {
        ++writes;
        return inner_.removeTree(root, path, access);
    }
    std::vector<std::string> subKeyNames(Key key) override { return inner_.subKeyNames(key); }
    std::vector<std::string> valueNames(Key key) override { return inner_.valueNames(key); }

private:
    reg::Backend& inner_;
    std::map<Key, bool> settings_;
};

struct SnapshotTest : ::testing::Test, fakes::RestoreFixture {
    static constexpr const char* kFile = "C:\\Data\\machine.qvtweaks";
    std::vector<std::string> logged;
    restore::SnapshotContext context() {
        restore::SnapshotContext ctx{.w = *w};
        ctx.log = [this](const std::string& text, int kind) { logged.push_back(std::to_string(kind) + "|" + text); };
        ctx.confirmRisky = [this](const std::vector<std::string>& names) {
            risky = names;
            return confirm;
        };
        return ctx;
    }
    restore::OperationResult save(const std::string& path = kFile) {
        auto ctx = context();
        return restore::TweaksSaveToFile(ctx, path);
    }
    restore::OperationResult load(const std::string& body) {
        files.files[kFile] = body;
        auto ctx = context();
        return restore::TweaksLoadFromFile(ctx, kFile);
    }
    std::string text(const char* key, const std::string& p1 = kFile) {
        return restore::fillIn(w->lang("Ostrelle.lng", "RestoreTweaks", key), p1);
    }
    static size_t count(const std::string& hay, const std::string& needle) {
        size_t n = 0;
        for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
        return n;
    }
    std::vector<std::string> risky;
    bool confirm = false;
};

TEST_F(SnapshotTest, SaveWritesBothModesInControlOrder) {
    importReg(R"([HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRun"=dword:00000001
)");
    createMain();
    const auto result = save();
    EXPECT_TRUE(result.ok()) << ::testing::PrintToString(result.failures);
    const std::string& f = files.files[kFile];
    ASSERT_EQ(f.rfind("[AllUsers]\r\n", 0), 0u);
    const size_t cu = f.find("[CurrentUser]\r\n");
    ASSERT_NE(cu, std::string::npos);
    const auto entries = restore::tweakEntries(w->form, "7", false);
    const std::string all = f.substr(0, cu), user = f.substr(cu);
    EXPECT_EQ(count(all, "\r\n"), 1 + 3 * entries.size());
    EXPECT_EQ(count(user, "\r\n"), 1 + 3 * entries.size());
    // Three keys per entry, in control order.
    size_t at = 0;
    for (const auto& e : entries) {
        for (const char* suffix : {"_Name=", "_Section=", "_Value="}) {
            const size_t next = all.find("\r\n" + e.control->name() + suffix, at);
            ASSERT_NE(next, std::string::npos) << e.control->name() << suffix;
            at = next + 1;
        }
    }
    EXPECT_NE(all.find("\r\nqvTweakNoRun_Name=" + c("qvTweakNoRun").caption() + "\r\n"), std::string::npos);
    EXPECT_NE(all.find("\r\nqvTweakNoRun_Section=" + w->lang("Quorvane_Main.lng", "Quorvane Utils", "StartMenu") + "\r\n"),
              std::string::npos);
    EXPECT_NE(all.find("\r\nqvTweakNoRun_Value=0\r\n"), std::string::npos);
    EXPECT_NE(user.find("\r\nqvTweakNoRun_Value=1\r\n"), std::string::npos);
    EXPECT_NE(all.find("\r\ncomboTaskbarExplorerSystemFolderChoose_Name=*comboTaskbarExplorerSystemFolderChoose*\r\n"),
              std::string::npos);
    EXPECT_EQ(all.find("qvTweakDisableSFP"), std::string::npos);  // XP only
    EXPECT_EQ(logged.front(), "2|" + text("TweaksSaving"));
    EXPECT_EQ(logged.back(), "1|" + text("TweaksSavingOK"));
    EXPECT_EQ(unsettled(false), "");
}

TEST_F(SnapshotTest, AListWithoutSelectionIsSavedAsMinusOne) {
    createMain();
    std::string list;
    for (const auto& e : restore::tweakEntries(w->form, "7", false))
        if (e.kind == restore::EntryKind::List && list.empty()) list = e.control->name();
    ASSERT_FALSE(list.empty());
    c(list).setItemIndex(-1);
    // A read pass of the list blocks would select an item again: save without them.
    w->dispatch = tweaks::DispatchTable{};
    save();
    EXPECT_NE(files.files[kFile].find("\r\n" + list + "_Value=-1\r\n"), std::string::npos);
}

TEST_F(SnapshotTest, SavingTwiceKeepsOneCopyAndForeignLines) {
    createMain();
    save();
    files.files[kFile] = "; notes\r\n" + files.files[kFile] + "[Other]\r\nkept=1\r\n";
    files.files[kFile].insert(files.files[kFile].find("[CurrentUser]"), "mine=2\r\n");
    const std::string first = files.files[kFile];
    c("qvTweakNoRun").setChecked(true);  // a pending change is dropped by the save's closing read pass
    save();
    EXPECT_EQ(files.files[kFile], first);
    EXPECT_FALSE(c("qvTweakNoRun").checked());
}

TEST_F(SnapshotTest, ACurrentUserSaveInADifferentModeKeepsTheUsersMode) {
    createMain();
    w->ICU = true;
    w->ReadPass();
    save();
    EXPECT_EQ(unsettled(true), "");
}

TEST_F(SnapshotTest, AFileThatCannotBeWrittenIsNamedWithTheReason) {
    createMain();
    files.unwritable[kFile] = "Access is denied.";
    const auto result = save();
    EXPECT_EQ(result.fileError, "Access is denied.");
    EXPECT_EQ(logged.back(), "5|" + restore::fillIn(w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksSavingFailed"), kFile,
                                                    "Access is denied."));
    EXPECT_EQ(unsettled(false), "");
    // An existing file that cannot be read is not overwritten (its other lines would be lost).
    files.unwritable.clear();
    files.files[kFile] = "[Mine]\r\nx=1\r\n";
    files.unreadable[kFile] = "The process cannot access the file.";
    EXPECT_FALSE(save().ok());
    EXPECT_EQ(files.files[kFile], "[Mine]\r\nx=1\r\n");
}

TEST_F(SnapshotTest, LoadWritesTheFilesValuesHexadecimalToo) {
    createMain();
    const auto result = load("[AllUsers]\r\nqvTweakNoRun_Value=0x1\r\nqvTweakNoRecentDocsMenu_Value=junk\r\n"
                             "qvTweakNoDoesNotExist_Value=1\r\n");
    EXPECT_TRUE(result.ok()) << ::testing::PrintToString(result.failures);
    EXPECT_EQ(dword(Root::LocalMachine, kPolicies, "NoRun"), 1u);
    EXPECT_FALSE(value(Root::CurrentUser, kPolicies, "NoRun"));  // a file with one section leaves the other mode
    EXPECT_TRUE(c("qvTweakNoRun").checked());
    EXPECT_EQ(logged.back(), "1|" + text("TweaksLoadingFromFileOK"));
    EXPECT_EQ(unsettled(false), "");
}

TEST_F(SnapshotTest, LoadComparesWithTheRealStateOfEachMode) {
    // The user's own key has NoRun; all users have nothing. The file wants it off everywhere.
    importReg(R"([HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRun"=dword:00000001
)");
    createMain();  // all-users mode: the box shows HKLM's state (off)
    load("[AllUsers]\r\nqvTweakNoRun_Value=0\r\n[CurrentUser]\r\nqvTweakNoRun_Value=0\r\n");
    EXPECT_FALSE(value(Root::CurrentUser, kPolicies, "NoRun"));
}

TEST_F(SnapshotTest, LoadingEqualValuesWritesNothing) {
    CountingBackend counting(mem);
    fakes::RestoreFixture other(&counting);
    other.importReg(R"([HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRun"=dword:00000001
)");
    other.createMain();
    restore::SnapshotContext ctx{.w = *other.w};
    restore::TweaksSaveToFile(ctx, kFile);
    counting.writes = 0;
    const auto result = restore::TweaksLoadFromFile(ctx, kFile);
    EXPECT_TRUE(result.ok()) << ::testing::PrintToString(result.failures);
    EXPECT_EQ(counting.writes, 0);
}

TEST_F(SnapshotTest, FailedWritesAndUnreadableFilesAreReported) {
    mem.denyWrites(Root::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer");
    createMain();
    const auto result = load("[AllUsers]\r\nqvTweakNoRun_Value=1\r\n");
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].rfind(c("qvTweakNoRun").caption() + ": ", 0), 0u) << result.failures[0];
    EXPECT_EQ(logged.back().rfind("5|", 0), 0u);
    EXPECT_NE(logged.back().find(c("qvTweakNoRun").caption()), std::string::npos);
    EXPECT_EQ(unsettled(false), "");

    files.unreadable["C:\\gone.qvtweaks"] = "The system cannot find the file specified.";
    auto ctx = context();
    const auto missing = restore::TweaksLoadFromFile(ctx, "C:\\gone.qvtweaks");
    EXPECT_EQ(missing.fileError, "The system cannot find the file specified.");
    EXPECT_NE(logged.back().find("C:\\gone.qvtweaks"), std::string::npos);
}

TEST_F(SnapshotTest, ALoadThatTurnsUacOffAsksFirst) {
    importReg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System]
"EnableLUA"=dword:00000001
)");
    createMain();
    const std::string body = "[AllUsers]\r\nqvTweakEnableLUA_Value=0\r\nqvTweakNoRun_Value=1\r\n";
    confirm = false;
    EXPECT_TRUE(load(body).cancelled);
    EXPECT_EQ(risky, std::vector<std::string>{c("qvTweakEnableLUA").caption()});
    EXPECT_EQ(dword(Root::LocalMachine, kSystem, "EnableLUA"), 1u);
    EXPECT_FALSE(value(Root::LocalMachine, kPolicies, "NoRun"));  // nothing at all was written
    EXPECT_EQ(unsettled(false), "");
    confirm = true;
    EXPECT_TRUE(load(body).ok());
    EXPECT_EQ(dword(Root::LocalMachine, kSystem, "EnableLUA"), 0u);
    // Already off: nothing to ask.
    risky.clear();
    confirm = false;
    EXPECT_TRUE(load(body).ok());
    EXPECT_TRUE(risky.empty());
}

TEST_F(SnapshotTest, UnattendedRunsAskNothingWhenQuiet) {
    importReg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System]
"EnableLUA"=dword:00000001
)");
    createMain();
    files.files[kFile] = "[AllUsers]\r\nqvTweakEnableLUA_Value=0\r\n";
    restore::UnattendedOptions quiet;
    quiet.quiet = true;
    EXPECT_EQ(restore::loadSnapshotUnattended(*w, kFile, quiet).size(), 1u);
    EXPECT_EQ(dword(Root::LocalMachine, kSystem, "EnableLUA"), 1u);
    quiet.force = true;
    EXPECT_TRUE(restore::loadSnapshotUnattended(*w, kFile, quiet).empty());
    EXPECT_EQ(dword(Root::LocalMachine, kSystem, "EnableLUA"), 0u);
    EXPECT_TRUE(dialogs.shown.empty());
    std::vector<std::string> lines;
    quiet.log = [&](const std::string& l) { lines.push_back(l); };
    EXPECT_TRUE(restore::saveSnapshotUnattended(*w, "C:\\out.qvtweaks", quiet).empty());
    EXPECT_TRUE(files.exists("C:\\out.qvtweaks"));
    EXPECT_EQ(lines.size(), 2u);
    // Without quiet the question is a message box.
    restore::UnattendedOptions asking;
    files.files[kFile] = "[AllUsers]\r\nqvTweakEnableLUA_Value=1\r\n";
    restore::loadSnapshotUnattended(*w, kFile, asking);  // turning UAC on asks nothing
    files.files[kFile] = "[AllUsers]\r\nqvTweakEnableLUA_Value=0\r\n";
    dialogs.messageAnswers = {Answer::No};
    EXPECT_FALSE(restore::loadSnapshotUnattended(*w, kFile, asking).empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find(c("qvTweakEnableLUA").caption()), std::string::npos);
}

TEST_F(SnapshotTest, ButtonsUseTheFileDialogs) {
    open();
    dialogs.saveAnswers = {std::nullopt, std::string(kFile)};
    r->btSaveToFileClick();  // cancelled: nothing happens
    EXPECT_FALSE(files.exists(kFile));
    r->btSaveToFileClick();
    EXPECT_TRUE(files.exists(kFile));
    EXPECT_EQ(r->PathToTweaksFile, kFile);
    ASSERT_EQ(dialogs.saveShown.size(), 2u);
    EXPECT_EQ(dialogs.saveShown[0].title, w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksSaveToFile"));
    EXPECT_EQ(dialogs.saveShown[0].filter, w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksFile") + " (*.qvtweaks)|*.qvtweaks");
    EXPECT_EQ(dialogs.saveShown[0].defaultExt, ".qvtweaks");
    files.unwritable["C:\\ro.qvtweaks"] = "Access is denied.";
    dialogs.saveAnswers = {std::string("C:\\ro.qvtweaks")};
    r->btSaveToFileClick();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown.back().text.find("C:\\ro.qvtweaks"), std::string::npos);
    EXPECT_NE(dialogs.shown.back().text.find("Access is denied."), std::string::npos);
    dialogs.openAnswers = {std::string(kFile)};
    r->btLoadFromFileClick();
    EXPECT_EQ(dialogs.of("open").at(0).open.title, w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksLoadFromFile"));
    EXPECT_TRUE(r->lastResult().ok());
}

// ---- Files that are no snapshot, and files that fail halfway ----

std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char ch : ascii) {
        out.push_back(bigEndian ? '\0' : ch);
        out.push_back(bigEndian ? ch : '\0');
    }
    return out;
}

TEST_F(SnapshotTest, DamagedForeignAndHugeFilesAreRefusedBeforeAnythingIsWritten) {
    createMain();
    auto machine = [this] { return mem.exportReg(Root::LocalMachine); };
    const std::string before = machine();
    const std::string foreign = w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksFileForeign");
    const std::string tooLarge = restore::fillIn(w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksFileTooLarge"), "5", "4");
    const struct {
        const char* what;
        std::string body;
        std::string reason;
    } cases[] = {
        {"a one-line text file", "Shopping list: milk, eggs\r\n", foreign},
        {"a small file of zeros", std::string(1000, '\0'), foreign},
        {"a file of zeros larger than any snapshot", std::string(5 << 20, '\0'), tooLarge},
        {"another program's INI file", "[Settings]\r\nqvTweakNoRun_Value=1\r\n", foreign},
        {"the sections without a tweak key", "[AllUsers]\r\nWidth=1\r\n[CurrentUser]\r\nqvTweakNoRun_Name=x\r\n", foreign},
        {"UTF-16 without its byte-order mark", utf16("[AllUsers]\r\nqvTweakNoRun_Value=1\r\n", false).substr(2), foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        const auto result = load(c.body);
        EXPECT_EQ(result.fileError, c.reason);
        EXPECT_EQ(logged.back(), "5|" + restore::fillIn(w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksLoadingFailed"),
                                                        kFile, c.reason));
        EXPECT_EQ(machine(), before);
        EXPECT_EQ(unsettled(false), "");
    }
    // The restore window says so in its own message.
    open();
    files.files[kFile] = "Shopping list: milk, eggs\r\n";
    dialogs.openAnswers = {std::string(kFile)};
    r->btLoadFromFileClick();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text,
              restore::fillIn(w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksLoadingFailed"), kFile, foreign));
    EXPECT_EQ(machine(), before);
}

TEST_F(SnapshotTest, AUtf16SnapshotLoadsAndIsSavedBackInItsOwnForm) {
    createMain();
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        importReg("[-HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n");
        const std::string body = utf16("; mine\r\n[AllUsers]\r\nqvTweakNoRun_Value=1\r\n", bigEndian);
        const auto result = load(body);
        EXPECT_TRUE(result.ok()) << result.fileError;
        EXPECT_EQ(dword(Root::LocalMachine, kPolicies, "NoRun"), 1u);
        // Saved into, the file stays UTF-16 of the same order with its own line kept.
        EXPECT_TRUE(save().ok());
        const std::string saved = files.files[kFile];
        EXPECT_EQ(saved.substr(0, body.size()), body);
        EXPECT_NE(saved.find(utf16("[CurrentUser]", bigEndian).substr(2)), std::string::npos);
    }
}

TEST_F(SnapshotTest, ASaveThatFailsHalfwayLeavesTheOldFileWhole) {
    createMain();
    ASSERT_TRUE(save().ok());
    const std::string old = files.files.at(kFile);
    importReg("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"NoRun\"=dword:00000001\n");
    files.spaceLeft = static_cast<long long>(old.size() / 2);  // the disk fills up in the middle
    const auto result = save();
    EXPECT_EQ(result.fileError, "There is not enough space on the disk.");
    EXPECT_EQ(files.files.at(kFile), old);
    EXPECT_EQ(files.list("C:\\Data", "*").size(), 1u);  // no temporary file left beside it
    files.spaceLeft = -1;
    EXPECT_TRUE(save().ok());
    EXPECT_NE(files.files.at(kFile), old);
    EXPECT_EQ(files.list("C:\\Data", "*").size(), 1u);
}

}  // namespace
