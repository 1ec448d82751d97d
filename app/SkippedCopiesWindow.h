// "Skipped Copies": a small window that lists the copies recording saw and
// did not keep (when, from which program, why; never what), in the
// program's own list control, which screen readers read item by item, with
// a button (and Ctrl+C in the list) that copies the list as text.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/Window.h"
#include "clips/SkippedCopies.h"
#include "controls/iconlist/IconList.h"

namespace app {

class SkippedCopiesWindow : public base::Window, private controls::IconListEvents {
  public:
    static constexpr char kClassName[] = "StashwickSkippedCopies";
    static constexpr char kCaption[] = "Skipped Copies";
    static constexpr int kListId = 100;
    static constexpr int kCopyId = 101;
    static constexpr int kCloseId = 102;

    // `copyText` puts the list's text on the clipboard as the program's own
    // write.
    SkippedCopiesWindow(const clips::SkippedCopies& skipped,
                        std::function<void(const std::string&)> copyText);
    ~SkippedCopiesWindow() override;

    // Shows the window (created on first use) and brings it forward, the
    // list up to date.
    void Show();
    // Shows the entries again while the window is open.
    void Refresh();

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    bool Create();
    void Layout();
    void CopyList();
    void KeyDown(int keyCode, int shift) override;

    const clips::SkippedCopies& m_skipped;
    std::function<void(const std::string&)> m_copyText;
    controls::IconList m_list;
    HWND m_copy = nullptr, m_close = nullptr;
};

} // namespace app
