#include "tweaks/catalogue.h"

namespace ost::tweaks {

std::span<const CatalogueRow> catalogueHardware() { return {}; }

}  // namespace ost::tweaks
