// The main window's design as data: the frame, then each section page's
// groups and controls in form order (which is also the stacking order of the
// groups and the order of the restore list).
#pragma once

#include <span>

#include "form/form.h"

namespace ost::shell {

// Contents of each section page (the page itself belongs to the frame).
// Each table lists, for every group of the page in form order: the group
// (parent = the page), its title label, and every control of the group.
std::span<const form::DesignItem> designHardwarePage();    // sScrollBoxHardware
std::span<const form::DesignItem> designSecurityPage();    // sScrollBoxSecurity
std::span<const form::DesignItem> designInternetPage();    // sScrollBoxInet
std::span<const form::DesignItem> designDesktopPage();     // sScrollBoxDesktop
std::span<const form::DesignItem> designStartMenuPage();   // sScrollBoxStartMenu
std::span<const form::DesignItem> designExplorerPage();    // sScrollBoxExplorer
std::span<const form::DesignItem> designAppearancePage();  // sScrollBoxAppearance
std::span<const form::DesignItem> designLogonPage();       // sScrollBoxLogon

}  // namespace ost::shell
