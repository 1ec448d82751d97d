// Reading and writing the clipboard in the formats clips travel in. Every
// call opens and closes the clipboard itself; one held by another program
// makes it fail quietly.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clips/ClipStore.h"

namespace clips {

// The rich-edit control's registered rich-text format.
UINT RichTextFormat();

// What the clipboard offers, asked of the system once (each separate
// question is a round trip, and the program that copied waits for them).
class ClipboardOffer {
  public:
    static ClipboardOffer Now();

    bool Has(UINT format) const;
    // Which of text, bitmap, DIB and rich text it offers. A format the system
    // would synthesise counts as offered (text from Unicode or OEM text, a
    // bitmap from a DIB and the other way round).
    std::uint16_t FormatMask() const;
    bool HasFileDrop() const { return Has(CF_HDROP); }
    // Content another program asked clipboard history to leave alone
    // (password managers mark copied passwords so): "Clipboard Viewer
    // Ignore", "ExcludeClipboardContentFromMonitorProcessing", or
    // "CanIncludeInClipboardHistory" holding the 32-bit value 0.
    bool MarkedPrivate() const;

  private:
    std::vector<UINT> m_formats; // sorted
    bool m_known = false;        // false: each question goes to the system
};

// The clipboard's text as UTF-8, every character kept: CF_UNICODETEXT, or
// CF_TEXT read in the ANSI code page when no Unicode text can be had.
std::string ReadClipboardText();
// The RTF document's bytes.
std::string ReadClipboardRichText();
// The clipboard's picture as a packed DIB; empty when there is none or it
// is malformed.
PackedDib ReadClipboardPicture();

// The size of the clipboard's block in `format` as its owner allocated it;
// nullopt when there is none or the clipboard cannot be had.
std::optional<std::size_t> ClipboardBlockSize(UINT format);

// Lists the copied files as UTF-8 text, each name followed by CR LF. The drop
// is checked against its block's size first; nullopt when it is malformed
// (nothing is read from it then) or the clipboard cannot be had.
std::optional<std::string> ReadFileDropList();
// Puts a file list's text on the clipboard beside the file drop, without
// emptying it.
bool PutFileDropText(const std::string& list);

// Empty the clipboard and put one format on it. Text (UTF-8) goes on as
// CF_UNICODETEXT.
bool PutTextOnClipboard(const std::string& text);
bool PutPictureOnClipboard(const PackedDib& dib);
// Empties the clipboard, then puts the UTF-8 names on it as a file drop with
// wide names; false when there are no names or the clipboard cannot be had.
bool PutFileDropList(const std::vector<std::string>& names);
bool EmptyTheClipboard();

// A GDI bitmap of a packed DIB, for the clipboard and for drawing.
HBITMAP BitmapFromDib(const PackedDib& dib);

} // namespace clips
