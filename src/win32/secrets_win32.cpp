// Private data of the local security authority: where Windows keeps the
// automatic-logon password ("DefaultPassword") out of the readable registry.
// Storing and reading need an administrator's rights to the policy object.
#include <windows.h>
// windows.h first: ntsecapi.h needs its types.
#include <ntsecapi.h>

#include <string>

#include "base/utf.h"
#include "win32/platform_win32.h"

namespace ost::win32 {

namespace {

constexpr NTSTATUS kStatusSuccess = 0;
constexpr NTSTATUS kStatusObjectNameNotFound = static_cast<NTSTATUS>(0xC0000034L);

// A counted string over a UTF-16 buffer that outlives it (lengths in bytes).
LSA_UNICODE_STRING counted(std::u16string& s) {
    LSA_UNICODE_STRING u{};
    u.Buffer = reinterpret_cast<PWSTR>(s.data());
    u.Length = static_cast<USHORT>(s.size() * sizeof(char16_t));
    u.MaximumLength = u.Length;
    return u;
}

// The policy object of this computer, closed when it goes out of scope.
class Policy {
public:
    explicit Policy(ACCESS_MASK access) {
        LSA_OBJECT_ATTRIBUTES attributes{};  // reserved: all zero
        if (LsaOpenPolicy(nullptr, &attributes, access, &handle_) != kStatusSuccess) handle_ = nullptr;
    }
    ~Policy() {
        if (handle_ != nullptr) LsaClose(handle_);
    }
    Policy(const Policy&) = delete;
    Policy& operator=(const Policy&) = delete;
    LSA_HANDLE get() const { return handle_; }

private:
    LSA_HANDLE handle_ = nullptr;
};

// The private data's size is counted in bytes in a USHORT.
constexpr size_t kMaxChars = 0x7FFF;

}  // namespace

bool Win32Secrets::store(const std::string& name, const std::string& value) {
    std::u16string n = utf8ToUtf16(name);
    std::u16string v = utf8ToUtf16(value);
    if (n.size() > kMaxChars || v.size() > kMaxChars) return false;
    Policy policy(POLICY_CREATE_SECRET);
    if (policy.get() == nullptr) return false;
    LSA_UNICODE_STRING key = counted(n);
    LSA_UNICODE_STRING data = counted(v);
    const NTSTATUS status = LsaStorePrivateData(policy.get(), &key, &data);
    SecureZeroMemory(v.data(), v.size() * sizeof(char16_t));
    return status == kStatusSuccess;
}

bool Win32Secrets::remove(const std::string& name) {
    std::u16string n = utf8ToUtf16(name);
    if (n.size() > kMaxChars) return false;
    Policy policy(POLICY_CREATE_SECRET);
    if (policy.get() == nullptr) return false;
    LSA_UNICODE_STRING key = counted(n);
    // No data deletes the private data; one that is not there is as good as deleted.
    const NTSTATUS status = LsaStorePrivateData(policy.get(), &key, nullptr);
    return status == kStatusSuccess || status == kStatusObjectNameNotFound;
}

bool Win32Secrets::exists(const std::string& name) {
    std::u16string n = utf8ToUtf16(name);
    if (n.size() > kMaxChars) return false;
    Policy policy(POLICY_GET_PRIVATE_INFORMATION);
    if (policy.get() == nullptr) return false;
    LSA_UNICODE_STRING key = counted(n);
    PLSA_UNICODE_STRING data = nullptr;
    const NTSTATUS status = LsaRetrievePrivateData(policy.get(), &key, &data);
    if (data != nullptr) {
        // Only whether it is there matters: wipe the secret before handing the memory back.
        if (data->Buffer != nullptr) SecureZeroMemory(data->Buffer, data->MaximumLength);
        LsaFreeMemory(data);
    }
    return status == kStatusSuccess;
}

}  // namespace ost::win32
