// ClipKeys and the holder slot counters: which holder keeps the clip at each
// list position. The list position is a clip's identity.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "clips/ClipRules.h"

namespace clips {

struct ClipRef {
    ClipKind kind;
    int slot;
};

class ClipKeyTable {
  public:
    int Count() const { return m_count; }
    bool IsFull() const { return m_count >= kClipKeyPositions; }

    // The key at a position, or "" past the end of the table.
    const std::string& Key(int position) const;
    // The kind and slot at a meaningful position.
    std::optional<ClipRef> At(int position) const;

    // The next slot of the kind's holder set (its counter).
    int NextSlot(ClipKind kind) const;

    // Appends a clip of the kind at position Count() and raises the counter;
    // returns its slot, or nullopt when all 51 positions are taken.
    std::optional<int> Append(ClipKind kind);

    // Removes the clip at a position; the keys after it move up one place.
    // Counters never go down: removed slots are not handed out again.
    void RemoveAt(int position);

    // Empties the table and sets the counters back to 0.
    void Clear();

    // The slot the next clip of each holder set takes. Wider than 16 bits:
    // a long session can add more than 32767 clips of one kind, and a
    // wrapped counter would hand out holder 0 again.
    int TextClipCount = 0;
    int RTFClipCount = 0;
    int PicClipCount = 0;

  private:
    int& Counter(ClipKind kind);

    std::array<std::string, kClipKeyPositions> m_keys;
    int m_count = 0;
};

} // namespace clips
