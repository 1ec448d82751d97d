#include "clips/ClipStore.h"

namespace clips {

ClipStore::ClipStore(HWND owner, ClipListControl& list) : m_owner(owner), m_list(list) {
    // Holder 0 of every set exists from the start and is never destroyed.
    m_text[0];
    m_rich[0] = std::make_unique<RichTextHolder>(owner);
    m_pictures[0] = std::make_shared<const PackedDib>();
}

RichTextHolder& ClipStore::RichHolder(int slot) {
    auto& holder = m_rich[slot > 0 ? slot : 0];
    if (!holder)
        holder = std::make_unique<RichTextHolder>(m_owner);
    return *holder;
}

std::optional<int> ClipStore::AppendText(ClipKind kind, std::string text) {
    auto slot = m_keys.Append(kind);
    if (!slot)
        return std::nullopt;
    m_unreadFiles.erase(HolderKey({kind, *slot})); // a new clip is whole
    std::string caption = ClipCaption(text);
    m_text[*slot > 0 ? *slot : 0] = std::move(text);
    m_list.AddItem(caption, KindIcon(kind), KindIcon(kind));
    return m_keys.Count() - 1;
}

std::optional<int> ClipStore::AppendRichText(const std::string& rtfSource) {
    auto slot = m_keys.Append(ClipKind::RichText);
    if (!slot)
        return std::nullopt;
    m_unreadFiles.erase(HolderKey({ClipKind::RichText, *slot})); // a new clip is whole
    RichTextHolder& holder = RichHolder(*slot);
    holder.SetRtf(rtfSource);
    int icon = KindIcon(ClipKind::RichText);
    m_list.AddItem(ClipCaption(holder.PlainText()), icon, icon);
    return m_keys.Count() - 1;
}

std::optional<int> ClipStore::AppendRichTextFile(const std::string& path) {
    auto slot = m_keys.Append(ClipKind::RichText);
    if (!slot)
        return std::nullopt;
    m_unreadFiles.erase(HolderKey({ClipKind::RichText, *slot})); // a new clip is whole
    RichTextHolder& holder = RichHolder(*slot);
    // An unreadable file still gives an entry; the holder keeps what it had.
    (void)holder.LoadFile(path);
    int icon = KindIcon(ClipKind::RichText);
    m_list.AddItem(ClipCaption(holder.PlainText()), icon, icon);
    return m_keys.Count() - 1;
}

std::optional<int> ClipStore::AppendPicture(PackedDib picture) {
    auto slot = m_keys.Append(ClipKind::Picture);
    if (!slot)
        return std::nullopt;
    m_unreadFiles.erase(HolderKey({ClipKind::Picture, *slot})); // a new clip is whole
    int position = m_keys.Count() - 1;
    int icon = KindIcon(ClipKind::Picture);
    m_list.AddItem(kPictureCaption, icon, icon);
    m_pictures[*slot > 0 ? *slot : 0] = std::make_shared<const PackedDib>(std::move(picture));
    return position;
}

std::string ClipStore::Text(int position) const {
    auto ref = At(position);
    if (!ref)
        return {};
    switch (ref->kind) {
    case ClipKind::Text:
    case ClipKind::FileList: {
        const std::string* text = TextHolder(position);
        return text ? *text : std::string();
    }
    case ClipKind::RichText: {
        auto it = m_rich.find(ref->slot > 0 ? ref->slot : 0);
        return it != m_rich.end() && it->second ? it->second->PlainText() : std::string();
    }
    case ClipKind::Picture:
        break;
    }
    return {};
}

const std::string* ClipStore::TextHolder(int position) const {
    auto ref = At(position);
    if (!ref || (ref->kind != ClipKind::Text && ref->kind != ClipKind::FileList))
        return nullptr;
    auto it = m_text.find(ref->slot > 0 ? ref->slot : 0);
    return it != m_text.end() ? &it->second : nullptr;
}

std::string ClipStore::RichTextSource(int position) const {
    auto ref = At(position);
    if (!ref || ref->kind != ClipKind::RichText)
        return {};
    auto it = m_rich.find(ref->slot > 0 ? ref->slot : 0);
    return it != m_rich.end() && it->second ? it->second->Rtf() : std::string();
}

RichTextHolder* ClipStore::RichText(int position) {
    auto ref = At(position);
    if (!ref || ref->kind != ClipKind::RichText)
        return nullptr;
    auto it = m_rich.find(ref->slot > 0 ? ref->slot : 0);
    return it != m_rich.end() ? it->second.get() : nullptr;
}

std::shared_ptr<const PackedDib> ClipStore::Picture(int position) const {
    auto ref = At(position);
    if (!ref || ref->kind != ClipKind::Picture)
        return nullptr;
    auto it = m_pictures.find(ref->slot > 0 ? ref->slot : 0);
    return it != m_pictures.end() ? it->second : nullptr;
}

std::pair<int, int> ClipStore::HolderKey(const ClipRef& ref) {
    ClipKind set = ref.kind == ClipKind::FileList ? ClipKind::Text : ref.kind;
    return {static_cast<int>(set), ref.slot > 0 ? ref.slot : 0};
}

void ClipStore::SetUnreadFile(int position, std::string path) {
    if (auto ref = At(position))
        m_unreadFiles[HolderKey(*ref)] = std::move(path);
}

const std::string* ClipStore::UnreadFile(int position) const {
    auto ref = At(position);
    if (!ref)
        return nullptr;
    auto it = m_unreadFiles.find(HolderKey(*ref));
    return it != m_unreadFiles.end() ? &it->second : nullptr;
}

void ClipStore::ReleaseHolder(const ClipRef& ref) {
    m_unreadFiles.erase(HolderKey(ref));
    if (ref.slot <= 0)
        return; // holder 0 is never destroyed
    switch (ref.kind) {
    case ClipKind::Text:
    case ClipKind::FileList:
        m_text.erase(ref.slot);
        break;
    case ClipKind::RichText:
        m_rich.erase(ref.slot);
        break;
    case ClipKind::Picture:
        m_pictures.erase(ref.slot);
        break;
    }
}

void ClipStore::TrimOldestClip() {
    RemoveClip(0);
}

void ClipStore::RemoveClip(int position) {
    auto ref = At(position);
    if (!ref)
        return;
    ReleaseHolder(*ref);
    m_keys.RemoveAt(position);
    m_list.RemoveItem(position);
}

void ClipStore::Clear() {
    for (int i = 0; i < m_keys.Count(); ++i)
        if (auto ref = At(i))
            ReleaseHolder(*ref);
    m_keys.Clear();
    m_list.Clear();
}

} // namespace clips
