#include "tweaks/code_tweaks.h"

namespace ost::tweaks {

void registerNumericTweaks(DispatchTable&, CodeTweakHost&) {}

}  // namespace ost::tweaks
