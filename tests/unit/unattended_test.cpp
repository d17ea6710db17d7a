// Unattended runs of the command line (/save, /load, /export-reg, /log, /quiet,
// /force, /?) and the .reg export, on the main window's fixture without a view.
#include <gtest/gtest.h>

#include <sstream>

#include "app/entry.h"
#include "app/unattended.h"
#include "fakes/restore_fixture.h"
#include "registry/reg_text.h"
#include "restore/policy_export.h"
#include "restore/reg_export.h"
#include "restore/snapshot.h"

using namespace ost;
using app::UnattendedSwitches;
using reg::Root;

namespace {

// ---- Parsing ----

TEST(UnattendedSwitches, Parsing) {
    struct Case {
        std::vector<std::string> args;
        std::string save, load, exportReg, log;
        bool quiet, force, help;
        size_t malformed;
    } cases[] = {
        {{}, "", "", "", "", false, false, false, 0},
        {{"/save=C:\\a b.qvtweaks"}, "C:\\a b.qvtweaks", "", "", "", false, false, false, 0},
        {{"-LOAD=x.qvtweaks", "/Quiet", "-force"}, "", "x.qvtweaks", "", "", true, true, false, 0},
        {{"/export-reg=out.reg", "/load=in.qvtweaks", "/log=run.log"}, "", "in.qvtweaks", "out.reg", "run.log", false, false, false, 0},
        {{"/save=a", "/save=b"}, "b", "", "", "", false, false, false, 0},  // a later switch wins
        {{"/load=a=b"}, "", "a=b", "", "", false, false, false, 0},       // the file is everything after the first "="
        {{"/?"}, "", "", "", "", false, false, true, 0},
        {{"-?"}, "", "", "", "", false, false, true, 0},
        {{"/save="}, "", "", "", "", false, false, false, 1},  // no file
        {{"/log"}, "", "", "", "", false, false, false, 1},
        {{"/quiet=yes"}, "", "", "", "", false, false, false, 1},
        {{"/saveas=x", "save=x", "x/save=y", "/quietly"}, "", "", "", "", false, false, false, 0},  // not switches
        {{"/section=3", "/OptimizTip=5", "/ElevatedRelaunch"}, "", "", "", "", false, false, false, 0},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& a : c.args) trace += a + " ";
        SCOPED_TRACE(trace);
        const UnattendedSwitches u = app::parseUnattended(c.args);
        EXPECT_EQ(u.save, c.save);
        EXPECT_EQ(u.load, c.load);
        EXPECT_EQ(u.exportReg, c.exportReg);
        EXPECT_EQ(u.log, c.log);
        EXPECT_EQ(u.quiet, c.quiet);
        EXPECT_EQ(u.force, c.force);
        EXPECT_EQ(u.help, c.help);
        EXPECT_EQ(u.malformed.size(), c.malformed);
    }
}

TEST(UnattendedSwitches, LeaveTheProgramsKeysAsTheyParse) {
    // The six keys keep their own rule, in every argument, whatever else it holds.
    struct Case {
        std::vector<std::string> args;
        int32_t section, highlight, desktopView;
    } cases[] = {
        {{"/save=C:\\s.qvtweaks", "/section=3"}, 3, 0, 0},
        {{"/section=3", "/load=C:\\x-section=2.qvtweaks"}, 3, 0, 0},  // "/load=C:\x2.qvtweaks" is no number
        {{"/quiet", "/force", "/?", "/OptimizTip=9"}, 0, 9, 0},
        {{"/log=run.log", "/DesktopViewUpdate=2"}, 0, 0, 2},
    };
    for (const auto& c : cases) {
        const app::CommandLine cl = app::parseCommandLine(c.args);
        EXPECT_EQ(cl.section, c.section) << c.args[0];
        EXPECT_EQ(cl.highlight, c.highlight) << c.args[0];
        EXPECT_EQ(cl.desktopView, c.desktopView) << c.args[0];
    }
}

// ---- Runs ----

constexpr const char* kPolicies = fakes::RestoreFixture::kPolicies;
constexpr const char* kSystemKey = fakes::RestoreFixture::kSystem;

// Every value of the registry as "[key] name=data", without the program's own
// settings (which every run updates). Empty keys are left out: the read passes
// create the keys they read, which no .reg file of changes needs to carry.
std::string withoutSettings(const reg::MemoryRegistry& m) {
    std::string out, key;
    for (Root root : {Root::LocalMachine, Root::CurrentUser}) {
        std::istringstream in(m.exportReg(root));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line.rfind("Windows Registry", 0) == 0) continue;
            if (line[0] == '[') {
                key = line;
                continue;
            }
            if (key.find("\\Software\\Quorvane") == std::string::npos) out += key + " " + line + "\n";
        }
    }
    return out;
}

struct UnattendedTest : ::testing::Test, fakes::RestoreFixture {
    static constexpr const char* kFile = "C:\\Data\\machine.qvtweaks";
    static constexpr const char* kLog = "C:\\Data\\run.log";
    std::unique_ptr<shell::Functions> fn;
    app::EntryOutcome outcome;

    int run(std::vector<std::string> args) {
        fn = std::make_unique<shell::Functions>(files, system, shell, listView, kFolder);
        bool windowOpened = false;
        outcome = app::runEntry(args, platform, *fn, [&](app::TfmDataModule&, const app::EntryResult&) {
            windowOpened = true;
            return 0;
        });
        EXPECT_FALSE(windowOpened);
        return outcome.exitCode;
    }
    std::string logFile() { return files.files.count(kLog) ? files.files[kLog] : "<none>"; }
    std::string own(const char* key, const std::string& p1 = {}) {
        return restore::fillIn(fn->ReadLangStr("Ostrelle.lng", "CommandLine", key), p1);
    }
    std::string machine() { return withoutSettings(mem); }
};

TEST_F(UnattendedTest, SaveThenLoadBringsTheValuesBackWithoutAnyWindowOrQuestion) {
    setOs("7");
    importReg(R"([HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRun"=dword:00000001
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRecentDocsMenu"=dword:00000001
)");
    system.elevated = false;  // never a restart, never a prompt
    resources.libraries.clear();  // no theme library: the logon picture's preview fails, no saved value does
    EXPECT_EQ(run({"/save=" + std::string(kFile), "/quiet", "/log=" + std::string(kLog)}), app::kExitOk);
    EXPECT_EQ(outcome.run, app::EntryRun::Unattended);
    const std::string saved = files.files.at(kFile);
    EXPECT_NE(saved.find("[AllUsers]"), std::string::npos);
    EXPECT_NE(saved.find("[CurrentUser]"), std::string::npos);
    EXPECT_EQ(logFile().rfind("result 0: ", 0), 0u) << logFile();
    EXPECT_EQ(logFile().find("failed:"), std::string::npos);

    const std::string before = machine();
    importReg(R"([-HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRecentDocsMenu"=-
)");
    ASSERT_NE(machine(), before);
    system.elevated = true;
    EXPECT_EQ(run({"/load=" + std::string(kFile), "/quiet"}), app::kExitOk);
    EXPECT_EQ(dword(Root::LocalMachine, kPolicies, "NoRun"), 1u);
    EXPECT_EQ(dword(Root::CurrentUser, kPolicies, "NoRecentDocsMenu"), 1u);
    EXPECT_EQ(machine(), before);

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(instance.relaunches.empty());
    EXPECT_EQ(instance.mutexes.count("Tweaks0"), 0u);  // no section's mutex: a window may still open
    EXPECT_EQ(instance.mutexes.at(app::kUnattendedMutex), 2);
}

TEST_F(UnattendedTest, ExitCodesAndLogLines) {
    setOs("7");
    importReg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System]
"EnableLUA"=dword:00000001
)");
    const std::string log = "/log=" + std::string(kLog);

    // An unusable file: named with the system's reason.
    files.unreadable["C:\\gone.qvtweaks"] = "The system cannot find the file specified.";
    EXPECT_EQ(run({"/load=C:\\gone.qvtweaks", "/quiet", log}), app::kExitFileUnusable);
    EXPECT_NE(logFile().find("failed: C:\\gone.qvtweaks: The system cannot find the file specified.\r\n"), std::string::npos)
        << logFile();
    EXPECT_NE(logFile().find("result 2: "), std::string::npos);
    files.unwritable["C:\\ro\\x.qvtweaks"] = "Access is denied.";
    EXPECT_EQ(run({"/save=C:\\ro\\x.qvtweaks", "/quiet", log}), app::kExitFileUnusable);
    EXPECT_NE(logFile().find("failed: C:\\ro\\x.qvtweaks: Access is denied."), std::string::npos) << logFile();

    // A failed tweak: one line naming it.
    mem.denyWrites(Root::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer");
    files.files[kFile] = "[AllUsers]\r\nqvTweakNoRun_Value=1\r\nqvTweakNoRecentDocsMenu_Value=1\r\n";
    EXPECT_EQ(run({"/load=" + std::string(kFile), "/quiet", log}), app::kExitTweakFailed);
    fakes::RestoreFixture names;
    names.setOs("7");
    names.create();
    EXPECT_NE(logFile().find("failed: " + names.c("qvTweakNoRun").caption() + ": "), std::string::npos) << logFile();
    EXPECT_NE(logFile().find("failed: " + names.c("qvTweakNoRecentDocsMenu").caption() + ": "), std::string::npos);
    EXPECT_NE(logFile().find("result 1: "), std::string::npos);

    // Turning UAC off: quiet alone refuses and writes nothing; with /force it loads.
    files.files[kFile] = "[AllUsers]\r\nqvTweakEnableLUA_Value=0\r\n";
    EXPECT_EQ(run({"/load=" + std::string(kFile), "/quiet", log}), app::kExitNotConfirmed);
    EXPECT_EQ(dword(Root::LocalMachine, kSystemKey, "EnableLUA"), 1u);
    EXPECT_NE(logFile().find("failed: " + own("NotConfirmed")), std::string::npos) << logFile();
    EXPECT_EQ(run({"/load=" + std::string(kFile), "/quiet", "/force", log}), app::kExitOk);
    EXPECT_EQ(dword(Root::LocalMachine, kSystemKey, "EnableLUA"), 0u);
    EXPECT_TRUE(dialogs.shown.empty());

    // Usage errors, before anything is done.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"/export-reg=C:\\x.reg", "/quiet", log},
             {"/save=", "/quiet", log},
             {"/save=C:\\a.qvtweaks", "/load=C:\\b.qvtweaks", "/quiet", log}}) {
        EXPECT_EQ(run(args), app::kExitUsage) << args[0];
        EXPECT_NE(logFile().find("result 4: " + own("UsageHint")), std::string::npos) << logFile();
    }
    EXPECT_FALSE(files.exists("C:\\a.qvtweaks"));

    // A log that cannot be written, and a second run at the same time.
    files.unwritable["C:\\ro\\run.log"] = "Access is denied.";
    EXPECT_EQ(run({"/save=C:\\s.qvtweaks", "/quiet", "/log=C:\\ro\\run.log"}), app::kExitFileUnusable);
    EXPECT_FALSE(files.exists("C:\\s.qvtweaks"));
    instance.mutexes[app::kUnattendedMutex] += 1;  // held by another process
    EXPECT_EQ(run({"/save=C:\\s.qvtweaks", "/quiet", log}), app::kExitBusy);
    EXPECT_FALSE(files.exists("C:\\s.qvtweaks"));
    EXPECT_NE(logFile().find("result 5: " + own("Busy")), std::string::npos);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(UnattendedTest, WithoutQuietTheQuestionAndTheResultAreMessageBoxes) {
    setOs("7");
    importReg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System]
"EnableLUA"=dword:00000001
)");
    files.files[kFile] = "[AllUsers]\r\nqvTweakEnableLUA_Value=0\r\n";
    dialogs.messageAnswers = {platform::Answer::No};
    EXPECT_EQ(run({"/load=" + std::string(kFile)}), app::kExitNotConfirmed);
    ASSERT_EQ(dialogs.shown.size(), 2u);  // the question, then the result
    EXPECT_EQ(dialogs.shown[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(dialogs.shown[1].icon, platform::Icon::Error);
    EXPECT_EQ(dword(Root::LocalMachine, kSystemKey, "EnableLUA"), 1u);
    dialogs.shown.clear();
    EXPECT_EQ(run({"/save=C:\\s.qvtweaks"}), app::kExitOk);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Information);
    dialogs.shown.clear();
    EXPECT_EQ(run({"/save="}), app::kExitUsage);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("/save="), std::string::npos);
}

TEST_F(UnattendedTest, HelpListsEverySwitch) {
    EXPECT_EQ(run({"/?", "/section=3"}), app::kExitOk);
    EXPECT_EQ(outcome.run, app::EntryRun::Help);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    for (const char* s : {"/section=", "/OptimizTip=", "/DesktopViewUpdate=", "/save=", "/load=", "/export-reg=", "/log=",
                          "/quiet", "/force", "/?", "Exit codes"})
        EXPECT_NE(dialogs.shown[0].text.find(s), std::string::npos) << s;
    EXPECT_TRUE(instance.mutexes.empty());
}

// ---- Export as .reg ----

TEST_F(UnattendedTest, AnExportHoldsWhatTheRealLoadWritesAndChangesNothing) {
    const char* start = R"([HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRecentDocsMenu"=dword:00000001
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRun"=dword:00000001
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System]
"EnableLUA"=dword:00000001
)";
    const std::string snapshot = "[AllUsers]\r\nqvTweakNoRun_Value=1\r\nqvTweakNoRecentDocsMenu_Value=0\r\n"
                                 "qvTweakEnableLUA_Value=0\r\n[CurrentUser]\r\nqvTweakNoRecentDocsMenu_Value=1\r\n";
    importReg(start);
    files.files[kFile] = snapshot;
    createMain();
    const bool boxBefore = c("qvTweakNoRun").checked();
    const std::string registryBefore = mem.exportReg(Root::LocalMachine) + mem.exportReg(Root::CurrentUser);

    const auto result = restore::exportSnapshotAsReg(*w, kFile, "C:\\out.reg", restore::latin1Codec());
    EXPECT_TRUE(result.ok()) << ::testing::PrintToString(result.failures);
    EXPECT_EQ(result.risky, std::vector<std::string>{c("qvTweakEnableLUA").caption()});  // named, not asked
    EXPECT_TRUE(dialogs.shown.empty());
    // Nothing changed here, the settings included; the main window as it was.
    EXPECT_EQ(mem.exportReg(Root::LocalMachine) + mem.exportReg(Root::CurrentUser), registryBefore);
    EXPECT_EQ(c("qvTweakNoRun").checked(), boxBefore);
    EXPECT_EQ(unsettled(false), "");

    const std::string file = files.files.at("C:\\out.reg");
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(file.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(file.find(std::string("Q\0u\0o\0r\0v", 9)), std::string::npos);  // no settings of the program

    // Importing the file gives what a real load gives.
    mem.importReg(file);
    const std::string byImport = machine();
    fakes::RestoreFixture real;
    real.setOs("7");
    real.importReg(start);
    real.createMain();
    real.files.files[kFile] = snapshot;
    restore::SnapshotContext ctx{.w = *real.w};
    ctx.confirmRisky = [](const std::vector<std::string>&) { return true; };
    ASSERT_TRUE(restore::TweaksLoadFromFile(ctx, kFile).ok());
    EXPECT_EQ(byImport, withoutSettings(real.mem));
    EXPECT_NE(byImport, "");

    // A snapshot of this very state exports a file with nothing to do.
    files.files[kFile] = "[AllUsers]\r\nqvTweakNoRun_Value=1\r\n";
    const auto same = restore::exportSnapshotAsReg(*w, kFile, "C:\\same.reg", restore::latin1Codec());
    EXPECT_TRUE(same.nothingToWrite);
}

TEST_F(UnattendedTest, ExportFromTheRestoreWindowAndFromTheCommandLine) {
    files.files[kFile] = "[AllUsers]\r\nqvTweakNoRun_Value=1\r\n";
    open();
    const std::string before = mem.exportReg(Root::LocalMachine);
    dialogs.openAnswers = {std::string(kFile)};
    dialogs.saveAnswers = {std::string("C:\\out.reg")};
    r->btExportRegClick();
    ASSERT_EQ(dialogs.saveShown.size(), 1u);
    EXPECT_EQ(dialogs.saveShown[0].filter, w->lang("Ostrelle.lng", "RestoreTweaks", "RegFile") + " (*.reg)|*.reg");
    EXPECT_EQ(dialogs.saveShown[0].defaultExt, ".reg");
    EXPECT_EQ(r->form.get("btExportReg").caption(), w->lang("Ostrelle.lng", "RestoreTweaks", "ExportReg"));
    EXPECT_TRUE(r->lastResult().ok());
    EXPECT_TRUE(files.exists("C:\\out.reg"));
    EXPECT_TRUE(logHas(std::to_string(restore::logIcon(restore::kLogDone)) + "|" + restore::fillIn(w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksExportingOK"), kFile,
                                              "C:\\out.reg")));
    EXPECT_EQ(mem.exportReg(Root::LocalMachine), before);
    // An unwritable .reg file is named with the reason.
    files.unwritable["C:\\ro.reg"] = "Access is denied.";
    dialogs.openAnswers = {std::string(kFile)};
    dialogs.saveAnswers = {std::string("C:\\ro.reg")};
    r->btExportRegClick();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown.back().text.find("C:\\ro.reg"), std::string::npos);
    EXPECT_NE(dialogs.shown.back().text.find("Access is denied."), std::string::npos);

    // The command line: the same file, and still nothing changed.
    EXPECT_EQ(run({"/export-reg=C:\\cli.reg", "/load=" + std::string(kFile), "/quiet", "/log=" + std::string(kLog)}),
              app::kExitOk);
    EXPECT_EQ(files.files.at("C:\\cli.reg"), files.files.at("C:\\out.reg"));
    EXPECT_EQ(mem.exportReg(Root::LocalMachine), before);
    EXPECT_EQ(logFile().rfind("result 0: ", 0), 0u) << logFile();
}

// ---- Unknown switches and the order of exit codes ----

TEST(UnattendedSwitches, UnknownSwitchesAreCollectedAndTheProgramsOwnAreNot) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> unknown;
    } cases[] = {
        {{"/laod=C:\\a.qvtweaks"}, {"/laod=C:\\a.qvtweaks"}},
        {{"/load=a", "/quietly", "-forse"}, {"/quietly", "-forse"}},
        {{"/saveas=x", "save=x", "x/save=y"}, {"/saveas=x"}},  // words without "/" or "-" stay ignored
        {{"/SECTION=3", "/Section=3"}, {"/SECTION=3", "/Section=3"}},  // the keys are matched with their case
        {{"/section=3", "-section=4", "/OptimizTip=5", "-OptimizTip=6", "/DesktopViewUpdate=1", "-DesktopViewUpdate=2"}, {}},
        {{"/section=3/OptimizTip=5", "/restore", "-RESTORE", "/ElevatedRelaunch"}, {}},
        {{"/save=a", "/load=b", "/export-reg=c", "/export-gpp=d", "/export-intune=e", "/log=f", "/quiet", "/force",
          "/undo", "/check", "/?", "-?"}, {}},
        {{"/", "-", "/restore=1"}, {"/restore=1"}},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& a : c.args) trace += a + " ";
        SCOPED_TRACE(trace);
        EXPECT_EQ(app::parseUnattended(c.args).unknown, c.unknown);
    }
}

TEST_F(UnattendedTest, AnUnknownSwitchRunsNothingAndExitsWithTheUsageCode) {
    setOs("7");
    const std::string log = "/log=" + std::string(kLog);
    const struct {
        std::vector<std::string> args;
        const char* unknown;
    } cases[] = {
        {{"/laod=" + std::string(kFile), "/quiet", log}, "/laod=C:\\Data\\machine.qvtweaks"},
        {{"/save=" + std::string(kFile), "/quietly", "/quiet", log}, "/quietly"},  // not even the save runs
        {{"/section=5", "/restor", "/quiet", log}, "/restor"},           // nor a window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unknown);
        EXPECT_EQ(run(c.args), app::kExitUsage);
        EXPECT_EQ(outcome.run, app::EntryRun::Unattended);
        EXPECT_FALSE(files.exists(kFile));
        EXPECT_NE(logFile().find("failed: " + own("Unknown", c.unknown)), std::string::npos) << logFile();
        EXPECT_NE(logFile().find("result 4: " + own("UsageHint")), std::string::npos) << logFile();
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(instance.mutexes.empty());  // neither a section's nor the unattended run's
    // Without /quiet the message box names the switch.
    EXPECT_EQ(run({"/quietly"}), app::kExitUsage);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("/quietly"), std::string::npos);
    // The desktop-view run of the logon entry still wins, and "/?" still shows its list.
    EXPECT_EQ(run({"/DesktopViewUpdate=2", "/quietly"}), app::kExitOk);
    EXPECT_EQ(outcome.run, app::EntryRun::DesktopView);
    EXPECT_EQ(run({"/?", "/quietly"}), app::kExitOk);
    EXPECT_EQ(outcome.run, app::EntryRun::Help);
}

TEST(UnattendedExit, TheMoreSeriousCodeWinsInEitherOrder) {
    // 4 usage, 5 busy, 2 file, 3 not confirmed, 6 drift, 1 failed tweak, 0 done: most serious first.
    const int order[] = {app::kExitUsage,  app::kExitBusy,        app::kExitFileUnusable, app::kExitNotConfirmed,
                         app::kExitDrifted, app::kExitTweakFailed, app::kExitOk};
    for (size_t i = 0; i < std::size(order); ++i)
        for (size_t j = i; j < std::size(order); ++j) {
            EXPECT_EQ(app::worseExit(order[i], order[j]), order[i]) << order[i] << " " << order[j];
            EXPECT_EQ(app::worseExit(order[j], order[i]), order[i]) << order[j] << " " << order[i];
        }
}

// ---- Refused files and files written halfway ----

TEST_F(UnattendedTest, ARefusedSnapshotExitsTwoAndChangesNothing) {
    setOs("7");
    // The start-up read pass of a first run stores two wallpaper values once; that is no load's doing.
    ASSERT_EQ(run({"/save=C:\\Data\\first.qvtweaks", "/quiet"}), app::kExitOk);
    const struct {
        const char* what;
        std::string body;
        const char* reasonKey;
    } cases[] = {
        {"a one-line text file", "just one line\r\n", "TweaksFileForeign"},
        {"a file of zeros larger than any snapshot", std::string(restore::kMaxSnapshotBytes + 1, '\0'), "TweaksFileTooLarge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        files.files[kFile] = c.body;
        for (const char* export_ : {"", "/export-reg=C:\\Out\\x.reg", "/export-gpp=C:\\Out\\x"}) {
            std::vector<std::string> args{"/load=" + std::string(kFile), "/quiet", "/log=" + std::string(kLog)};
            if (*export_) args.push_back(export_);
            const std::string before = machine();
            EXPECT_EQ(run(args), app::kExitFileUnusable) << export_;
            const std::string reason = fn->ReadLangStr("Ostrelle.lng", "RestoreTweaks", c.reasonKey);
            EXPECT_NE(logFile().find("failed: " + std::string(kFile) + ": " + reason.substr(0, reason.find('%'))), std::string::npos)
                << logFile();
            EXPECT_EQ(machine(), before);
            EXPECT_TRUE(files.list("C:\\Out", "*").empty());
        }
    }
}

TEST_F(UnattendedTest, AWriteThatFailsHalfwayLeavesTheOldFilesWhole) {
    setOs("7");
    files.files[kFile] = "[AllUsers]\r\nqvTweakNoRun_Value=1\r\n";
    const auto intune = restore::policyFiles(restore::PolicyFormat::Intune, "C:\\Out\\p");
    const auto gpp = restore::policyFiles(restore::PolicyFormat::GroupPolicy, "C:\\Out\\p");
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> written;
        bool refuseSecond;  // the second file's place is locked, else the disk fills up in the second file
    } cases[] = {
        {"a snapshot", {"/save=C:\\Out\\s.qvtweaks"}, {"C:\\Out\\s.qvtweaks"}, false},
        {"a .reg file", {"/export-reg=C:\\Out\\r.reg", "/load=" + std::string(kFile)}, {"C:\\Out\\r.reg"}, false},
        {"the Intune scripts, disk full", {"/export-intune=C:\\Out\\p"}, intune, false},
        {"the Intune scripts, a locked file", {"/export-intune=C:\\Out\\p"}, intune, true},
        {"the Group Policy files", {"/export-gpp=C:\\Out\\p", "/load=" + std::string(kFile)}, gpp, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.push_back("/quiet");
        // The sizes of the new files, from a run that succeeds.
        ASSERT_EQ(run(args), app::kExitOk);
        const long long firstSize = files.size(c.written[0]);
        std::map<std::string, std::string> old;
        for (const auto& f : c.written) old[f] = "old " + f;
        for (const auto& [f, bytes] : old) files.files[f] = bytes;
        if (c.refuseSecond)
            files.unwritable[c.written.size() > 1 ? c.written[1] : c.written[0]] = "Access is denied.";
        else
            files.spaceLeft = c.written.size() > 1 ? firstSize + 10 : firstSize / 2;
        EXPECT_EQ(run(args), app::kExitFileUnusable);
        files.spaceLeft = -1;
        files.unwritable.clear();
        std::map<std::string, std::string> now;
        for (const auto& f : files.list("C:\\Out", "*")) now[f] = files.files[f];
        EXPECT_EQ(now, old);  // the old files, and nothing beside them
        for (const auto& f : files.list("C:\\Out", "*")) files.remove(f);
    }
}

}  // namespace
