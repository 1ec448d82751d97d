/*
 * Keeps the storage tests apart from data already on the disk and lets them drive modal windows
 * without a user. The folder classes work by lifetime: the constructor clears the way, the
 * destructor removes the test's folder and, for the data folder, puts back what was moved aside.
 * Reading and writing the settings file flushes the profile cache as well, since that cache may
 * differ from the disk. An answer registers itself in a shared list, and a thread timer looks for
 * its window while that window's own message loop runs.
 */
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include "base/Handles.h"
#include "base/TextConvert.h"
#include "storage/ClipListFiles.h"
#include "storage/SettingsText.h"

namespace storage_test {

namespace {

constexpr char kHoardel[] = "C:\\Hoardel";
constexpr char kHoardelAside[] = "C:\\Hoardel.storage-tests-aside";
constexpr char kScratchRoot[] = "C:\\StashwickStorageTests";

// The answers waiting for their windows: a timer procedure has no context.
std::vector<DialogAnswer*> gAnswers;

} // namespace

bool PathExists(const std::string& path) {
    return GetFileAttributesW(base::Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveTree(const std::string& path) {
    std::wstring wide = base::Utf8ToWide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // DeleteFile refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(wide.c_str());
        return;
    }
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((wide + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name != L"." && name != L"..")
                RemoveTree(path + "\\" + base::WideToUtf8(name));
        } while (FindNextFileW(find, &found));
        // An open search keeps the folder in use, and RemoveDirectory takes only an empty one, so
        // the search and the contents must both be gone by then.
        FindClose(find);
    }
    RemoveDirectoryW(wide.c_str());
}

std::optional<std::string> FileBytes(const std::string& path) {
    base::File file(CreateFileW(base::Utf8ToWide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr));
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

void PutFile(const std::string& path, const std::string& bytes) {
    base::File file(CreateFileW(base::Utf8ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file) << path;
    DWORD written = 0;
    ASSERT_TRUE(
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

void FlushProfileCache() {
    // With section, key and value all null this call changes no key and only flushes the cached
    // copy.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, base::kSettingsPath);
}

HoardelFolder::HoardelFolder(bool create) {
    FlushProfileCache();
    if (PathExists(kHoardel)) {
        // MoveFile fails when the target exists, so the aside name is freed first; m_movedAside
        // then records whether the destructor has a folder to put back.
        RemoveTree(kHoardelAside);
        m_movedAside = MoveFileA(kHoardel, kHoardelAside) != 0;
    }
    if (create)
        CreateDirectoryA(kHoardel, nullptr);
}

HoardelFolder::~HoardelFolder() {
    FlushProfileCache();
    RemoveTree(kHoardel);
    if (m_movedAside)
        MoveFileA(kHoardelAside, kHoardel);
}

void HoardelFolder::WriteIni(const std::string& text) {
    // The first flush keeps an earlier cached write from landing on the new text later, the second
    // makes the next read start from the new bytes.
    FlushProfileCache();
    PutFile(base::kSettingsPath, text);
    FlushProfileCache();
}

std::string HoardelFolder::ReadIni() {
    FlushProfileCache();
    return FileBytes(base::kSettingsPath).value_or("");
}

ScratchFolder::ScratchFolder(const std::string& name)
    : m_path(std::string(kScratchRoot) + "\\" + name) {
    CreateDirectoryA(kScratchRoot, nullptr);
    RemoveTree(m_path);
    CreateDirectoryA(m_path.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(m_path);
    RemoveDirectoryA(kScratchRoot); // only when no other scratch folder is left
}

std::string FakeMainWindow::Caption() const {
    return base::WindowTextUtf8(Hwnd());
}

DialogAnswer::DialogAnswer(std::string title, std::function<void(HWND)> act)
    : m_title(std::move(title)), m_act(std::move(act)) {
    // The list holds this object's address, so the object must stay in place while it lives; the
    // destructor takes the address out again.
    gAnswers.push_back(this);
    // With no window given, the timer belongs to this thread and fires only while the thread
    // dispatches messages, as a modal dialog does.
    m_timer = SetTimer(nullptr, 0, 50, OnTimer);
}

DialogAnswer::~DialogAnswer() {
    KillTimer(nullptr, m_timer);
    std::erase(gAnswers, this);
}

namespace {

struct FindByTitle {
    const std::string* title;
    HWND found;
};

BOOL CALLBACK MatchTitle(HWND hwnd, LPARAM lp) {
    auto* find = reinterpret_cast<FindByTitle*>(lp);
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    if (IsWindowVisible(hwnd) && *find->title == text) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

void CALLBACK DialogAnswer::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    // A tick of one timer serves all waiting answers. The loop runs over a copy, so an act that
    // registers another answer does not upset the iteration.
    for (DialogAnswer* self : std::vector<DialogAnswer*>(gAnswers)) {
        if (self->m_answered)
            continue;
        FindByTitle find{&self->m_title, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), MatchTitle, reinterpret_cast<LPARAM>(&find));
        if (!find.found)
            continue;
        // Set before the act runs, so that a tick arriving during it does not answer a second
        // time.
        self->m_answered = true;
        self->m_act(find.found);
    }
}

std::function<void(HWND)> DialogAnswer::ChooseFile(const std::string& path) {
    return [path](HWND dialog) {
        // The file name box of the explorer-style dialog (cmb13), or the
        // plain edit box of the older one (edt1).
        HWND name = GetDlgItem(dialog, 0x47c);
        if (!name)
            name = GetDlgItem(dialog, 0x480);
        SetWindowTextW(name, base::Utf8ToWide(path).c_str());
        // Posted, not sent, so the dialog handles OK after the timer procedure has returned.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
}

std::function<void(HWND)> DialogAnswer::Cancel() {
    return [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); };
}

std::function<void(HWND)> DialogAnswer::ReadAndClose(std::string* text) {
    return [text](HWND box) {
        wchar_t buffer[1024] = {};
        GetDlgItemTextW(box, 0xFFFF, buffer, 1024); // a message box's text
        *text = base::WideToUtf8(buffer);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    };
}

void SaveTexts(const std::string& list, const std::vector<std::string>& texts,
               storage::WholeFiles& whole) {
    StoreFixture f;
    for (const auto& text : texts)
        ASSERT_TRUE(f.store.AppendText(clips::ClipKind::Text, text));
    storage::FileWriter writer;
    // The save's result tests true on failure, hence the inverted check.
    ASSERT_FALSE(storage::SaveClipListFile(f.store, list, writer, whole));
}

} // namespace storage_test
