// The message tables of the per-window message hook: which messages reach
// the owner's callback before, and which after, the window's own procedure.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace controls {

inline constexpr int MSG_SLOTS = 32;
// As a message number: every message. As a table's count: the table matches
// every message.
inline constexpr std::int32_t MSG_ALL = -1;

class MessageTable {
  public:
    enum class AddResult { Added, AlreadyPresent, MatchesAll, Overflow };

    // -1 makes the table match every message. Otherwise a message not yet
    // held goes into the first free slot (0) or after the last used one; a
    // table without room is left unchanged.
    AddResult Add(std::int32_t message);
    // -1 empties the table. A found message's slot is freed (set to 0) and
    // the count stays; false when the message is not in the table.
    bool Delete(std::int32_t message);
    bool Matches(std::uint32_t message) const;

    // -1 (every message), 0 (none) or the number of slots in use or freed.
    std::int32_t Count() const { return m_count; }
    // Slots are numbered 1 … MSG_SLOTS.
    std::int32_t Slot(int i) const { return m_slots[static_cast<size_t>(i)]; }

  private:
    std::int32_t m_count = 0;
    // Index 0 is unused so that the slots keep their numbers 1 … 32.
    std::array<std::int32_t, MSG_SLOTS + 1> m_slots{};
};

// The texts the hook reports for its table errors.
std::string MessageTableOverflowText();
// "Message &H" + the number in upper-case hexadecimal + " not found in table".
std::string MessageNotFoundText(std::int32_t message);

} // namespace controls
