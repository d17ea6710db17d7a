#include "shell/design.h"

namespace ost::shell {

using form::DesignItem;
using form::Kind;

namespace {
const DesignItem kPage[] = {
    {.kind = Kind::Label, .name = "lbDesktopPlaceholder", .parent = "sScrollBoxDesktop"},
};
}  // namespace

std::span<const DesignItem> designDesktopPage() { return kPage; }

}  // namespace ost::shell
