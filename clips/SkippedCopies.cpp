#include "clips/SkippedCopies.h"

#include <cstdio>
#include <utility>

namespace clips {

std::string_view SkipReasonText(SkipReason reason) {
    switch (reason) {
    case SkipReason::MarkedPrivate:
        return "marked private";
    case SkipReason::OverSizeCap:
        return "over the size cap";
    case SkipReason::MixtureNotRecorded:
        return "a mixture of kinds not recorded";
    case SkipReason::UnreadableOrEmpty:
        return "unreadable or empty";
    case SkipReason::OutOfMemory:
        return "too large for the memory left";
    case SkipReason::ClipboardBusy:
        return "clipboard busy past the retries";
    case SkipReason::RecordingOff:
        return "recording switched off";
    case SkipReason::PausedByBox:
        return "recording paused by a box";
    case SkipReason::ReplacedWhileBusy:
        return "replaced while the program was busy";
    }
    return "unknown";
}

std::string SkippedCopyLine(const SkippedCopy& copy) {
    char time[32];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", copy.time.year,
                  copy.time.month, copy.time.day, copy.time.hour, copy.time.minute,
                  copy.time.second);
    std::string line = time;
    line += "  ";
    line += copy.program.empty() ? std::string_view("(unknown program)")
                                 : std::string_view(copy.program);
    line += "  ";
    line += SkipReasonText(copy.reason);
    return line;
}

void SkippedCopies::Add(SkippedCopy copy) {
    if (m_entries.size() >= kKept)
        m_entries.pop_front();
    m_entries.push_back(std::move(copy));
}

std::string SkippedCopies::AsText() const {
    std::string text;
    for (const SkippedCopy& copy : m_entries) {
        text += SkippedCopyLine(copy);
        text += "\r\n";
    }
    return text;
}

} // namespace clips
