#include "app/entry.h"

#include "app/program_files.h"
#include "app/unattended.h"
#include "base/utf.h"
#include "shell/settings.h"

namespace ost::app {

namespace {

void forward(platform::Instance& instance, const std::string& caption) {
    // With no such window (the other instance has not made it yet) the calls go nowhere.
    instance.restoreWindow(instance.findWindow(kMainWindowClass, caption));
    instance.bringToForeground(instance.findWindow(kMainWindowClass, caption));
}

}  // namespace

void updateDesktopView(int32_t code, shell::Functions& functions, platform::DesktopListView& desktop) {
    desktop.send(functions.GetDesktopListViewHandle(), platform::kLvmSetView,
                 static_cast<uintptr_t>(desktopViewValue(code)), 0);
    desktop.send(functions.GetDesktopListViewHandle(), platform::kLvmSetExtendedListViewStyle, 0,
                 kDesktopExtendedStyle);
}

std::string sectionTitle(shell::Functions& functions, const std::string& sectionKey) {
    return functions.ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", sectionKey);
}

std::string windowCaption(shell::Functions& functions, const std::string& title) {
    return "Quorvane " + functions.GetCapInfo(functions.GetQVVerInfo(1), 2) + ": " + title;
}

bool hasElevatedMarker(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (equalsNoCase(a, kElevatedMarker)) return true;
    return false;
}

EntryOutcome runEntry(const std::vector<std::string>& args, platform::Platform& platform,
                      shell::Functions& functions, const MainWindowRunner& runMainWindow,
                      const restore::AnsiCodec& codec) {
    CommandLine cl = parseCommandLine(args);
    // A section number the suite does not know opens the Start menu page, its
    // default, under that page's own number, title and tip.
    if (cl.section != 0 && sectionKey(cl.section).empty()) cl.section = kDefaultSection;
    const bool openRestore = restoreManagerRequested(args);
    if (openRestore && cl.section == 0) cl.section = kDefaultSection;

    if (cl.desktopView != 0) {
        updateDesktopView(cl.desktopView, functions, platform.listView);
        return {EntryRun::DesktopView, 0};
    }

    const UnattendedSwitches sw = parseUnattended(args);
    if (sw.help || sw.any() || !sw.malformed.empty() || !sw.unknown.empty()) {
        functions.setLangName(shell::peekLangName(platform.registry, shell::registryAccess(platform.system.isWow64())));
        if (sw.help) return {EntryRun::Help, showUsage(platform, functions)};
        TfmDataModule dataModule;
        dataModule.StartedSectionID = cl.section;
        dataModule.SectionName = sectionTitle(functions, sectionKey(cl.section));
        return {EntryRun::Unattended, runUnattended(sw, platform, functions, dataModule, codec)};
    }

    const std::string mutexName = "Tweaks" + std::to_string(cl.section);
    const bool anotherInstance = platform.instance.createMutex(mutexName) != 0;

    functions.setLangName(shell::peekLangName(platform.registry, shell::registryAccess(platform.system.isWow64())));

    EntryResult result;
    result.section = cl.section;
    result.highlight = cl.highlight;
    result.sectionKey = sectionKey(cl.section);
    result.sectionTitle = sectionTitle(functions, result.sectionKey);
    result.caption = windowCaption(functions, result.sectionTitle);
    result.page = sectionPage(cl.section);
    result.openRestore = openRestore;

    if (anotherInstance) {
        forward(platform.instance, result.caption);
        return {EntryRun::Forwarded, 0};
    }
    if (cl.section == 0) return {EntryRun::NoSection, 0};

    if (!platform.system.isElevated() && !hasElevatedMarker(args)) {
        platform.instance.closeMutex();
        std::vector<std::string> relaunchArgs = args;
        relaunchArgs.push_back(kElevatedMarker);
        if (platform.instance.relaunchElevated(relaunchArgs)) return {EntryRun::Relaunched, 0};
        // Declined: carry on without administrator rights, holding the mutex again.
        if (platform.instance.createMutex(mutexName) != 0) {
            forward(platform.instance, result.caption);
            return {EntryRun::Forwarded, 0};
        }
        result.elevationDeclined = true;
    }

    TfmDataModule dataModule;
    dataModule.StartedSectionID = cl.section;
    dataModule.SectionName = result.sectionTitle;
    const int code = runMainWindow ? runMainWindow(dataModule, result) : 0;
    return {EntryRun::Window, code};
}

}  // namespace ost::app
