// Change tracking: which tweak identifier each control marks, and the rules
// that keep dependent controls consistent.
//
// The shared change handler (TfmTweaks::qvTweakDontShowTipsClick) runs for
// every tweak check box, the two taskbar-Explorer radio buttons and the tweak
// combo boxes, for user changes and for program changes alike. Controls of the
// first list are handled only outside the read pass (their dependent states are
// set by the dispatcher from what it reads); controls of the second list are
// handled always.
#pragma once

#include <span>
#include <string>

namespace ost::form {
class Component;
}

namespace ost::binding {

struct BindingWindow;

struct TrackedControl {
    const char* name;
    int id;          // identifier marked; -1 = marks nothing
    bool firstList;  // handled only outside the read pass
};

// Every control bound to the change handler, page by page in form order.
std::span<const TrackedControl> trackedControls();
const TrackedControl* findTracked(const std::string& name);

// The handler's work for one sender.
void trackChange(BindingWindow& w, form::Component& sender);

}  // namespace ost::binding
