#include "tweaks/code_tweaks.h"

namespace ost::tweaks {

void registerTextTweaks(DispatchTable&, CodeTweakHost&) {}

}  // namespace ost::tweaks
