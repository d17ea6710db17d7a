#include "shell/design.h"

namespace ost::shell {

using form::DesignItem;
using form::Kind;

namespace {
const DesignItem kPage[] = {
    {.kind = Kind::Label, .name = "lbExplorerPlaceholder", .parent = "sScrollBoxExplorer"},
};
}  // namespace

std::span<const DesignItem> designExplorerPage() { return kPage; }

}  // namespace ost::shell
