// The reset suite against the real registry.
#include <windows.h>

#include <atomic>

#include "common/reset_suite.h"
#include "win32/registry_win32.h"

namespace ost::test {
namespace {

std::string resetScratch() {
    static std::atomic<int> n{0};
    return "Software\\OstrelleTest\\Reset" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++n);
}

INSTANTIATE_TEST_SUITE_P(Win32, ResetSuite,
                         ::testing::Values(RegistryTarget{
                             "win32", [] { return std::make_unique<reg::Win32Registry>(); }, resetScratch}),
                         targetName);

}  // namespace
}  // namespace ost::test
