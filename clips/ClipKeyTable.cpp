/*
 * Keeps clip keys as text, packed from position 0, and finds a clip's kind and slot again by
 * parsing its key. Append takes the slot from the kind's counter and writes it into the key.
 * RemoveAt moves keys but leaves the counters alone, so a clip's slot and position can differ.
 */
#include "clips/ClipKeyTable.h"

namespace clips {

const std::string& ClipKeyTable::Key(int position) const {
    // Static, so the reference returned for an out-of-range position outlives the call.
    static const std::string kNone;
    return position >= 0 && position < kClipKeyPositions ? m_keys[position] : kNone;
}

std::optional<ClipRef> ClipKeyTable::At(int position) const {
    if (position < 0 || position >= m_count)
        return std::nullopt;
    ClipKeyParts parts = ReadClipKey(m_keys[position]);
    auto kind = KindFromTag(parts.tag);
    if (!kind)
        return std::nullopt;
    return ClipRef{*kind, parts.slot};
}

int& ClipKeyTable::Counter(ClipKind kind) {
    switch (kind) {
    case ClipKind::RichText:
        return RTFClipCount;
    case ClipKind::Picture:
        return PicClipCount;
    case ClipKind::Text:
    case ClipKind::FileList:
        break;
    }
    // Text and file lists share the text holders and one counter.
    return TextClipCount;
}

int ClipKeyTable::NextSlot(ClipKind kind) const {
    return const_cast<ClipKeyTable*>(this)->Counter(kind);
}

std::optional<int> ClipKeyTable::Append(ClipKind kind) {
    if (IsFull())
        return std::nullopt;
    // A text, a file list and a picture added to an empty table get "TXT 0", "FIL 1" and "PIC 0".
    int& counter = Counter(kind);
    int slot = counter;
    m_keys[m_count++] = FormClipKey(kind, slot);
    ++counter;
    return slot;
}

void ClipKeyTable::RemoveAt(int position) {
    if (position < 0 || position >= m_count)
        return;
    for (int i = position; i + 1 < m_count; ++i)
        m_keys[i] = m_keys[i + 1];
    --m_count;
}

void ClipKeyTable::Clear() {
    for (int i = 0; i < m_count; ++i)
        m_keys[i].clear();
    m_count = 0;
    TextClipCount = RTFClipCount = PicClipCount = 0;
}

} // namespace clips
