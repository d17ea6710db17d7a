// Small helpers for tests of the page designs.
#pragma once

#include <string>

#include "form/component.h"

namespace ost::fakes {

// The page (scroll box) that holds a control, "" outside every page.
inline std::string pageOf(const form::Component& c) {
    for (const form::Component* p = &c; p != nullptr; p = p->parent())
        if (p->kind() == form::Kind::ScrollBox) return p->name();
    return "";
}

}  // namespace ost::fakes
