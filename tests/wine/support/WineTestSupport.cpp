/*
 * Helpers for tests that drive a program from outside: finding child windows, pumping messages,
 * reading and writing files, exchanging clipboard text and resetting the user's files. The
 * clipboard functions open the clipboard through a guard for the length of one call and report
 * failure when it stays held by another program. ProbeWindow takes part in the clipboard viewer
 * chain and records the two chain messages it gets. The file and settings helpers work on fixed
 * folders, so tests using them share that state.
 */
#include "wine/support/WineTestSupport.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/Handles.h"
#include "base/Security.h"
#include "base/TextConvert.h"
#include "storage/ListHome.h"
#include "storage/PrivateFolder.h"

namespace testing_support {

// Looks without removing, so a waiting message stays in the queue for the next pump.
bool NothingWaiting() {
    MSG msg;
    return !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

namespace {

// Holds a reference to the caller's function. That is enough because EnumChildWindows returns
// before the search goes out of scope.
struct ChildSearch {
    const std::function<bool(HWND)>& match;
    HWND found = nullptr;
};

// A named callback: the system calls it with its own convention (stdcall on
// i686), which a lambda does not have.
BOOL CALLBACK MatchChild(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<ChildSearch*>(lp);
    if (!s->match(hwnd))
        return TRUE;
    s->found = hwnd;
    // FALSE ends the enumeration, so the first match wins.
    return FALSE;
}

} // namespace

// EnumChildWindows also descends into children of children, so the match need not be a direct
// child. Null means that nothing matched.
HWND FindChildWhere(HWND parent, const std::function<bool(HWND)>& match) {
    ChildSearch search{match};
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A file that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// the line ends as they are.
std::string ReadFile(const std::string& path) {
    std::ifstream in(base::Utf8ToWide(path).c_str(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    // Replaces existing content. The temporary stream is closed at the end of the statement, so
    // the bytes are handed to the system before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream file(ReadFile(path));
    for (std::string line; std::getline(file, line);) {
        // Lines are split at the line feed, which leaves a carriage return from Windows line ends:
        // "a\r\nb\r\n" gives "a" and "b", with no empty line at the end.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> FolderFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        // Also drops the "." and ".." entries, which are directories.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    // The system returns names in an order that depends on the file system; sorting makes the
    // result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Share mode 0 makes other attempts to open the file fail while this handle is open. The file must
// exist already.
HeldFile::HeldFile(const std::string& path)
    : m_handle(CreateFileW(base::Utf8ToWide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           0, nullptr)) {}

void HeldFile::Release() {
    if (Held())
        CloseHandle(m_handle);
    // Forgets the closed handle, so that it cannot be closed a second time.
    m_handle = INVALID_HANDLE_VALUE;
}

// Empties the queue at least once, even for 0 ms, because the time is checked after the inner
// loop. A steady flow of messages can make it run longer than ms.
void PumpMessages(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (GetTickCount64() >= end)
            break;
        // Sleeps until a message arrives or 5 ms pass, so the wait neither spins nor misses its
        // end by much.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (true);
}

// How often a copying program tries to open a clipboard another program
// holds, 10 ms apart: long enough that a busy machine, where the holder is
// not scheduled for a while, does not fail the copy itself.
constexpr int kCopyOpenAttempts = 300;

bool SetClipboardText(const std::string& text, HWND owner) {
    base::ClipboardGuard clip(owner, kCopyOpenAttempts);
    if (!clip.IsOpen())
        return false;
    // From here on the old content is gone, even if placing the new text fails.
    EmptyClipboard();
    // One byte more than the text, since CF_TEXT ends at a NUL.
    base::GlobalMemory mem = base::GlobalFromBytes(text.c_str(), text.size() + 1);
    if (!mem || !SetClipboardData(CF_TEXT, mem.get()))
        return false;
    (void)mem.release(); // the clipboard owns it now
    return true;
}

namespace {

// The format's text up to its first NUL; `ok` tells whether there was any.
template <typename Char> std::basic_string<Char> ClipboardString(UINT format, bool* ok) {
    // Set before the first early return, so that a failure is told apart from empty text. The
    // caller may pass null when it does not care.
    if (ok)
        *ok = false;
    base::ClipboardGuard clip(nullptr, 50);
    if (!clip.IsOpen())
        return {};
    HANDLE h = GetClipboardData(format);
    if (!h)
        return {};
    base::GlobalLockGuard<const Char> lock(h);
    if (!lock.get())
        return {};
    if (ok)
        *ok = true;
    // A global block can be larger than the text in it, so the size is only an upper bound. The
    // view stays within the block when there is no NUL: find then returns npos and substr takes
    // everything.
    std::basic_string_view<Char> text(lock.get(), lock.size() / sizeof(Char));
    return std::basic_string<Char>(text.substr(0, text.find(Char{})));
}

} // namespace

std::string GetClipboardText(bool* ok) {
    return ClipboardString<char>(CF_TEXT, ok);
}

const char* OfferName(TextOffer offer) {
    switch (offer) {
    case TextOffer::UnicodeOnly:
        return "Unicode only";
    case TextOffer::AnsiOnly:
        return "ANSI only";
    case TextOffer::Both:
        return "Unicode and ANSI";
    }
    return "";
}

// Converts by way of UTF-16 to the system's ANSI code page. Characters missing there are replaced,
// typically by a question mark, so the result depends on the machine's code page.
std::string LossyAnsi(const std::string& utf8) {
    std::wstring wide = base::Utf8ToWide(utf8);
    int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

// Puts just the formats the offer names on the clipboard. With a single one, a reader asking for
// the other gets the system's own conversion.
bool CopyText(const std::string& utf8, TextOffer offer, HWND owner) {
    base::ClipboardGuard clip(owner, kCopyOpenAttempts);
    if (!clip.IsOpen())
        return false;
    EmptyClipboard();
    auto put = [](UINT format, const void* data, size_t size) {
        base::GlobalMemory mem = base::GlobalFromBytes(data, size);
        if (!mem || !SetClipboardData(format, mem.get()))
            return false;
        (void)mem.release(); // the clipboard owns it now
        return true;
    };
    bool ok = true;
    if (offer != TextOffer::AnsiOnly) {
        std::wstring wide = base::Utf8ToWide(utf8);
        // The size is in bytes and includes the terminator: "ab" takes (2 + 1) * 2 = 6.
        ok = put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    }
    if (offer != TextOffer::UnicodeOnly) {
        std::string ansi = LossyAnsi(utf8);
        // Once the Unicode text has failed, the ANSI text is not tried.
        ok = ok && put(CF_TEXT, ansi.c_str(), ansi.size() + 1);
    }
    return ok;
}

std::string GetClipboardUnicode(bool* ok) {
    return base::WideToUtf8(ClipboardString<wchar_t>(CF_UNICODETEXT, ok));
}

// Built on first use and kept, so the reference stays valid. The flag is true for the two samples
// whose characters all exist in code page 1252.
const std::vector<TextSample>& TextSamples() {
    static const std::vector<TextSample> samples = {
        {"ASCII", "plain text, 42", true},
        {"Western European", "Gr\u00FC\u00DFe, caf\u00E9 \u2014 na\u00EFve", true},
        {"Cyrillic", "\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440", false},
        {"CJK", "\u4F60\u597D\uFF0C\u4E16\u754C", false},
        {"emoji (a surrogate pair)", "smile \U0001F642 ok", false},
        {"right-to-left", "\u05E9\u05DC\u05D5\u05DD \u0639\u0644\u064A\u0643\u0645", false},
        {"a mix",
         "Gr\u00FC\u00DFe \u2014 \u041F\u0440\u0438\u0432\u0435\u0442 \u4F60\u597D "
         "\u2713 \U0001F642 caf\u00E9",
         false},
    };
    return samples;
}

// Deletes files for real, so it belongs in a disposable environment. Subfolders are left alone,
// and a folder that still holds one stays too, since RemoveDirectory takes only empty folders.
void ResetUserFiles() {
    const std::string ownFolder = storage::OwnListFolder();
    std::vector<std::string> patterns = {"C:\\Clips\\my_clips*", "C:\\Hoardel\\*"};
    // With an empty folder name the pattern would be "\*", the root of the current drive.
    if (!ownFolder.empty())
        patterns.push_back(ownFolder + "\\*");
    WIN32_FIND_DATAA found;
    for (const std::string& pattern : patterns) {
        // The search returns bare names, so the folder part is cut from the pattern:
        // "C:\Clips\my_clips*" gives "C:\Clips\".
        std::string folder = pattern.substr(0, pattern.find_last_of('\\') + 1);
        HANDLE find = FindFirstFileA(pattern.c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            continue;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((folder + found.cFileName).c_str());
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA("C:\\Hoardel");
    if (!ownFolder.empty())
        RemoveDirectoryA(ownFolder.c_str());
    // The clips folder as the program leaves it: private. An open one would
    // be made private by the next start, with a notice in the way.
    if (auto sid = base::CurrentUserSid(); sid && !storage::CreatePrivateFolder("C:\\Clips", *sid))
        (void)storage::MakeFolderPrivate("C:\\Clips", *sid);
}

void CreateSettingsFolder() {
    // As the installer makes it: an open one would be made private at the
    // program's start, with a notice in the way.
    if (auto sid = base::CurrentUserSid())
        (void)storage::CreatePrivateFolder("C:\\Hoardel", *sid);
}

void WriteSettings(const std::vector<std::pair<std::string, std::string>>& options) {
    // Comes first because writing an INI file does not create its folder. Options not listed keep
    // the values they have in the file.
    CreateSettingsFolder();
    for (const auto& [key, value] : options)
        WritePrivateProfileStringA("Options", key.c_str(), value.c_str(),
                                   "C:\\Hoardel\\hoardel.ini");
}

// Leaves the chain while the window handle still exists; otherwise the viewer before it would go
// on sending to a dead window.
ProbeWindow::~ProbeWindow() {
    if (m_joined)
        ChangeClipboardChain(hwnd(), nextViewer);
}

void ProbeWindow::JoinViewerChain() {
    // The returned window is the next viewer, null at the end of the chain. Passing messages on to
    // it is this window's duty from now on.
    nextViewer = SetClipboardViewer(hwnd());
    m_joined = true;
}

std::optional<LRESULT> ProbeWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_DRAWCLIPBOARD:
        ++drawClipboardCount;
        if (onDrawClipboard)
            onDrawClipboard();
        // With forwarding off, the viewers further down do not hear of the change, as with a
        // program that breaks the chain.
        if (forwardDrawClipboard && nextViewer)
            SendMessageA(nextViewer, msg, wp, lp);
        return 0;
    case WM_CHANGECBCHAIN:
        ++changeChainCount;
        lastChangeWParam = wp;
        lastChangeLParam = lp;
        // wp is the window that leaves and lp the one after it. If the chain runs from here to B
        // to C and B leaves, C becomes the next viewer; a change further down is passed on.
        if (reinterpret_cast<HWND>(wp) == nextViewer)
            nextViewer = reinterpret_cast<HWND>(lp);
        else if (nextViewer)
            SendMessageA(nextViewer, msg, wp, lp);
        return 0;
    }
    return std::nullopt;
}

} // namespace testing_support
