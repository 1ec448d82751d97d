// A day of copies into a full list, the window open beside the user's own
// window and another clipboard viewer in the chain. Disabled: run by hand
// with --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'. Every
// copy must be recorded once and leave the user's window in front; the
// program's handles, GDI and USER objects, windows and private memory are
// printed as the copies go, and should stay flat.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/Handles.h"
#include "base/Utf8.h"
#include "clips/ClipRules.h"
#include "clips/FileDrop.h"
#include "controls/iconlist/IconList.h"
#include "e2e/UserFixture.h"
#include "wine/support/AccessibilityClient.h"
#include "wine/support/WineTestSupport.h"

using namespace e2e;
using testing_support::ProbeWindow;
using testing_support::PumpMessages;

namespace {

// Beside each copy the program replaces: gone once it has put its own back.
UINT SoakMark() {
    static const UINT mark = RegisterClipboardFormatA("Stashwick soak copy");
    return mark;
}

// What the program holds. Wine answers GetProcessHandleCount with 0, and
// GetGuiResources not at all (then -1 is printed): the handles are counted
// in the system's handle list instead, in the layout Wine gives it, and the
// program's windows stand beside the USER objects.
struct Figures {
    long handles = -1, gdi = -1, user = -1, windows = 0;
    double privateKB = 0;
};

long HandlesInSystemList(DWORD processId) {
    struct Entry {
        ULONG ownerPid;
        BYTE objectType, flags;
        USHORT value;
        PVOID object;
        ULONG access;
    };
    struct List {
        ULONG count;
        Entry entries[1];
    };
    using Query = LONG(WINAPI*)(int, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    constexpr int kSystemHandleInformation = 16;
    std::vector<std::uint8_t> buffer(1 << 20);
    ULONG needed = 0;
    while (query && query(kSystemHandleInformation, buffer.data(),
                          static_cast<ULONG>(buffer.size()), &needed) < 0) {
        if (buffer.size() >= (64u << 20))
            return -1;
        buffer.resize(buffer.size() * 2);
    }
    if (!query)
        return -1;
    ULONG count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    const std::uint8_t* first = buffer.data() + offsetof(List, entries);
    long mine = 0;
    for (ULONG i = 0; i < count; ++i) {
        Entry entry;
        std::memcpy(&entry, first + i * sizeof(Entry), sizeof entry);
        mine += entry.ownerPid == processId;
    }
    return mine;
}

BOOL CALLBACK CountWindow(HWND hwnd, LPARAM lp) {
    auto* counting = reinterpret_cast<std::pair<DWORD, long>*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == counting->first) {
        ++counting->second;
        EnumChildWindows(hwnd, CountWindow, lp);
    }
    return TRUE;
}

Figures FiguresOf(DWORD processId) {
    Figures f;
    base::Handle process(
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process)
        return f;
    DWORD handles = 0;
    if (GetProcessHandleCount(process.get(), &handles) && handles)
        f.handles = static_cast<long>(handles);
    else
        f.handles = HandlesInSystemList(processId);
    SetLastError(0);
    if (DWORD gdi = GetGuiResources(process.get(), GR_GDIOBJECTS); GetLastError() == 0)
        f.gdi = static_cast<long>(gdi);
    SetLastError(0);
    if (DWORD user = GetGuiResources(process.get(), GR_USEROBJECTS); GetLastError() == 0)
        f.user = static_cast<long>(user);
    std::pair<DWORD, long> counting{processId, 0};
    EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&counting));
    f.windows = counting.second;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof memory))
        // The same figure on Windows; Wine fills in only the second.
        f.privateKB =
            static_cast<double>(memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage) /
            1024.0;
    return f;
}

void PrintFigures(int copies, const Figures& f) {
    std::printf("after %3d copies: %5ld handles, %4ld GDI objects, %4ld USER objects, %3ld "
                "windows, %9.1f KB private\n",
                copies, f.handles, f.gdi, f.user, f.windows, f.privateKB);
}

enum class Kind { Text, Unicode, Picture, Files, LongText };

// No two pictures in a row: their clips have one name, and a picture
// recorded twice shows as two of them side by side.
constexpr Kind kCycle[] = {Kind::Text,     Kind::Picture, Kind::Unicode, Kind::Files, Kind::Text,
                           Kind::LongText, Kind::Picture, Kind::Unicode, Kind::Files, Kind::Text};

struct SoakCopy {
    std::vector<std::pair<UINT, std::string>> blocks;
    std::string clipName;     // as the list names the clip
    bool besideOffer = false; // the program adds its text to the offer
};

std::string Bytes(const std::u16string& wide) {
    return std::string(reinterpret_cast<const char*>(wide.c_str()),
                       (wide.size() + 1) * sizeof(char16_t));
}

SoakCopy MakeCopy(int n, const std::u16string& folder) {
    const std::string number = std::to_string(n);
    SoakCopy c;
    switch (kCycle[n % std::size(kCycle)]) {
    case Kind::Text: {
        const std::string text = "soak text " + number;
        c.blocks = {{CF_TEXT, text + '\0'}};
        c.clipName = clips::ClipCaption(text);
        break;
    }
    case Kind::Unicode: {
        const std::u16string text = u"söak ✓ Отчёт 你好 " + base::Utf8ToUtf16(number);
        c.blocks = {{CF_UNICODETEXT, Bytes(text)}};
        c.clipName = clips::ClipCaption(base::Utf16ToUtf8(text));
        break;
    }
    case Kind::Picture:
        // Now and then a picture of a whole screen.
        c.blocks = {{CF_DIB, n % 20 == 1 ? PictureBytes(1280, 1024, static_cast<unsigned char>(n))
                                         : PictureBytes(64, 48, static_cast<unsigned char>(n))}};
        c.clipName = clips::kPictureCaption;
        break;
    case Kind::Files: {
        const std::u16string name = folder + u"soak file " + base::Utf8ToUtf16(number) + u".txt";
        const std::vector<std::uint8_t> block = clips::BuildWideFileDropBlock({name});
        c.blocks = {{CF_HDROP, std::string(block.begin(), block.end())}};
        c.clipName = clips::ClipCaption(base::Utf16ToUtf8(name) + "\r\n");
        c.besideOffer = true;
        break;
    }
    case Kind::LongText: {
        std::string text = "long soak text " + number + "\r\n";
        while (text.size() < 100 * 1024)
            text += "a line of a long text that someone copied from a log file\r\n";
        c.blocks = {{CF_TEXT, text + '\0'}};
        c.clipName = clips::ClipCaption(text);
        break;
    }
    }
    c.blocks.push_back({SoakMark(), "1"});
    return c;
}

bool Put(const SoakCopy& c) {
    base::ClipboardGuard clip(nullptr, 50);
    if (!clip.IsOpen() || !EmptyClipboard())
        return false;
    for (const auto& [format, bytes] : c.blocks) {
        base::GlobalMemory mem = base::GlobalFromBytes(bytes.data(), bytes.size());
        if (!mem || !SetClipboardData(format, mem.get()))
            return false;
        (void)mem.release(); // the clipboard owns it now
    }
    return true;
}

// The program has made its copy: its own put back over ours, or its text
// beside a file manager's offer.
bool Recorded(const SoakCopy& c) {
    return c.besideOffer
               ? IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT)
               : !IsClipboardFormatAvailable(SoakMark());
}

class SoakTest : public UserTest {};

} // namespace

TEST_F(SoakTest, DISABLED_BenchmarkSixHundredCopiesIntoAFullList) {
    constexpr int kCopies = 600;
    testing_support::ComScope com;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::u16string folder(reinterpret_cast<const char16_t*>(temp));

    // A viewer that joined before the program: the program passes every
    // change on to it.
    ProbeWindow otherViewer;
    otherViewer.JoinViewerChain();
    ASSERT_TRUE(app.Start());
    for (int i = 0; i < 25; ++i)
        Copy("filling the list " + std::to_string(i));

    // The list open beside the user's own window, which is in front.
    ProbeWindow editor;
    ClipListHotkey();
    // The window manager activates the program's window a moment after it
    // came up, and nothing a program can read tells when (see the full-list
    // tests).
    PumpMessages(300);
    SetWindowPos(editor.hwnd(), HWND_TOP, 700, 500, 300, 200, SWP_SHOWWINDOW);
    SetForegroundWindow(editor.hwnd());
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == editor.hwnd(); }));
    HWND list = FindChild(app.MainWindow(), controls::IconList::kClassName);
    ASSERT_TRUE(list);

    std::vector<std::string> names; // of every clip, oldest first
    int lost = 0, foregroundTaken = 0, unheard = 0, listsWrong = 0;
    std::vector<Figures> figures{FiguresOf(app.ProcessId())};
    PrintFigures(0, figures.back());
    const DWORD start = GetTickCount();
    for (int n = 1; n <= kCopies; ++n) {
        const SoakCopy c = MakeCopy(n, folder);
        const int heard = otherViewer.drawClipboardCount;
        ASSERT_TRUE(Put(c)) << "copy " << n;
        if (WaitUntil([&] { return Recorded(c); }, 10000))
            names.push_back(c.clipName);
        else
            ++lost;
        app.CaughtUp();
        if (!WaitUntil([&] { return otherViewer.drawClipboardCount > heard; }, 2000))
            ++unheard;
        if (GetForegroundWindow() != editor.hwnd()) {
            ++foregroundTaken;
            SetForegroundWindow(editor.hwnd());
            WaitUntil([&] { return GetForegroundWindow() == editor.hwnd(); }, 2000);
        }
        if (n % 25 == 0) {
            // The list holds the last 25 copies, each once, in order: a copy
            // lost or recorded twice moves them.
            testing_support::AccessibleClient reader(list);
            std::vector<std::string> shown;
            for (long child = 1; child <= reader.ChildCount(); ++child)
                shown.push_back(reader.Name(child));
            const std::vector<std::string> expected(
                names.end() - std::min<std::size_t>(25, names.size()), names.end());
            if (shown != expected) {
                ++listsWrong;
                ADD_FAILURE() << "after copy " << n << " the list holds other clips";
            }
        }
        if (n % 100 == 0) {
            figures.push_back(FiguresOf(app.ProcessId()));
            PrintFigures(n, figures.back());
        }
    }
    std::printf("%d copies in %.1f s: %d lost, %d lists not as copied, %d foreground changes, "
                "%d not passed on to the other viewer\n",
                kCopies, (GetTickCount() - start) / 1000.0, lost, listsWrong, foregroundTaken,
                unheard);
    const Figures& at100 = figures[1];
    const Figures& atEnd = figures.back();
    std::printf("from copy 100 to copy %d: handles %+ld, GDI objects %+ld, USER objects %+ld, "
                "windows %+ld, private memory %+.1f KB\n",
                kCopies, atEnd.handles - at100.handles, atEnd.gdi - at100.gdi,
                atEnd.user - at100.user, atEnd.windows - at100.windows,
                atEnd.privateKB - at100.privateKB);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(foregroundTaken, 0);
    EXPECT_EQ(unheard, 0);
}
