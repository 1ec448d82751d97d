// The preview pane beside the clip list: the selected clip's text, or its
// picture fitted into a frame, and a label naming the clip.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "base/Handles.h"
#include "base/Window.h"
#include "clips/ClipStore.h"
#include "clips/PreviewRules.h"

namespace clips {

class PreviewPane {
  public:
    // Creates Picture3 (with Picture1, Image1 and Text1 inside) and lblInfo
    // as children of `host`, at their places in twips.
    PreviewPane(HWND host, ClipStore& store);
    ~PreviewPane();
    PreviewPane(const PreviewPane&) = delete;
    PreviewPane& operator=(const PreviewPane&) = delete;

    // Shows the clip at a list position; a position without a clip, or one
    // whose holder is missing, leaves the pane as it was.
    void ShowClip(int position);
    // Hides the text and the picture and sets the label.
    void ShowNothing(const char* label);

    // Fits the picture Image1 holds into Picture1.
    void Reset_Image();

    // Left click (false) or right click (true) on the text or the picture.
    void SetOpenHandler(std::function<void(bool openWith)> handler) {
        m_onOpen = std::move(handler);
    }

    std::string Text1Text() const;
    std::string LabelText() const;
    bool TextVisible() const { return IsWindowVisible(m_text1) != 0; }
    bool PictureVisible() const;
    bool ImageVisible() const;
    const ImagePlacement& Placement() const { return m_placement; }

    HWND Picture3() const;
    HWND Text1() const { return m_text1; }
    HWND LabelWindow() const;
    HWND ImageWindow() const;

  private:
    class Panel;
    class ImageView;
    class Label;
    static LRESULT CALLBACK TextClickProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

    ClipStore& m_store;
    std::unique_ptr<Panel> m_picture3;
    std::unique_ptr<Panel> m_picture1;
    std::unique_ptr<ImageView> m_image1;
    std::unique_ptr<Label> m_lblInfo;
    HWND m_text1 = nullptr;
    HWND m_tooltip = nullptr;
    base::Font m_font;
    ImagePlacement m_placement{};
    std::function<void(bool)> m_onOpen;
};

} // namespace clips
