#include "clips/ClipCapture.h"

#include "base/MessagePump.h"
#include "base/ProgramState.h"
#include "base/Sound.h"
#include "clips/ClipboardIO.h"
#include "clips/ClipboardMonitor.h"

namespace clips {

using base::gState;

ClipCapture::ClipCapture(HWND mainWindow, ClipStore& store, std::function<void()> clipAdded)
    : m_main(mainWindow), m_store(store), m_clipAdded(std::move(clipAdded)) {}

void ClipCapture::CaptureClipboard() {
    if (gState.WritingClipboard)
        return;
    // A password a password manager copied must not end up in the list, or
    // on disk with it.
    if (ClipboardMarkedPrivate())
        return;
    gState.SuppressCapture = true;

    std::uint16_t mask = ClipboardFormatMask();
    bool fileDrop = mask == 0 && ClipboardHasFileDrop();
    auto kind = DecideKind(mask, fileDrop);
    if (!kind) {
        gState.SuppressCapture = false;
        return;
    }

    // A list loaded from a long file can fill every key position; the oldest
    // clip then makes room rather than the new one being lost.
    if (m_store.IsFull())
        m_store.TrimOldestClip();

    switch (*kind) {
    case ClipKind::Text:
        m_store.AppendText(ClipKind::Text, ReadClipboardText());
        break;
    case ClipKind::Picture:
        m_store.AppendPicture(ReadClipboardPicture());
        break;
    case ClipKind::RichText:
        m_store.AppendRichText(ReadClipboardRichText());
        break;
    case ClipKind::FileList:
        m_store.AppendText(ClipKind::FileList, ReadFileDropList());
        break;
    }

    if (gState.settings.WySound && !gState.ShowMainAfterCapture)
        base::PlaySoundFile("\\clipcopied.wav");
    if (m_store.Count() > kMaxCapturedClips)
        m_store.TrimOldestClip();
    if (m_clipAdded)
        m_clipAdded();
    m_store.List().SetListIndex(m_store.Count() - 1);
    RejoinViewerChain();
    gState.SuppressCapture = false;
    base::DoEvents();
}

void ClipCapture::RejoinViewerChain() {
    int position = m_store.List().ListIndex();
    if (position < 0)
        position = 0;
    auto ref = m_store.At(position);

    gState.WritingClipboard = true;
    gState.SuppressCapture = true;
    LeaveViewerChain(m_main);
    UnhookMainWindow(m_main);
    base::DoEvents();

    if (ref) {
        switch (ref->kind) {
        case ClipKind::Picture:
            if (auto dib = m_store.Picture(position))
                PutPictureOnClipboard(*dib);
            break;
        case ClipKind::Text:
            if (const std::string* text = m_store.TextHolder(position))
                PutTextOnClipboard(*text);
            break;
        case ClipKind::RichText:
            if (RichTextHolder* holder = m_store.RichText(position)) {
                EmptyTheClipboard();
                holder->Select(0, static_cast<long>(holder->Rtf().size()));
                holder->Copy();
            }
            break;
        case ClipKind::FileList:
            break; // the list's text already stands beside the file drop
        }
    }

    HookMainWindow(m_main);
    JoinViewerChain(m_main);
    base::DoEvents();
    gState.WritingClipboard = false;
}

} // namespace clips
