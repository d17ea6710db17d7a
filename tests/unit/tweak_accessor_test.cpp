#include <gtest/gtest.h>

#include <atomic>

#include "common/accessor_suite.h"
#include "form/form.h"
#include "registry/memory_registry.h"
#include "tweaks/tweak_accessor.h"

namespace ost::test {
namespace {

std::string scratchPath() {
    static std::atomic<int> n{0};
    return "Software\\OstrelleTest\\Accessor" + std::to_string(++n);
}

INSTANTIATE_TEST_SUITE_P(Memory, AccessorSuite,
                         ::testing::Values(RegistryTarget{
                             "memory", [] { return std::make_unique<reg::MemoryRegistry>(); }, scratchPath}),
                         targetName);

// Only the memory backend can deny a write on demand.
TEST(AccessorFailures, DeniedWriteIsRecordedAndNeverStopsTheCaller) {
    using namespace ost::tweaks;
    reg::MemoryRegistry mem;
    reg::Registry Reg(mem);
    form::Form form("fmTweaks");
    auto& box = form.add(form::Kind::CheckBox, "qvTweakNoRun");
    const std::string key = "\\Software\\Policies";
    mem.denyWrites(reg::Root::LocalMachine, key.substr(1));
    FailureList failures;
    PassContext ctx{Reg, false, false, 32, &failures};
    box.setChecked(true);
    TuningStd(ctx, box, CatalogueRow{.id = 32, .control = "qvTweakNoRun", .root = 0, .type = 1, .key = key.c_str(),
                                     .value = "NoRun", .tun = 1, .def = 0, .isDel = true});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].id, 32);
    EXPECT_EQ(failures[0].key, key);
    EXPECT_NE(failures[0].reason.find("denied"), std::string::npos);
}

}  // namespace
}  // namespace ost::test

#include "common/catalogue_suite.h"

namespace ost::test {
namespace {
INSTANTIATE_TEST_SUITE_P(Memory, CatalogueSuite,
                         ::testing::Values(RegistryTarget{
                             "memory", [] { return std::make_unique<reg::MemoryRegistry>(); }, scratchPath}),
                         targetName);
}  // namespace
}  // namespace ost::test

#include "common/numeric_suite.h"

namespace ost::test {
namespace {
INSTANTIATE_TEST_SUITE_P(Memory, NumericSuite,
                         ::testing::Values(RegistryTarget{
                             "memory", [] { return std::make_unique<reg::MemoryRegistry>(); }, scratchPath}),
                         targetName);
}  // namespace
}  // namespace ost::test
