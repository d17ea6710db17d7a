// The whole catalogue through the main window against a registry backend: a
// fixture holding tuned, default, absent and wrong-typed values for the rows,
// the boxes the read pass shows in both modes, and applied samples per page.
#pragma once

#include "common/registry_suite.h"

namespace ost::test {

class CatalogueSuite : public RegistrySuite {};

}  // namespace ost::test
