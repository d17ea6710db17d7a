#include "restore/restore_window.h"

#include "restore/policy_export.h"
#include "restore/reg_export.h"

#include "restore/grid_rows.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <set>

#include "base/utf.h"
#include "restore/windows_defaults.h"
#include "tweaks/catalogue.h"

namespace ost::restore {

using form::DesignItem;
using form::Kind;

namespace {
constexpr unsigned kAll = form::AnchorLeft | form::AnchorTop | form::AnchorRight | form::AnchorBottom;
constexpr unsigned kLeftRightTop = form::AnchorLeft | form::AnchorTop | form::AnchorRight;
constexpr unsigned kLeftRightBottom = form::AnchorLeft | form::AnchorRight | form::AnchorBottom;
constexpr unsigned kRightBottom = form::AnchorRight | form::AnchorBottom;

// Client area 436 x 474; the list part fills the window above the log part (171 high).
const DesignItem kDesign[] = {
    {.kind = Kind::Panel, .name = "PanelTop", .left = 0, .top = 0, .width = 436, .height = 261, .anchors = kAll},
    {.kind = Kind::GroupBox, .name = "radioGroupsSection", .parent = "PanelTop", .left = 8, .top = 4, .width = 420, .height = 42, .caption = "radioGroupsSection", .anchors = kLeftRightTop},
    {.kind = Kind::RadioButton, .name = "rbSectionCurrent", .parent = "radioGroupsSection", .left = 10, .top = 17, .width = 195, .height = 18, .caption = "Current section", .checked = true, .onClick = "radioGroupsSectionClick"},
    {.kind = Kind::RadioButton, .name = "rbSectionAll", .parent = "radioGroupsSection", .left = 215, .top = 17, .width = 195, .height = 18, .caption = "All sections", .onClick = "radioGroupsSectionClick"},
    {.kind = Kind::Label, .name = "lbStatTweaksAll", .parent = "PanelTop", .left = 228, .top = 49, .width = 200, .height = 15, .caption = "lbStatTweaksAll", .anchors = form::AnchorRight | form::AnchorTop},
    {.kind = Kind::Grid, .name = "advGridStatus", .parent = "PanelTop", .left = 8, .top = 66, .width = 420, .height = 139, .anchors = kAll},
    {.kind = Kind::GroupBox, .name = "gbOperations", .parent = "PanelTop", .left = 8, .top = 209, .width = 420, .height = 48, .caption = "gbOperations", .anchors = kLeftRightBottom},
    {.kind = Kind::Button, .name = "btReset", .parent = "gbOperations", .left = 8, .top = 17, .width = 72, .height = 24, .caption = "Restore", .onClick = "btResetClick"},
    {.kind = Kind::Button, .name = "btSaveToFile", .parent = "gbOperations", .left = 83, .top = 17, .width = 72, .height = 24, .caption = "Save", .onClick = "btSaveToFileClick"},
    {.kind = Kind::Button, .name = "btLoadFromFile", .parent = "gbOperations", .left = 158, .top = 17, .width = 72, .height = 24, .caption = "Load", .onClick = "btLoadFromFileClick"},
    {.kind = Kind::Button, .name = "btExportReg", .parent = "gbOperations", .left = 233, .top = 17, .width = 84, .height = 24, .caption = "Export", .onClick = "btExportRegClick"},
    {.kind = Kind::Button, .name = "btExportPolicy", .parent = "gbOperations", .left = 320, .top = 17, .width = 92, .height = 24, .caption = "GPO / Intune", .onClick = "btExportPolicyClick"},
    {.kind = Kind::Panel, .name = "SplitterMain", .left = 0, .top = 261, .width = 436, .height = 4, .anchors = kLeftRightBottom},
    {.kind = Kind::Panel, .name = "PanelBottom", .left = 0, .top = 265, .width = 436, .height = 171, .anchors = kLeftRightBottom},
    {.kind = Kind::Label, .name = "lbLog", .parent = "PanelBottom", .left = 8, .top = 2, .width = 200, .height = 15, .caption = "Log"},
    {.kind = Kind::Grid, .name = "GridLog", .parent = "PanelBottom", .left = 8, .top = 19, .width = 420, .height = 150, .anchors = kAll},
    // The theme's bottom band; hidden as in the default theme (a shape without a fill would show as a highlight frame).
    {.kind = Kind::Shape, .name = "ShapeThemeBottom", .left = 0, .top = 436, .width = 436, .height = 38, .visible = false, .anchors = kLeftRightBottom},
    {.kind = Kind::Button, .name = "btHelp", .left = 262, .top = 443, .width = 80, .height = 24, .caption = "Help", .anchors = kRightBottom, .onClick = "btHelpClick"},
    {.kind = Kind::Button, .name = "btClose", .left = 348, .top = 443, .width = 80, .height = 24, .caption = "Close", .anchors = kRightBottom, .onClick = "btCloseClick"},
};

// What an operation disables while it runs.
constexpr const char* kOperationControls[] = {"btReset", "btSaveToFile", "btLoadFromFile", "btExportReg", "btExportPolicy", "rbSectionCurrent", "rbSectionAll", "btClose"};

std::string localNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

std::span<const DesignItem> restoreWindowDesign() { return kDesign; }

TfmTweaksReset::TfmTweaksReset(shell::TfmTweaks& main) : main_(main) {
    form.root().setBounds({0, 0, 436, 474});
    form.build(kDesign);
    GridRows list(form.get("advGridStatus"));
    list.setColCount(5);
    list.setMultiSelect(true);
    list.setMarks(true);
    GridRows log(form.get("GridLog"));
    log.setColCount(3);
    form::Form::Handlers h;
    h.click["radioGroupsSectionClick"] = [this](form::Component& c) { radioGroupsSectionClick(c); };
    h.click["btResetClick"] = [this](form::Component&) { btResetClick(); };
    h.click["btSaveToFileClick"] = [this](form::Component&) { btSaveToFileClick(); };
    h.click["btLoadFromFileClick"] = [this](form::Component&) { btLoadFromFileClick(); };
    h.click["btExportRegClick"] = [this](form::Component&) { btExportRegClick(); };
    h.click["btExportPolicyClick"] = [this](form::Component&) { btExportPolicyClick(); };
    h.click["btCloseClick"] = [this](form::Component&) { btCloseClick(); };
    h.click["btHelpClick"] = [this](form::Component&) { btHelpClick(); };
    form.bind(h);
    dateTimeText = localNow;
}

TfmTweaksReset::Operation::Operation(TfmTweaksReset& w) : w_(w) {
    w_.running_ = true;
    for (const char* n : kOperationControls) w_.form.get(n).setEnabled(false);
}

TfmTweaksReset::Operation::~Operation() {
    for (const char* n : kOperationControls) w_.form.get(n).setEnabled(true);
    w_.running_ = false;
}

std::string TfmTweaksReset::own(const std::string& key) { return main_.lang(kOwnFile, kRestoreSection, key); }
std::string TfmTweaksReset::common(const std::string& key) { return main_.lang(kCommonFile, "Common", key); }

// ---- Handlers ----

void TfmTweaksReset::FormCreate() {
    ApplyLang();
    ShowTweaks();
}

bool TfmTweaksReset::FormCloseQuery() { return !running_; }

bool TfmTweaksReset::Close() {
    if (closed_ || !FormCloseQuery()) return false;
    closed_ = true;
    if (onClosed) onClosed();
    return true;
}

int TfmTweaksReset::scope() const { return form.get("rbSectionAll").checked() ? 1 : 0; }

void TfmTweaksReset::radioGroupsSectionClick(form::Component& sender) {
    if (running_ || !sender.checked()) return;  // the unchecked button of the pair does nothing
    ShowTweaks();
}

void TfmTweaksReset::btResetClick() {
    if (running_) return;
    const auto a = main_.platform.dialogs.messageBox(own("TweaksRestoreSure"), common("Confirmation"),
                                                     platform::Buttons::YesNo, platform::Icon::Question);
    if (a == platform::Answer::Yes) ResetTweaks();
}

void TfmTweaksReset::btSaveToFileClick() {
    if (running_) return;
    platform::FileDialogOptions options;
    options.title = own("TweaksSaveToFile");
    options.filter = own("TweaksFile") + " (*.qvtweaks)|*.qvtweaks";
    options.defaultExt = ".qvtweaks";
    auto file = main_.platform.dialogs.saveFile(options);
    if (!file) return;
    PathToTweaksFile = *file;
    TweaksSaveToFile();
}

void TfmTweaksReset::btLoadFromFileClick() {
    if (running_) return;
    platform::FileDialogOptions options;
    options.title = own("TweaksLoadFromFile");
    options.filter = own("TweaksFile") + " (*.qvtweaks)|*.qvtweaks";
    options.defaultExt = ".qvtweaks";
    auto file = main_.platform.dialogs.openFile(options);
    if (!file) return;
    PathToTweaksFile = *file;
    TweaksLoadFromFile();
}

// Asks for the tweak file to export, then for the registry file to write.
void TfmTweaksReset::btExportRegClick() {
    if (running_) return;
    platform::FileDialogOptions options;
    options.title = own("TweaksExportReg");
    options.filter = own("TweaksFile") + " (*.qvtweaks)|*.qvtweaks";
    options.defaultExt = ".qvtweaks";
    auto snapshot = main_.platform.dialogs.openFile(options);
    if (!snapshot) return;
    options.filter = own("RegFile") + " (*.reg)|*.reg";
    options.defaultExt = ".reg";
    auto file = main_.platform.dialogs.saveFile(options);
    if (!file) return;
    PathToTweaksFile = *snapshot;
    PathToRegFile = *file;
    TweaksExportReg();
}

// Asks for the tweak file, then for the name of the files to write; the type
// chosen in the save dialog (or the name's extension) decides the format.
void TfmTweaksReset::btExportPolicyClick() {
    if (running_) return;
    platform::FileDialogOptions options;
    options.title = own("TweaksExportPolicy");
    options.filter = own("TweaksFile") + " (*.qvtweaks)|*.qvtweaks";
    options.defaultExt = ".qvtweaks";
    auto snapshot = main_.platform.dialogs.openFile(options);
    if (!snapshot) return;
    options.filter = own("GroupPolicyFiles") + " (*.xml)|*.xml|" + own("IntuneFiles") + " (*.ps1)|*.ps1";
    options.defaultExt = ".xml";
    auto file = main_.platform.dialogs.saveFile(options);
    if (!file) return;
    PathToTweaksFile = *snapshot;
    PathToPolicyFile = *file;
    const bool intune = file->size() >= 4 && asciiLower(file->substr(file->size() - 4)) == ".ps1";
    TweaksExportPolicy(intune ? PolicyFormat::Intune : PolicyFormat::GroupPolicy);
}

void TfmTweaksReset::btCloseClick() { Close(); }

void TfmTweaksReset::btHelpClick() { main_.functions.ViewHelp("ResetTweaks"); }

// ---- Published methods ----

void TfmTweaksReset::ApplyLang() {
    form.root().setCaption(own("Caption"));
    form.get("radioGroupsSection").setCaption(own("SectionGroup"));
    form.get("rbSectionCurrent").setCaption(own("SectionGroupCurrent"));
    form.get("rbSectionAll").setCaption(own("SectionGroupAll"));
    GridRows list(form.get("advGridStatus"));
    list.setCell(1, 0, common("Section"));
    list.setCell(2, 0, own("Tweak Name"));
    list.setCell(3, 0, own("StatusAllUsers"));
    list.setCell(4, 0, own("StatusCurrentUser"));
    form.get("gbOperations").setCaption(own("gbOperations"));
    form.get("btReset").setCaption(common("Restore"));
    form.get("btSaveToFile").setCaption(common("Save"));
    form.get("btLoadFromFile").setCaption(common("Load"));
    form.get("btExportReg").setCaption(own("ExportReg"));
    form.get("btExportPolicy").setCaption(own("ExportPolicy"));
    form.get("lbLog").setCaption(common("Log"));
    GridRows log(form.get("GridLog"));
    log.setCell(1, 0, common("DateTime"));
    log.setCell(2, 0, common("Status"));
    form.get("btClose").setCaption(common("Close"));
    form.get("btHelp").setCaption(common("Help"));
}

std::string TfmTweaksReset::GetSectionByName(const form::Component* page) { return sectionDisplayName(main_, page); }

void TfmTweaksReset::AddLog(const std::string& str, int id) {
    GridRows log(form.get("GridLog"));
    const int row = log.addRow();
    log.setCell(1, row, dateTimeText ? dateTimeText() : std::string(), 6);
    log.setCell(2, row, str, logIcon(id));
    log.fitColumns(0, 2);
    log.selectOnly(row);
    main_.platform.processMessages();  // the window repaints while a long operation runs
}

void TfmTweaksReset::showValue(int col, int row, const TweakEntry& e) {
    GridRows list(form.get("advGridStatus"));
    const form::Component& c = *e.control;
    switch (e.kind) {
        case EntryKind::CheckBox:
            list.setCell(col, row, common(c.checked() ? "Enabled" : "Disabled"), c.checked() ? 2 : 3);
            break;
        case EntryKind::List: {
            const int i = c.itemIndex();
            list.setCell(col, row, i >= 0 && i < static_cast<int>(c.items().size()) ? c.items()[i] : std::string(), 7);
            break;
        }
        case EntryKind::Numeric: list.setCell(col, row, std::to_string(c.position()), 8); break;
    }
}

void TfmTweaksReset::ShowTweaks() {
    if (running_) return;
    Operation op(*this);
    AddLog(own("TweaksReading"), kLogStart);
    GridRows list(form.get("advGridStatus"));
    list.beginUpdate();
    list.clearRows();
    list.setHeaderMark(false, false);
    rows_ = tweakEntries(main_.form, main_.OSTag(), scope() == 0);
    std::vector<std::string> failures;
    {
        MainWindowState state(main_);
        auto addFailures = [&](const tweaks::FailureList& f) {
            for (auto& l : failureLines(main_, rows_, f))
                if (std::find(failures.begin(), failures.end(), l) == failures.end()) failures.push_back(l);
        };
        addFailures(readPassIn(main_, false));
        for (const auto& e : rows_) {
            const int row = list.addRow();
            list.setCell(0, row, "");
            list.setRowMark(row, true);
            list.setCell(1, row, GetSectionByName(e.page));
            list.setCell(2, row, displayName(main_.form, e), 1);
            showValue(3, row, e);
        }
        addFailures(readPassIn(main_, true));
        for (size_t i = 0; i < rows_.size(); ++i) showValue(4, static_cast<int>(i) + 1, rows_[i]);
        addFailures(state.finish());
    }
    if (!rows_.empty()) list.setHeaderMark(true, true);
    list.fitColumns(0, 4);
    list.endUpdate();
    form.get("lbStatTweaksAll").setCaption(own("lbStatTweaksAll") + ": " + std::to_string(rows_.size()));
    if (failures.empty())
        AddLog(own("TweaksReadingOK"), kLogDone);
    else
        AddLog(fillIn(own("TweaksReadingIncomplete"), joinLines(failures)), kLogFailed);
}

void TfmTweaksReset::refreshStatus() {
    GridRows list(form.get("advGridStatus"));
    list.beginUpdate();
    readPassIn(main_, false);
    for (size_t i = 0; i < rows_.size(); ++i) showValue(3, static_cast<int>(i) + 1, rows_[i]);
    readPassIn(main_, true);
    for (size_t i = 0; i < rows_.size(); ++i) showValue(4, static_cast<int>(i) + 1, rows_[i]);
    list.endUpdate();
}

void TfmTweaksReset::resetPass(bool icu) {
    GridRows list(form.get("advGridStatus"));
    readPassIn(main_, icu);
    const std::string osTag = main_.OSTag();
    struct Changed {
        const TweakEntry* entry;
        std::vector<int> ids;
        std::string what;  // the default that was set, for the log
    };
    // The rows whose values are edited around the apply pass, after it.
    struct Edited {
        const TweakEntry* entry;
        const WindowsDefault* def;
        KeptValues kept;  // read before the apply pass
    };
    std::vector<Changed> changed;
    std::vector<Edited> edited;
    std::vector<std::pair<const TweakEntry*, int>> shown;  // up-downs and emptied lists, shown after the writes
    std::vector<std::string> failedNames;
    auto failed = [&](const std::string& name, const std::string& reason) {
        AddLog(fillIn(own("TweaksRestoringFailed"), name, reason), kLogFailed);
        failedNames.push_back(name);
    };
    for (size_t i = 0; i < rows_.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const TweakEntry& e = rows_[i];
        if (!list.rowMark(row)) {
            list.selectOnly(row);
            continue;
        }
        const std::string name = displayName(main_.form, e);
        const WindowsDefault* def = windowsDefault(e.control->name(), osTag);
        DefaultKind kind = def != nullptr ? def->kind : DefaultKind::Keep;
        const bool fits = (kind == DefaultKind::Checked || kind == DefaultKind::Unchecked) ? e.kind == EntryKind::CheckBox
                          : kind == DefaultKind::Item                                       ? e.kind == EntryKind::List
                          : kind == DefaultKind::Position                                   ? e.kind == EntryKind::Numeric
                                                                                            : true;
        if (!fits) kind = DefaultKind::Keep;
        if (kind == DefaultKind::Keep) {
            AddLog(fillIn(own("TweaksRestoringNoDefault"), name), kLogPhase);
        } else if (kind == DefaultKind::Position) {
            // Setting an up-down enters its tweak, and the apply pass would write the
            // number with the box as it stands: the box's row decides the registry,
            // the up-down only shows Windows' number afterwards.
            shown.emplace_back(&e, def->value);
        } else if (kind == DefaultKind::RemoveValues || kind == DefaultKind::SetValues) {
            edited.push_back({&e, def, {}});
            if (e.kind == EntryKind::List && kind == DefaultKind::RemoveValues) shown.emplace_back(&e, -1);
        } else {
            const int want = kind == DefaultKind::Checked ? 1 : kind == DefaultKind::Unchecked ? 0 : def->value;
            const bool withEdits = !defaultEdits(*def).empty();  // their step logs the row
            if (withEdits) {
                try {
                    edited.push_back({&e, def, keptValues(*main_.Reg, *def, icu)});
                } catch (const std::exception& ex) {
                    failed(name, ex.what());
                    list.selectOnly(row);
                    continue;
                }
            }
            if (entryValue(e) == want) {
                if (!withEdits)
                    AddLog(fillIn(own("TweaksRestoringPassed"), name), e.kind == EntryKind::CheckBox ? kLogPhase : kLogDone);
            } else {
                const tweaks::ChangeSet before = main_.Tool;
                setEntryValue(e, want);
                Changed c{&e, identifiersOf(e), def->description};
                for (int id = 0; id <= tweaks::MAX_TWEAKS; ++id)
                    if (main_.Tool[id] == 1 && before[id] != 1 && std::find(c.ids.begin(), c.ids.end(), id) == c.ids.end())
                        c.ids.push_back(id);
                changed.push_back(std::move(c));
            }
        }
        list.selectOnly(row);
    }
    // The apply pass in this mode writes what the walk changed; only then is a tweak restored.
    const tweaks::FailureList failures = applyPass(main_);
    std::set<const TweakEntry*> applyFailed;
    for (const auto& c : changed) {
        std::string reasons;
        for (const auto& f : failures)
            if (std::find(c.ids.begin(), c.ids.end(), f.id) != c.ids.end() || f.id < 0)
                reasons += (reasons.empty() ? "" : "; ") + f.reason;
        const std::string name = displayName(main_.form, *c.entry);
        if (!reasons.empty()) {
            failed(name, reasons);
            applyFailed.insert(c.entry);
        } else if (std::none_of(edited.begin(), edited.end(), [&](const Edited& d) { return d.entry == c.entry; })) {
            AddLog(fillIn(own("TweaksRestoringDefault"), name, c.what), kLogRestored);
        }
    }
    // Values that the box state does not leave as Windows has them: edited
    // directly, in this pass's mode, after the apply pass so that it cannot undo them.
    for (const Edited& d : edited) {
        if (applyFailed.count(d.entry) != 0) continue;
        const std::string name = displayName(main_.form, *d.entry);
        try {
            main_.Reg->closeKey();
            applyDefaultEdits(*main_.Reg, *d.def, icu, d.kept);
            main_.Reg->closeKey();
            removeDefaultSecret(main_.journal->platform().secrets, *d.def, icu);
            AddLog(fillIn(own("TweaksRestoringDefault"), name, d.def->description), kLogRestored);
        } catch (const std::exception& ex) {
            failed(name, ex.what());
        }
    }
    // A read pass leaves an up-down or a list as it was where the registry holds no value.
    for (const auto& [entry, value] : shown) showEntryValue(main_, *entry, value);
    if (failedNames.empty())
        AddLog(own(icu ? "TweaksRestoringCurrentUserOK" : "TweaksRestoringAllUsersOK"), kLogDone);
    else
        AddLog(fillIn(own("TweaksRestoringIncomplete"), joinLines(failedNames, ", ")), kLogFailed);
}

void TfmTweaksReset::ResetTweaks() {
    if (running_) return;
    Operation op(*this);
    MainWindowState state(main_);
    shell::JournalRecorder::Session journal(*main_.journal, "reset", state.userMode());
    try {
        AddLog(own("TweaksRestoringAllUsers"), kLogPhase);
        resetPass(false);
        AddLog(own("TweaksRestoringCurrentUser"), kLogPhase);
        resetPass(true);
        refreshStatus();
    } catch (const std::exception& e) {
        AddLog(fillIn(own("TweaksRestoringFailed"), "", e.what()), kLogFailed);
    }
    if (!journal.end()) AddLog(main_.lang(kOwnFile, "Journal", "NotWritten") + " " + main_.journal->lastError, kLogFailed);
    state.finish();
    GridRows(form.get("advGridStatus")).fitColumns(0, 2);
}

SnapshotContext TfmTweaksReset::snapshotContext() {
    SnapshotContext ctx{.w = main_, .codec = codec};
    ctx.log = [this](const std::string& text, int kind) { AddLog(text, kind); };
    ctx.confirmRisky = [this](const std::vector<std::string>& names) {
        std::string list;
        for (const auto& n : names) list += "\n\u2022 " + n;
        const auto a = main_.platform.dialogs.messageBox(fillIn(own("TweaksLoadRiskySure"), list), common("Confirmation"),
                                                         platform::Buttons::YesNo, platform::Icon::Warning);
        return a == platform::Answer::Yes;
    };
    return ctx;
}

void TfmTweaksReset::TweaksSaveToFile() {
    if (running_) return;
    Operation op(*this);
    SnapshotContext ctx = snapshotContext();
    lastResult_ = restore::TweaksSaveToFile(ctx, PathToTweaksFile);
    if (!lastResult_.fileError.empty())
        main_.platform.dialogs.messageBox(fillIn(own("TweaksSavingFailed"), PathToTweaksFile, lastResult_.fileError),
                                          main_.applicationTitle, platform::Buttons::Ok, platform::Icon::Error);
}

void TfmTweaksReset::TweaksLoadFromFile() {
    if (running_) return;
    Operation op(*this);
    SnapshotContext ctx = snapshotContext();
    lastResult_ = restore::TweaksLoadFromFile(ctx, PathToTweaksFile);
    if (!lastResult_.fileError.empty())
        main_.platform.dialogs.messageBox(fillIn(own("TweaksLoadingFailed"), PathToTweaksFile, lastResult_.fileError),
                                          main_.applicationTitle, platform::Buttons::Ok, platform::Icon::Error);
}

void TfmTweaksReset::TweaksExportReg() {
    if (running_) return;
    Operation op(*this);
    const RegExportResult r = exportSnapshotAsReg(main_, PathToTweaksFile, PathToRegFile, codec,
                                                  [this](const std::string& text, int kind) { AddLog(text, kind); });
    lastResult_ = r;
    if (!r.fileError.empty()) {
        const std::string text = r.errorFile == PathToTweaksFile ? fillIn(own("TweaksLoadingFailed"), PathToTweaksFile, r.fileError)
                                                : fillIn(own("TweaksExportingFailed"), PathToRegFile, r.fileError);
        main_.platform.dialogs.messageBox(text, main_.applicationTitle, platform::Buttons::Ok, platform::Icon::Error);
    }
}

void TfmTweaksReset::TweaksExportPolicy(PolicyFormat format) {
    if (running_) return;
    Operation op(*this);
    const PolicyExportResult r = exportPolicy(main_, format, PathToTweaksFile, PathToPolicyFile, codec,
                                              [this](const std::string& text, int kind) { AddLog(text, kind); });
    lastResult_ = r;
    if (!r.fileError.empty()) {
        const std::string text = r.errorFile == PathToTweaksFile ? fillIn(own("TweaksLoadingFailed"), PathToTweaksFile, r.fileError)
                                                                 : fillIn(own("PolicyExportingFailed"), r.errorFile, r.fileError);
        main_.platform.dialogs.messageBox(text, main_.applicationTitle, platform::Buttons::Ok, platform::Icon::Error);
    }
}

}  // namespace ost::restore
