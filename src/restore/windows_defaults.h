// The Windows default of every tweak entry: what the restore window's reset
// does to an entry so that the registry afterwards holds what a fresh Windows
// installation holds for the tweak's values (Windows 7 is the reference; the
// XP-only groups take Windows XP). Where Windows XP's stock state differs from
// Windows 7's, a row of its own holds XP's.
//
// One row per tweak entry (tweakEntries(form, "", false)), keyed by control name:
//   Checked / Unchecked  set the check box; the apply pass then writes what that
//                        state writes, which is the stock value (or removes it);
//                        listed edits, if any, are made after the apply pass,
//                        for the values that state does not leave as Windows has them;
//   Item N               select list item N; the apply pass writes it;
//   Position N           show N in the up-down, the Windows default in the
//                        input's units. Nothing is written for it (the check box
//                        row gives the registry state) and the tweak is not
//                        entered into the change set; a value the registry holds
//                        still shows instead when the window reads it again;
//   RemoveValues         neither box state leaves the registry as Windows has
//                        it: delete the listed values instead (an empty list
//                        means the values of the entry's catalogue rows); a list
//                        then shows no item, as on a registry without them;
//   SetValues            Windows holds a value that neither box state writes:
//                        write (or delete) the listed values;
//   Keep                 the entry has no registry meaning of its own.
// The registry edits go around the apply pass, after it; a read pass afterwards
// shows their result in the controls.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/shell_objects.h"
#include "registry/registry.h"

namespace ost::restore {

enum class DefaultKind { Checked, Unchecked, Item, Position, RemoveValues, SetValues, Keep };

// One registry change of a RemoveValues or SetValues row. Root codes are the
// catalogue's: 0 is the program mode's root (HKEY_LOCAL_MACHINE for all users,
// HKEY_CURRENT_USER for the current user), 1 HKEY_LOCAL_MACHINE, 2
// HKEY_CURRENT_USER, 3 HKEY_CLASSES_ROOT. Key paths carry a leading backslash.
struct ValueEdit {
    // Keep: the value stays as it was before the reset's apply pass (which the
    // box state would otherwise change): see keptValues().
    enum class Op { Delete, Dword, Text, ExpandText, Keep };
    int root = 0;
    const char* key = "";
    const char* value = "";  // "" = the key's default value
    Op op = Op::Delete;
    uint32_t dword = 0;
    const char* text = "";
};

struct WindowsDefault {
    const char* control;
    DefaultKind kind;
    int value = 0;                     // Item: the list item; Position: the up-down's position
    std::span<const ValueEdit> edits;  // RemoveValues (empty: the entry's catalogue rows) and SetValues
    const char* description = "";      // for the log line, e.g. "Windows default: on"
    // A secret of the local security authority that belongs to the values (the
    // automatic-logon password), or null: a fresh Windows holds none, so the
    // reset removes it with the row's edits, whatever the box showed.
    const char* secret = nullptr;
};

// The row of a tweak entry on the Windows of the OS tag ("XP", "Vister", "7",
// "8"), or null when the control has none.
const WindowsDefault* windowsDefault(const std::string& control, const std::string& osTag);
// Every row of the reference table, in the main window's creation order.
std::span<const WindowsDefault> windowsDefaults();
// The rows where Windows XP's stock state differs from the reference table's.
std::span<const WindowsDefault> windowsXpDefaults();

// The registry edits of a row, with "the entry's catalogue rows" of a
// RemoveValues row spelled out (machine-only catalogue rows become root 1).
// Empty for a row without edits.
std::vector<ValueEdit> defaultEdits(const WindowsDefault& row);

// The values the row's Keep edits name, as the registry holds them now
// (nullopt: absent), in the order of the edits; read before the apply pass.
using KeptValues = std::vector<std::optional<reg::Value>>;
KeptValues keptValues(reg::Registry& Reg, const WindowsDefault& row, bool ICU);

// Makes the row's edits through the registry object, in the program mode ICU:
// root code 0 goes to the mode's root; machine-wide edits (roots 1 and 3) are
// made in the all-users mode only, so the current-user pass of a reset leaves
// the machine as the all-users pass left it. A deletion opens its key without
// creating it; a Keep edit puts back what `kept` holds for it. Registry
// failures throw reg::RegistryError.
void applyDefaultEdits(reg::Registry& Reg, const WindowsDefault& row, bool ICU, const KeptValues& kept = {});

// Removes the row's secret, in the all-users mode only (a secret belongs to the
// machine, like roots 1 and 3). A refusal of the system throws std::runtime_error:
// a password left behind must never read as a restored default.
void removeDefaultSecret(platform::Secrets& secrets, const WindowsDefault& row, bool ICU);

}  // namespace ost::restore
