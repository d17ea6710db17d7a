// One registry test suite for every backend: the memory backend natively and the
// real registry under Wine run the same cases through the registry object.
//
// A test file instantiates the suite with its targets:
//   INSTANTIATE_TEST_SUITE_P(Memory, RegistrySuite, ::testing::Values(target), ost::test::targetName);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "registry/registry.h"

namespace ost::test {

struct RegistryTarget {
    std::string name;  // test-name suffix
    std::function<std::unique_ptr<reg::Backend>()> makeBackend;
    // A fresh path below the roots (no leading backslash) that one test may fill
    // under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE; it is deleted afterwards.
    std::function<std::string()> makeScratch;
    uint32_t access = reg::kKeyAllAccess;
};

std::string targetName(const ::testing::TestParamInfo<RegistryTarget>& info);
void PrintTo(const RegistryTarget& target, std::ostream* os);

class RegistrySuite : public ::testing::TestWithParam<RegistryTarget> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Absolute path of a key below the scratch key ("" = the scratch key).
    std::string at(const std::string& rel = "") const;
    // Opens (creating) a key below the scratch key under the current root.
    void openScratch(const std::string& rel = "");

    std::unique_ptr<reg::Backend> backend;
    std::unique_ptr<reg::Registry> reg;
    std::string scratch;
};

}  // namespace ost::test
