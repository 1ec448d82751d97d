// The rules that describe a clip without touching the system: its kind and
// key, its caption and icon in the list, and the kind a clipboard gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace clips {

enum class ClipKind { Text, RichText, Picture, FileList };

// "TXT", "RTF", "PIC", "FIL".
std::string_view KindTag(ClipKind kind);
std::optional<ClipKind> KindFromTag(std::string_view tag);

// Index of the kind's picture in the main window's image list (1-based).
int KindIcon(ClipKind kind);

inline constexpr int kCaptionLength = 40;
inline constexpr char kPictureCaption[] = "<Graphic Image Clip>";
// The list keeps the latest clips; its key table never holds more.
inline constexpr int kMaxCapturedClips = 25;
inline constexpr int kClipKeyPositions = 51;

// The first 40 characters and "..." when the UTF-8 text is longer; line
// breaks stay as they are. A character is a code point, so a cut never
// splits one, nor a surrogate pair.
std::string ClipCaption(std::string_view text);

// Key of a clip: the kind's tag, a blank for a non-negative slot (a minus
// sign otherwise) and the slot in decimal: "TXT 0", "PIC 12".
std::string FormClipKey(ClipKind kind, int slot);

struct ClipKeyParts {
    std::string tag; // the first three characters
    int slot = 0;    // the number after them, 0 when there is none
};
ClipKeyParts ReadClipKey(std::string_view key);

// Which formats the clipboard offers, one bit each.
enum FormatBit : std::uint16_t {
    kMaskText = 1,     // CF_TEXT
    kMaskBitmap = 2,   // CF_BITMAP
    kMaskDib = 4,      // CF_DIB
    kMaskRichText = 8, // the rich-edit control's rich text
};

// The kind a clipboard becomes. A file drop counts only when the clipboard
// offers none of the four formats; text, bitmap, DIB and rich text together
// is rich text with a picture, which is not recorded.
std::optional<ClipKind> DecideKind(std::uint16_t mask, bool fileDropOnly);

} // namespace clips
