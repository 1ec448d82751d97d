// Which pixels a drag over the capture overlay selects.
#pragma once

#include <optional>

#include "capture/Geometry.h"

namespace capture {

// The part of the frozen screen to copy when a button is released at
// `release` after the left button went down at `start`. The release point is
// taken one pixel right and down, so a drag towards the lower right includes
// both end pixels, one towards the upper left includes neither, and a click
// gives one pixel. Nothing (nullopt) when the width or height is zero.
std::optional<PixelRect> SelectionRect(PixelPoint start, PixelPoint release);

// The same selection as a part of the frozen picture of the desktop. Both
// points are screen points, in virtual-screen coordinates: the primary
// monitor starts at (0, 0), a monitor left of or above it at negative
// coordinates. The picture starts at `desktopOrigin`, the virtual screen's
// top left.
std::optional<PixelRect> FrozenSelection(PixelPoint start, PixelPoint release,
                                         PixelPoint desktopOrigin);

} // namespace capture
