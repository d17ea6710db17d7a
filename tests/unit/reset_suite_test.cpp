// The reset suite over the memory registry.
#include <atomic>

#include "common/reset_suite.h"
#include "registry/memory_registry.h"

namespace ost::test {
namespace {

std::string resetScratch() {
    static std::atomic<int> n{0};
    return "Software\\OstrelleTest\\Reset" + std::to_string(++n);
}

INSTANTIATE_TEST_SUITE_P(Memory, ResetSuite,
                         ::testing::Values(RegistryTarget{
                             "memory", [] { return std::make_unique<reg::MemoryRegistry>(); }, resetScratch}),
                         targetName);

}  // namespace
}  // namespace ost::test
