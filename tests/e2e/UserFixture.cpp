/*
 * Shared steps and checks for the end-to-end tests: who may open a file, clearing the clips
 * folder, a window to paste into, and what a user does with hotkey, toolbar and menu. A typical
 * path is Copy, then ClipListHotkey, then PutSelectedClipBack, which clicks a button at its screen
 * position and so needs the window already up. The steps wait on window state or on CaughtUp,
 * since the program runs in another process.
 */
#include "e2e/UserFixture.h"

#include <gmock/gmock.h>

#include <aclapi.h>
#include <sddl.h>

#include "base/Security.h"

namespace e2e {

namespace {

std::string SidString(PSID sid) {
    char* text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text))
        return {};
    // The system allocates the text, so it is copied before LocalFree releases it.
    std::string result = text;
    LocalFree(text);
    return result;
}

} // namespace

Access ReadAccess(const std::string& path) {
    Access access;
    // owner and dacl point into descriptor and have no memory of their own, so descriptor is freed
    // only after both have been read.
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                              nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot read the access list of " << path;
        return access;
    }
    access.owner = SidString(owner);
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        // Only plain allow entries are collected; deny entries are passed over. A list with no
        // entries leaves allowed empty, which means nobody gets in, the opposite of having no
        // list.
        if (GetAce(dacl, i, &ace) &&
            static_cast<ACE_HEADER*>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE)
            access.allowed.push_back(SidString(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart));
    }
    // No list at all lets everyone in.
    if (!dacl)
        access.allowed.push_back(kEveryone);
    LocalFree(descriptor);
    return access;
}

void RemoveClipsFolder() {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA("C:\\Clips\\*", &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // RemoveDirectoryA needs an empty folder, so the files go first. The directory test
            // also skips "." and "..", and a real subfolder would make the assertion below fail.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((std::string("C:\\Clips\\") + found.cFileName).c_str());
        } while (FindNextFileA(find, &found));
        // Closed before the removal, because an open search keeps the folder in use.
        FindClose(find);
    }
    ASSERT_TRUE(RemoveDirectoryA("C:\\Clips") || GetLastError() == ERROR_FILE_NOT_FOUND);
}

void ExpectPrivateToUser(const std::string& path) {
    using ::testing::Contains;
    using ::testing::Not;
    // No SID reads "?", so an unknown user fails the checks and cannot match an owner that came
    // back empty.
    const std::string user = base::CurrentUserSid().value_or("?");
    Access access = ReadAccess(path);
    EXPECT_EQ(access.owner, user) << path;
    EXPECT_THAT(access.allowed, Contains(user)) << path;
    // Besides everyone, these are the well-known groups Users and Authenticated Users.
    for (const char* other : {kEveryone, "S-1-5-32-545", "S-1-5-11"})
        EXPECT_THAT(access.allowed, Not(Contains(other))) << path << " lets " << other << " in";
}

using testing_support::PumpMessages;

HWND FindChildWithText(HWND parent, const char* prefix) {
    return testing_support::FindChildWhere(parent, [prefix](HWND hwnd) {
        char text[128] = {};
        GetWindowTextA(hwnd, text, sizeof text);
        // True only for a match at position 0: "Text Clip" finds "Text Clip - Item 1 of 3".
        return std::string(text).rfind(prefix, 0) == 0;
    });
}

HWND OpenPasteTarget(testing_support::ProbeWindow& target) {
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 10, 10, 300,
                                100, target.hwnd(), nullptr, nullptr, nullptr);
    SetWindowPos(target.hwnd(), HWND_TOP, 700, 600, 400, 200, SWP_SHOWWINDOW);
    SetForegroundWindow(target.hwnd());
    SetFocus(edit); // where the user's caret is
    // GetFocus sees only the calling thread's windows, so the target must have been created on
    // this thread.
    WaitUntil([&] { return GetForegroundWindow() == target.hwnd() && GetFocus() == edit; });
    // The window manager's own activation of the window follows a moment
    // later, and Wine then makes it the foreground window again: were that
    // after the clip-list hotkey, it would take the foreground from the
    // program. Nothing a program can read shows when it has come.
    PumpMessages(300);
    RECT er;
    GetWindowRect(edit, &er);
    MoveMouse(er.left + 20, er.top + 20);
    return edit;
}

// The layout of a CF_DIB: header, then pixels, with no file header. Rows of 32-bit pixels need no
// padding, so 2 by 3 gives 40 + 24 = 64 bytes.
std::string PictureBytes(int width, int height, unsigned char shade) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(static_cast<std::size_t>(width) * height * 4, static_cast<char>(shade));
    return bytes;
}

// Returns once the window has kept its place for a full second, or after five seconds regardless.
// Each move restarts the count: a last move at 300 ms means a return at about 1300 ms.
void WaitUntilPlaced(HWND hwnd) {
    RECT last{};
    GetWindowRect(hwnd, &last);
    ULONGLONG stillSince = GetTickCount64();
    WaitUntil(
        [&] {
            RECT now{};
            GetWindowRect(hwnd, &now);
            if (!EqualRect(&now, &last)) {
                last = now;
                stillSince = GetTickCount64();
            }
            return GetTickCount64() - stillSince >= 1000;
        },
        5000);
}

void UserTest::Copy(const std::string& text, testing_support::TextOffer offer) {
    // A failed assertion leaves only this helper; the calling test goes on unless it checks for
    // the failure.
    ASSERT_TRUE(testing_support::CopyText(text, offer));
    // The copy is captured, and put back, while the notification is handled.
    app.CaughtUp();
}

bool ListIsUp(HWND main) {
    // A minimised window still counts as visible, hence the separate IsIconic test.
    if (!IsWindowVisible(main) || IsIconic(main) || GetForegroundWindow() != main)
        return false;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetFocus cannot see another process's focus, so it is read from the window's thread. Being
    // in the foreground is not enough: keys reach the list only once the focus is inside the
    // window.
    return GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) &&
           (info.hwndFocus == main || IsChild(main, info.hwndFocus));
}

void UserTest::ClipListHotkey(StashwickProcess* other) {
    StashwickProcess& program = other ? *other : app;
    // The keys are not aimed at a process; `other` only chooses whose window is watched.
    PressKeys({VK_CONTROL, 'Q'});
    ASSERT_TRUE(WaitUntil([&] {
        return IsWindowVisible(program.MainWindow()) && !IsIconic(program.MainWindow());
    })) << "the clip-list hotkey did not bring the window up";
    // Then until the hotkey's handler has run to its end.
    WaitUntil([&] { return ListIsUp(program.MainWindow()); });
    program.CaughtUp();
}

// Gives screen coordinates, as ClickAt needs, and looks only at direct children of the window. {0,
// 0} means no visible button has that caption.
POINT UserTest::ToolbarButtonCentre(const char* caption, HWND main) {
    if (!main)
        main = app.MainWindow();
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[64] = {};
        GetWindowTextA(child, text, sizeof text);
        if (std::string(text) == caption && IsWindowVisible(child)) {
            RECT r;
            GetWindowRect(child, &r);
            return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
    }
    return {0, 0};
}

void UserTest::PutSelectedClipBack(HWND main) {
    const POINT edit = ToolbarButtonCentre("Edit", main);
    ASSERT_NE(edit.x, 0) << "no Edit button";
    ClickAt(edit.x, edit.y);
    // #32768 is the system's window class for menus. Keys sent before the menu is open would go to
    // the clip list.
    ASSERT_TRUE(WaitUntil([] { return FindWindowA("#32768", nullptr) != nullptr; }))
        << "the Edit menu did not open";
    // Down selects the first entry and Return runs it. The clipboard changes later, so callers
    // wait for that themselves.
    PressKeys({VK_DOWN});
    PressKeys({VK_RETURN});
}

} // namespace e2e
