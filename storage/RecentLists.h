// The last eight custom clip lists, kept in the settings file's "Recent
// Files" section and shown in the File menu's recent-lists submenu.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "base/FixedPaths.h"

namespace storage {

inline constexpr int kRecentFileCount = 8;

// The main window's recent-list menu entries (recent-list entries 1 to 8).
class RecentMenu {
  public:
    virtual ~RecentMenu() = default;
    // Gives the entry its caption and makes it visible.
    virtual void ShowRecentEntry(int number, const std::string& caption) = 0;
    virtual void EnableRecentEntry(int number) = 0;
};

// Entries 1 to 8 mirror the section as last read; entry 0 is the working
// place of PromoteRecentFile, which the submenu's first entry opens.
class RecentLists {
  public:
    using Files = std::array<std::string, kRecentFileCount>;

    // Kept in `settingsFile`.
    explicit RecentLists(RecentMenu& menu, std::string settingsFile = base::kSettingsPath)
        : m_menu(menu), m_settingsFile(std::move(settingsFile)) {}

    // Entry k, 0 to 8; empty past the stored ones.
    const std::string& Entry(int k) const;
    // Entries 1 to 8.
    const Files& Stored() const { return m_files; }

    // Reads the section into the entries and updates the menu.
    void LoadRecentFiles();
    // Puts the path at the top (in lower case when it is new, unless that
    // would name another file) and reloads.
    void AddRecentFile(const std::string& path);
    // Moves a path that is already a recent list to the top, in the path's
    // letter case; false when it is none.
    bool PromoteRecentFile(const std::string& path);
    // Stores the path as RecentFile1, moving the stored keys down one.
    void PushRecentFile(const std::string& path);

  private:
    void WriteRecent(int i, const std::string& path);

    RecentMenu& m_menu;
    std::string m_settingsFile;
    Files m_files;
    std::string m_entry0;
};

inline constexpr int kRecentCaptionWidth = 30;

// The path shortened with an ellipsis to at most `width` characters (UTF-16
// units, as the system counts them).
std::string CompactPath(const std::string& path, int width);

} // namespace storage
