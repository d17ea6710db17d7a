#include "tweaks/code_tweaks.h"

namespace ost::tweaks {

void registerShellTweaks(DispatchTable&, CodeTweakHost&) {}

}  // namespace ost::tweaks
