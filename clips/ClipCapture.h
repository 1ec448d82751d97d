// Turns the clipboard's content into a new clip at the end of the list, and
// puts that clip back on the clipboard in the program's own form.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "base/Settings.h"
#include "clips/ClipStore.h"
#include "clips/ClipboardMonitor.h"
#include "clips/ClipboardPayload.h"
#include "clips/CopyIdentity.h"

namespace clips {

class ClipCapture {
  public:
    // `clipAdded` runs after a clip has been recorded, once the clipboard
    // notification has been answered and the new clip selected (the main
    // window hides its empty-list notice there); with several clips recorded
    // in a row it may run once, the newest selected. `settings` give the
    // size cap and the sound, as they are at each copy. `hiddenForCapture`
    // tells whether a screen capture that hid the main window is under way:
    // its picture makes no clip-copied sound (the capture made its own).
    ClipCapture(HWND mainWindow, ClipStore& store, const base::Settings& settings,
                std::function<void()> clipAdded, std::function<bool()> hiddenForCapture = nullptr);
    ~ClipCapture();
    ClipCapture(const ClipCapture&) = delete;
    ClipCapture& operator=(const ClipCapture&) = delete;

    // Runs for every clipboard change the monitor lets through. It does
    // only what recording needs: read (checking the marks, measuring and
    // reading in one clipboard session), store, put back. Content that is
    // malformed, empty, marked private or larger than the MaxClipMB setting
    // records nothing and leaves the clipboard as the other program left it;
    // so does any failure, memory included, which leaves the store as it
    // was. The clip goes back on the clipboard only while no newer copy
    // has arrived.
    CaptureOutcome CaptureClipboard();

    // How often the clipboard is tried, a few milliseconds apart, before a
    // capture reports it busy.
    static constexpr int kOpenAttempts = 4;

  private:
    class AfterRecording;
    CaptureOutcome Record();
    // Puts the recorded clip back while the clipboard still holds what it
    // was read from: on the clipboard the capture still holds open, or in a
    // session of its own while it has `sequence`; busy when another program
    // holds the clipboard, and then kept to be tried again at the next call.
    CaptureOutcome PutBack(std::unique_ptr<ClipboardPayload> payload, DWORD sequence,
                           bool clipboardOpen);
    // Selects the newest clip, lets the list draw, plays the sound.
    void ShowRecorded();
    void HoldListDrawing(bool hold);

    HWND m_main;
    ClipStore& m_store;
    const base::Settings& m_settings;
    std::function<void()> m_clipAdded;
    std::function<bool()> m_hiddenForCapture;
    bool m_listHeld = false;
    std::unique_ptr<AfterRecording> m_after;
    // A put-back the busy clipboard held up, and the number it waits for.
    std::unique_ptr<ClipboardPayload> m_pendingPut;
    DWORD m_pendingSequence = 0;
    // The copy read last while it is still on the clipboard (its put-back
    // gave way to a newer change): a format added to it is no new copy.
    std::optional<CopyIdentity> m_lastRead;
};

} // namespace clips
