// Every copy is recorded whatever the other programs on the desktop do: a
// clipboard viewer that drops the notification or stops answering, a tool
// that keeps the clipboard open, and the user working in another window,
// which recording never pulls to the front.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "base/Handles.h"
#include "controls/iconlist/IconList.h"
#include "e2e/UserFixture.h"
#include "wine/support/WineTestSupport.h"

using namespace e2e;
using testing_support::ProbeWindow;
using testing_support::PumpMessages;

namespace {

// Copies text as another program does, with a mark of the test's own beside
// it, and waits until the program has put its own copy back (the mark is
// gone); false when it never does, that is when the copy was not recorded.
bool CopyAndWaitForRecording(const std::string& text, DWORD timeoutMs = 5000) {
    static const UINT mark = RegisterClipboardFormatA("Stashwick test copy");
    {
        base::ClipboardGuard clip(nullptr, 50);
        if (!clip.IsOpen() || !EmptyClipboard()) {
            ADD_FAILURE() << "could not copy " << text << ": " << GetLastError();
            return false;
        }
        for (auto [format, bytes] : {std::pair<UINT, std::string>{CF_TEXT, text},
                                     std::pair<UINT, std::string>{mark, "1"}}) {
            base::GlobalMemory mem = base::GlobalFromBytes(bytes.c_str(), bytes.size() + 1);
            if (!mem || !SetClipboardData(format, mem.get())) {
                ADD_FAILURE() << "could not put " << text << ": " << GetLastError();
                return false;
            }
            (void)mem.release(); // the clipboard owns it now
        }
    }
    return WaitUntil([&] { return !IsClipboardFormatAvailable(mark); }, timeoutMs);
}

// A clipboard viewer on a thread of its own, which can be told to stop
// answering for a while, as a hung program does.
class ViewerThread {
  public:
    ViewerThread() {
        m_thread = std::thread([this] { Run(); });
        WaitUntil([this] { return m_hwnd.load() != nullptr; });
    }
    ~ViewerThread() {
        PostMessageA(m_hwnd, WM_CLOSE, 0, 0);
        m_thread.join();
    }
    // The viewer's thread sleeps for `ms` without looking at its messages.
    void Hang(DWORD ms) { PostMessageA(m_hwnd, kHang, ms, 0); }
    bool Hanging() const { return m_hanging; }
    int Notifications() const { return m_notifications; }

  private:
    static constexpr UINT kHang = WM_APP + 7;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<ViewerThread*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        switch (msg) {
        case WM_DRAWCLIPBOARD:
            ++self->m_notifications;
            if (self->m_next)
                SendNotifyMessageA(self->m_next, msg, wp, lp);
            return 0;
        case WM_CHANGECBCHAIN:
            if (reinterpret_cast<HWND>(wp) == self->m_next)
                self->m_next = reinterpret_cast<HWND>(lp);
            return 0;
        case kHang:
            self->m_hanging = true;
            Sleep(static_cast<DWORD>(wp));
            self->m_hanging = false;
            return 0;
        case WM_CLOSE:
            ChangeClipboardChain(hwnd, self->m_next);
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
    void Run() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "RecordingTestViewer";
        RegisterClassA(&wc);
        HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, nullptr, nullptr,
                                    nullptr, nullptr);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_next = SetClipboardViewer(hwnd);
        m_hwnd = hwnd;
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
            DispatchMessageA(&msg);
    }

    std::thread m_thread;
    std::atomic<HWND> m_hwnd{nullptr};
    HWND m_next = nullptr;
    std::atomic<int> m_notifications{0};
    std::atomic<bool> m_hanging{false};
};

// What an earlier test left on the clipboard is no part of the next one.
void ForgetEarlierCopies() {
    base::ClipboardGuard clip(nullptr, 50);
    EmptyClipboard();
}

std::string ReadWholeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string ClassOf(HWND hwnd) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

} // namespace

TEST_F(UserTest, AViewerThatDropsTheNotificationCostsNoCopy) {
    ForgetEarlierCopies();
    ASSERT_TRUE(app.Start());
    // Joins after the program, so it is told first, and passes nothing on.
    ProbeWindow careless;
    careless.forwardDrawClipboard = false;
    careless.JoinViewerChain();
    PumpMessages(0);

    for (const char* text : {"first under a careless viewer", "second", "third"})
        EXPECT_TRUE(CopyAndWaitForRecording(text)) << text;
    EXPECT_GE(careless.drawClipboardCount, 3);
    ClipListHotkey();
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 3"; })) << Label();
}

TEST_F(UserTest, AViewerThatStopsAnsweringDelaysNoCopy) {
    ForgetEarlierCopies();
    // Joins before the program: the program passes notifications to it.
    ViewerThread hung;
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(CopyAndWaitForRecording("before the hang"));
    const int before = hung.Notifications();
    EXPECT_GE(before, 1) << "the viewer after the program hears of copies";

    hung.Hang(6000);
    WaitUntil([&] { return hung.Hanging(); });
    // Each copy is recorded at once, not after the hang.
    EXPECT_TRUE(CopyAndWaitForRecording("during the hang", 2000));
    EXPECT_TRUE(CopyAndWaitForRecording("still during the hang", 2000));

    // And the viewer hears of them once it answers again.
    EXPECT_TRUE(WaitUntil([&] { return hung.Notifications() >= before + 2; }, 10000));
    ClipListHotkey();
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 3"; })) << Label();
}

TEST_F(UserTest, ABusyClipboardCostsNoCopyAndTheViewerBelowHearsOfEach) {
    ForgetEarlierCopies();
    ProbeWindow below; // joins first: the program passes notifications on to it
    below.JoinViewerChain();
    ASSERT_TRUE(app.Start());
    // What the program passed on as it joined has reached `below` once it answers.
    app.CaughtUp();
    PumpMessages(0);
    below.drawClipboardCount = 0;

    // A sync tool that holds the clipboard 45 ms out of every 60. It opens
    // it for a window of its own: opened for no window, the system cannot
    // tell its sessions from the test's copies, made on another thread of
    // the same process.
    std::atomic<bool> stop{false};
    std::thread busy([&] {
        HWND tool = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                    nullptr);
        while (!stop) {
            if (OpenClipboard(tool)) {
                Sleep(45);
                CloseClipboard();
            }
            Sleep(15);
        }
        DestroyWindow(tool);
    });
    constexpr int kCopies = 50;
    std::string missed;
    for (int i = 0; i < kCopies; ++i)
        if (!CopyAndWaitForRecording("busy copy " + std::to_string(i)))
            missed += " " + std::to_string(i);
    stop = true;
    busy.join();
    EXPECT_EQ(missed, "") << "copies not recorded";
    EXPECT_TRUE(WaitUntil([&] { return below.drawClipboardCount >= kCopies; }))
        << below.drawClipboardCount;

    // In order: the list keeps the latest 25, the oldest of them first, as
    // the list saved at exit shows.
    ASSERT_TRUE(app.ExitMe());
    std::string list = ReadWholeFile("C:\\Clips\\my_clips.clp");
    std::vector<std::string> kept;
    for (size_t at = 0, end; (end = list.find("\r\n", at)) != std::string::npos; at = end + 2)
        kept.push_back(ReadWholeFile(list.substr(at, end - at).c_str()));
    ASSERT_EQ(kept.size(), 25u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(kept[i], "busy copy " + std::to_string(kCopies - 25 + i) + "\r\n");
}

TEST_F(UserTest, CopiesLeaveTheUserInTheirOwnWindow) {
    ForgetEarlierCopies();
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(CopyAndWaitForRecording("already there"));
    ClipListHotkey(); // the list is open beside the user's program
    // Up once the preview has followed, before the user turns to the editor.
    WaitUntil([&] { return Label() == "Text Clip - Item 1 of 1"; });
    // The window manager's own activation of the program's window follows
    // a moment later, and Wine then makes it the foreground window again:
    // after the editor came forward, that would look like a copy pulling
    // it to the front. Nothing a program can read shows when it has come.
    PumpMessages(300);

    ProbeWindow editor;
    SetWindowPos(editor.hwnd(), HWND_TOP, 700, 500, 300, 200, SWP_SHOWWINDOW);
    SetForegroundWindow(editor.hwnd());
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == editor.hwnd(); }));
    int clips = 1;
    for (const char* text : {"copy one", "copy two", "copy three"}) {
        ASSERT_TRUE(CopyAndWaitForRecording(text)) << text;
        // The list and preview follow after the notification.
        const std::string n = std::to_string(++clips);
        const std::string shown = "Text Clip - Item " + n + " of " + n;
        WaitUntil([&] { return Label() == shown; });
        EXPECT_EQ(GetForegroundWindow(), editor.hwnd()) << "after " << text;
    }
    EXPECT_TRUE(IsWindowVisible(app.MainWindow()));
}

TEST_F(UserTest, AfterPutOnClipboardTheArrowKeysStillWalkTheList) {
    ForgetEarlierCopies();
    ASSERT_TRUE(app.Start());
    for (const char* text : {"clip one", "clip two", "clip three"})
        ASSERT_TRUE(CopyAndWaitForRecording(text));
    MoveMouse(5, 5); // away from the list, which selects by hovering
    ClipListHotkey();
    ASSERT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 1 of 3"; })) << Label();

    PutSelectedClipBack();
    ASSERT_TRUE(WaitUntil([] { return testing_support::GetClipboardText() == "clip one"; }));
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(app.MainWindow(), nullptr), &info));
    EXPECT_EQ(ClassOf(info.hwndFocus), controls::IconList::kClassName);

    PressKeys({VK_DOWN});
    EXPECT_TRUE(WaitUntil([&] { return Label() == "Text Clip - Item 2 of 3"; }, 2000)) << Label();
}
