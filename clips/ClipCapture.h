// Turns the clipboard's content into a new clip at the end of the list, and
// puts that clip back on the clipboard in the program's own form.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "clips/ClipStore.h"

namespace clips {

class ClipboardOffer;

class ClipCapture {
  public:
    // `clipAdded` runs after a clip has been recorded, once the clipboard
    // notification has been answered and the new clip selected (the main
    // window hides its empty-list notice there); with several clips recorded
    // in a row it may run once, the newest selected.
    ClipCapture(HWND mainWindow, ClipStore& store, std::function<void()> clipAdded);
    ~ClipCapture();
    ClipCapture(const ClipCapture&) = delete;
    ClipCapture& operator=(const ClipCapture&) = delete;

    // Runs for every clipboard change the monitor lets through. It runs
    // inside the notification that the copying program waits for, so it
    // does only what recording needs: read, store, put back. Content that is
    // malformed, empty, or larger than the MaxClipMB setting records
    // nothing and leaves the clipboard as the other program left it.
    void CaptureClipboard();

    // Leaves the viewer chain, puts the clip at `position` back on the
    // clipboard and joins again, so the clipboard holds the program's copy.
    void RejoinViewerChain(int position);

  private:
    class AfterRecording;
    void Record(const ClipboardOffer& offer);
    // Selects the newest clip, lets the list draw, plays the sound.
    void ShowRecorded();
    void HoldListDrawing(bool hold);

    HWND m_main;
    ClipStore& m_store;
    std::function<void()> m_clipAdded;
    bool m_listHeld = false;
    std::unique_ptr<AfterRecording> m_after;
};

} // namespace clips
