// The numbers the list's stored look properties hold, by name. Hosts keep
// these numbers, so they never change; a stored number outside a set is
// kept as it is and read as each reader below says.
#pragma once

#include <cstdint>
#include <optional>

namespace controls {

// SelectModeStyle: how a selected row is painted.
enum class SelectionStyle : std::int32_t {
    Solid = 0,              // BackSelected
    Tint = 1,               // BackNormal, then row and icon ANDed with BackSelected
    VerticalGradient = 2,   // BackSelectedG1 at the top to BackSelectedG2 at the bottom
    HorizontalGradient = 3, // BackSelectedG1 at the left to BackSelectedG2 at the right
    Box = 4,                // BackNormal with a rounded BackSelected box inside BoxOffset
    Underline = 5,          // BackNormal, the text underlined
    Picture = 6,            // SelectionPicture stretched over the row
};

// None for a number outside the set: a selected row then gets no background
// and its text keeps the colour last set on the surface.
constexpr std::optional<SelectionStyle> SelectionStyleOf(std::int32_t stored) {
    if (stored < static_cast<std::int32_t>(SelectionStyle::Solid) ||
        stored > static_cast<std::int32_t>(SelectionStyle::Picture))
        return std::nullopt;
    return static_cast<SelectionStyle>(stored);
}

// Alignment: where word-wrapped text sits in its row. The numbers are also
// the draw-text flags for left, centre and right (RowTextFlags).
enum class TextAlignment : std::int32_t { Left = 0, Centre = 1, Right = 2 };

// The in-place editor's reading: a number outside the set aligns left.
constexpr TextAlignment EditorAlignmentOf(std::int32_t stored) {
    return stored == static_cast<std::int32_t>(TextAlignment::Centre)  ? TextAlignment::Centre
           : stored == static_cast<std::int32_t>(TextAlignment::Right) ? TextAlignment::Right
                                                                       : TextAlignment::Left;
}

// BorderStyle and Appearance choose the control's frame together.
enum class BorderStyleCode : std::int16_t { None = 0, FixedSingle = 1 };
enum class AppearanceCode : std::int16_t { Flat = 0, ThreeDimensional = 1 };

enum class Frame { None, Line, Sunken };

// Only a fixed single border has a frame: sunken when three-dimensional, a
// line otherwise (any Appearance number but 1).
constexpr Frame FrameOf(std::int16_t borderStyle, std::int16_t appearance) {
    if (borderStyle != static_cast<std::int16_t>(BorderStyleCode::FixedSingle))
        return Frame::None;
    return appearance == static_cast<std::int16_t>(AppearanceCode::ThreeDimensional) ? Frame::Sunken
                                                                                     : Frame::Line;
}

// MousePointer: the standard pointer numbering. A number not named here
// shows the arrow.
enum class PointerShape : std::int16_t {
    Default = 0,
    Arrow = 1,
    Cross = 2,
    IBeam = 3,
    Size = 5,
    SizeNeSw = 6,
    SizeNS = 7,
    SizeNwSe = 8,
    SizeWE = 9,
    UpArrow = 10,
    Hourglass = 11,
    NoDrop = 12,
    ArrowHourglass = 13,
    ArrowQuestion = 14,
    SizeAll = 15,
    Custom = 99, // the MouseIcon picture
};

} // namespace controls
