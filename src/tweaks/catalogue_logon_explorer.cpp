#include "tweaks/catalogue.h"

namespace ost::tweaks {

std::span<const CatalogueRow> catalogueLogonExplorer() { return {}; }

}  // namespace ost::tweaks
