// The choice-list tweaks through the main window against a registry backend:
// stored values read into the exact combo states, and chosen items applied
// write exactly the tables' values. Everything the suite writes outside its
// scratch key is put back afterwards (the real registry under Wine).
#pragma once

#include "common/registry_suite.h"

namespace ost::test {

class ListTweaksSuite : public RegistrySuite {};

}  // namespace ost::test
