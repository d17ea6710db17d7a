#include "shell/design.h"

namespace ost::shell {

using form::DesignItem;
using form::Kind;

namespace {
const DesignItem kPage[] = {
    {.kind = Kind::Label, .name = "lbLogonPlaceholder", .parent = "sScrollBoxLogon"},
};
}  // namespace

std::span<const DesignItem> designLogonPage() { return kPage; }

}  // namespace ost::shell
