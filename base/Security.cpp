/*
 * Gets the process user's SID as text and builds security descriptors from SDDL, with LocalMemory
 * owning what the system allocates.
 */
#include "base/Security.h"

#include <sddl.h>

#include <cstdint>
#include <vector>

#include "base/TextConvert.h"

namespace base {

std::string SidText(PSID sid) {
    wchar_t* text = nullptr;
    if (!sid || !ConvertSidToStringSidW(sid, &text))
        return {};
    // Frees the system's text on return, after WideToUtf8 has made its own copy.
    LocalMemory owner(text);
    return WideToUtf8(text);
}

std::optional<std::string> CurrentUserSid() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw))
        return std::nullopt;
    Handle token(raw);
    DWORD size = 0;
    // With no buffer this call fails by design and only reports the size needed.
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    if (size == 0)
        return std::nullopt;
    // TOKEN_USER holds a pointer: the buffer must be aligned for it.
    std::vector<std::uintptr_t> buffer(size / sizeof(std::uintptr_t) + 1);
    if (!GetTokenInformation(token.get(), TokenUser, buffer.data(),
                             static_cast<DWORD>(buffer.size() * sizeof(std::uintptr_t)), &size))
        return std::nullopt;
    // The SID lies inside the buffer that TOKEN_USER points into, so its text is made while the
    // buffer still exists.
    std::string sid = SidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
    if (sid.empty())
        return std::nullopt;
    return sid;
}

LocalMemory SecurityDescriptorFromSddl(const std::string& sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            Utf8ToWide(sddl).c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return {};
    // Ownership passes to the caller, whose LocalMemory frees the descriptor.
    return LocalMemory(descriptor);
}

} // namespace base
