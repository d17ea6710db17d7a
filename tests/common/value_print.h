// How GoogleTest prints a registry value in a failure message: its type and,
// for text, the text; otherwise its bytes. One definition for every test file.
#pragma once

#include <ostream>

#include "registry/registry.h"

namespace ost::reg {
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << "type " << static_cast<int>(v.type);
    if (v.type == DataType::String || v.type == DataType::ExpandString) {
        *os << " \"" << stringFromWire(v.data) << "\"";
    } else {
        *os << " [";
        for (auto b : v.data) *os << ' ' << static_cast<int>(b);
        *os << " ]";
    }
}
}  // namespace ost::reg
