#include "tweaks/catalogue.h"

namespace ost::tweaks {

std::span<const CatalogueRow> catalogueStartMenu() { return {}; }

}  // namespace ost::tweaks
