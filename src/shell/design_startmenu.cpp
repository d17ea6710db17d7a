#include "shell/design.h"

namespace ost::shell {

using form::DesignItem;
using form::Kind;

namespace {
const DesignItem kPage[] = {
    {.kind = Kind::Label, .name = "lbStartMenuPlaceholder", .parent = "sScrollBoxStartMenu"},
};
}  // namespace

std::span<const DesignItem> designStartMenuPage() { return kPage; }

}  // namespace ost::shell
