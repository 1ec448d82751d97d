#include "clips/StoredClipOnClipboard.h"

#include "clips/ClipboardIO.h"
#include "clips/FileDrop.h"

namespace clips {

void PutStoredClip(ClipStore& store, int position, FileListPut fileList) {
    auto ref = store.At(position);
    if (!ref)
        return;
    switch (ref->kind) {
    case ClipKind::Picture:
        if (auto dib = store.Picture(position))
            PutPictureOnClipboard(*dib);
        break;
    case ClipKind::Text:
        if (const std::string* text = store.TextHolder(position))
            PutTextOnClipboard(*text);
        break;
    case ClipKind::RichText:
        if (RichTextHolder* holder = store.RichText(position)) {
            EmptyTheClipboard();
            holder->Select(0, -1); // everything
            holder->Copy();
        }
        break;
    case ClipKind::FileList:
        // From the clip itself: the preview is not kept up to date while the
        // window is hidden.
        if (const std::string* names = store.TextHolder(position)) {
            if (fileList == FileListPut::FileDrop)
                PutFileDropList(FileDropNames(*names));
            else
                PutFileDropText(*names);
        }
        break;
    }
}

} // namespace clips
