// The state a fresh Windows installation has for each tweak entry of the
// restore window: what a reset brings the entry back to.
//
// Each row names the entry's control and how to reach the default:
//   Checked / Unchecked  the check box's state that writes Windows' own values;
//   Item                 the list's item `value`;
//   Position             the up-down's position `value`;
//   RemoveValues         delete registry values (a fresh Windows has none), listed in
//                        `removals`; an empty list means the values of the entry's
//                        catalogue rows;
//   Keep                 Windows has no fixed default (machine-specific): left alone.
// `description` is the text for the log line saying which default was set.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace ost::restore {

enum class DefaultKind { Checked, Unchecked, Item, Position, RemoveValues, Keep };

struct Removal {
    int root = 0;  // accessor root code: 0 follows the program mode
    std::string key;    // with a leading backslash
    std::string value;  // value name
};

struct WindowsDefault {
    std::string control;
    DefaultKind kind = DefaultKind::Keep;
    int value = 0;  // Item: the item index; Position: the position
    std::vector<Removal> removals;
    std::string description;
};

// The row of an entry's control, or nullptr when the table has none.
const WindowsDefault* windowsDefault(const std::string& control);
// Every row.
std::span<const WindowsDefault> windowsDefaults();

}  // namespace ost::restore
