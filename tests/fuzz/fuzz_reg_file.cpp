// Fuzzes the .reg reader of the memory registry. Malformed text may throw
// RegistryError and nothing else; whatever was imported must export as .reg
// text that imports back to the same registry, and no key handle may stay open.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/utf.h"
#include "fuzz/fuzz_support.h"
#include "registry/memory_registry.h"

namespace {

using ost::reg::MemoryRegistry;
using ost::reg::RegistryError;
using ost::reg::Root;

constexpr Root kRoots[] = {Root::ClassesRoot, Root::CurrentUser, Root::LocalMachine, Root::Users, Root::CurrentConfig};

// Imports text; false when it was rejected.
bool import(MemoryRegistry& m, const std::string& text) {
    try {
        m.importReg(text);
        return true;
    } catch (const RegistryError&) {
        return false;
    }
}

std::string exportAll(const MemoryRegistry& m) {
    std::string out;
    for (Root r : kRoots) out += m.exportReg(r);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MemoryRegistry first;
    const bool accepted = import(first, text);
    FUZZ_CHECK(first.openHandles() == 0);

    // Export, import into an empty registry, export again: nothing may change.
    const std::string exported = exportAll(first);
    MemoryRegistry second;
    for (Root r : kRoots) FUZZ_CHECK(import(second, first.exportReg(r)));
    FUZZ_CHECK(exportAll(second) == exported);

    // regedit's UTF-16LE form of the same text reads the same.
    if (ost::fuzz::plainUtf8(text)) {
        MemoryRegistry wide;
        FUZZ_CHECK(import(wide, ost::fuzz::utf16leWithBom(text)) == accepted);
        FUZZ_CHECK(exportAll(wide) == exported);
    }
    return 0;
}
