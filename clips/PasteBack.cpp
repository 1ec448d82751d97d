#include "clips/PasteBack.h"

#include "base/MessagePump.h"
#include "base/Sound.h"
#include "clips/StoredClipOnClipboard.h"

namespace clips {

namespace {

void Key(BYTE vk, DWORD flags) {
    keybd_event(vk, 0, flags, 0);
}

// SetActiveWindow and SetFocus act only on windows of the calling thread's
// input queue: sharing the target's queue for a moment lets them reach the
// control under the mouse in another program.
class SharedInputQueue {
  public:
    explicit SharedInputQueue(HWND target)
        : m_ours(GetCurrentThreadId()), m_theirs(GetWindowThreadProcessId(target, nullptr)) {
        m_attached = m_theirs && m_theirs != m_ours && AttachThreadInput(m_ours, m_theirs, TRUE);
    }
    SharedInputQueue(const SharedInputQueue&) = delete;
    SharedInputQueue& operator=(const SharedInputQueue&) = delete;
    ~SharedInputQueue() {
        if (m_attached)
            AttachThreadInput(m_ours, m_theirs, FALSE);
    }

  private:
    DWORD m_ours, m_theirs;
    bool m_attached = false;
};

} // namespace

void PutClip(ClipStore& store, ClipboardMonitor& monitor, const base::Settings& settings,
             HWND focusAfter) {
    int position = store.List().ListIndex();
    if (position < 0)
        position = 0;

    // Counted: a click handled inside another write's message pump must not
    // switch that write's suppression off.
    auto quiet = monitor.Suppress();
    ClipboardPayload payload;
    if (BuildStoredClip(store, position, payload))
        // Its notifications, which may come after the suppression has
        // ended, are known as ours by its number and owner.
        if (auto write = payload.Put(monitor.Owner()))
            monitor.NoteOwnWrite(*write);
    base::DoEvents();
    if (settings.WySound)
        base::PlaySoundFile("\\copyclip.wav");
    if (focusAfter)
        SetFocus(focusAfter);
}

void PasteDirect(ClipStore& store, ClipboardMonitor& monitor, const base::Settings& settings,
                 HWND focusAfter, HWND mainWindow, const PasteTarget& pasteTarget) {
    if (store.Count() == 0)
        return;
    PutClip(store, monitor, settings, focusAfter);
    HWND target = pasteTarget.window;
    if (!target)
        return;
    // A top-level target has no parent; activate the target itself then.
    HWND parent = pasteTarget.parent ? pasteTarget.parent : target;

    BringWindowToTop(parent);
    SetForegroundWindow(parent);
    {
        // Shared until the keys are typed: the target then reads the same
        // key state the strokes set (Wine gives a detached queue its own).
        SharedInputQueue shared(target);
        SetActiveWindow(target);
        SetFocus(target);
        base::DoEvents();
        SetFocus(target);
        base::WaitWithMessages(200);

        Key(VK_CONTROL, 0);
        Key('V', 0);
        base::DoEvents();
        Key(VK_CONTROL, KEYEVENTF_KEYUP);
        Key('V', KEYEVENTF_KEYUP);
        base::DoEvents();

        SetForegroundWindow(parent);
        SetFocus(target);
    }
    base::DoEvents();
    if (settings.PasteMinimized)
        ShowWindow(mainWindow, SW_HIDE);
}

} // namespace clips
