#include "tweaks/catalogue.h"

namespace ost::tweaks {

std::span<const CatalogueRow> catalogueInternet() { return {}; }

}  // namespace ost::tweaks
