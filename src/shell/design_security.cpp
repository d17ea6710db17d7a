#include "shell/design.h"

namespace ost::shell {

using form::DesignItem;
using form::Kind;

namespace {
const DesignItem kPage[] = {
    {.kind = Kind::Label, .name = "lbSecurityPlaceholder", .parent = "sScrollBoxSecurity"},
};
}  // namespace

std::span<const DesignItem> designSecurityPage() { return kPage; }

}  // namespace ost::shell
