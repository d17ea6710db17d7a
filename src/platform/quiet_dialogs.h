// Dialogs that never show anything: every message box is answered with its
// refusing button (Cancel, or No where there is no Cancel; Ok for a box that
// only informs), the task dialog keeps its first choice, and every picker is
// cancelled. Unattended runs with "/quiet" and the planning window of a .reg
// export use them, so no step can stop on a question nobody sees.
#pragma once

#include "platform/dialogs.h"

namespace ost::platform {

class QuietDialogs : public Dialogs {
public:
    // Every message box asked, as "caption: text", for the log of a quiet run.
    std::vector<std::string> suppressed;

    Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon) override {
        suppressed.push_back(caption.empty() ? text : caption + ": " + text);
        switch (buttons) {
            case Buttons::Ok: return Answer::Ok;
            case Buttons::YesNo: return Answer::No;
            default: return Answer::Cancel;
        }
    }
    int taskDialog(const TaskDialogSpec& dialog) override {
        suppressed.push_back(dialog.windowTitle + ": " + dialog.content);
        return -1;
    }
    std::optional<std::string> openFile(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<uint32_t> chooseColor(uint32_t, bool) override { return std::nullopt; }
    std::optional<IconChoice> changeIcon(const IconChoice&) override { return std::nullopt; }
    std::optional<std::string> browseForFolder(const FolderBrowseOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogOptions&) override { return std::nullopt; }
};

}  // namespace ost::platform
