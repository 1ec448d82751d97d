#include "e2e/StashwickProcess.h"

#include <cstring>

#include "app/CommandIds.h"
#include "app/frmMainClip.h"
#include "wine/support/WineTestSupport.h"

namespace e2e {

std::string StashwickPath() {
    std::string cmd = GetCommandLineA();
    const std::string flag = "--stashwick=";
    size_t at = cmd.find(flag);
    if (at == std::string::npos)
        return "Stashwick.exe";
    size_t start = at + flag.size();
    size_t end = cmd.find(' ', start);
    std::string path = cmd.substr(start, end == std::string::npos ? end : end - start);
    if (!path.empty() && path.front() == '/') {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
    return path;
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    return testing_support::WaitFor(done, timeoutMs);
}

namespace {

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
    if (a->caption && (!GetWindowTextA(hwnd, buf, sizeof buf) || strcmp(buf, a->caption)))
        return TRUE;
    ++a->count;
    if (!a->found)
        a->found = hwnd;
    return TRUE;
}

} // namespace

int CountMainWindows() {
    FindArgs a{0, app::frmMainClip::kClassName, nullptr, nullptr, 0};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&a));
    return a.count;
}

StashwickProcess::~StashwickProcess() {
    if (IsRunning()) {
        TerminateProcess(m_pi.hProcess, 1);
        WaitForSingleObject(m_pi.hProcess, 5000);
    }
    if (m_pi.hProcess) {
        CloseHandle(m_pi.hProcess);
        CloseHandle(m_pi.hThread);
    }
}

bool StashwickProcess::StartRaw() {
    std::string path = StashwickPath();
    std::string cmd = "\"" + path + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    return CreateProcessA(path.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &si, &m_pi) != 0;
}

bool StashwickProcess::Start() {
    if (!StartRaw())
        return false;
    WaitForInputIdle(m_pi.hProcess, 10000);
    WaitUntil([&] {
        FindArgs a{m_pi.dwProcessId, app::frmMainClip::kClassName, nullptr, nullptr, 0};
        EnumWindows(FindProc, reinterpret_cast<LPARAM>(&a));
        m_main = a.found;
        return m_main != nullptr;
    });
    return m_main != nullptr;
}

bool StashwickProcess::IsRunning() const {
    return m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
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
    PostMessageA(m_main, WM_COMMAND, app::ID_mnuClose, 0);
    WaitUntil(
        [&] {
            if (!IsRunning())
                return true;
            if (HWND box = FindOwnWindow("Shutdown?")) {
                PostMessageA(box, WM_COMMAND, IDYES, 0);
            }
            return false;
        },
        15000);
    return WaitForExit(5000);
}

} // namespace e2e
