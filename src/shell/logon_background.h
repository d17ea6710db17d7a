// The logon screen background of the logon page: choosing a picture (fitted
// under the size Windows accepts by the conversion of visuals/jpeg_conversion.h)
// and returning to the default picture. Both only change the preview
// imgOEMBackground, the picture in CodeTweakState::logonPicture and the restore
// button, and mark identifier 12; the apply pass of the code tweak writes them
// (an enabled btOEMBackgroundRestore means "a custom picture").
//
// A choice that cannot be used — a file that is not a readable JPEG, a
// temporary file that cannot be made or written, a conversion that is
// cancelled or cannot finish — leaves the preview and the change set as they
// were; the first ones say why in a message box.
#pragma once

#include <string>

namespace ost::shell {
class TfmTweaks;
}

namespace ost::shell::logon {

// The open dialog's filter, with the language's word for "images".
std::string pictureFilter(const std::string& images);

void imgOEMBackgroundClick(TfmTweaks& w);
void btOEMBackgroundRestoreClick(TfmTweaks& w);

}  // namespace ost::shell::logon
