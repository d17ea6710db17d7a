#include "tweaks/code_tweaks.h"

namespace ost::tweaks {

void registerListTweaks(DispatchTable&, CodeTweakHost&) {}

}  // namespace ost::tweaks
