#include "tweaks/catalogue.h"

namespace ost::tweaks {

std::span<const CatalogueRow> catalogueSecurityXP() { return {}; }

}  // namespace ost::tweaks
