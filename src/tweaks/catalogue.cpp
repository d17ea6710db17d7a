#include "tweaks/catalogue.h"

#include <algorithm>

namespace ost::tweaks {

std::span<const CatalogueBlock> catalogueBlocks() {
    static const CatalogueBlock blocks[] = {
        {"Start menu and taskbar", catalogueStartMenu},
        {"Start menu, older Windows", catalogueStartMenuOlder},
        {"Security", catalogueSecurity},
        {"Security, Windows XP", catalogueSecurityXP},
        {"Desktop and appearance", catalogueDesktop},
        {"Logon and Explorer", catalogueLogonExplorer},
        {"Hardware", catalogueHardware},
        {"Internet", catalogueInternet},
    };
    return blocks;
}

const std::vector<CatalogueRow>& catalogueRows() {
    static const std::vector<CatalogueRow> rows = [] {
        std::vector<CatalogueRow> all;
        for (const auto& b : catalogueBlocks()) {
            auto r = b.rows();
            all.insert(all.end(), r.begin(), r.end());
        }
        std::stable_sort(all.begin(), all.end(), [](const CatalogueRow& a, const CatalogueRow& b) { return a.id < b.id; });
        return all;
    }();
    return rows;
}

}  // namespace ost::tweaks
