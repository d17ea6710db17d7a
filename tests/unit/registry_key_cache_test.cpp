// The key cache of read batches: the whole registry suite through a cache that
// batches all the time, and the cache's own promises (fewer opens, nothing
// stale after a creation or a deletion, every handle closed once).
#include <gtest/gtest.h>

#include "common/registry_suite.h"
#include "registry/key_cache.h"
#include "registry/memory_registry.h"

namespace ost::test {
namespace {

using reg::KeyCache;
using reg::MemoryRegistry;
using reg::Registry;
using reg::Root;

// A memory registry behind a cache that is inside a batch for its whole life.
class BatchingMemory : public KeyCache {
public:
    BatchingMemory() : KeyCache(memory_), batch_(*this) {}

private:
    MemoryRegistry memory_;  // made before the cache uses it, gone after
    Batch batch_;
};

INSTANTIATE_TEST_SUITE_P(KeyCacheBatch, RegistrySuite,
                         ::testing::Values(RegistryTarget{
                             "memory_through_a_key_cache", [] { return std::make_unique<BatchingMemory>(); },
                             [] { return std::string("Software\\OstrelleTest\\suite"); }, reg::kKeyAllAccess}),
                         targetName);

// Counts the opens that reach the registry.
class CountingOpens : public MemoryRegistry {
public:
    int opens = 0;
    Key open(Root root, const std::string& path, bool create, uint32_t access) override {
        ++opens;
        return MemoryRegistry::open(root, path, create, access);
    }
};

TEST(KeyCache, ABatchOpensEachKeyOnceAndClosesEverythingAtItsEnd) {
    CountingOpens memory;
    {
        Registry w(memory);
        w.openKey("\\Software\\A", true);
        w.writeInteger("N", 7);
    }
    memory.opens = 0;
    KeyCache cache(memory);
    Registry r(cache, reg::kKeyRead);
    {
        KeyCache::Batch batch(cache);
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(r.openKey("\\Software\\A", false));
            EXPECT_EQ(r.readInteger("N"), 7);
            r.closeKey();
            EXPECT_FALSE(r.openKey("\\software\\missing", false));  // absent, remembered as absent
        }
        EXPECT_EQ(memory.opens, 2);
        EXPECT_EQ(memory.openHandles(), 1u);
    }
    EXPECT_EQ(memory.openHandles(), 0u);
    // Outside a batch every open reaches the registry.
    ASSERT_TRUE(r.openKey("\\Software\\A", false));
    r.closeKey();
    EXPECT_EQ(memory.opens, 3);
    EXPECT_EQ(memory.openHandles(), 0u);
}

TEST(KeyCache, CreationAndDeletionInsideABatchAreSeenByLaterOpens) {
    MemoryRegistry memory;
    KeyCache cache(memory);
    KeyCache::Batch batch(cache);
    Registry r(cache);
    EXPECT_FALSE(r.keyExists("\\Software\\P\\Q"));
    EXPECT_FALSE(r.keyExists("\\Software\\P"));
    // Creating the child makes the parent exist too.
    ASSERT_TRUE(r.openKey("\\Software\\P\\Q", true));
    r.writeString("V", "x");
    r.closeKey();
    EXPECT_TRUE(r.keyExists("\\Software\\P"));
    ASSERT_TRUE(r.openKey("\\Software\\P\\Q", false));
    EXPECT_EQ(r.readString("V"), "x");
    r.closeKey();
    // A deleted tree is gone for the next open, cached handle or not.
    EXPECT_TRUE(r.deleteKey("\\Software\\P"));
    EXPECT_FALSE(r.keyExists("\\Software\\P\\Q"));
    EXPECT_FALSE(r.openKey("\\Software\\P", false));
}

TEST(KeyCache, AHandleHeldAcrossTheEndOfTheBatchIsClosedByItsHolderOnly) {
    MemoryRegistry memory;
    {
        Registry w(memory);
        w.openKey("\\Software\\H", true);
        w.writeInteger("N", 1);
    }
    KeyCache cache(memory);
    Registry held(cache), other(cache);
    {
        KeyCache::Batch batch(cache);
        ASSERT_TRUE(held.openKey("\\Software\\H", false));
        ASSERT_TRUE(other.openKey("\\Software\\H", false));  // the same handle, two holders
        other.closeKey();
    }
    // Still usable after the batch, and after a deletion that forgot it.
    EXPECT_EQ(held.readInteger("N"), 1);
    EXPECT_EQ(memory.openHandles(), 1u);
    {
        KeyCache::Batch batch(cache);
        Registry fresh(cache);
        ASSERT_TRUE(fresh.openKey("\\Software\\H", false));  // a new handle: the old one was forgotten
        EXPECT_EQ(memory.openHandles(), 2u);
    }
    EXPECT_EQ(memory.openHandles(), 1u);
    held.closeKey();
    EXPECT_EQ(memory.openHandles(), 0u);
}

}  // namespace
}  // namespace ost::test
