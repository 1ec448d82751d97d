// The notice that lies over the clip list while it holds no clips: a white
// panel with a line of text in it. One window paints both, so nothing can
// paint the panel over its own text.
#pragma once

#include <windows.h>

#include "base/Window.h"

namespace app {

class EmptyNotice : public base::Window {
  public:
    static constexpr char kClassName[] = "StashwickEmptyNotice";

    // `panel` in the parent's client pixels; `textArea` in the panel's own.
    bool Create(HWND parent, const RECT& panel, const RECT& textArea, const char* text);

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void Paint(HDC dc);
    RECT m_textArea{};
};

} // namespace app
