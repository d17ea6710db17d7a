// The main window's frame (left column, mode bar, the frame group with the
// eight pages, buttons, menus) and the order in which pages are built.
#pragma once

#include <array>
#include <span>

#include "form/form.h"
#include "shell/design.h"

namespace ost::shell {

std::span<const form::DesignItem> designFrame();

struct PageDesign {
    const char* page;
    std::span<const form::DesignItem> (*design)();
};
// The eight pages in creation order.
const std::array<PageDesign, 8>& pageDesigns();

// Builds the frame and then every page's contents.
void buildMainWindowDesign(form::Form& form);

}  // namespace ost::shell
