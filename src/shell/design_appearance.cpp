#include "shell/design.h"

namespace ost::shell {

using form::DesignItem;
using form::Kind;

namespace {
const DesignItem kPage[] = {
    {.kind = Kind::Label, .name = "lbAppearancePlaceholder", .parent = "sScrollBoxAppearance"},
};
}  // namespace

std::span<const DesignItem> designAppearancePage() { return kPage; }

}  // namespace ost::shell
