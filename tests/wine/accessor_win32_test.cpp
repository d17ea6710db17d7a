// The accessor's cases against the real registry.
#include <windows.h>

#include <atomic>

#include "common/accessor_suite.h"
#include "win32/registry_win32.h"

namespace ost::test {
namespace {

std::string accessorScratch() {
    static std::atomic<int> n{0};
    return "Software\\OstrelleTest\\Accessor" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++n);
}

INSTANTIATE_TEST_SUITE_P(Win32, AccessorSuite,
                         ::testing::Values(RegistryTarget{
                             "win32", [] { return std::make_unique<reg::Win32Registry>(); }, accessorScratch}),
                         targetName);

}  // namespace
}  // namespace ost::test

#include "common/catalogue_suite.h"

namespace ost::test {
namespace {
INSTANTIATE_TEST_SUITE_P(Win32, CatalogueSuite,
                         ::testing::Values(RegistryTarget{
                             "win32", [] { return std::make_unique<reg::Win32Registry>(); }, accessorScratch}),
                         targetName);
}  // namespace
}  // namespace ost::test

#include "common/numeric_suite.h"

namespace ost::test {
namespace {
INSTANTIATE_TEST_SUITE_P(Win32, NumericSuite,
                         ::testing::Values(RegistryTarget{
                             "win32", [] { return std::make_unique<reg::Win32Registry>(); }, accessorScratch}),
                         targetName);
}  // namespace
}  // namespace ost::test
