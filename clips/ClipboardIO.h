// Reading and writing the clipboard in the formats clips travel in. Every
// call opens and closes the clipboard itself; one held by another program
// makes it fail quietly.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "clips/ClipStore.h"

namespace clips {

// The rich-edit control's registered rich-text format.
UINT RichTextFormat();

// Which of text, bitmap, DIB and rich text the clipboard offers (synthesised
// formats included).
std::uint16_t ClipboardFormatMask();
bool ClipboardHasFileDrop();

// Content another program asked clipboard history to leave alone (password
// managers mark copied passwords so): "Clipboard Viewer Ignore",
// "ExcludeClipboardContentFromMonitorProcessing", or
// "CanIncludeInClipboardHistory" holding the 32-bit value 0.
bool ClipboardMarkedPrivate();

// The clipboard's text as UTF-8, every character kept: CF_UNICODETEXT, or
// CF_TEXT read in the ANSI code page when no Unicode text can be had.
std::string ReadClipboardText();
// The RTF document's bytes.
std::string ReadClipboardRichText();
// The clipboard's picture as a packed DIB; empty when there is none or it
// is malformed.
PackedDib ReadClipboardPicture();

// Lists the copied files as text (each name and CR LF) and puts that text on
// the clipboard beside the file drop, without emptying it.
std::string ReadFileDropList();

// Empty the clipboard and put one format on it. Text (UTF-8) goes on as
// CF_UNICODETEXT.
bool PutTextOnClipboard(const std::string& text);
bool PutPictureOnClipboard(const PackedDib& dib);
// Empties the clipboard, then puts the names on it as a file drop; false
// when there are no names or the clipboard cannot be had.
bool PutFileDropList(const std::vector<std::string>& names);
bool EmptyTheClipboard();

// A GDI bitmap of a packed DIB, for the clipboard and for drawing.
HBITMAP BitmapFromDib(const PackedDib& dib);

} // namespace clips
