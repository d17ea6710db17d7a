// The catalogue of registry tweaks: one row per accessor call.
//
// An identifier with several rows makes its calls in row order (in the read
// pass the last call decides its check box). Rows are grouped per section page
// in the form order of their groups; catalogueRows() returns every row sorted by
// identifier, keeping the row order within an identifier.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ost::tweaks {

// Root codes of the accessor.
enum RootCode : int { kRootPolicy = 0, kRootMachine = 1, kRootUser = 2, kRootClasses = 3, kRootUsers = 4, kRootConfig = 5 };
// Value type codes of the accessor.
enum TypeCode : int { kBool = 1, kInt = 2, kStr = 3, kReal = 4 };

struct CatalogueRow {
    int id;               // tweak identifier
    const char* control;  // check box passed to the accessor
    int root;             // RootCode
    int type;             // TypeCode
    const char* key;      // key path with a leading backslash
    const char* value;    // value name; "" = the key's default value
    // Tuned and default values; only the pair of the row's type is used.
    // Type 1: 1 = true, 0 = false. Type 2: the integer. Type 3: tunS/defS. Type 4: tunR/defR.
    int64_t tun = 0;
    int64_t def = 0;
    const char* tunS = "";
    const char* defS = "";
    bool isDel = false;  // unticked in the apply pass: true = delete, false = write the default
    double tunR = 0;
    double defR = 0;
    // Root code 0 only: Windows reads this value from HKEY_LOCAL_MACHINE alone, so a copy
    // written under HKEY_CURRENT_USER in current-user mode would change nothing.
    bool machineOnly = false;
};

// Rows by block of groups (each defined in its own catalogue_<block>.cpp).
std::span<const CatalogueRow> catalogueStartMenu();       // Start menu and taskbar
std::span<const CatalogueRow> catalogueStartMenuOlder();  // Start menu, groups for older Windows
std::span<const CatalogueRow> catalogueSecurity();        // Security
std::span<const CatalogueRow> catalogueSecurityXP();      // Security, Windows XP group
std::span<const CatalogueRow> catalogueDesktop();         // Desktop and window appearance
std::span<const CatalogueRow> catalogueLogonExplorer();   // Logon and Explorer
std::span<const CatalogueRow> catalogueHardware();        // Hardware
std::span<const CatalogueRow> catalogueInternet();        // Internet

struct CatalogueBlock {
    const char* name;
    std::span<const CatalogueRow> (*rows)();
};
// The eight blocks above, in this order.
std::span<const CatalogueBlock> catalogueBlocks();

// Every row, sorted by identifier (stable within an identifier).
const std::vector<CatalogueRow>& catalogueRows();

}  // namespace ost::tweaks
