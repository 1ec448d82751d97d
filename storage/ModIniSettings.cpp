#include "storage/ModIniSettings.h"

#include "base/Screen.h"
#include "base/TextConvert.h"
#include "storage/SafeFile.h"
#include "storage/SettingsText.h"
#include "storage/TextEncoding.h"

namespace storage {

namespace {

enum class KeyKind { Text, Boolean, Top, Left };

struct OptionKey {
    const char* name;
    KeyKind kind;
    std::string base::Settings::*text = nullptr;
    bool base::Settings::*flag = nullptr;
};

// Read and written in this order: a Boolean that cannot be read ends the
// load there, so the order decides which keys still count.
const OptionKey kOptionKeys[] = {
    {"CapHotKey", KeyKind::Text, &base::Settings::CapHotKey},
    {"CapCtrlKey", KeyKind::Boolean, nullptr, &base::Settings::CapCtrlKey},
    {"CapShiftKey", KeyKind::Boolean, nullptr, &base::Settings::CapShiftKey},
    {"CapAltKey", KeyKind::Boolean, nullptr, &base::Settings::CapAltKey},
    {"CapWinKey", KeyKind::Boolean, nullptr, &base::Settings::CapWinKey},
    {"ClipHotKey", KeyKind::Text, &base::Settings::ClipHotKey},
    {"ClipCtrlKey", KeyKind::Boolean, nullptr, &base::Settings::ClipCtrlKey},
    {"ClipShiftKey", KeyKind::Boolean, nullptr, &base::Settings::ClipShiftKey},
    {"ClipAltKey", KeyKind::Boolean, nullptr, &base::Settings::ClipAltKey},
    {"ClipWinKey", KeyKind::Boolean, nullptr, &base::Settings::ClipWinKey},
    {"WySound", KeyKind::Boolean, nullptr, &base::Settings::WySound},
    {"WySave", KeyKind::Boolean, nullptr, &base::Settings::WySave},
    {"ViewPane", KeyKind::Boolean, nullptr, &base::Settings::ViewPane},
    {"IsOnTop", KeyKind::Boolean, nullptr, &base::Settings::IsOnTop},
    {"HoverOn", KeyKind::Boolean, nullptr, &base::Settings::HoverOn},
    {"ShowWarnings", KeyKind::Boolean, nullptr, &base::Settings::ShowWarnings},
    {"StartMinimized", KeyKind::Boolean, nullptr, &base::Settings::StartMinimized},
    {"PasteMinimized", KeyKind::Boolean, nullptr, &base::Settings::PasteMinimized},
    {"TopForm", KeyKind::Top},
    {"LeftForm", KeyKind::Left},
    {"RunOnStartUp", KeyKind::Boolean, nullptr, &base::Settings::RunOnStartUp},
    {"KeepFormatting", KeyKind::Boolean, nullptr, &base::Settings::KeepFormatting},
};

// The marks that make the profile functions keep a file in UTF-16.
constexpr std::string_view kUtf16Bom = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianBom = "\xFE\xFF";

void MoveWindowEdge(HWND hwnd, KeyKind edge, int twips) {
    RECT r;
    GetWindowRect(hwnd, &r);
    int left = edge == KeyKind::Left ? base::TwipsX(twips) : r.left;
    int top = edge == KeyKind::Top ? base::TwipsY(twips) : r.top;
    SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

std::optional<std::string> ReadProfileKey(const std::string& file, const char* section,
                                          const std::string& key) {
    // No settings file: the profile functions would take the bare name for
    // one in the Windows folder.
    if (file.empty())
        return std::nullopt;
    std::wstring buffer(kProfileBufferSize, L'\0');
    DWORD length =
        GetPrivateProfileStringW(base::Utf8ToWide(section).c_str(), base::Utf8ToWide(key).c_str(),
                                 base::Utf8ToWide(kAbsentValue).c_str(), buffer.data(),
                                 kProfileBufferSize, base::Utf8ToWide(file).c_str());
    return PresentValue(base::WideToUtf8(buffer), length);
}

void FlushSettingsCache(const std::string& file) {
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, base::Utf8ToWide(file).c_str());
}

bool MakeSettingsFileUnicode(const std::string& file) {
    FlushSettingsCache(file);
    auto bytes = ReadWholeFile(file);
    // A file that is there but cannot be read now (another program holds
    // it) is never replaced by one that lacks what it says.
    if (!bytes && PathPresent(file))
        return false;
    if (bytes && (bytes->starts_with(kUtf16Bom) || bytes->starts_with(kUtf16BigEndianBom)))
        return true;
    // Everything the file held, now as UTF-16: ANSI (or UTF-8 after its
    // mark, which some editors write) read by the rule of the clip files.
    std::wstring text = base::Utf8ToWide(bytes ? TextFromFileBytes(*bytes) : std::string());
    std::string content(kUtf16Bom);
    content.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    bool made = WriteFileReplacing(file, content);
    FlushSettingsCache(file);
    return made;
}

bool WriteProfileKey(const std::string& file, const char* section, const std::string& key,
                     const std::string& value) {
    if (file.empty())
        return false;
    // In a file without the UTF-16 mark the profile functions write ANSI, and
    // a character the code page lacks would come back as "?".
    if (!base::Utf8ToAnsiExact(value) && !MakeSettingsFileUnicode(file))
        return false;
    return WritePrivateProfileStringW(
        base::Utf8ToWide(section).c_str(), base::Utf8ToWide(key).c_str(),
        base::Utf8ToWide(value).c_str(), base::Utf8ToWide(file).c_str());
}

void LoadSettings(const std::string& file, base::Settings& s, HWND mainWindow) {
    // Not among the keys a save writes: set by hand, and kept by every save
    // since a save writes only its own keys. Read first, so that a Boolean
    // the load stops at leaves it counting.
    if (auto cap = ReadProfileKey(file, kOptionsSection, "MaxClipMB");
        cap && LeadingNumber(*cap) > 0)
        s.MaxClipMB = LeadingNumber(*cap);
    for (const OptionKey& key : kOptionKeys) {
        auto value = ReadProfileKey(file, kOptionsSection, key.name);
        if (!value)
            continue;
        switch (key.kind) {
        case KeyKind::Text:
            s.*key.text = *value;
            break;
        case KeyKind::Boolean: {
            auto flag = BoolFromText(*value);
            if (!flag)
                return;
            s.*key.flag = *flag;
            break;
        }
        case KeyKind::Top:
        case KeyKind::Left:
            if (mainWindow)
                MoveWindowEdge(mainWindow, key.kind, LeadingNumber(*value));
            break;
        }
    }
}

void ApplySettings(const base::Settings& s, SettingsTarget& target) {
    target.SetOption(OptionBox::Sound, false);
    target.SetOption(OptionBox::AutoSave, s.WySave);
    target.SetViewPane(s.ViewPane);
    target.SetOnTop(s.IsOnTop);
    target.SetHoverSelection(s.HoverOn);
    target.SetSelectMode(0);
    target.SetOption(OptionBox::Warnings, s.ShowWarnings);
    target.SetOption(OptionBox::StartMinimized, s.StartMinimized);
    target.SetOption(OptionBox::PasteMinimize, s.PasteMinimized);
    target.CheckRunOnStart(s.RunOnStartUp);
    target.CheckKeepFormatting(s.KeepFormatting);
}

RECT NormalWindowRect(HWND hwnd) {
    RECT r{};
    if (!IsIconic(hwnd)) {
        GetWindowRect(hwnd, &r);
        return r;
    }
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(hwnd, &wp);
    r = wp.rcNormalPosition;
    // The placement is in work-area coordinates: a taskbar at the top or
    // left shifts them against the screen's.
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (GetMonitorInfoA(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &mi))
        OffsetRect(&r, mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top);
    return r;
}

void SaveSettings(const std::string& file, base::Settings& s, HWND mainWindow) {
    if (mainWindow) {
        RECT r = NormalWindowRect(mainWindow);
        s.TopForm = base::PixelsToTwips(r.top, base::ScreenDpiY());
        s.LeftForm = base::PixelsToTwips(r.left, base::ScreenDpiX());
    }
    for (const OptionKey& key : kOptionKeys) {
        std::string value;
        switch (key.kind) {
        case KeyKind::Text:
            value = s.*key.text;
            break;
        case KeyKind::Boolean:
            value = BoolText(s.*key.flag);
            break;
        case KeyKind::Top:
            value = std::to_string(s.TopForm);
            break;
        case KeyKind::Left:
            value = std::to_string(s.LeftForm);
            break;
        }
        // A missing folder or a read-only file: the settings stay in memory.
        (void)WriteProfileKey(file, kOptionsSection, key.name, value);
    }
}

} // namespace storage
