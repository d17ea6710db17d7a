// Message boxes and task dialogs.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ost::platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No };

struct TaskDialogSpec {
    std::string windowTitle, mainInstruction, content;
    std::vector<std::string> radioButtons;  // the first is preselected
    bool allowCancel = false;               // Esc and the close box
};

// The common open and save dialogs. filter: pairs of "text|pattern" joined by
// "|" ("Tweak files (*.qvtweaks)|*.qvtweaks"); defaultExt with or without its
// dot; initialDir and fileName may be empty.
struct FileDialogSpec {
    std::string title, filter, defaultExt, initialDir, fileName;
};

// Raised by taskDialog where the system has no task dialogs (Windows XP).
struct TaskDialogUnavailable : std::runtime_error {
    TaskDialogUnavailable() : std::runtime_error("task dialogs need Windows Vista or later") {}
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) = 0;
    // Returns the index of the radio button selected when the dialog closed,
    // or -1 when showing it failed without an error.
    virtual int taskDialog(const TaskDialogSpec& dialog) = 0;
    // The chosen file's full path, or nullopt when the user cancelled. The open
    // dialog accepts only a file that exists; the save dialog asks nothing when
    // the file exists.
    virtual std::optional<std::string> openFile(const FileDialogSpec& spec) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogSpec& spec) = 0;
};

}  // namespace ost::platform
