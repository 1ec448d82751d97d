// The pictures of the clip list's items, drawn here: 1 a page of text, 2 a
// landscape, 3 a clipboard with two blank pages, 4 a page with a red letter
// A, 5 an open folder.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace clips {

// A 16 x 16 image list with the five pictures in that order. The third is
// drawn at 32 x 32 and scaled into the list, which holds one size.
HIMAGELIST CreateItemImageList();

} // namespace clips
