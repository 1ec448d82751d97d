#include "clips/ClipboardMonitor.h"

#include "clips/ClipboardIO.h"

#include <utility>

namespace clips {

namespace {
constexpr UINT kRetryIntervalMs = 50;
}

ClipboardMonitor::ClipboardMonitor(HWND owner, Capture capture)
    : m_owner(owner), m_capture(std::move(capture)) {}

ClipboardMonitor::~ClipboardMonitor() {
    Leave();
}

bool ClipboardMonitor::MayRecord() const {
    return m_paused == 0 && m_busy == 0 && m_recording;
}

void ClipboardMonitor::Skip(SkipReason reason, std::string program) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    m_skipped.Add({{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond},
                   std::move(program),
                   reason});
    if (m_skippedChanged)
        m_skippedChanged();
}

void ClipboardMonitor::EndWork() {
    if (--m_busy > 0)
        return;
    // Only the copy on the clipboard now can still be read.
    const DWORD now = GetClipboardSequenceNumber();
    for (Arrival& arrival : std::exchange(m_arrivals, {}))
        if (arrival.sequence != now && !arrival.ours)
            Skip(SkipReason::ReplacedWhileBusy, std::move(arrival.program));
    // Tried on the next turn of the message loop: the work's caller may
    // still be on the stack.
    if (m_joined && GetClipboardSequenceNumber() != m_handled)
        ScheduleRetry();
}

void ClipboardMonitor::NoteOwnWrite(OwnWrite write) {
    m_ownWrite = write;
    if (GetClipboardSequenceNumber() == write.sequence)
        m_handled = write.sequence;
}

bool ClipboardMonitor::IsOwnWrite(DWORD sequence) const {
    return m_ownWrite.sequence != 0 && sequence == m_ownWrite.sequence &&
           GetClipboardOwner() == m_ownWrite.owner;
}

void ClipboardMonitor::Join(std::optional<DWORD> seenBefore) {
    if (m_joined)
        return;
    m_handled = seenBefore.value_or(GetClipboardSequenceNumber());
    // The system notifies a new viewer from inside SetClipboardViewer: a
    // copy made since `seenBefore` is recorded once the join is over.
    Suppression joining(*this);
    HWND next = SetClipboardViewer(m_owner);
    // Joining twice would name ourselves: every notification would then
    // come straight back.
    m_next = next != m_owner ? next : nullptr;
    m_joined = true;
    m_listening = AddClipboardFormatListener(m_owner) != 0;
}

void ClipboardMonitor::Leave() {
    StopRetrying();
    if (m_listening)
        RemoveClipboardFormatListener(m_owner);
    m_listening = false;
    if (m_joined)
        ChangeClipboardChain(m_owner, m_next);
    m_joined = false;
    m_next = nullptr;
}

bool ClipboardMonitor::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_DRAWCLIPBOARD:
        // Passed on first, without waiting: the next viewer hears of the
        // copy at once, and one that hangs holds nothing here.
        ForwardDrawClipboard(wp, lp);
        OnClipboardChange();
        result = 0;
        return true;
    case WM_CLIPBOARDUPDATE:
        OnClipboardChange();
        result = 0;
        return true;
    case WM_CHANGECBCHAIN:
        OnChainChange(reinterpret_cast<HWND>(wp), reinterpret_cast<HWND>(lp));
        result = 0;
        return true;
    case WM_TIMER:
        if (wp != kRetryTimer)
            return false;
        OnRetryTimer();
        result = 0;
        return true;
    }
    return false;
}

void ClipboardMonitor::ForwardDrawClipboard(WPARAM wp, LPARAM lp) {
    if (!m_next || m_next == m_owner)
        return;
    // Once per clipboard change: a chain that loops back to us (a forged
    // chain change, a viewer that joined twice) ends here instead of nesting
    // until the stack runs out.
    const DWORD seq = GetClipboardSequenceNumber();
    if (seq == m_forwarded)
        return;
    m_forwarded = seq;
    // As the system delivers the first hop: queued for the next viewer's
    // thread, so a viewer that stopped answering costs us nothing.
    SendNotifyMessageA(m_next, WM_DRAWCLIPBOARD, wp, lp);
}

void ClipboardMonitor::OnClipboardChange() {
    if (m_capturing) {
        // Our own put-back, or another program's copy that arrived while the
        // capture waited on the clipboard: sorted out once it returns.
        return;
    }
    const DWORD seq = GetClipboardSequenceNumber();
    if (seq == m_handled)
        return; // the other notification brought it first
    if (!m_capture || IsOwnWrite(seq)) {
        m_handled = seq;
        return;
    }
    if (!m_recording || m_paused > 0) {
        // Copies made while recording is off or paused are never recorded
        // later by a notification that arrives after the switch.
        m_handled = seq;
        Skip(m_recording ? SkipReason::PausedByBox : SkipReason::RecordingOff,
             ClipboardOwnerProgram());
        return;
    }
    if (m_busy > 0) {
        // Recorded when the work ends, if still there.
        if (m_arrivals.empty() || m_arrivals.back().sequence != seq)
            m_arrivals.push_back({seq, ClipboardOwnerProgram(), GetClipboardOwner() == m_owner});
        return;
    }
    CaptureOutcome outcome;
    {
        m_capturing = true;
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{m_capturing};
        try {
            outcome = m_capture();
        } catch (...) {
            // A capture that failed has handled its copy: reading it again
            // at every notification would fail again.
            outcome = {};
        }
    }
    if (outcome.busy) {
        // Not seen yet: the timer, or the next notification, tries again.
        ScheduleRetry();
        return;
    }
    m_handled = outcome.lastSequence ? outcome.lastSequence : seq;
    if (outcome.skipped)
        Skip(*outcome.skipped, ClipboardOwnerProgram());
    if (outcome.putBack)
        NoteOwnWrite(*outcome.putBack);
    StopRetrying();
    // As a format listener we hear of every later change by a message
    // posted behind this one: it is sorted out there, and the copying
    // program's notification is answered sooner.
    if (m_listening)
        return;
    const DWORD now = GetClipboardSequenceNumber();
    if (now == m_handled)
        return;
    // A copy that arrived while we captured, or that our put-back gave way
    // to, is recorded on the next turn of the message loop.
    ScheduleRetry();
}

void ClipboardMonitor::ScheduleRetry() {
    const DWORD seq = GetClipboardSequenceNumber();
    if (!m_retrying || seq != m_retrySequence) {
        // A new copy gets a budget of its own, whatever is left of the last.
        m_retrySequence = seq;
        m_retryUntil = GetTickCount64() + kBusyRetryMs;
    }
    if (!m_retrying)
        m_retrying = SetTimer(m_owner, kRetryTimer, kRetryIntervalMs, nullptr) != 0;
}

void ClipboardMonitor::OnRetryTimer() {
    const DWORD seq = GetClipboardSequenceNumber();
    // During the program's own work the end of the work tries again.
    if (seq == m_handled || m_busy > 0) {
        StopRetrying();
        return;
    }
    if (seq != m_retrySequence) {
        m_retrySequence = seq;
        m_retryUntil = GetTickCount64() + kBusyRetryMs;
    }
    const bool lastTry = GetTickCount64() >= m_retryUntil;
    OnClipboardChange();
    if (!lastTry || !m_retrying || GetClipboardSequenceNumber() != seq || m_handled == seq)
        return;
    // Held for longer than any copy takes, and tried once more at the end:
    // give this change up, so a program that keeps the clipboard open does
    // not keep us busy.
    m_handled = seq;
    StopRetrying();
    Skip(SkipReason::ClipboardBusy, ClipboardOwnerProgram());
}

void ClipboardMonitor::StopRetrying() {
    if (m_retrying)
        KillTimer(m_owner, kRetryTimer);
    m_retrying = false;
}

void ClipboardMonitor::OnChainChange(HWND leaving, HWND after) {
    // Any process can send this. A message that would make us our own next
    // viewer, or name "no window" or us as the one leaving, changes nothing.
    if (after == m_owner || !leaving || leaving == m_owner)
        return;
    if (leaving == m_next) {
        m_next = after;
        return;
    }
    // A chain that hands this back to us (a forged message) stops here.
    if (!m_next || m_passingChainChange)
        return;
    m_passingChainChange = true;
    DWORD_PTR answer = 0;
    // Bounded: a next viewer that stopped answering costs half a second at
    // most, and messages sent to us meanwhile wait instead of nesting.
    SendMessageTimeoutA(m_next, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(leaving),
                        reinterpret_cast<LPARAM>(after), SMTO_BLOCK | SMTO_ABORTIFHUNG, 500,
                        &answer);
    m_passingChainChange = false;
}

} // namespace clips
