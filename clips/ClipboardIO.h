// Reading and writing the clipboard in the formats clips travel in. The
// "Open" readers read a clipboard the caller holds open, so that a capture
// checks, measures and reads one content in one session; the others open and
// close the clipboard themselves, and one held by another program makes them
// fail quietly.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Handles.h"
#include "clips/ClipStore.h"
#include "clips/OwnWrite.h"

namespace clips {

// The rich-edit control's registered rich-text format.
UINT RichTextFormat();

// What the clipboard offers, asked of the system once (each separate
// question is a round trip, and the program that copied waits for them).
// "HTML Format", registered once.
UINT HtmlFormat();
// "PNG", registered once: a picture with its transparency, as browsers and
// image editors offer it.
UINT PngFormat();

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
    // "CanIncludeInClipboardHistory" holding the 32-bit value 0. The
    // clipboard must be open.
    bool MarkedPrivateOpen() const;
    // TextSourceFormat, read from the order of the formats the system gave
    // at once instead of asking it format by format. The clipboard must be
    // open.
    UINT TextSource() const;
    // Every format offered, sorted, when the system listed them at once.
    const std::vector<UINT>* Formats() const { return m_known ? &m_formats : nullptr; }

  private:
    std::vector<UINT> m_formats; // sorted
    bool m_known = false;        // false: each question goes to the system
    UINT m_textSource = 0;       // from the order the system listed them in
};

// The block the clipboard's text is read from, the one the copying program
// set: asking for one the system makes from it would convert the whole text
// first. The clipboard must be open.
UINT TextSourceFormat();
// The ANSI code page of the open clipboard's CF_LOCALE (the system's when
// there is none).
UINT OpenTextCodePage();

// The same readers for a clipboard the caller holds open. The text is read
// from `format`, CF_UNICODETEXT or CF_TEXT, as TextSourceFormat chose it.
std::string ReadOpenText(UINT format);
std::string ReadOpenRichText();
PackedDib ReadOpenPicture();
// The same from a block the caller already has from GetClipboardData: under
// Wine each GetClipboardData of another program's block copies all of it,
// so a capture that checks a block's size reads that same handle.
std::string ReadOpenText(UINT format, HANDLE block);
// The text in `block` as the copying program wrote it, up to its first NUL
// and with one NUL character after it, copied straight into a new block to
// put back; empty when there is none or no memory for it.
base::GlobalMemory ReadOpenTextBlock(UINT format, HANDLE block);
PackedDib ReadOpenPicture(HANDLE block);
// Lists the copied files as UTF-8 text, each name followed by CR LF. The drop
// is checked against its block's size first; nullopt when it is malformed
// (nothing is read from it then).
std::optional<std::string> ReadOpenFileDropList();
// A block's bytes as they are; empty when there is none.
std::vector<std::uint8_t> ReadOpenBlock(UINT format);

// The clipboard's text as UTF-8, every character kept: the text block the
// copying program set (TextSourceFormat), CF_TEXT read in the code page of
// its CF_LOCALE.
std::string ReadClipboardText();
// The clipboard's picture as a packed DIB; empty when there is none or it
// is malformed.
PackedDib ReadClipboardPicture();

// Empty the clipboard and put one format on it, built whole before the
// clipboard is emptied. Text (UTF-8) goes on as CF_UNICODETEXT.
bool PutTextOnClipboard(const std::string& text);
bool PutPictureOnClipboard(const PackedDib& dib);
// The image name of the process whose window owns the clipboard
// ("notepad.exe"); empty when there is none or it cannot be read.
std::string ClipboardOwnerProgram();

// Empties the clipboard, opened for `owner`; the write as it left the
// clipboard, or nullopt when it could not be emptied.
std::optional<OwnWrite> EmptyTheClipboard(HWND owner = nullptr);

// A GDI bitmap of a packed DIB, for the clipboard and for drawing.
HBITMAP BitmapFromDib(const PackedDib& dib);

} // namespace clips
