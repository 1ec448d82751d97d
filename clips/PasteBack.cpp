#include "clips/PasteBack.h"

#include "base/MessagePump.h"
#include "base/ProgramState.h"
#include "clips/ClipboardIO.h"
#include "clips/FileDrop.h"
#include "clips/Sound.h"

namespace clips {

using base::gState;

namespace {

void Key(BYTE vk, DWORD flags) {
    keybd_event(vk, 0, flags, 0);
}

} // namespace

void PutClip(ClipStore& store, const std::string& previewText, HWND focusAfter) {
    int position = store.List().ListIndex();
    if (position < 0)
        position = 0;
    auto ref = store.At(position);

    gState.WritingClipboard = true;
    gState.SuppressCapture = true;
    if (ref) {
        switch (ref->kind) {
        case ClipKind::Picture:
            if (auto dib = store.Picture(position))
                PutPictureOnClipboard(*dib);
            break;
        case ClipKind::FileList:
            PutFileDropList(FileDropNames(previewText));
            break;
        case ClipKind::Text:
            PutTextOnClipboard(store.Text(position));
            break;
        case ClipKind::RichText:
            if (RichTextHolder* holder = store.RichText(position)) {
                EmptyTheClipboard();
                holder->Select(0, static_cast<long>(holder->Rtf().size()));
                holder->Copy();
            }
            break;
        }
    }
    base::DoEvents();
    if (gState.settings.WySound)
        PlaySoundFile("\\copyclip.wav");
    if (focusAfter)
        SetFocus(focusAfter);
    gState.WritingClipboard = false;
    gState.SuppressCapture = false;
}

void PasteDirect(ClipStore& store, const std::string& previewText, HWND focusAfter,
                 HWND mainWindow) {
    if (store.Count() == 0)
        return;
    PutClip(store, previewText, focusAfter);
    HWND target = gState.TargetWindow;
    if (!target)
        return;
    // A top-level target has no parent; activate the target itself then.
    HWND parent = gState.TargetParent ? gState.TargetParent : target;

    BringWindowToTop(parent);
    SetForegroundWindow(parent);
    SetActiveWindow(target);
    SetFocus(target);
    base::DoEvents();
    SetFocus(target);
    base::WaitWithMessages(200);

    Key(VK_CONTROL, 0);
    Key('V', 0);
    base::DoEvents();
    Key(VK_CONTROL, KEYEVENTF_KEYUP);
    Key('V', KEYEVENTF_KEYUP);
    base::DoEvents();

    SetForegroundWindow(parent);
    SetFocus(target);
    base::DoEvents();
    if (gState.settings.PasteMinimized)
        ShowWindow(mainWindow, SW_HIDE);
}

} // namespace clips
