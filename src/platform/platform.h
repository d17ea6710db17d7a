// Every outside facility the program uses, in one bundle handed to the main window.
#pragma once

#include <functional>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/resources.h"
#include "platform/shell.h"
#include "platform/shell_objects.h"
#include "platform/system.h"
#include "registry/registry.h"

namespace ost::platform {

struct Platform {
    reg::Backend& registry;
    Dialogs& dialogs;
    Shell& shell;
    DesktopListView& listView;
    System& system;
    Instance& instance;
    Clock& clock;
    Files& files;
    Resources& resources;
    ShellLinks& links;
    Icons& icons;
    Secrets& secrets;
    // Lets the window process its pending messages (repaint) during long steps.
    std::function<void()> processMessages = [] {};
};

}  // namespace ost::platform
