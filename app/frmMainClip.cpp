#include "app/frmMainClip.h"

#include <commctrl.h>

#include <vector>

#include "app/CommandIds.h"
#include "app/resource.h"
#include "base/Handles.h"
#include "base/MessagePump.h"
#include "base/ProgramState.h"
#include "base/Screen.h"
#include "clips/ClipboardMonitor.h"
#include "clips/Sound.h"

namespace app {

using base::gState;

namespace {

// Client area of the window's initial layout, in twips.
constexpr int kClientWidthTwips = 5910;
constexpr int kClientHeightTwips = 5595;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Named per session: one Stashwick per desktop user.
constexpr char kInstanceMutex[] = "Local\\Stashwick.SingleInstance";

BOOL CALLBACK CollectOwnWindows(HWND hwnd, LPARAM lp) {
    if (base::Window::FromHwnd(hwnd))
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
}

} // namespace

void DisableClose(HWND hwnd, bool disable) {
    if (disable) {
        // Take out the Close command and the separator above it. They are the
        // last two items of a standard system menu, but Wine appends items of
        // its own, so find Close by its command.
        HMENU menu = GetSystemMenu(hwnd, FALSE);
        for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
            if (GetMenuItemID(menu, i) != SC_CLOSE)
                continue;
            RemoveMenu(menu, i, MF_BYPOSITION | MF_REMOVE);
            if (i > 0 && (GetMenuState(menu, i - 1, MF_BYPOSITION) & MF_SEPARATOR))
                RemoveMenu(menu, i - 1, MF_BYPOSITION | MF_REMOVE);
            break;
        }
    } else {
        GetSystemMenu(hwnd, TRUE);
    }
    DrawMenuBar(hwnd);
}

void DeleteTemporaryFiles() {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA("C:\\Hoardel\\TEMP*.*", &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((std::string("C:\\Hoardel\\") + found.cFileName).c_str());
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

frmMainClip::~frmMainClip() {
    if (Hwnd() && !m_unloading) {
        // Destroyed without an unload (a test's window): still leave the chain.
        clips::LeaveViewerChain(Hwnd());
        clips::UnhookMainWindow(Hwnd());
    }
}

bool frmMainClip::Create() {
    WNDCLASSEXA wc{};
    wc.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_STASHWICK));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (!RegisterWindowClass(kClassName, wc))
        return false;

    RECT r{0, 0, base::TwipsX(kClientWidthTwips), base::TwipsY(kClientHeightTwips)};
    AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    int w = r.right - r.left, h = r.bottom - r.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    if (!CreateWindowFor(kClassName, kCaption, kStyle, 0, x, y, w, h, nullptr))
        return false;
    Form_Initialize();
    Form_Load();
    return true;
}

void frmMainClip::Form_Initialize() {
    INITCOMMONCONTROLSEX icc{8, ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);
    DisableClose(Hwnd(), true);
}

void frmMainClip::Form_Load() {
    // Each step carries on when the one before it failed.
    RECT wr;
    GetWindowRect(Hwnd(), &wr);
    SetWindowPos(Hwnd(), nullptr, wr.left,
                 (GetSystemMetrics(SM_CYSCREEN) - (wr.bottom - wr.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_loading = true;
    CreateDirectoryA("C:\\Clips", nullptr);

    gState.settings = base::Settings{};
    gState.CustomListPath = base::kStartupListPath;
    gState.CaptureOn = true;

    clips::HookMainWindow(Hwnd(), [this] { CaptureClipboard(); });
    clips::JoinViewerChain(Hwnd());
    m_loading = false;
}

bool frmMainClip::Form_QueryUnload(UnloadMode mode) {
    bool cancel = false;
    if (mode == UnloadMode::FromFrame) {
        cancel = true;
        ShowWindow(Hwnd(), SW_HIDE);
    }
    return cancel;
}

void frmMainClip::Form_Unload() {
    base::DoEvents();
    clips::LeaveViewerChain(Hwnd());
    clips::UnhookMainWindow(Hwnd());
    DeleteTemporaryFiles();

    // The program's other windows (all built on base::Window) end with it.
    std::vector<HWND> others;
    EnumThreadWindows(GetCurrentThreadId(), CollectOwnWindows, reinterpret_cast<LPARAM>(&others));
    for (HWND hwnd : others)
        if (hwnd != Hwnd() && IsWindow(hwnd))
            DestroyWindow(hwnd);
}

bool frmMainClip::Unload(UnloadMode mode) {
    if (m_unloading || !Hwnd())
        return false;
    if (Form_QueryUnload(mode))
        return false;
    m_unloading = true;
    Form_Unload();
    DestroyWindow(Hwnd());
    return true;
}

void frmMainClip::mnuClose_Click() {
    if (gState.settings.ShowWarnings &&
        MessageBoxA(Hwnd(), "Are you sure you wish to shutdown?", "Shutdown?",
                    MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    Unload(UnloadMode::FromCode);
}

void frmMainClip::mnuExit_Click() {
    ShowWindow(Hwnd(), SW_HIDE);
}

void frmMainClip::SwitchRecording(int index) {
    if (gState.settings.WySound)
        clips::PlaySoundFile("\\clickerx.wav");
    if (index != 0 && index != 1)
        return;
    gState.CaptureOn = index == 1;
}

void frmMainClip::CaptureClipboard() {
    if (gState.WritingClipboard)
        return;
    ++m_captureCount;
}

void frmMainClip::OnCommand(unsigned id) {
    switch (id) {
    case ID_mnuClose:
        mnuClose_Click();
        break;
    case ID_mnuExit:
        mnuExit_Click();
        break;
    }
}

LRESULT frmMainClip::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        OnCommand(LOWORD(wp));
        return 0;
    case WM_CLOSE:
        // The frame's close only hides the window; the program keeps running.
        Unload(UnloadMode::FromFrame);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wp)
            Unload(UnloadMode::SessionEnding);
        return 0;
    case WM_DESTROY:
        if (m_quitOnDestroy)
            PostQuitMessage(0);
        return 0;
    }
    return DefaultProc(msg, wp, lp);
}

int StartProgram() {
    base::Handle instance(CreateMutexA(nullptr, FALSE, kInstanceMutex));
    if (!instance || GetLastError() == ERROR_ALREADY_EXISTS)
        return 0;

    frmMainClip main;
    main.SetQuitOnDestroy(true);
    if (!main.Create())
        return 1;
    ShowWindow(main.Hwnd(), SW_SHOWMINIMIZED);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace app
