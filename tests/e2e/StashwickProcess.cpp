/*
 * Runs the program as a separate process, finds its windows and feeds the desktop keyboard and
 * mouse input. StartRaw fills m_pi, and WaitForStart uses the process id in it to find the window
 * kept in m_main. CaughtUp and ExitMe send to that window, so they need a successful wait first.
 * Window searches by process, class or caption share one EnumWindows callback, which takes its
 * filters and returns its findings through a FindArgs.
 */
#include "e2e/StashwickProcess.h"

#include <cstdlib>
#include <cstring>

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "base/Handles.h"
#include "wine/support/WineTestSupport.h"

namespace e2e {

namespace {

// The value of --flag=PATH on the command line (a Unix path is taken through
// Wine's Z: drive); empty when not given.
std::string PathArgument(const std::string& flag) {
    std::string cmd = GetCommandLineA();
    size_t at = cmd.find(flag);
    if (at == std::string::npos)
        return {};
    size_t start = at + flag.size();
    size_t end = cmd.find(' ', start);
    // The value ends at the first space, so the path itself can hold none. At the end of the line
    // the length is npos, which substr takes as everything left: --stashwick=/opt/a.exe gives
    // /opt/a.exe here and Z:\opt\a.exe below.
    std::string path = cmd.substr(start, end == std::string::npos ? end : end - start);
    if (!path.empty() && path.front() == '/') {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
    return path;
}

} // namespace

std::string StashwickPath() {
    std::string path = PathArgument("--stashwick=");
    // CreateProcessA gets this as its application name, which is not searched for along PATH, so
    // the bare name means the current directory.
    return path.empty() ? "Stashwick.exe" : path;
}

std::string InstallerPath() {
    return PathArgument("--installer=");
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    return testing_support::WaitFor(done, timeoutMs);
}

namespace {

// The first three fields are filters, where 0 or null matches any window; the last two are results
// and must start as null and 0.
struct FindArgs {
    DWORD pid;
    const char* className;
    const char* caption;
    HWND found;
    int count;
};

BOOL CALLBACK FindProc(HWND hwnd, LPARAM lp) {
    auto* a = reinterpret_cast<FindArgs*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (a->pid && pid != a->pid)
        return TRUE;
    char buf[256];
    if (a->className && (!GetClassNameA(hwnd, buf, sizeof buf) || strcmp(buf, a->className)))
        return TRUE;
    // A window without a title gives length 0 and so never matches a caption filter.
    if (a->caption && (!GetWindowTextA(hwnd, buf, sizeof buf) || strcmp(buf, a->caption)))
        return TRUE;
    ++a->count;
    // EnumWindows goes from the top of the Z order down, so the window kept is the topmost match.
    // The callback goes on after it so that count covers the rest.
    if (!a->found)
        a->found = hwnd;
    return TRUE;
}

} // namespace

// {VK_CONTROL, 'Q'} becomes four events: Ctrl down, Q down, Q up, Ctrl up. They go in one
// SendInput call so that no other input can fall between them.
void PressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD vk : keys) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        inputs.push_back(in);
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *it;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // Input is read in the order it was given; callers wait on what the keys do.
    testing_support::PumpMessages(0);
}

namespace {
INPUT MouseInput(DWORD flags, int x = 0, int y = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Absolute moves run from 0 to 65535 across the primary screen, hence the division by the
        // last pixel and not the width: on a screen 1920 wide, x = 1919 gives exactly 65535.
        in.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    return in;
}
void Send(INPUT in) {
    SendInput(1, &in, sizeof in);
    // Input is read in the order it was given; callers wait on what it does.
    testing_support::PumpMessages(0);
}
} // namespace

// Returns after the time limit even when the pointer has not arrived, and does not report it.
void MoveMouse(int x, int y) {
    Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y));
    // Within a pixel: the move is given in 1/65535ths of the screen.
    WaitUntil([&] {
        POINT at;
        return GetCursorPos(&at) && std::abs(at.x - x) <= 1 && std::abs(at.y - y) <= 1;
    });
}

// The button events carry no position and act where the pointer stands, so the move has to be
// finished first.
void ClickAt(int x, int y, bool right) {
    MoveMouse(x, y);
    Send(MouseInput(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN));
    Send(MouseInput(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP));
}

void Drag(POINT from, POINT to) {
    MoveMouse(from.x, from.y);
    Send(MouseInput(MOUSEEVENTF_LEFTDOWN));
    // A stop halfway gives the window under the pointer a move with the button held before the
    // final one: from (10,10) to (110,50) it passes (60,30).
    MoveMouse((from.x + to.x) / 2, (from.y + to.y) / 2);
    MoveMouse(to.x, to.y);
    Send(MouseInput(MOUSEEVENTF_LEFTUP));
}

HWND FindChild(HWND parent, const char* className) {
    return testing_support::FindChildWhere(parent, [className](HWND hwnd) {
        char buf[128];
        return GetClassNameA(hwnd, buf, sizeof buf) && !strcmp(buf, className);
    });
}

std::string ChildText(HWND parent, const char* className) {
    HWND child = FindChild(parent, className);
    if (!child)
        return {};
    char buf[4096];
    // Windows copies WM_GETTEXT's buffer between processes, so a local one works here. The answer
    // is the length without the terminator, at most 4095.
    int n = static_cast<int>(
        SendMessageA(child, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf)));
    return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

int CountMainWindows() {
    // Process id 0 turns that filter off, so instances this test did not start are counted too.
    FindArgs a{0, app::MainWindow::kClassName, nullptr, nullptr, 0};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&a));
    return a.count;
}

StashwickProcess::~StashwickProcess() {
    if (IsRunning()) {
        TerminateProcess(m_pi.hProcess, 1);
        // TerminateProcess returns before the process is gone; the wait keeps it from overlapping
        // with whatever the next test starts.
        WaitForSingleObject(m_pi.hProcess, 5000);
    }
    if (m_pi.hProcess) {
        CloseHandle(m_pi.hProcess);
        CloseHandle(m_pi.hThread);
    }
}

std::optional<DWORD> RunToEnd(const std::string& commandLine, DWORD timeoutMs) {
    std::string cmd = commandLine;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // With no application name given, Windows takes the program from the start of the command
    // line, so a path with spaces must come quoted.
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return std::nullopt;
    base::Handle process(pi.hProcess), thread(pi.hThread);
    DWORD code = 0;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(pi.hProcess, &code)) {
        TerminateProcess(pi.hProcess, 1);
        return std::nullopt;
    }
    return code;
}

bool StashwickProcess::StartRaw(const std::string& program) {
    std::string path = program.empty() ? StashwickPath() : program;
    // Quoted so that a path with spaces stays one argument in the program's own command line.
    std::string cmd = "\"" + path + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    // Under load Wine has been seen to refuse a process start now and then;
    // a user would simply start the program again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (CreateProcessA(path.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &si, &m_pi))
            return true;
        Sleep(500);
    }
    return false;
}

bool StashwickProcess::Start(const std::string& path) {
    return StartRaw(path) && WaitForStart();
}

bool StashwickProcess::WaitForStart() {
    // The result is not needed: the search below decides whether the start worked.
    WaitForInputIdle(m_pi.hProcess, 10000);
    WaitUntil([&] {
        FindArgs a{m_pi.dwProcessId, app::MainWindow::kClassName, nullptr, nullptr, 0};
        EnumWindows(FindProc, reinterpret_cast<LPARAM>(&a));
        m_main = a.found;
        // Shown minimised once its load handler has run to the end.
        return m_main != nullptr && IsIconic(m_main);
    });
    // Only finding the window counts. One that is found but not minimised within the time limit is
    // still a success, so tests check the minimised state themselves.
    return m_main != nullptr;
}

bool StashwickProcess::IsRunning() const {
    // A wait of zero only looks: WAIT_TIMEOUT means the process has not ended. A process that was
    // never started has a null handle and counts as not running.
    return m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

bool StashwickProcess::CaughtUp(DWORD timeoutMs) const {
    // A message sent is handled the next time the program asks for one,
    // ahead of any posted message; the posted message it then takes is
    // dispatched before it asks again.
    for (int turn = 0; turn < 3; ++turn) {
        // The time limit applies to each turn, so the default of 10000 can add up to nearly 30
        // seconds.
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutA(m_main, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &answer))
            return false;
    }
    return true;
}

bool StashwickProcess::WaitForExit(DWORD timeoutMs) {
    return WaitUntil([&] { return !IsRunning(); }, timeoutMs);
}

HWND StashwickProcess::FindOwnWindow(const char* caption) const {
    FindArgs a{m_pi.dwProcessId, nullptr, caption, nullptr, 0};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&a));
    return a.found;
}

bool StashwickProcess::ExitMe() {
    // Posted, not sent: a sent command could hold this thread while the question is on screen, and
    // it is this thread that answers it.
    PostMessageA(m_main, WM_COMMAND, app::ID_ExitProgram, 0);
    WaitUntil(
        [&] {
            if (!IsRunning())
                return true;
            // The question may come late or not at all, so it is looked for on each try until the
            // process has ended.
            if (HWND box = FindOwnWindow("Shutdown?")) {
                PostMessageA(box, WM_COMMAND, IDYES, 0);
            }
            return false;
        },
        15000);
    return WaitForExit(5000);
}

} // namespace e2e
