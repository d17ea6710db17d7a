#include "shell/design.h"

namespace ost::shell {

using form::DesignItem;
using form::Kind;

namespace {
const DesignItem kPage[] = {
    {.kind = Kind::Label, .name = "lbInternetPlaceholder", .parent = "sScrollBoxInternet"},
};
}  // namespace

std::span<const DesignItem> designInternetPage() { return kPage; }

}  // namespace ost::shell
