// A host window with one list control on it, and a recorder of the events
// the control raises, for driving the control with real window messages.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MainWindowLook.h"
#include "base/PropertyBag.h"
#include "controls/iconlist/IconList.h"
#include "wine/support/Picture.h"
#include "wine/support/TestWindow.h"
#include "wine/support/WineTestSupport.h"

namespace iconlist_test {

// Every event as a short line, e.g. "ListIndexChange" or "MouseDown 1 0 5 40".
struct EventLog : controls::IconListEvents {
    std::vector<std::string> lines;
    void Click() override { lines.push_back("Click"); }
    void DblClick() override { lines.push_back("DblClick"); }
    void KeyDown(int k, int s) override { Add("KeyDown", k, s); }
    void KeyPress(int a) override { lines.push_back("KeyPress " + std::to_string(a)); }
    void KeyUp(int k, int s) override { Add("KeyUp", k, s); }
    void ListIndexChange() override { lines.push_back("ListIndexChange"); }
    void MouseDown(int b, int s, int x, int y) override { Add("MouseDown", b, s, x, y); }
    void MouseMove(int b, int s, int x, int y) override { Add("MouseMove", b, s, x, y); }
    void MouseUp(int b, int s, int x, int y) override { Add("MouseUp", b, s, x, y); }
    void Scroll() override { lines.push_back("Scroll"); }
    void TopIndexChange() override { lines.push_back("TopIndexChange"); }

    // The lines without the pointer moves, which a drag raises many of.
    std::vector<std::string> WithoutMoves() const;
    int Count(const std::string& line) const;
    void clear() { lines.clear(); }

  private:
    void Add(const char* name, int a, int b);
    void Add(const char* name, int a, int b, int c, int d);
};

// A visible top-level test window in the foreground that hosts the list.
class Host : public testing_support::TestWindow {
  public:
    Host();
};

// 2775 x 4920 twips at 96 dots per inch, as the main window places its list.
inline constexpr RECT kMainListRect{8, 32, 8 + 185, 32 + 328};

// Creates a list on a fresh host with the main window's stored properties
// (or `stored`), the events recorded into `log`.
std::unique_ptr<controls::IconList> MakeList(Host& host, EventLog& log,
                                             const base::PropertyBag* stored,
                                             const RECT& rect = kMainListRect);

// Renders the surface through WM_PRINTCLIENT.
class Rendering {
  public:
    explicit Rendering(HWND surface) : m_picture(testing_support::PrintClient(surface)) {}
    // What the screen shows of `window`, border and children included.
    static Rendering FromScreen(HWND window);
    // CLR_INVALID outside the picture.
    COLORREF Pixel(int x, int y) const;
    int width() const { return m_picture.width; }
    int height() const { return m_picture.height; }
    // Writes the pixels as a BMP file.
    bool SaveBmp(const std::string& path) const {
        return testing_support::SaveBmp(path, m_picture);
    }

  private:
    explicit Rendering(testing_support::Picture picture) : m_picture(std::move(picture)) {}
    testing_support::Picture m_picture;
};

// A 16 x 16 image list of two icons, 1 red and 2 green, each opaque in its
// left half and transparent in its right half.
HIMAGELIST MakeTestImages();

using testing_support::NothingWaiting;
// Whether the display shows what `window` (one without a frame) paints in
// `area` of its client pixels, or at its pixel (x, y): painting reaches the
// display a moment after it is done.
bool ScreenShows(HWND window, const RECT& area);
bool ScreenShows(HWND window, int x, int y);

// Messages as the system sends them for input on the surface.
void Press(HWND surface, int x, int y, UINT down = WM_LBUTTONDOWN, WPARAM keys = MK_LBUTTON);
void Release(HWND surface, int x, int y, UINT up = WM_LBUTTONUP);
void MoveTo(HWND surface, int x, int y, WPARAM keys = 0);
void Key(HWND target, UINT vk);

} // namespace iconlist_test
