// The choice-list tweaks against the real registry.
#include <windows.h>

#include <atomic>

#include "common/list_tweaks_suite.h"
#include "win32/registry_win32.h"

namespace ost::test {
namespace {

std::string listsScratch() {
    static std::atomic<int> n{0};
    return "Software\\OstrelleTest\\Lists" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++n);
}

INSTANTIATE_TEST_SUITE_P(Win32, ListTweaksSuite,
                         ::testing::Values(RegistryTarget{
                             "win32", [] { return std::make_unique<reg::Win32Registry>(); }, listsScratch}),
                         targetName);

}  // namespace
}  // namespace ost::test
