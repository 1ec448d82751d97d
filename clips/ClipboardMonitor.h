// The main window's place among the clipboard's watchers: a member of the
// clipboard-viewer chain and a clipboard format listener beside it, so that
// a neighbour in the chain that drops or holds the notification costs no
// copy. Each clipboard sequence number is recorded at most once, whichever
// notification brings it first.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/RecordingSwitch.h"
#include "clips/OwnWrite.h"
#include "clips/SkippedCopies.h"

namespace clips {

// What a capture did with the clipboard it was asked to record.
struct CaptureOutcome {
    // The clipboard was held by another program: try again later.
    bool busy = false;
    // The sequence number of the copy the capture read; 0 when it is the
    // number the notification came with.
    DWORD lastSequence = 0;
    // The program's own copy, when the capture put one back.
    std::optional<OwnWrite> putBack = std::nullopt;
    // Why nothing was recorded, when the copy was read and not kept.
    std::optional<SkipReason> skipped = std::nullopt;
};

class ClipboardMonitor : public base::RecordingSwitch {
  public:
    using Capture = std::function<CaptureOutcome()>;

    // `owner` passes its messages through HandleMessage; each clipboard
    // change that recording lets through calls `capture`.
    ClipboardMonitor(HWND owner, Capture capture);
    ~ClipboardMonitor();
    ClipboardMonitor(const ClipboardMonitor&) = delete;
    ClipboardMonitor& operator=(const ClipboardMonitor&) = delete;

    // Joins the viewer chain and registers as a format listener. What is on
    // the clipboard now counts as seen: it was there before us. Given
    // `seenBefore`, the number the clipboard had when the program began its
    // start-up, a copy made since then (while the list loaded) is recorded.
    void Join(std::optional<DWORD> seenBefore = std::nullopt);
    // Leaves both; the chain is told once, with the next viewer we know.
    void Leave();
    bool Joined() const { return m_joined; }

    // The owner's dispatch hands every message here first; true when it was
    // one of the monitor's, with the answer in `result`.
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    HWND NextViewer() const { return m_next; }
    // The window the program's own clipboard writes are opened for.
    HWND Owner() const { return m_owner; }

    // The program's own work with the clipboard or the list (a load, a
    // save, a removal, its own writes), counted: while any is alive, a
    // clipboard change is passed on but not recorded yet. When the last
    // ends, the copy then on the clipboard is recorded (unless it is our
    // own write); copies it replaced are lost.
    class Suppression {
      public:
        explicit Suppression(ClipboardMonitor& monitor) : m_monitor(&monitor) { ++monitor.m_busy; }
        Suppression(Suppression&& o) noexcept : m_monitor(o.m_monitor) { o.m_monitor = nullptr; }
        Suppression(const Suppression&) = delete;
        Suppression& operator=(const Suppression&) = delete;
        Suppression& operator=(Suppression&&) = delete;
        ~Suppression() {
            if (m_monitor)
                m_monitor->EndWork();
        }

      private:
        ClipboardMonitor* m_monitor;
    };
    [[nodiscard]] Suppression Suppress() { return Suppression(*this); }
    bool Suppressed() const { return m_busy > 0; }
    // A write of the program's own (a paste-back, emptying the clipboard),
    // noted right after its CloseClipboard: a change is ours when it has
    // that sequence number and that owner, neither alone. Another
    // program's data set without emptying while we own the clipboard keeps
    // the owner and moves the number: a copy to record.
    void NoteOwnWrite(OwnWrite write);
    bool IsOwnWrite(DWORD sequence) const;

    // The user's switch: on at every start and not saved. While it is off,
    // changes count as seen and are still passed on.
    void SetRecording(bool on) { m_recording = on; }
    bool Recording() const { return m_recording; }
    // A modal box's pause, counted apart from the program's own work: a
    // copy made while a box is open is never recorded (it counts as seen).
    void PauseRecording() override { ++m_paused; }
    void ResumeRecording() override { --m_paused; }

    // Whether a change now would be recorded now: no box's pause, none of
    // the program's own work, the user's switch on. A capture's own
    // put-back needs none of them: its notifications arrive while the
    // capture runs, or carry its own write's number and owner.
    bool MayRecord() const;

    // The copies seen and not kept, the latest 50; `changed` runs after
    // each new entry.
    const SkippedCopies& Skipped() const { return m_skipped; }
    void OnSkipped(std::function<void()> changed) { m_skippedChanged = std::move(changed); }

    // How long a clipboard another program holds is tried again from a
    // timer before the change is given up, counted for each sequence
    // number from when it is first seen.
    static constexpr DWORD kBusyRetryMs = 2000;
    static constexpr UINT_PTR kRetryTimer = 0x5357; // on the owner window

  private:
    void OnClipboardChange();
    void ForwardDrawClipboard(WPARAM wp, LPARAM lp);
    void OnChainChange(HWND leaving, HWND after);
    void OnRetryTimer();
    void ScheduleRetry();
    void StopRetrying();
    void EndWork();
    void Skip(SkipReason reason, std::string program);

    HWND m_owner;
    Capture m_capture;
    HWND m_next = nullptr;
    bool m_joined = false;
    bool m_listening = false;
    int m_busy = 0;   // the program's own work
    int m_paused = 0; // modal boxes
    bool m_recording = true;
    bool m_capturing = false;
    bool m_passingChainChange = false;
    // The last sequence number recorded or seen, and the last passed on.
    DWORD m_handled = 0;
    DWORD m_forwarded = 0;
    OwnWrite m_ownWrite;
    bool m_retrying = false;
    // The number being tried again and when its budget ends.
    DWORD m_retrySequence = 0;
    ULONGLONG m_retryUntil = 0;
    // Copies that arrived during the program's own work, with the program
    // that made each and whether the clipboard was ours then.
    struct Arrival {
        DWORD sequence;
        std::string program;
        bool ours;
    };
    std::vector<Arrival> m_arrivals;
    SkippedCopies m_skipped;
    std::function<void()> m_skippedChanged;
};

} // namespace clips
