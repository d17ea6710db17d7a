#include "tweaks/catalogue.h"

namespace ost::tweaks {

std::span<const CatalogueRow> catalogueSecurity() { return {}; }

}  // namespace ost::tweaks
