#include "storage/FilePath.h"

#include <windows.h>

#include "base/TextConvert.h"
#include "storage/ClipListRules.h"

namespace storage {

namespace {

// Calls `get` with a growing buffer until the result fits; empty on failure.
template <typename Get> std::wstring GrowingCall(Get&& get) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = get(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.resize(n);
    }
}

// GetLongPathNameW needs the whole path to exist: a part that does not
// (a Save As target, a file a save is about to write) keeps its name
// behind its folder's long form.
std::wstring LongForm(const std::wstring& full) {
    std::wstring found = GrowingCall(
        [&](wchar_t* out, DWORD size) { return GetLongPathNameW(full.c_str(), out, size); });
    if (!found.empty())
        return found;
    size_t slash = full.find_last_of(L'\\');
    if (slash == std::wstring::npos || full.find(L'\\') == slash)
        return full; // a part right under the root: nothing above it to resolve
    return LongForm(full.substr(0, slash)) + full.substr(slash);
}

} // namespace

std::string NormalPath(std::string_view path) {
    if (path.empty() || NamesRemoteOrDevice(path))
        return std::string(path);
    std::wstring wide = base::Utf8ToWide(path);
    std::wstring full = GrowingCall([&](wchar_t* out, DWORD size) {
        return GetFullPathNameW(wide.c_str(), size, out, nullptr);
    });
    if (full.empty())
        return std::string(path);
    return base::WideToUtf8(LongForm(full));
}

bool SameNormalPath(std::string_view a, std::string_view b) {
    std::wstring wa = base::Utf8ToWide(a), wb = base::Utf8ToWide(b);
    return CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(),
                                static_cast<int>(wb.size()), TRUE) == CSTR_EQUAL;
}

std::vector<std::string> NormalPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> normal;
    normal.reserve(paths.size());
    for (const auto& path : paths)
        normal.push_back(NormalPath(path));
    return normal;
}

} // namespace storage
