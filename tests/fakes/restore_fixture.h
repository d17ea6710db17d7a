// The restore window over a main window of the window fixture (Windows 7,
// Start menu page shown). Identifiers whose code block is not in the dispatch
// table get a step that does nothing, so passes report only real failures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fakes/window_fixture.h"
#include "restore/grid_rows.h"
#include "restore/restore_window.h"

namespace ost::fakes {

struct RestoreFixture : WindowFixture {
    static constexpr const char* kPolicies = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
    static constexpr const char* kSystem = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    std::unique_ptr<restore::TfmTweaksReset> r;

    explicit RestoreFixture(reg::Backend* backend = nullptr) : WindowFixture(backend) { setOs("7"); }

    shell::TfmTweaks& createMain() {
        create();
        for (int id = 0; id <= tweaks::kLastTweak; ++id)
            if (tweaks::isDefinedTweak(id) && !w->dispatch.has(id)) w->dispatch.add(id, [](tweaks::PassContext&) {});
        show(5, "StartMenu", "sScrollBoxStartMenu");
        return *w;
    }
    // The restore window, created and filled (FormCreate).
    restore::TfmTweaksReset& open() {
        if (!w) createMain();
        r = std::make_unique<restore::TfmTweaksReset>(*w);
        r->dateTimeText = [] { return std::string("01.02.2013 10:20:30"); };
        r->FormCreate();
        return *r;
    }
    restore::GridRows list() { return restore::GridRows(r->form.get("advGridStatus")); }
    restore::GridRows log() { return restore::GridRows(r->form.get("GridLog")); }
    // Log lines as "icon|text".
    std::vector<std::string> logLines() {
        std::vector<std::string> out;
        for (int row = 1; row < log().rowCount(); ++row)
            out.push_back(std::to_string(log().cell(2, row).icon) + "|" + log().cell(2, row).text);
        return out;
    }
    bool logHas(const std::string& iconAndText) {
        for (const auto& l : logLines())
            if (l.find(iconAndText) != std::string::npos) return true;
        return false;
    }
    int rowOf(const std::string& control) {
        const auto& rows = r->entries();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].control->name() == control) return static_cast<int>(i) + 1;
        return -1;
    }
    std::optional<uint32_t> dword(reg::Root root, const std::string& key, const std::string& name) {
        auto v = value(root, key, name);
        if (!v || v->data.size() != 4) return std::nullopt;
        return v->data[0] | (v->data[1] << 8) | (v->data[2] << 16) | (uint32_t(v->data[3]) << 24);
    }
    // What keeps the main window from being as the user left it (mode, no pending
    // change, no read pass running, the user's mode stored); "" when nothing.
    std::string unsettled(bool icu) {
        std::string why;
        if (w->ICU != icu) why += "ICU ";
        if (w->QVREAD) why += "QVREAD ";
        if (w->IsChangeQV) why += "IsChangeQV ";
        if (!tweaks::pendingIdentifiers(w->Tool).empty()) why += "pending ";
        if (dword(reg::Root::CurrentUser, "\\Software\\Quorvane", "ICU").value_or(99) != (icu ? 1u : 0u)) why += "stored-ICU";
        return why;
    }
};

}  // namespace ost::fakes
