#include "tweaks/catalogue.h"

namespace ost::tweaks {

std::span<const CatalogueRow> catalogueDesktop() { return {}; }

}  // namespace ost::tweaks
