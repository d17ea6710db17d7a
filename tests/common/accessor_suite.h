// The tweak accessor's cases, run against every registry backend: natively on
// the memory registry, under Wine on the real one.
#pragma once

#include "common/registry_suite.h"

namespace ost::test {

class AccessorSuite : public RegistrySuite {};

}  // namespace ost::test
