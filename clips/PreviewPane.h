// The preview pane beside the clip list: the selected clip's text, or its
// picture fitted into a frame, and a label naming the clip.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Handles.h"
#include "base/Window.h"
#include "clips/ClipStore.h"
#include "clips/ClipboardMonitor.h"
#include "clips/PreviewRules.h"

namespace clips {

class PreviewPane {
  public:
    // Creates PaneWindow (with the picture frame, the picture view and TextBox inside)
    // and the information label as children of `host`, at their places in
    // twips. Fitting a picture suppresses `monitor`'s recording meanwhile.
    PreviewPane(HWND host, ClipStore& store, ClipboardMonitor& monitor);
    ~PreviewPane();
    PreviewPane(const PreviewPane&) = delete;
    PreviewPane& operator=(const PreviewPane&) = delete;

    // Shows the clip at a list position once the messages waiting now have
    // run (a capture selects its clip inside the clipboard notification,
    // which must not wait for the pane); several requests in a row show the
    // last. A position without a clip, or one whose holder is missing,
    // leaves the pane as it was. A text shows its first kPreviewTextBytes
    // and a note that it goes on; the clip itself stays whole.
    void ShowClip(int position);
    // Hides the text and the picture and sets the label, at once; a clip
    // still waiting to be shown is not shown.
    void ShowNothing(const char* label);

    // Fits the picture the picture view holds into the picture frame.
    void FitPicture();

    // Left click (false) or right click (true) on the text or the picture.
    void SetOpenHandler(std::function<void(bool openWith)> handler) {
        m_onOpen = std::move(handler);
    }

    // The part of the clip's text the pane shows, UTF-8.
    std::string ShownText() const;
    std::string LabelText() const;
    bool TextVisible() const { return IsWindowVisible(m_textBox) != 0; }
    bool PictureVisible() const;
    bool ImageVisible() const;
    const ImagePlacement& Placement() const { return m_placement; }

    HWND PaneWindow() const;
    HWND TextBox() const { return m_textBox; }
    HWND LabelWindow() const;
    HWND ImageWindow() const;

  private:
    class Panel;
    class ImageView;
    class Label;
    class TextView;
    void ShowClipNow(int position);

    ClipStore& m_store;
    ClipboardMonitor& m_monitor;
    std::unique_ptr<Panel> m_panel;
    std::unique_ptr<Panel> m_pictureFrame;
    std::unique_ptr<ImageView> m_pictureView;
    std::unique_ptr<Label> m_infoLabel;
    std::unique_ptr<TextView> m_textView;
    HWND m_textBox = nullptr;
    std::optional<int> m_pendingPosition;
    HWND m_tooltip = nullptr;
    base::Font m_font;
    ImagePlacement m_placement{};
    std::function<void(bool)> m_onOpen;
};

} // namespace clips
