// A hidden rich-edit control that keeps one rich-text clip: RTF in and out,
// its plain text, selection, and copying itself to the clipboard.
#pragma once

#include <windows.h>

#include <string>

namespace clips {

class RichTextHolder {
  public:
    explicit RichTextHolder(HWND owner);
    ~RichTextHolder();
    RichTextHolder(const RichTextHolder&) = delete;
    RichTextHolder& operator=(const RichTextHolder&) = delete;

    HWND Hwnd() const { return m_hwnd; }

    void SetRtf(const std::string& rtf);
    std::string Rtf() const;
    // UTF-8.
    std::string PlainText() const;
    void Select(long start, long length);
    // The control puts the selection on the clipboard itself, as rich text
    // and plain text.
    void Copy();

    [[nodiscard]] bool LoadFile(const std::string& path);
    [[nodiscard]] bool SaveFile(const std::string& path) const;

  private:
    HWND m_hwnd = nullptr;
};

} // namespace clips
