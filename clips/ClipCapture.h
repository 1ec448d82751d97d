// Turns the clipboard's content into a new clip at the end of the list, and
// puts that clip back on the clipboard in the program's own form.
#pragma once

#include <windows.h>

#include <functional>

#include "clips/ClipStore.h"

namespace clips {

class ClipCapture {
  public:
    // `clipAdded` runs once a clip has been added, before it is selected
    // (the main window hides its empty-list notice there).
    ClipCapture(HWND mainWindow, ClipStore& store, std::function<void()> clipAdded);

    // Runs for every clipboard change the monitor lets through.
    void CaptureClipboard();

    // Leaves the viewer chain, puts the selected clip back on the clipboard
    // and joins again, so the clipboard holds the program's copy.
    void RejoinViewerChain();

  private:
    HWND m_main;
    ClipStore& m_store;
    std::function<void()> m_clipAdded;
};

} // namespace clips
