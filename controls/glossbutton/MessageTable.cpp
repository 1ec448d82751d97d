#include "controls/glossbutton/MessageTable.h"

#include <cstdio>

namespace controls {

MessageTable::AddResult MessageTable::Add(std::int32_t message) {
    if (message == MSG_ALL) {
        m_count = MSG_ALL;
        return AddResult::MatchesAll;
    }
    // A table that matched everything starts over with this one message.
    if (m_count < 0)
        m_count = 0;
    // Freed slots keep the count up, so a table that was once full still
    // takes messages into them; and a message already held anywhere is not
    // put into an earlier free slot a second time.
    int freeSlot = 0;
    for (int i = 1; i <= m_count; ++i) {
        const std::int32_t slot = m_slots[static_cast<size_t>(i)];
        if (slot == message)
            return AddResult::AlreadyPresent;
        if (slot == 0 && freeSlot == 0)
            freeSlot = i;
    }
    if (freeSlot != 0) {
        m_slots[static_cast<size_t>(freeSlot)] = message;
        return AddResult::Added;
    }
    if (m_count >= MSG_SLOTS)
        return AddResult::Overflow;
    m_slots[static_cast<size_t>(++m_count)] = message;
    return AddResult::Added;
}

bool MessageTable::Delete(std::int32_t message) {
    if (message == MSG_ALL) {
        m_count = 0;
        return true;
    }
    for (int i = 1; i <= m_count; ++i) {
        if (m_slots[static_cast<size_t>(i)] == message) {
            m_slots[static_cast<size_t>(i)] = 0;
            return true;
        }
    }
    return false;
}

bool MessageTable::Matches(std::uint32_t message) const {
    if (m_count < 0)
        return true;
    for (int i = 1; i <= m_count; ++i)
        if (static_cast<std::uint32_t>(m_slots[static_cast<size_t>(i)]) == message)
            return true;
    return false;
}

std::string MessageTableOverflowText() {
    return "Message table overflow: a table holds at most 32 messages; use MSG_ALL instead of "
           "specific message values";
}

std::string MessageNotFoundText(std::int32_t message) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(message));
    return std::string("Message &H") + hex + " not found in table";
}

} // namespace controls
