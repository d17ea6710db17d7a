// The recording backend: planned writes over the memory registry, and the plan
// written as a .reg file.
#include <gtest/gtest.h>

#include "common/registry_suite.h"
#include "fakes/window_fixture.h"
#include "registry/memory_registry.h"
#include "registry/recording_backend.h"
#include "registry/reg_text.h"
#include "shell/settings.h"

namespace ost::test {
namespace {

using reg::DataType;
using reg::MemoryRegistry;
using reg::RecordingBackend;
using reg::Registry;
using reg::Root;
using reg::Value;

struct BelowHolder {
    MemoryRegistry below;
};
// A recording over a memory registry of its own, for the shared suite: the
// plan alone must behave as a registry does.
struct RecordingOverMemory : BelowHolder, RecordingBackend {
    RecordingOverMemory() : RecordingBackend(below) {}
};

INSTANTIATE_TEST_SUITE_P(Recording, RegistrySuite,
                         ::testing::Values(RegistryTarget{
                             "recording", [] { return std::make_unique<RecordingOverMemory>(); },
                             [] { return std::string("Software\\OstrelleTest\\suite"); }, reg::kKeyAllAccess}),
                         targetName);

constexpr const char* kBelow =
    "Windows Registry Editor Version 5.00\r\n"
    "[HKEY_CURRENT_USER\\Software\\Kept]\r\n"
    "\"Number\"=dword:00000007\r\n"
    "\"Text\"=\"below\"\r\n"
    "[HKEY_CURRENT_USER\\Software\\Kept\\Child]\r\n"
    "\"Deep\"=dword:00000001\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Machine]\r\n"
    "\"On\"=dword:00000001\r\n";

std::string everything(const MemoryRegistry& m) {
    std::string out;
    for (Root r : {Root::ClassesRoot, Root::CurrentUser, Root::LocalMachine, Root::Users, Root::CurrentConfig})
        out += m.exportReg(r);
    return out;
}

void copyInto(MemoryRegistry& to, const MemoryRegistry& from) {
    for (Root r : {Root::ClassesRoot, Root::CurrentUser, Root::LocalMachine, Root::Users, Root::CurrentConfig})
        to.importReg(from.exportReg(r));
}

std::string withoutSettings(const MemoryRegistry& m) {
    MemoryRegistry copy;
    copyInto(copy, m);
    copy.removeTree(Root::CurrentUser, "Software\\Quorvane", reg::kKeyAllAccess);
    return everything(copy);
}

class RecordingTest : public ::testing::Test {
protected:
    RecordingTest() {
        below.importReg(kBelow);
        before = everything(below);
    }
    MemoryRegistry below;
    RecordingBackend rec{below};
    Registry r{rec};
    std::string before;
};

TEST_F(RecordingTest, WritesAreRecordedAndReadBackWhileTheRegistryBelowStaysAsItWas) {
    ASSERT_TRUE(r.openKey("\\Software\\Kept", false));
    EXPECT_EQ(r.readInteger("Number"), 7);  // the registry below shows through
    r.writeInteger("Number", 8);
    r.writeString("New", "n");
    EXPECT_TRUE(r.deleteValue("Text"));
    EXPECT_FALSE(r.deleteValue("Text"));
    EXPECT_FALSE(r.deleteValue("NeverWas"));
    EXPECT_EQ(r.readInteger("Number"), 8);
    EXPECT_EQ(r.readString("New"), "n");
    EXPECT_FALSE(r.valueExists("Text"));
    EXPECT_EQ(r.valueNames(), (std::vector<std::string>{"Number", "New"}));

    ASSERT_TRUE(r.openKey("\\Software\\Made\\Deeper", true));
    r.writeBool("Flag", true);
    r.setRootKey(Root::CurrentUser);
    EXPECT_TRUE(r.keyExists("\\Software\\Made"));
    ASSERT_TRUE(r.openKey("\\Software", false));
    auto keys = r.subKeyNames();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"Kept", "Made"}));

    // A key opened for reading refuses writes, as the real registry's does.
    Registry reader(rec, reg::kKeyRead);
    ASSERT_TRUE(reader.openKey("\\Software\\Kept", false));
    EXPECT_THROW(reader.writeInteger("Number", 1), reg::RegistryError);
    EXPECT_THROW(reader.deleteValue("Number"), reg::RegistryError);

    EXPECT_FALSE(rec.empty());
    EXPECT_EQ(everything(below), before);
}

TEST_F(RecordingTest, ADeletedKeyAndEverythingUnderItReadsAsAbsentEvenWhenMadeAgain) {
    r.setRootKey(Root::CurrentUser);
    ASSERT_TRUE(r.openKey("\\Software\\Kept\\Child", false));
    EXPECT_TRUE(r.deleteKey("\\Software\\Kept"));
    EXPECT_FALSE(r.hasOpenKey());  // the object lets go of a key it deletes
    EXPECT_FALSE(r.keyExists("\\Software\\Kept"));
    EXPECT_FALSE(r.keyExists("\\Software\\Kept\\Child"));
    EXPECT_FALSE(r.deleteKey("\\Software\\Kept"));

    // Made again, the key is empty: nothing of the old one shows through.
    ASSERT_TRUE(r.openKey("\\Software\\Kept", true));
    EXPECT_FALSE(r.valueExists("Number"));
    EXPECT_TRUE(r.valueNames().empty());
    EXPECT_TRUE(r.subKeyNames().empty());
    r.writeInteger("Number", 9);
    // Deleted a second time, the key underneath stays hidden.
    r.closeKey();
    EXPECT_TRUE(r.deleteKey("\\Software\\Kept"));
    EXPECT_FALSE(r.keyExists("\\Software\\Kept"));

    // A handle held on a key whose tree is deleted fails, as Windows' does.
    reg::Backend::Key held = rec.open(Root::LocalMachine, "Software\\Machine", false, reg::kKeyAllAccess);
    ASSERT_NE(held, nullptr);
    rec.removeTree(Root::LocalMachine, "Software\\Machine", reg::kKeyAllAccess);
    EXPECT_THROW(rec.query(held, "On"), reg::RegistryError);
    rec.close(held);
    EXPECT_EQ(everything(below), before);
}

TEST_F(RecordingTest, ThePlanOfReadsAloneIsEmpty) {
    r.setRootKey(Root::LocalMachine);
    EXPECT_TRUE(r.openKey("\\Software\\Machine", false));
    EXPECT_TRUE(r.readBool("On"));
    EXPECT_FALSE(r.openKey("\\Software\\Absent", false));
    r.closeKey();
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(rec.exportReg(), "Windows Registry Editor Version 5.00\r\n");
    // A value the plan made and then deleted leaves nothing either.
    ASSERT_TRUE(r.openKey("\\Software\\Machine", false));
    r.writeInteger("Brief", 1);
    r.deleteValue("Brief");
    EXPECT_TRUE(rec.empty());
}

TEST_F(RecordingTest, ThePlanAsRegTextHasEveryDataFormAndEscape) {
    r.setRootKey(Root::CurrentUser);
    ASSERT_TRUE(r.openKey("\\Software\\Kept", false));
    r.writeString("", "default");
    r.writeString("Quote \"and\" \\", "C:\\Path \"x\"");
    r.writeInteger("Number", -1);
    r.writeExpandString("Expand", "%SystemRoot%");
    r.writeBinary("Bytes", {0x00, 0xAB});
    r.writeFloat("Real", 1.0);
    r.writeRaw("Multi", Value{DataType::MultiString, {'a', 0, 0, 0, 0, 0}});
    r.writeRaw("Quad", Value{DataType::Qword, {1, 0, 0, 0, 0, 0, 0, 0}});
    r.writeString("Lines", "a\r\nb");
    r.writeString("Caf\xC3\xA9", "\xE2\x82\xAC");
    r.deleteValue("Text");
    ASSERT_TRUE(r.openKey("\\Software\\Kept\\Child", false));
    r.deleteValue("Deep");
    r.deleteKey("\\Software\\Kept\\Child");  // the value's deletion goes with the key
    ASSERT_TRUE(r.openKey("\\Software\\Empty\\Made", true));
    r.setRootKey(Root::LocalMachine);
    r.deleteKey("\\Software\\Machine");
    ASSERT_TRUE(r.openKey("\\Software\\Machine\\Again", true));
    r.writeInteger("On", 0);

    EXPECT_EQ(rec.exportReg(),
              "Windows Registry Editor Version 5.00\r\n"
              "\r\n[-HKEY_CURRENT_USER\\Software\\Kept\\Child]\r\n"
              "\r\n[-HKEY_LOCAL_MACHINE\\Software\\Machine]\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software\\Empty\\Made]\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software\\Kept]\r\n"
              "@=\"default\"\r\n"
              "\"Bytes\"=hex:00,ab\r\n"
              "\"Caf\xC3\xA9\"=\"\xE2\x82\xAC\"\r\n"
              "\"Expand\"=hex(2):25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,74,00,25,00,00,00\r\n"
              "\"Lines\"=hex(1):61,00,0d,00,0a,00,62,00,00,00\r\n"
              "\"Multi\"=hex(7):61,00,00,00,00,00\r\n"
              "\"Number\"=dword:ffffffff\r\n"
              "\"Quad\"=hex(b):01,00,00,00,00,00,00,00\r\n"
              "\"Quote \\\"and\\\" \\\\\"=\"C:\\\\Path \\\"x\\\"\"\r\n"
              "\"Real\"=hex:00,00,00,00,00,00,f0,3f\r\n"
              "\"Text\"=-\r\n"
              "\r\n[HKEY_LOCAL_MACHINE\\Software\\Machine\\Again]\r\n"
              "\"On\"=dword:00000000\r\n");

    // The file: UTF-16LE with a byte-order mark, CR LF kept.
    const std::string file = reg::regFileBytes(rec.exportReg());
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(file.substr(0, 6), std::string("\xFF\xFEW\0i\0", 6));
    EXPECT_NE(file.find(std::string("\r\0\n\0", 4)), std::string::npos);
    EXPECT_NE(file.find(std::string("\xAC\x20", 2)), std::string::npos);  // U+20AC in UTF-16LE

    // Imported over the registry below, the file gives what the overlay showed.
    below.importReg(file);
    Registry after(below);
    ASSERT_TRUE(after.openKey("\\Software\\Kept", false));
    EXPECT_EQ(after.readString("Quote \"and\" \\"), "C:\\Path \"x\"");
    EXPECT_EQ(after.readString("Caf\xC3\xA9"), "\xE2\x82\xAC");
    EXPECT_EQ(after.readString("Lines"), "a\r\nb");
    EXPECT_FALSE(after.valueExists("Text"));
    EXPECT_FALSE(after.keyExists("\\Software\\Kept\\Child"));
    after.setRootKey(Root::LocalMachine);
    ASSERT_TRUE(after.openKey("\\Software\\Machine", false));
    EXPECT_FALSE(after.valueExists("On"));
    EXPECT_EQ(after.subKeyNames(), std::vector<std::string>{"Again"});
}

// The same steps straight on a registry and through a recording whose file is
// imported afterwards end in the same registry.
TEST_F(RecordingTest, ImportingThePlanEqualsMakingTheChanges) {
    MemoryRegistry direct;
    direct.importReg(kBelow);
    auto steps = [](Registry& x) {
        x.setRootKey(Root::CurrentUser);
        x.deleteKey("\\Software\\Kept\\Child");
        x.openKey("\\Software\\Kept\\Child\\Grand", true);
        x.writeString("G", "g");
        x.openKey("\\Software\\Kept", false);
        x.deleteValue("Number");
        x.writeInteger("Number", 3);  // deleted, then written again
        x.deleteValue("Text");
        x.writeString("Text", "again");
        x.deleteValue("Text");
        x.setRootKey(Root::LocalMachine);
        x.openKey("\\Software\\Machine", false);
        x.writeInteger("On", 0);
        x.deleteKey("\\Software\\Machine");
        x.openKey("\\Software\\Machine", true);
        x.writeExpandString("Path", "%TEMP%");
        x.setRootKey(Root::ClassesRoot);
        x.openKey("\\.ost\\Shell", true);
    };
    Registry d(direct);
    steps(d);
    steps(r);
    r.closeKey();
    below.importReg(reg::regFileBytes(rec.exportReg()));
    EXPECT_EQ(everything(below), everything(direct));
}

// An apply pass of the main window over a registry object on the recording
// plans exactly the writes the same pass makes on the registry itself.
TEST(RecordingApplyPass, ThePlanOfAnApplyPassIsWhatThePassWrites) {
    const std::string start =
        "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n"
        "\"NoRun\"=dword:00000001\n\"HideClock\"=dword:00000001\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n"
        "\"NoClose\"=dword:00000001\n";
    for (bool currentUser : {false, true}) {
        SCOPED_TRACE(currentUser ? "current-user mode" : "all-users mode");
        auto prepare = [&](fakes::WindowFixture& f) {
            f.importReg(start);
            f.importReg(std::string("[HKEY_CURRENT_USER\\Software\\Quorvane]\n\"ICU\"=dword:0000000") +
                        (currentUser ? "1" : "0") + "\n");
            f.setOs("7");
            f.system.memory = 8ull << 30;
            f.dataModule.StartedSectionID = 5;
            auto& w = f.create();
            // Flip every check box and move every list and up-down: a pass that writes and deletes a lot.
            for (form::Component* c : w.form.components()) {
                if (!c->enabled()) continue;
                if (c->kind() == form::Kind::CheckBox && c->name().rfind("qvTweak", 0) == 0) c->userClick();
                if (c->kind() == form::Kind::ComboBox && c->items().size() > 1)
                    c->userSelect((c->itemIndex() + 1) % static_cast<int>(c->items().size()));
                if (c->kind() == form::Kind::UpDown) c->userStep(1);
            }
            w.Tool.fill(1);
            w.QVREAD = false;
        };
        fakes::WindowFixture direct, planned;
        prepare(direct);
        prepare(planned);
        direct.w->TuningReg();

        MemoryRegistry before;
        copyInto(before, planned.mem);
        RecordingBackend rec(planned.mem);
        auto real = std::move(planned.w->Reg);
        planned.w->Reg = std::make_unique<Registry>(rec, shell::registryAccess(false));
        planned.w->TuningReg();
        planned.w->Reg = std::move(real);
        // Nothing below changed but the mode the settings object stores itself.
        EXPECT_EQ(withoutSettings(planned.mem), withoutSettings(before));
        EXPECT_FALSE(rec.empty());
        planned.mem.importReg(reg::regFileBytes(rec.exportReg()));
        EXPECT_NE(everything(planned.mem), everything(before));
        EXPECT_EQ(everything(planned.mem), everything(direct.mem));
        EXPECT_EQ(planned.w->lastFailures().size(), direct.w->lastFailures().size());
    }
}

}  // namespace
}  // namespace ost::test

namespace ost {
namespace {

TEST(RecordingExport, KeysOpenedOnlyToBeReadAndLeftOutKeysAreNotWritten) {
    reg::MemoryRegistry below;
    reg::RecordingBackend rec(below);
    reg::Registry r(rec);
    bool reading = true;
    rec.reading = [&] { return reading; };
    r.openKey("\\Software\\ReadOnly\\Deep", true);   // a read pass opens with creation: no change meant
    r.openKey("\\Software\\Values", true);           // ... but a value written in it is one
    r.writeInteger("A", 1);
    r.openKey("\\Software\\Quorvane", true);
    r.writeInteger("Runs", 2);
    reading = false;
    r.openKey("\\Software\\Wanted", true);           // an apply creates an empty key on purpose
    r.openKey("\\Software\\ReadOnly\\Deep", true);   // and one a read had opened before
    EXPECT_EQ(rec.exportReg({{reg::Root::CurrentUser, "\\Software\\Quorvane"}}),
              "Windows Registry Editor Version 5.00\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software\\ReadOnly\\Deep]\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software\\Values]\r\n\"A\"=dword:00000001\r\n"
              "\r\n[HKEY_CURRENT_USER\\Software\\Wanted]\r\n");
    reading = true;
    reg::RecordingBackend onlyRead(below);
    onlyRead.reading = [] { return true; };
    reg::Registry r2(onlyRead);
    r2.openKey("\\Software\\ReadOnly", true);
    EXPECT_EQ(onlyRead.exportReg(), "Windows Registry Editor Version 5.00\r\n");
}

}  // namespace
}  // namespace ost
