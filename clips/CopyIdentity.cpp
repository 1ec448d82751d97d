/*
 * Reduces a block to 64 bits, so two copies are compared without keeping the earlier bytes.
 */
#include "clips/CopyIdentity.h"

#include <algorithm>
#include <cstring>

namespace clips {

std::uint64_t Fingerprint(const void* data, std::size_t size) {
    // Eight bytes a step, each mixed in by a multiply and a rotation: a
    // changed byte anywhere changes the result.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Seeded with the size because the tail is zero-padded: 3 bytes and the same 3 plus a zero
    // would otherwise match.
    std::uint64_t h = 0xCBF29CE484222325ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    }
    // Of 11 bytes, the loop takes 8 and the tail 3; at size 0 `data` is never read.
    std::uint64_t tail = 0;
    if (i < size)
        std::memcpy(&tail, bytes + i, size - i);
    h = (h ^ tail) * kMultiplier;
    return h ^ (h >> 32);
}

bool SameCopyWithFormatsAdded(const CopyIdentity& earlier, const CopyIdentity& now) {
    // std::includes needs both lists sorted: {1, 13} then {1, 13, 16} passes, an unchanged list
    // fails the count test.
    return earlier.owner == now.owner && earlier.sourceFormat == now.sourceFormat &&
           earlier.size == now.size && earlier.fingerprint == now.fingerprint &&
           now.formats.size() > earlier.formats.size() &&
           std::includes(now.formats.begin(), now.formats.end(), earlier.formats.begin(),
                         earlier.formats.end());
}

} // namespace clips
