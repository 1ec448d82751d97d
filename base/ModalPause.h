// A modal box over the main window: recording pauses and the main window
// leaves the topmost band while the box is open (a topmost owner would cover
// its own box), and both are put back when it closes.
#pragma once

#include <windows.h>

#include "base/RecordingSwitch.h"

namespace base {

class ModalPause {
  public:
    // `recording` is paused while the guard lives. `onTop` is read again at
    // the end: the box may have changed it.
    ModalPause(HWND mainWindow, RecordingSwitch& recording, const bool& onTop)
        : m_mainWindow(mainWindow), m_recording(recording), m_onTop(onTop) {
        m_recording.PauseRecording();
        if (m_onTop)
            SetWindowPos(m_mainWindow, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    ~ModalPause() {
        m_recording.ResumeRecording();
        if (m_onTop)
            SetWindowPos(m_mainWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    ModalPause(const ModalPause&) = delete;
    ModalPause& operator=(const ModalPause&) = delete;

  private:
    HWND m_mainWindow;
    RecordingSwitch& m_recording;
    const bool& m_onTop;
};

} // namespace base
