// The shared registry suite on the memory backend, and the memory backend's own
// features: .reg import and export, denied writes, handle bookkeeping.
#include <gtest/gtest.h>

#include "common/registry_suite.h"
#include "registry/memory_registry.h"

namespace ost::test {
namespace {

using reg::DataType;
using reg::MemoryRegistry;
using reg::Registry;
using reg::RegistryError;
using reg::Root;
using reg::Value;

INSTANTIATE_TEST_SUITE_P(Memory, RegistrySuite,
                         ::testing::Values(RegistryTarget{
                             "memory", [] { return std::make_unique<MemoryRegistry>(); },
                             [] { return std::string("Software\\OstrelleTest\\suite"); }, reg::kKeyAllAccess}),
                         targetName);

std::vector<uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list) out.push_back(static_cast<uint8_t>(b));
    return out;
}

std::string utf16leWithBom(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

Value valueAt(MemoryRegistry& m, Root root, const std::string& path, const std::string& name) {
    Registry r(m);
    r.setRootKey(root);
    if (!r.openKey("\\" + path, false)) throw RegistryError("no key " + path);
    return r.readRaw(name);
}

TEST(MemoryRegistry, HandlesAreReleasedWithTheRegistryObject) {
    MemoryRegistry m;
    {
        Registry r(m);
        r.openKey("\\A\\B", true);
        r.keyExists("\\A");
        r.openKey("\\A", false);
        EXPECT_EQ(m.openHandles(), 1u);
    }
    EXPECT_EQ(m.openHandles(), 0u);
}

TEST(MemoryRegistry, DeniedKeysRefuseWritesWithAccessDenied) {
    MemoryRegistry m;
    m.denyWrites(Root::LocalMachine, "Locked");
    Registry r(m);
    r.setRootKey(Root::LocalMachine);
    ASSERT_TRUE(r.openKey("\\Locked", false));
    const std::vector<std::function<void()>> writes = {
        [&] { r.writeInteger("x", 1); },
        [&] { r.deleteValue("x"); },
        [&] { r.openKey("\\Locked\\Sub", true); },
        [&] { r.deleteKey("\\Locked"); },
    };
    for (size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(i);
        try {
            writes[i]();
            ADD_FAILURE() << "no exception";
        } catch (const RegistryError& e) {
            EXPECT_EQ(e.code(), 5);
        }
    }
    EXPECT_TRUE(r.keyExists("\\Locked"));
}

TEST(MemoryRegistry, HandleOfADeletedKeyFails) {
    MemoryRegistry m;
    auto k = m.open(Root::CurrentUser, "Gone\\Child", true, reg::kKeyAllAccess);
    EXPECT_TRUE(m.removeTree(Root::CurrentUser, "gone", reg::kKeyAllAccess));
    EXPECT_THROW(m.query(k, "x"), RegistryError);
    // A key made again under the old name is a new key.
    auto again = m.open(Root::CurrentUser, "Gone\\Child", true, reg::kKeyAllAccess);
    EXPECT_THROW(m.set(k, "x", reg::makeDword(1)), RegistryError);
    EXPECT_NO_THROW(m.set(again, "x", reg::makeDword(1)));
    m.close(k);
    m.close(again);
}

// ---- .reg text ----

const char kSample[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; a comment line\r\n"
    "[HKEY_CURRENT_USER\\Software\\Sample]\r\n"
    "@=\"default text\"\r\n"
    "\"Plain\"=\"a \\\"quoted\\\" C:\\\\path\\\\\"\r\n"
    "\"Number\"=dword:0000002a\r\n"
    "\"Negative\"=dword:ffffffff\r\n"
    "\"Bytes\"=hex:00,01,fe,FF\r\n"
    "\"Expand\"=hex(2):25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,\\\r\n"
    "  74,00,25,00,00,00\r\n"
    "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
    "\"Quad\"=hex(b):01,00,00,00,00,00,00,80\r\n"
    "\"Empty\"=hex:\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Sample\\Nested\\Deep]\r\n"
    "\"Name With = Sign\"=\"v\"\r\n";

TEST(RegText, ImportReadsEveryDataForm) {
    MemoryRegistry m;
    m.importReg(kSample);
    const std::string key = "Software\\Sample";
    EXPECT_EQ(valueAt(m, Root::CurrentUser, key, ""), reg::makeString("default text"));
    EXPECT_EQ(valueAt(m, Root::CurrentUser, key, "Plain"), reg::makeString("a \"quoted\" C:\\path\\"));
    EXPECT_EQ(valueAt(m, Root::CurrentUser, key, "Number"), reg::makeDword(42));
    EXPECT_EQ(valueAt(m, Root::CurrentUser, key, "Negative"), reg::makeDword(0xFFFFFFFFu));
    EXPECT_EQ(valueAt(m, Root::CurrentUser, key, "Bytes"), reg::makeBinary(bytes({0, 1, 0xFE, 0xFF})));
    EXPECT_EQ(valueAt(m, Root::CurrentUser, key, "Expand"), reg::makeString("%SystemRoot%", DataType::ExpandString));
    EXPECT_EQ(valueAt(m, Root::CurrentUser, key, "Multi"),
              (Value{DataType::MultiString, bytes({'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0})}));
    EXPECT_EQ(valueAt(m, Root::CurrentUser, key, "Quad"), (Value{DataType::Qword, bytes({1, 0, 0, 0, 0, 0, 0, 0x80})}));
    EXPECT_EQ(valueAt(m, Root::CurrentUser, key, "Empty"), reg::makeBinary({}));
    EXPECT_EQ(valueAt(m, Root::LocalMachine, "Software\\Sample\\Nested\\Deep", "name with = sign"), reg::makeString("v"));
}

TEST(RegText, ExportThenImportGivesTheSameRegistry) {
    MemoryRegistry first;
    first.importReg(kSample);
    {
        Registry r(first);
        r.openKey("\\Software\\Sample\\Odd", true);
        r.writeFloat("Real", 3.5);
        r.writeRaw("NoNul", Value{DataType::String, bytes({'x', 0})});
        r.writeRaw("Odd type", Value{static_cast<DataType>(0x1234), bytes({9})});
        r.writeString("Tab\tand\\back", "line\\end\\");
    }
    for (Root root : {Root::CurrentUser, Root::LocalMachine}) {
        SCOPED_TRACE(reg::rootName(root));
        const std::string text = first.exportReg(root, "Software\\Sample");
        MemoryRegistry second;
        second.importReg(text);
        EXPECT_EQ(second.exportReg(root, "Software\\Sample"), text);
        EXPECT_EQ(second.exportReg(root), first.exportReg(root));
    }
    MemoryRegistry second;
    second.importReg(first.exportReg(Root::CurrentUser));
    EXPECT_EQ(valueAt(second, Root::CurrentUser, "Software\\Sample\\Odd", "NoNul"),
              (Value{DataType::String, bytes({'x', 0})}));
    EXPECT_EQ(valueAt(second, Root::CurrentUser, "Software\\Sample\\Odd", "Odd type"),
              (Value{static_cast<DataType>(0x1234), bytes({9})}));
}

TEST(RegText, ValueNamesWithLineBreaksSurviveExportAndImport) {
    MemoryRegistry first;
    first.importReg("REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"NoRu[HKEY_LOCAL_MACHINE\\n\"=dword:00000001\n\"a\\rb\"=\"v\"\n");
    const std::string text = first.exportReg(Root::CurrentUser, "X");
    MemoryRegistry second;
    second.importReg(text);
    EXPECT_EQ(second.exportReg(Root::CurrentUser), first.exportReg(Root::CurrentUser));
    EXPECT_EQ(valueAt(second, Root::CurrentUser, "X", "NoRu[HKEY_LOCAL_MACHINE\n"), reg::makeDword(1));
    EXPECT_EQ(valueAt(second, Root::CurrentUser, "X", "a\rb"), reg::makeString("v"));
}

// A key line of the given depth below HKEY_CURRENT_USER, with one value.
std::string nestedKeyText(int levels) {
    std::string text = "REGEDIT4\n[HKEY_CURRENT_USER";
    for (int i = 0; i < levels; ++i) text += "\\a";
    return text + "]\n\"v\"=dword:00000001\n";
}

TEST(RegText, KeysNestAtMost512LevelsDeepAsInWindows) {
    MemoryRegistry m;
    m.importReg(nestedKeyText(512));
    const std::string text = m.exportReg(Root::CurrentUser);
    MemoryRegistry copy;
    copy.importReg(text);
    EXPECT_TRUE(copy.exportReg(Root::CurrentUser) == text);
    // 8180 levels fill a 16 KB file; walking such a tree overflowed the stack.
    for (int levels : {513, 8180}) {
        SCOPED_TRACE(levels);
        MemoryRegistry deep;
        EXPECT_THROW(deep.importReg(nestedKeyText(levels)), RegistryError);
        EXPECT_EQ(deep.openHandles(), 0u);
        EXPECT_FALSE(Registry(deep).keyExists("\\a"));
    }
}

TEST(RegText, ACommentEndingInABackslashDoesNotSwallowTheNextLine) {
    MemoryRegistry m;
    m.importReg(
        "REGEDIT4\n"
        "[HKEY_CURRENT_USER\\A]\n"
        "; files under C:\\\n"
        "[HKEY_CURRENT_USER\\B]\n"
        "\"v\"=dword:00000001\n");
    EXPECT_EQ(valueAt(m, Root::CurrentUser, "B", "v"), reg::makeDword(1));
    EXPECT_THROW(valueAt(m, Root::CurrentUser, "A", "v"), RegistryError);
}

TEST(RegText, ExportWritesRegeditsForms) {
    MemoryRegistry m;
    Registry r(m);
    r.openKey("\\Software\\Out", true);
    r.writeString("", "d");
    r.writeInteger("N", 255);
    r.writeBinary("B", bytes({0xAB, 1}));
    r.writeExpandString("E", "%A%");
    r.writeString("Q", "say \"hi\" \\");
    EXPECT_EQ(m.exportReg(Root::CurrentUser, "software\\out"),
              "Windows Registry Editor Version 5.00\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\software\\out]\r\n"
              "@=\"d\"\r\n"
              "\"B\"=hex:ab,01\r\n"
              "\"E\"=hex(2):25,00,41,00,25,00,00,00\r\n"
              "\"N\"=dword:000000ff\r\n"
              "\"Q\"=\"say \\\"hi\\\" \\\\\"\r\n");
    EXPECT_EQ(m.exportReg(Root::CurrentUser, "Software\\Missing"), "Windows Registry Editor Version 5.00\r\n");
}

TEST(RegText, ImportsUtf16WithByteOrderMarkAsRegeditWritesIt) {
    MemoryRegistry m;
    // regedit writes UTF-16LE with a BOM; the non-ASCII character is U+00E9.
    std::string text = utf16leWithBom("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\W]\r\n\"Name\"=\"caf");
    text += "\xE9";
    text.push_back('\0');
    text += utf16leWithBom("\"\r\n").substr(2);
    m.importReg(text);
    EXPECT_EQ(valueAt(m, Root::CurrentUser, "Software\\W", "Name"), reg::makeString("caf\xC3\xA9"));
}

TEST(RegText, DeletionsRemoveKeysAndValues) {
    MemoryRegistry m;
    m.importReg(kSample);
    m.importReg(
        "REGEDIT4\n"
        "[-HKEY_LOCAL_MACHINE\\Software\\Sample\\Nested]\n"
        "[-HKEY_LOCAL_MACHINE\\Software\\NeverWas]\n"
        "[HKEY_CURRENT_USER\\Software\\Sample]\n"
        "\"Number\"=-\n"
        "@=-\n"
        "\"Absent\"=-\n");
    Registry r(m);
    r.setRootKey(Root::LocalMachine);
    EXPECT_FALSE(r.keyExists("\\Software\\Sample\\Nested"));
    EXPECT_TRUE(r.keyExists("\\Software\\Sample"));
    r.setRootKey(Root::CurrentUser);
    ASSERT_TRUE(r.openKey("\\Software\\Sample", false));
    EXPECT_FALSE(r.valueExists("Number"));
    EXPECT_FALSE(r.valueExists(""));
    EXPECT_TRUE(r.valueExists("Plain"));
}

TEST(RegText, MalformedTextIsRejectedWithRegistryError) {
    const char* bad[] = {
        "[HKEY_CURRENT_USER\\X]\n\"a\"=dword:1\n",  // no header
        "REGEDIT4\n\"a\"=dword:1\n",                // value outside a key
        "REGEDIT4\n[HKEY_NOWHERE\\X]\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=dword:xyz\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=dword:100000000\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=dword:\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=hex:123\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=hex:0g\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=hex(zz):00\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=hex\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=\"open\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\" \"b\"\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\X]\nplain=1\n",
        "REGEDIT4\n[-HKEY_CURRENT_USER]\n",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        MemoryRegistry m;
        EXPECT_THROW(m.importReg(text), RegistryError);
        EXPECT_EQ(m.openHandles(), 0u);
    }
}

TEST(RegText, ToleratesBlankLinesWithSpacesAndUnixLineEnds) {
    MemoryRegistry m;
    m.importReg(
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n"
        "   \n"
        "[HKEY_CURRENT_USER\\Software\\T]\n"
        "\"Hex\"=hex:01,\\\n"
        "    02,\\\n"
        "\t03\n"
        "\"After\"=dword:00000001\n");
    EXPECT_EQ(valueAt(m, Root::CurrentUser, "Software\\T", "Hex"), reg::makeBinary(bytes({1, 2, 3})));
    EXPECT_EQ(valueAt(m, Root::CurrentUser, "Software\\T", "After"), reg::makeDword(1));
}

}  // namespace
}  // namespace ost::test
