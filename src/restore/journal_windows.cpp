#include "restore/journal_windows.h"

#include "base/utf.h"
#include "restore/grid_rows.h"
#include "restore/operations.h"

namespace ost::restore {

using form::DesignItem;
using form::Kind;

namespace {
constexpr unsigned kAll = form::AnchorLeft | form::AnchorTop | form::AnchorRight | form::AnchorBottom;
constexpr unsigned kLeftRightTop = form::AnchorLeft | form::AnchorTop | form::AnchorRight;
constexpr unsigned kRightBottom = form::AnchorRight | form::AnchorBottom;
constexpr const char* kSection = "Journal";

// Client area 560 x 360 for both: the hint, the list, the buttons.
const DesignItem kUndoDesign[] = {
    {.kind = Kind::Label, .name = "lbHint", .left = 8, .top = 8, .width = 544, .height = 30, .caption = "UndoHint", .anchors = kLeftRightTop},
    {.kind = Kind::Grid, .name = "gridApplies", .left = 8, .top = 42, .width = 544, .height = 272, .anchors = kAll},
    {.kind = Kind::Button, .name = "btUndo", .left = 386, .top = 326, .width = 80, .height = 24, .caption = "Undo", .anchors = kRightBottom, .onClick = "btUndoClick"},
    {.kind = Kind::Button, .name = "btClose", .left = 472, .top = 326, .width = 80, .height = 24, .caption = "Close", .anchors = kRightBottom, .onClick = "btCloseClick"},
};

const DesignItem kDriftDesign[] = {
    {.kind = Kind::Label, .name = "lbHint", .left = 8, .top = 8, .width = 544, .height = 30, .caption = "DriftHint", .anchors = kLeftRightTop},
    {.kind = Kind::Grid, .name = "gridDrift", .left = 8, .top = 42, .width = 544, .height = 272, .anchors = kAll},
    {.kind = Kind::Button, .name = "btReapply", .left = 296, .top = 326, .width = 170, .height = 24, .caption = "Apply the marked again", .anchors = kRightBottom, .onClick = "btReapplyClick"},
    {.kind = Kind::Button, .name = "btClose", .left = 472, .top = 326, .width = 80, .height = 24, .caption = "Close", .anchors = kRightBottom, .onClick = "btCloseClick"},
};

// Both operations end with a read pass: changes not applied yet are lost, so the user is asked first.
bool mayDiscardChanges(shell::TfmTweaks& w) {
    if (!w.IsChangeQV) return true;
    return w.platform.dialogs.messageBox(w.lang(kOwnFile, kSection, "NotApplied"), w.lang(kCommonFile, "Common", "Confirmation"),
                                         platform::Buttons::YesNo, platform::Icon::Question) == platform::Answer::Yes;
}

// The failed writes, one bullet each, under `head`, as Apply shows them.
void reportResult(shell::TfmTweaks& w, const UndoResult& r, const std::string& head, const std::string& okText) {
    auto& dialogs = w.platform.dialogs;
    auto say = [&](const std::string& key) { return w.lang(kOwnFile, kSection, key); };
    if (!r.failures.empty()) {
        std::string text = head;
        for (const auto& line : undoFailureLines(w, r.failures)) text += "\n\u2022 " + line;
        dialogs.messageBox(text, w.applicationTitle, platform::Buttons::Ok, platform::Icon::Error);
    }
    if (!r.journalError.empty())
        dialogs.messageBox(say("NotWritten") + "\n" + r.journalError, w.applicationTitle, platform::Buttons::Ok,
                           platform::Icon::Warning);
    std::string notes;
    if (!r.kept.empty()) {
        std::string list;
        for (const auto& d : r.kept) list += "\n\u2022 " + driftLine(w, d);
        notes = fillIn(say("KeptChanged"), list);
    }
    for (const auto& n : r.notes) notes += (notes.empty() ? "" : "\n") + n;
    if (r.ok()) notes = okText + (notes.empty() ? "" : "\n\n" + notes);
    if (!notes.empty()) dialogs.messageBox(notes, w.applicationTitle, platform::Buttons::Ok, platform::Icon::Information);
}

}  // namespace

std::span<const DesignItem> undoWindowDesign() { return kUndoDesign; }
std::span<const DesignItem> driftWindowDesign() { return kDriftDesign; }

// ---- Undo ----

TfmJournalUndo::TfmJournalUndo(shell::TfmTweaks& main) : main_(main) {
    form.root().setBounds({0, 0, 560, 360});
    form.build(kUndoDesign);
    GridRows list(form.get("gridApplies"));
    list.setColCount(4);
    form::Form::Handlers h;
    h.click["btUndoClick"] = [this](form::Component&) { btUndoClick(); };
    h.click["btCloseClick"] = [this](form::Component&) { btCloseClick(); };
    form.bind(h);
}

std::string TfmJournalUndo::own(const std::string& key) { return main_.lang(kOwnFile, kSection, key); }

void TfmJournalUndo::ApplyLang() {
    form.root().setCaption(own("UndoCaption"));
    form.get("lbHint").setCaption(own("UndoHint"));
    GridRows list(form.get("gridApplies"));
    list.setCell(0, 0, own("ColTime"));
    list.setCell(1, 0, own("ColKind"));
    list.setCell(2, 0, own("ColMode"));
    list.setCell(3, 0, own("ColTweaks"));
    form.get("btUndo").setCaption(own("btJournalUndo"));
    form.get("btClose").setCaption(own("btJournalClose"));
}

std::string TfmJournalUndo::kindText(const shell::JournalEntry& e) {
    static const std::pair<const char*, const char*> kinds[] = {
        {"apply", "KindApply"}, {"reset", "KindReset"}, {"load", "KindLoad"}, {"undo", "KindUndo"}, {"reapply", "KindReapply"}};
    std::string text = e.kind;
    for (const auto& [kind, key] : kinds)
        if (e.kind == kind) text = own(key);
    if (e.interrupted) text += " " + own("Interrupted");
    return text;
}

void TfmJournalUndo::FormCreate() {
    ApplyLang();
    ShowApplies();
}

void TfmJournalUndo::ShowApplies() {
    auto listing = main_.journal->store->list();
    rows_ = std::move(listing.entries);
    GridRows list(form.get("gridApplies"));
    list.beginUpdate();
    list.clearRows();
    for (const auto& e : rows_) {
        const int row = list.addRow();
        list.setCell(0, row, e.time);
        list.setCell(1, row, kindText(e));
        list.setCell(2, row, main_.lang(kOwnFile, kRestoreSection, e.icu ? "StatusCurrentUser" : "StatusAllUsers"));
        std::string names;
        for (int id : e.tweaks) names += (names.empty() ? "" : ", ") + tweakCaption(main_, id);
        list.setCell(3, row, names);
    }
    if (!rows_.empty()) list.selectOnly(1);
    list.fitColumns(0, 3);
    list.endUpdate();
    form.get("lbHint").setCaption(rows_.empty() ? own("NothingToUndo") : own("UndoHint"));
    form.get("btUndo").setEnabled(!rows_.empty());
    for (const auto& why : listing.refused)
        main_.platform.dialogs.messageBox(fillIn(own("Refused"), why), main_.applicationTitle, platform::Buttons::Ok,
                                          platform::Icon::Warning);
}

void TfmJournalUndo::btUndoClick() {
    if (main_.busy()) return;
    GridRows list(form.get("gridApplies"));
    size_t chosen = rows_.size();
    for (int row = 1; row < list.rowCount(); ++row)
        if (list.rowSelected(row)) {
            chosen = static_cast<size_t>(row - 1);
            break;
        }
    if (chosen >= rows_.size() || !mayDiscardChanges(main_)) return;
    // A value changed since that apply is someone else's now: overwritten only when the user says so.
    lastResult_ = undoApply(main_, rows_[chosen], [this](const std::vector<Drift>& changed) {
        return askOverwriteChanged(main_, changed);
    });
    reportResult(main_, lastResult_, own("UndoFailed"), own("UndoOK"));
    ShowApplies();
}

void TfmJournalUndo::btCloseClick() { Close(); }

bool TfmJournalUndo::Close() {
    if (closed_) return false;
    closed_ = true;
    if (onClosed) onClosed();
    return true;
}

// ---- Changed since applied ----

TfmJournalDrift::TfmJournalDrift(shell::TfmTweaks& main) : main_(main) {
    form.root().setBounds({0, 0, 560, 360});
    form.build(kDriftDesign);
    GridRows list(form.get("gridDrift"));
    list.setColCount(5);  // the mark, then tweak, place, now, applied
    list.setMarks(true);
    form::Form::Handlers h;
    h.click["btReapplyClick"] = [this](form::Component&) { btReapplyClick(); };
    h.click["btCloseClick"] = [this](form::Component&) { btCloseClick(); };
    form.bind(h);
}

std::string TfmJournalDrift::own(const std::string& key) { return main_.lang(kOwnFile, kSection, key); }

void TfmJournalDrift::ApplyLang() {
    form.root().setCaption(own("DriftCaption"));
    form.get("lbHint").setCaption(own("DriftHint"));
    GridRows list(form.get("gridDrift"));
    list.setCell(1, 0, own("ColTweak"));
    list.setCell(2, 0, own("ColPlace"));
    list.setCell(3, 0, own("ColNow"));
    list.setCell(4, 0, own("ColApplied"));
    form.get("btReapply").setCaption(own("btJournalReapply"));
    form.get("btClose").setCaption(own("btJournalClose"));
}

void TfmJournalDrift::FormCreate() {
    ApplyLang();
    ShowDrift();
}

void TfmJournalDrift::ShowDrift() {
    auto listing = main_.journal->store->list();
    rows_ = findDrift(main_, listing.entries);
    const std::string absent = own("Absent");
    GridRows list(form.get("gridDrift"));
    list.beginUpdate();
    list.clearRows();
    for (const auto& d : rows_) {
        const int row = list.addRow();
        list.setCell(1, row, tweakCaption(main_, d.tweak));
        list.setCell(2, row, driftPlace(d));
        if (d.isKey) {
            list.setCell(3, row, d.now.present ? "+" : absent);
            list.setCell(4, row, d.applied.present ? "+" : absent);
        } else {
            list.setCell(3, row, shell::valueText(d.now, absent));
            list.setCell(4, row, shell::valueText(d.applied, absent));
        }
        list.setRowMark(row, true);
    }
    list.setHeaderMark(!rows_.empty(), !rows_.empty());
    list.fitColumns(1, 4);
    list.endUpdate();
    form.get("lbHint").setCaption(rows_.empty() ? own("DriftNone") : own("DriftHint"));
    form.get("btReapply").setEnabled(!rows_.empty());
}

void TfmJournalDrift::btReapplyClick() {
    if (main_.busy()) return;
    GridRows list(form.get("gridDrift"));
    std::vector<Drift> chosen;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (list.rowMark(static_cast<int>(i) + 1)) chosen.push_back(rows_[i]);
    if (chosen.empty() || !mayDiscardChanges(main_)) return;
    lastResult_ = reapplyDrift(main_, chosen);
    reportResult(main_, lastResult_, main_.lang(kCommonFile, "Common", "TuningFailed"), own("ReapplyOK"));
    ShowDrift();
}

void TfmJournalDrift::btCloseClick() { Close(); }

bool TfmJournalDrift::Close() {
    if (closed_) return false;
    closed_ = true;
    if (onClosed) onClosed();
    return true;
}

}  // namespace ost::restore
