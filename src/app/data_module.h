// The data module: the program's one holder of shared non-visual state. The
// entry creates it before the main window (which reads StartedSectionID and
// SectionName while it is created); it lives until the process ends.
#pragma once

#include <cstdint>
#include <string>

namespace ost::app {

struct TfmDataModule {
    int32_t StartedSectionID = 0;  // section number from the command line
    std::string SectionName;       // section title from the language files
    uintptr_t DLLHND = 0;          // handle of the per-tweak picture library, 0 until loaded
    int32_t MAX_TWEAKS = 300;      // highest tweak identifier
};

}  // namespace ost::app
