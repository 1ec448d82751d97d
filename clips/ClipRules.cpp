/*
 * Maps clip kinds to tags, icons and keys, and a clipboard's format bits to a kind. FormClipKey
 * and ReadClipKey are a pair: the reader relies on each tag being exactly three characters long.
 * The functions keep no state, so they can be called in any order.
 */
#include "clips/ClipRules.h"

#include <cctype>
#include <charconv>

#include "base/Utf8.h"

namespace clips {

std::string_view KindTag(ClipKind kind) {
    switch (kind) {
    case ClipKind::Text:
        return "TXT";
    case ClipKind::RichText:
        return "RTF";
    case ClipKind::Picture:
        return "PIC";
    case ClipKind::FileList:
        return "FIL";
    }
    return "";
}

std::optional<ClipKind> KindFromTag(std::string_view tag) {
    // A new kind must be added to this list too, or its tag is not recognised.
    for (ClipKind k : {ClipKind::Text, ClipKind::RichText, ClipKind::Picture, ClipKind::FileList})
        if (KindTag(k) == tag)
            return k;
    return std::nullopt;
}

int KindIcon(ClipKind kind) {
    // The numbers do not follow the enum's order: Picture comes before RichText here.
    switch (kind) {
    case ClipKind::Text:
        return 1;
    case ClipKind::Picture:
        return 2;
    case ClipKind::RichText:
        return 3;
    case ClipKind::FileList:
        return 4;
    }
    return 0;
}

std::string ClipCaption(std::string_view text) {
    // The cut is in bytes but the limit in characters, so 40 two-byte characters (80 bytes) stay
    // whole.
    std::size_t cut = base::Utf8PrefixBytes(text, kCaptionLength);
    if (cut == text.size())
        return std::string(text);
    return std::string(text.substr(0, cut)) + "...";
}

std::string FormClipKey(ClipKind kind, int slot) {
    std::string key(KindTag(kind));
    // Slot -3 gives "TXT-3", which ReadClipKey reads back as -3.
    if (slot >= 0)
        key += ' ';
    key += std::to_string(slot);
    return key;
}

ClipKeyParts ReadClipKey(std::string_view key) {
    ClipKeyParts parts;
    parts.tag = std::string(key.substr(0, 3));
    std::string_view rest = key.size() > 3 ? key.substr(3) : std::string_view{};
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    // The numeric value of the leading number; anything else reads as 0.
    bool negative = !rest.empty() && rest.front() == '-';
    if (negative || (!rest.empty() && rest.front() == '+'))
        rest.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    (void)end;
    // No digits, or a number too large for int, is an error here and leaves the slot at 0.
    if (ec == std::errc())
        parts.slot = negative ? -value : value;
    return parts;
}

std::optional<ClipKind> DecideKind(std::uint16_t mask, bool fileDropOnly) {
    if (mask == 0)
        return fileDropOnly ? std::optional(ClipKind::FileList) : std::nullopt;
    switch (mask) {
    case kMaskText:
        return ClipKind::Text;
    case kMaskBitmap:
    case kMaskDib:
    case kMaskBitmap | kMaskDib:
        return ClipKind::Picture;
    case kMaskRichText:
    case kMaskRichText | kMaskText:
        return ClipKind::RichText;
    // Other mixtures end here, such as text with a DIB (1 + 4 = 5).
    default:
        return std::nullopt;
    }
}

} // namespace clips
