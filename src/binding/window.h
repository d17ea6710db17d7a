// The part of the main window that the binding layer works on: change
// tracking, the inputs, the hover help and the language binding. The main window hands this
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
    // Hover help (tips.h).
    std::string& Hover_name;                   // name of the control under the pointer
    std::string& Hover_name_Cap;               // and its caption
    bool& is_interrupt;                        // stops a picture fade in progress
    const std::string& tips_caption_view;      // mark-up that opens a tip title
    const std::string& CurrentSectionName;     // the panel's text when nothing is hovered
    const std::string& CurrentSectionTip;
    std::function<std::string(const std::string& file, const std::string& section, const std::string& key)> lang = {};
    std::function<std::string()> OSTag = {}, LanguageTag = {};
    std::function<void(bool enabled)> ChangeStatusOfXXScrollLinesRateSelect = {};
    // The view's hint window: hide it, or show a control's hint at once at the control.
    std::function<void()> hideHint = {};
    std::function<void(form::Component&)> showHint = {};
    // The picture timer of the section picture fade: switched on (restart: off and on again).
    std::function<void(bool restart)> pictureTimer = {};
    // The line a tweak's tip gets in addition, or empty.
    std::function<std::string(const std::string& control)> machineWideNote = {};
};

}  // namespace ost::binding
