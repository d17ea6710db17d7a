// Tweak entries: the main window's controls that the restore window lists and
// the snapshot file saves and loads, found by walking the window's components
// in creation order and classing each by its name:
//   check box     kind CheckBox, name contains "qvTweak"   checked or not
//   list          kind ComboBox, name contains "combo"      the selected item
//   numeric input kind UpDown, name begins with "ud"        the up-down's position
// Every entry sits in a tweak group ("agbTweaks...") on a section page; it
// applies when the group's OS tag list holds the OS tag (substring test).
#pragma once

#include <string>
#include <vector>

#include "form/form.h"

namespace ost::restore {

enum class EntryKind { CheckBox, List, Numeric };

struct TweakEntry {
    form::Component* control = nullptr;
    EntryKind kind = EntryKind::CheckBox;
    form::Component* group = nullptr;  // the tweak group holding it
    form::Component* page = nullptr;   // the section page holding the group
};

// Which entries: those whose group fits the OS tag; with currentSectionOnly, only
// those whose group is also visible (the main window shows exactly the fitting
// groups of the shown section).
std::vector<TweakEntry> tweakEntries(const form::Form& form, const std::string& osTag, bool currentSectionOnly);

// The entry's display name:
//   check box: its caption;
//   list: the caption of the label named with "lb" in place of the first "combo"
//     (any letter case), else of the check box named with "qvTweak" in its place;
//   numeric input: the caption of the check box named with "qvTweak" in place of the first "ud";
//   else "*" + name + "*".
std::string displayName(const form::Form& form, const TweakEntry& entry);

// The section page names and their language keys (file "Quorvane_Main.lng", section "Quorvane Utils").
// Empty for any other component.
std::string sectionKeyOfPage(const std::string& pageName);

}  // namespace ost::restore
