// The events the list control raises to the window that hosts it. The host
// derives from IconListEvents and overrides the events it cares about; the
// rest do nothing.
#pragma once

namespace controls {

// Mouse buttons as the events report them.
inline constexpr int kButtonLeft = 1;
inline constexpr int kButtonRight = 2;
inline constexpr int kButtonMiddle = 4;
// Modifier keys as the events report them.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

struct IconListEvents {
    virtual ~IconListEvents() = default;

    virtual void Click() {}
    virtual void DblClick() {}
    virtual void KeyDown(int keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void KeyPress(int keyAscii) { (void)keyAscii; }
    virtual void KeyUp(int keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void ListIndexChange() {}
    // x and y are pixels relative to the list's drawing surface.
    virtual void MouseDown(int button, int shift, int x, int y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void MouseMove(int button, int shift, int x, int y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void MouseUp(int button, int shift, int x, int y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void Scroll() {}
    virtual void TopIndexChange() {}
};

} // namespace controls
