// The copies the program saw and did not keep: when, from which program and
// why, the latest 50, in memory only. Never what was copied.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace clips {

enum class SkipReason {
    MarkedPrivate,
    OverSizeCap,
    MixtureNotRecorded,
    UnreadableOrEmpty,
    OutOfMemory,
    ClipboardBusy,
    RecordingOff,
    PausedByBox,
    ReplacedWhileBusy,
};

// What the list says of a reason.
std::string_view SkipReasonText(SkipReason reason);

// A local time, to the second, as the clock gave it.
struct ClockTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct SkippedCopy {
    ClockTime time;
    // The image name of the process that owned the clipboard ("notepad.exe");
    // empty when it could not be read.
    std::string program;
    SkipReason reason = SkipReason::UnreadableOrEmpty;
};

// One line of the list: "2026-12-17 22:30:05  notepad.exe  marked private".
std::string SkippedCopyLine(const SkippedCopy& copy);

class SkippedCopies {
  public:
    static constexpr std::size_t kKept = 50;

    // The oldest entry goes once 50 are kept.
    void Add(SkippedCopy copy);
    // Oldest first.
    const std::deque<SkippedCopy>& Entries() const { return m_entries; }
    // Every line, oldest first, each ended by CR LF: what "Copy" puts on
    // the clipboard.
    std::string AsText() const;

  private:
    std::deque<SkippedCopy> m_entries;
};

} // namespace clips
