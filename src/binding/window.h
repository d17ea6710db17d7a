// The part of the main window that the binding layer works on: change
// tracking, the inputs and the language binding. The main window hands this
// over and binding never sees the window class itself, so the layers stay
// one-way (shell -> binding -> tweaks, form, platform).
#pragma once

#include <functional>
#include <string>

#include "form/form.h"
#include "platform/platform.h"
#include "tweaks/code_tweaks.h"
#include "tweaks/tweak_dispatcher.h"

namespace ost::binding {

struct BindingWindow {
    form::Form& form;
    platform::Platform& platform;
    tweaks::ChangeSet& Tool;  // the change set
    bool& IsChangeQV;         // changes pending since the last pass
    const bool& QVREAD;       // a read pass runs
    tweaks::CodeTweakState& codeState;
    const double& TotalMemory;            // GiB
    const int& wrap_int;                  // tip line width
    const std::string& applicationTitle;  // caption of message boxes
    const std::string& SectionName;       // the shown section's title
    std::function<std::string(const std::string& file, const std::string& section, const std::string& key)> lang = {};
    std::function<std::string()> OSTag = {}, LanguageTag = {};
    std::function<void(bool enabled)> ChangeStatusOfXXScrollLinesRateSelect = {};
};

}  // namespace ost::binding
