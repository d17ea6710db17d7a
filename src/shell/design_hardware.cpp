#include "shell/design.h"

namespace ost::shell {

using form::DesignItem;
using form::Kind;

namespace {
const DesignItem kPage[] = {
    {.kind = Kind::Label, .name = "lbHardwarePlaceholder", .parent = "sScrollBoxHardware"},
};
}  // namespace

std::span<const DesignItem> designHardwarePage() { return kPage; }

}  // namespace ost::shell
