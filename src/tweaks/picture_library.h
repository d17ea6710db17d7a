// The preview picture library of the code tweaks with pictures (the media
// player background and the desktop icon view): "Tweaks" + OS tag + "Imgs_" +
// language tag + ".dll" beside the program, holding PNG pictures as RCDATA.
#pragma once

#include <string>

namespace ost::form {
class Component;
}
namespace ost::platform {
class Resources;
}

namespace ost::tweaks {

// "Tweaks7Imgs_Eng.dll" for OS tag "7" and language tag "Eng".
std::string pictureLibraryName(const std::string& osTag, const std::string& languageTag);

// Shows the RCDATA picture `resource` of `library` in `image`. A missing library
// or picture leaves the image as it was and returns false; nothing is thrown.
bool showLibraryPicture(platform::Resources& resources, const std::string& library, const std::string& resource,
                        form::Component& image) noexcept;

}  // namespace ost::tweaks
