#include "clips/RichTextHolder.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>

#include "base/Handles.h"
#include "base/TextConvert.h"
#include "clips/RichTextStreams.h"

namespace clips {

namespace {

// The rich-edit library stays loaded for the life of the process.
const wchar_t* RichEditClass() {
    static HMODULE module = LoadLibraryW(L"riched20.dll");
    return module ? RICHEDIT_CLASSW : nullptr;
}

// Runs a callback's body, keeping any exception in the cursor.
template <typename Body> DWORD Guarded(StreamCursor* cursor, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        if (cursor)
            cursor->failure = std::current_exception();
        return kStreamFailed;
    }
}

// Raises what a callback kept, now that the control has returned.
void RethrowStreamFailure(const StreamCursor& cursor) {
    if (cursor.failure)
        std::rethrow_exception(cursor.failure);
}

} // namespace

DWORD CALLBACK StreamFromString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    auto* c = reinterpret_cast<StreamCursor*>(cookie);
    return Guarded(c, [&]() -> DWORD {
        size_t n = std::min<size_t>(static_cast<size_t>(size), c->source->size() - c->offset);
        std::memcpy(buffer, c->source->data() + c->offset, n);
        c->offset += n;
        *done = static_cast<LONG>(n);
        return 0;
    });
}

DWORD CALLBACK StreamToString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    auto* c = reinterpret_cast<StreamCursor*>(cookie);
    return Guarded(c, [&]() -> DWORD {
        c->sink->append(reinterpret_cast<char*>(buffer), static_cast<size_t>(size));
        *done = size;
        return 0;
    });
}

// The file callbacks take the file's handle as their cookie and cannot raise.
DWORD CALLBACK StreamFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    DWORD read = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(cookie), buffer, static_cast<DWORD>(size), &read,
                  nullptr))
        return kStreamFailed;
    *done = static_cast<LONG>(read);
    return 0;
}

DWORD CALLBACK StreamToFile(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    DWORD written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(cookie), buffer, static_cast<DWORD>(size), &written,
                   nullptr))
        return kStreamFailed;
    *done = static_cast<LONG>(written);
    return 0;
}

RichTextHolder::RichTextHolder(HWND owner) {
    if (const wchar_t* cls = RichEditClass())
        m_hwnd = CreateWindowExW(0, cls, L"", WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 10,
                                 10, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (m_hwnd) {
        // No length limit: a clip is as long as what was copied.
        SendMessageW(m_hwnd, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    }
}

RichTextHolder::~RichTextHolder() {
    if (m_hwnd && IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
}

void RichTextHolder::SetRtf(const std::string& rtf) {
    StreamCursor cursor;
    cursor.source = &rtf;
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&cursor);
    es.pfnCallback = StreamFromString;
    SendMessageW(m_hwnd, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
    RethrowStreamFailure(cursor);
}

std::string RichTextHolder::Rtf() const {
    std::string out;
    StreamCursor cursor;
    cursor.sink = &out;
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&cursor);
    es.pfnCallback = StreamToString;
    SendMessageW(m_hwnd, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&es));
    RethrowStreamFailure(cursor);
    return out;
}

std::string RichTextHolder::PlainText() const {
    // As UTF-16: plain ANSI text would lose every character the code page
    // lacks.
    std::string bytes;
    StreamCursor cursor;
    cursor.sink = &bytes;
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&cursor);
    es.pfnCallback = StreamToString;
    SendMessageW(m_hwnd, EM_STREAMOUT, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&es));
    RethrowStreamFailure(cursor);
    std::wstring wide(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(wchar_t));
    return base::WideToUtf8(wide);
}

void RichTextHolder::Select(long start, long length) {
    CHARRANGE range{start, start + length};
    SendMessageW(m_hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void RichTextHolder::Copy() {
    SendMessageW(m_hwnd, WM_COPY, 0, 0);
}

bool RichTextHolder::LoadFile(const std::string& path) {
    base::File file(CreateFileW(base::Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return false;
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(file.get());
    es.pfnCallback = StreamFromFile;
    SendMessageW(m_hwnd, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
    return es.dwError == 0;
}

bool RichTextHolder::SaveFile(const std::string& path) const {
    base::File file(CreateFileW(base::Utf8ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, 0, nullptr));
    if (!file)
        return false;
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(file.get());
    es.pfnCallback = StreamToFile;
    SendMessageW(m_hwnd, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&es));
    return es.dwError == 0;
}

} // namespace clips
