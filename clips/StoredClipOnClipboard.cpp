#include "clips/StoredClipOnClipboard.h"

#include "clips/ClipboardIO.h"
#include "clips/FileDrop.h"

namespace clips {

bool BuildStoredClip(ClipStore& store, int position, ClipboardPayload& payload) {
    auto ref = store.At(position);
    if (!ref)
        return false;
    switch (ref->kind) {
    case ClipKind::Picture: {
        // A picture with transparency goes with it as well; others as
        // before.
        auto dib = store.Picture(position);
        return dib && payload.AddPicture(*dib) && payload.AddAlphaPicture(*dib);
    }
    case ClipKind::Text: {
        const std::string* text = store.TextHolder(position);
        const std::string* html = store.Html(position);
        return text && payload.AddText(*text) &&
               (!html || payload.AddBytes(HtmlFormat(), html->c_str(), html->size() + 1));
    }
    case ClipKind::RichText: {
        // What the rich-edit box itself would copy: its RTF and its text.
        const RichTextHolder* holder = store.RichText(position);
        if (!holder)
            return false;
        std::string rtf = holder->Rtf();
        return payload.AddBytes(RichTextFormat(), rtf.c_str(), rtf.size() + 1) &&
               payload.AddText(holder->PlainText());
    }
    case ClipKind::FileList: {
        // From the clip itself: the preview is not kept up to date while the
        // window is hidden.
        const std::string* names = store.TextHolder(position);
        return names && payload.AddFileDrop(FileDropNames(*names)) && payload.AddText(*names);
    }
    }
    return false;
}

bool PutStoredClip(ClipStore& store, int position) {
    ClipboardPayload payload;
    return BuildStoredClip(store, position, payload) && payload.Put(nullptr).has_value();
}

} // namespace clips
