// Files written in one step: alone (writeAtomic) or as a set (writeAtomicSet),
// over the in-memory files that can fill up or refuse a name.
#include <gtest/gtest.h>

#include "fakes/fakes.h"

using namespace ost;

namespace {

const std::map<std::string, std::string> kOld = {
    {"C:\\Out\\a", "old a"}, {"C:\\Out\\c", "old c"}, {"C:\\Out\\a.tmp", "someone else's"}};
const std::vector<platform::FileBytes> kNew = {
    {"C:\\Out\\a", "new a, longer"}, {"C:\\Out\\b", "new b, longer"}, {"C:\\Out\\c", "new c, longer"}};

TEST(AtomicFiles, ASetIsWrittenWholeOrTheOldSetStays) {
    const struct {
        const char* what;
        long long spaceLeft;
        const char* locked;  // a name that cannot be written or renamed
        const char* failedPath;
        const char* reason;
    } cases[] = {
        {"the disk fills up in the first file", 5, nullptr, "C:\\Out\\a", "There is not enough space on the disk."},
        {"the disk fills up in the last file", 30, nullptr, "C:\\Out\\c", "There is not enough space on the disk."},
        {"a new file's place is locked", -1, "C:\\Out\\b", "C:\\Out\\b", "Access is denied."},
        {"the last old file is locked", -1, "C:\\Out\\c", "C:\\Out\\c", "Access is denied."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::FakeFiles f;
        f.files = kOld;
        f.spaceLeft = c.spaceLeft;
        if (c.locked) f.unwritable[c.locked] = "Access is denied.";
        std::string failed;
        EXPECT_FALSE(f.writeAtomicSet(kNew, &failed));
        EXPECT_EQ(failed, c.failedPath);
        EXPECT_EQ(f.lastError(), c.reason);
        EXPECT_EQ(f.files, kOld);  // the old set, a stranger's file of a temporary name too, and nothing else
    }
    fakes::FakeFiles f;
    f.files = kOld;
    ASSERT_TRUE(f.writeAtomicSet(kNew));
    std::map<std::string, std::string> want = {{"C:\\Out\\a.tmp", "someone else's"}};
    for (const auto& n : kNew) want[n.path] = n.bytes;
    EXPECT_EQ(f.files, want);
}

TEST(AtomicFiles, AFileCutOffHalfwayLeavesTheOldOne) {
    fakes::FakeFiles f;
    f.files = kOld;
    f.spaceLeft = 4;
    EXPECT_FALSE(f.writeAtomic("C:\\Out\\c", "new c, longer"));
    EXPECT_EQ(f.files, kOld);
    f.spaceLeft = -1;
    EXPECT_TRUE(f.writeAtomic("C:\\Out\\c", "new c, longer"));
    EXPECT_EQ(f.files.at("C:\\Out\\c"), "new c, longer");
    EXPECT_EQ(f.files.size(), kOld.size());
}

}  // namespace
