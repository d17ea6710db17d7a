// The numeric code tweaks and automatic logon through the main window against a
// registry backend: a fixture of stored values read into the exact control
// states, and an applied sample writing exactly the right values. Natively on
// the memory registry, under Wine on the real one (every value the suite
// touches is put back as it was).
#pragma once

#include "common/registry_suite.h"

namespace ost::test {

class NumericSuite : public RegistrySuite {};

}  // namespace ost::test
