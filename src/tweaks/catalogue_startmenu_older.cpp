#include "tweaks/catalogue.h"

namespace ost::tweaks {

std::span<const CatalogueRow> catalogueStartMenuOlder() { return {}; }

}  // namespace ost::tweaks
