// The text and shell-object code tweaks through the main window against a
// registry backend: stored values read into the exact control states, and
// samples applied write exactly. The memory registry natively, the real one
// under Wine; every value and key a case touches is put back afterwards.
#pragma once

#include "common/registry_suite.h"

namespace ost::test {

class CodeTweaksSuite : public RegistrySuite {};

}  // namespace ost::test
