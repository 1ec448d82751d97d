/*
 * Checks when a second look at the clipboard shows the same copy with formats added, rather than a
 * new copy. An identity holds the owner, the formats, the format that was read, and the size and
 * fingerprint of its bytes; SameCopyWithFormatsAdded compares two of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "clips/CopyIdentity.h"

using clips::CopyIdentity;
using clips::Fingerprint;
using clips::SameCopyWithFormatsAdded;

namespace {

CopyIdentity Read(std::uintptr_t owner, std::vector<unsigned> formats, const std::string& bytes,
                  unsigned source = 1) {
    return {owner, std::move(formats), source, bytes.size(),
            Fingerprint(bytes.data(), bytes.size())};
}

} // namespace

TEST(CopyIdentity, OnlyAFormatAddedToTheSameBytesOfTheSameOwnerIsTheSameCopy) {
    // The new formats must contain all the old ones and at least one more, with the rest equal.
    // The "format gone" row has four formats against three, so comparing counts would not be
    // enough.
    const CopyIdentity first = Read(7, {1, 8, 16}, "a picture's bytes");
    struct Case {
        const char* what;
        CopyIdentity now;
        bool same;
    } cases[] = {
        {"a format added", Read(7, {1, 8, 16, 49300}, "a picture's bytes"), true},
        {"two formats added", Read(7, {1, 2, 8, 16, 49300}, "a picture's bytes"), true},
        {"the same formats again", Read(7, {1, 8, 16}, "a picture's bytes"), false},
        {"another owner", Read(9, {1, 8, 16, 49300}, "a picture's bytes"), false},
        {"other bytes", Read(7, {1, 8, 16, 49300}, "a picture's byteS"), false},
        {"a format gone", Read(7, {1, 16, 49300, 49301}, "a picture's bytes"), false},
        {"read from another format", Read(7, {1, 8, 16, 49300}, "a picture's bytes", 8), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameCopyWithFormatsAdded(first, c.now), c.same) << c.what;
}

TEST(CopyIdentity, TheFingerprintChangesWithAnyByte) {
    std::string block(1000, 'x');
    const auto whole = Fingerprint(block.data(), block.size());
    // The offsets cover both ends, the middle and the two sides of byte 8.
    for (std::size_t at : {0u, 7u, 8u, 500u, 993u, 999u}) {
        std::string changed = block;
        changed[at] = 'y';
        EXPECT_NE(Fingerprint(changed.data(), changed.size()), whole) << at;
    }
    // A shorter run of the same character must differ too.
    EXPECT_NE(Fingerprint(block.data(), 999), whole);
}
