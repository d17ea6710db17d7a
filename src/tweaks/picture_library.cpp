#include "tweaks/picture_library.h"

#include <memory>
#include <vector>

#include "form/component.h"
#include "platform/resources.h"

namespace ost::tweaks {

std::string pictureLibraryName(const std::string& osTag, const std::string& languageTag) {
    return "Tweaks" + osTag + "Imgs_" + languageTag + ".dll";
}

bool showLibraryPicture(platform::Resources& resources, const std::string& library, const std::string& resource,
                        form::Component& image) noexcept {
    try {
        auto bytes = resources.load(library, "RCDATA", resource);
        image.setPicture(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace ost::tweaks
