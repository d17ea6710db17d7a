// A few rows of the defaults table, enough for the restore window's own use
// until the full table is in place.
#include "restore/windows_defaults.h"

namespace ost::restore {

namespace {

const std::vector<WindowsDefault>& table() {
    static const std::vector<WindowsDefault> rows = {
        // EnableLUA: "Windows notifies the user when programs try to make changes to the
        // computer. This is the default value." (Microsoft Learn, unattend setting
        // Microsoft-Windows-LUA-Settings | EnableLUA.) Ticked writes EnableLUA = 1.
        {"qvTweakEnableLUA", DefaultKind::Checked, 0, {}, "User Account Control on (EnableLUA = 1)"},
        // Group Policy settings are "Not configured" on a fresh system: the policy value is
        // absent. Unticked deletes NoRecentDocsMenu.
        {"qvTweakNoRecentDocsMenu", DefaultKind::Unchecked, 0, {}, "policy not configured"},
        // The same for "Remove Run menu from Start Menu", by deleting the value itself.
        {"qvTweakNoRun", DefaultKind::RemoveValues, 0, {}, "policy not configured (NoRun removed)"},
    };
    return rows;
}

}  // namespace

const WindowsDefault* windowsDefault(const std::string& control) {
    for (const auto& row : table())
        if (row.control == control) return &row;
    return nullptr;
}

std::span<const WindowsDefault> windowsDefaults() { return table(); }

}  // namespace ost::restore
