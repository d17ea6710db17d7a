// The restore window's reset to Windows defaults over a whole registry, through
// the main window and the restore window: the memory registry natively, the
// real one under Wine. Every root is mapped to a key of its own below the
// scratch key, so a case starts from a registry that holds only what it puts
// there, and the whole of it can be compared before and after.
#pragma once

#include "common/registry_suite.h"

namespace ost::test {

class ResetSuite : public RegistrySuite {};

}  // namespace ost::test
