// What tells one copy from the next when a program puts its copy on the
// clipboard in more than one session: a format added later, without
// emptying the clipboard, is still the copy the program made first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace clips {

// A copy as a capture read it: who owned the clipboard, the formats it
// offered, and a fingerprint of the block the clip was read from.
struct CopyIdentity {
    std::uintptr_t owner = 0;
    std::vector<unsigned> formats; // sorted
    unsigned sourceFormat = 0;
    std::uint64_t size = 0;
    std::uint64_t fingerprint = 0;
};

// A fingerprint of a block's bytes, quick enough for a picture of a 4K
// screen at every copy.
std::uint64_t Fingerprint(const void* data, std::size_t size);

// True when `now` is `earlier` with formats added: the same owner, every
// earlier format still offered and at least one more, and the same bytes
// in the block the clip was read from. The same text copied again (nothing
// added) or another copy of the same window (other bytes) is a new copy.
bool SameCopyWithFormatsAdded(const CopyIdentity& earlier, const CopyIdentity& now);

} // namespace clips
