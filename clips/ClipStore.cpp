/*
 * Keeps a history of clips by joining a key table, maps of content holders and the visible list. A
 * clip is addressed by list position, which the table turns into a kind and a holder slot; the
 * slot then leads to the content and to side notes such as HTML or an unread file's name.
 * Appending stages the content as a loose map node first, then Commit changes list, table and
 * holders in that order. Removal runs through ReleaseHolder, which drops the notes and, except for
 * holder 0, the content. BMP pictures are stored as file bytes and converted on first request.
 */
#include "clips/ClipStore.h"

#include <new>

#include "base/Bmp.h"

namespace clips {

// The list is held by reference, so it must outlive the store. Naming m_text[0] is enough to
// create it, as a map's operator[] inserts an empty string for a missing key.
ClipStore::ClipStore(HWND owner, ClipListControl& list) : m_owner(owner), m_list(list) {
    // Holder 0 of every set exists from the start and is never destroyed.
    m_text[0];
    m_rich[0] = std::make_unique<RichTextHolder>(owner);
    m_pictures[0] = std::make_shared<const PackedDib>();
}

namespace {

// A map node made on its own, so that putting it into the store later
// allocates nothing and cannot fail.
template <typename Map, typename Value> typename Map::node_type StageNode(int key, Value&& value) {
    Map staged;
    staged.emplace(key, std::forward<Value>(value));
    return staged.extract(staged.begin());
}

// The erase is needed because a map's insert leaves an existing entry alone: holder 0 already
// exists, so without it the new content would be dropped. Pointers to the old content in that slot
// end here.
template <typename Map> void PlaceNode(Map& holders, typename Map::node_type node) noexcept {
    holders.erase(node.key());
    holders.insert(std::move(node));
}

} // namespace

// Gives the slot Commit will arrive at, so that a node can be staged under its key beforehand.
// Slots of 0 or less all mean holder 0: -1 gives 0, 3 gives 3.
int ClipStore::NextHolderSlot(ClipKind kind) const {
    int slot = m_keys.NextSlot(kind);
    return slot > 0 ? slot : 0;
}

std::unique_ptr<RichTextHolder> ClipStore::NewRichTextHolder() const {
    return std::make_unique<RichTextHolder>(m_owner);
}

// The place callbacks ignore the slot they are given and use the key staged earlier. That works
// only while dropping the oldest clip leaves the table's next slot for this kind unchanged.
template <typename Place>
std::optional<int> ClipStore::Commit(ClipKind kind, const std::string& caption, WhenFull full,
                                     Place&& place) {
    if (IsFull() && full == WhenFull::Refuse)
        return std::nullopt;
    const int icon = KindIcon(kind);
    const int count = m_keys.Count();
    // Only when the new clip is sure to go in does the oldest make room.
    const bool trim = IsFull();
    // The list's steps are the ones that may fail, so they come before the
    // table and the holders change. The list tells others of each change
    // once it has made it, and that telling may throw too: its count says
    // which steps were made.
    bool added = false;
    try {
        m_list.AddItem(caption, icon, icon);
        added = true;
        if (trim)
            m_list.RemoveItem(0);
    } catch (...) {
        // Tells apart four failures. With a full table of 10: AddItem throwing before it adds
        // leaves 10 and after it adds leaves 11; RemoveItem throwing before it removes leaves 11
        // and after it removes leaves 10. Only the last, with added set and no growth, goes on to
        // finish the append, and its exception ends here.
        const bool grew = m_list.ListCount() > count;
        if (!added || grew) {
            // The oldest is still there: the new item goes, if it came.
            if (grew)
                RemoveLastItem();
            throw;
        }
        // The new item came and the oldest went: the table follows the list.
    }
    if (trim)
        if (auto oldest = At(0)) {
            // Runs while the oldest key is still known, and before place, so that a slot shared
            // with the new clip is emptied first and filled afterwards.
            ReleaseHolder(*oldest);
            m_keys.RemoveAt(0);
        }
    // A key is a few characters, kept inside the string itself: no allocation.
    auto slot = m_keys.Append(kind);
    // Read without a check: the table either had room from the start or has just lost its oldest
    // entry.
    const int holder = *slot > 0 ? *slot : 0;
    m_unreadFiles.erase(HolderKey({kind, holder})); // a new clip is whole
    m_html.erase(HolderKey({kind, holder}));
    place(holder);
    return m_keys.Count() - 1;
}

void ClipStore::RemoveLastItem() noexcept {
    try {
        m_list.RemoveItem(m_list.ListCount() - 1);
    } catch (...) {
        // Nothing left to try: the list failed twice on one clip.
    }
}

std::optional<int> ClipStore::AppendText(ClipKind kind, std::string text, WhenFull full) {
    if (IsFull() && full == WhenFull::Refuse)
        return std::nullopt;
    // Taken before the text is moved into the node, which would leave nothing to make a caption
    // from.
    std::string caption = ClipCaption(text);
    auto node = StageNode<decltype(m_text)>(NextHolderSlot(kind), std::move(text));
    return Commit(kind, caption, full, [&](int) { PlaceNode(m_text, std::move(node)); });
}

std::optional<int> ClipStore::AppendRichText(const std::string& rtfSource) {
    // Checked here as well as in Commit, so that a full store does not create a holder and parse
    // RTF for nothing.
    if (IsFull())
        return std::nullopt;
    auto holder = NewRichTextHolder();
    holder->SetRtf(rtfSource);
    return AppendRichText(std::move(holder));
}

// Takes ownership even when it refuses: a holder passed to a full store is destroyed on return. A
// null holder also gives nullopt.
std::optional<int> ClipStore::AppendRichText(std::unique_ptr<RichTextHolder> holder,
                                             WhenFull full) {
    if (!holder || (IsFull() && full == WhenFull::Refuse))
        return std::nullopt;
    std::string caption = ClipCaption(holder->PlainText());
    auto node = StageNode<decltype(m_rich)>(NextHolderSlot(ClipKind::RichText), std::move(holder));
    return Commit(ClipKind::RichText, caption, full,
                  [&](int) { PlaceNode(m_rich, std::move(node)); });
}

std::optional<int> ClipStore::AppendRichTextFile(const std::string& path) {
    if (IsFull())
        return std::nullopt;
    auto holder = NewRichTextHolder();
    // An unreadable file still gives an entry, an empty one.
    (void)holder->LoadFile(path);
    return AppendRichText(std::move(holder));
}

std::optional<int> ClipStore::AppendPicture(PackedDib picture, WhenFull full) {
    if (IsFull() && full == WhenFull::Refuse)
        return std::nullopt;
    auto shared = std::make_shared<const PackedDib>(std::move(picture));
    auto node = StageNode<decltype(m_pictures)>(NextHolderSlot(ClipKind::Picture), shared);
    return Commit(ClipKind::Picture, kPictureCaption, full,
                  [&](int) { PlaceNode(m_pictures, std::move(node)); });
}

std::optional<int> ClipStore::AppendPictureFile(PackedDib bmpFile) {
    if (IsFull())
        return std::nullopt;
    // Both maps share this one buffer, read-only through m_pictures and writable through
    // m_unbuilt. Rewriting it in place therefore changes what Picture returns without replacing
    // the object.
    auto bytes = std::make_shared<PackedDib>(std::move(bmpFile));
    const int slot = NextHolderSlot(ClipKind::Picture);
    auto node = StageNode<decltype(m_pictures)>(slot, std::shared_ptr<const PackedDib>(bytes));
    auto pending = StageNode<decltype(m_unbuilt)>(slot, bytes);
    return Commit(ClipKind::Picture, kPictureCaption, WhenFull::Refuse, [&](int) {
        PlaceNode(m_pictures, std::move(node));
        PlaceNode(m_unbuilt, std::move(pending));
    });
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

// The pointer stays good while other clips come and go, since map nodes do not move; removing this
// clip or refilling its slot ends it.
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

// Although const, the first call for a file picture rewrites the shared buffer, so it is not a
// plain read.
std::shared_ptr<const PackedDib> ClipStore::Picture(int position) const {
    auto ref = At(position);
    if (!ref || ref->kind != ClipKind::Picture)
        return nullptr;
    const int slot = ref->slot > 0 ? ref->slot : 0;
    auto it = m_pictures.find(slot);
    if (it == m_pictures.end())
        return nullptr;
    if (auto pending = m_unbuilt.find(slot); pending != m_unbuilt.end()) {
        // A note left by an earlier picture in this slot points to another buffer. It is then
        // dropped without building, as the result would not be the picture returned.
        if (pending->second == it->second) {
            PackedDib& bytes = *pending->second;
            bytes = base::DibFromBmpFile(std::move(bytes));
        }
        m_unbuilt.erase(pending);
    }
    return it->second;
}

// Building keeps the same object, so an identity taken before Picture still matches afterwards.
// Being weak, it does not keep the picture alive.
std::weak_ptr<const PackedDib> ClipStore::PictureIdentity(int position) const {
    auto ref = At(position);
    if (!ref || ref->kind != ClipKind::Picture)
        return {};
    auto it = m_pictures.find(ref->slot > 0 ? ref->slot : 0);
    return it != m_pictures.end() ? it->second : nullptr;
}

// A file list and a text in slot 3 both give {Text, 3}, matching the one m_text entry they would
// share.
std::pair<int, int> ClipStore::HolderKey(const ClipRef& ref) {
    ClipKind set = ref.kind == ClipKind::FileList ? ClipKind::Text : ref.kind;
    return {static_cast<int>(set), ref.slot > 0 ? ref.slot : 0};
}

// Call it after appending, with the position returned: Commit clears any such note for the slot it
// fills.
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

void ClipStore::SetHtml(int position, std::string block) noexcept {
    try {
        // Moving the string in allocates nothing, so only creating the map entry can run out of
        // memory; in that case no entry is left behind.
        if (auto ref = At(position); ref && ref->kind == ClipKind::Text)
            m_html[HolderKey(*ref)] = std::move(block);
    } catch (const std::bad_alloc&) {
    }
}

const std::string* ClipStore::Html(int position) const {
    auto ref = At(position);
    if (!ref)
        return nullptr;
    auto it = m_html.find(HolderKey(*ref));
    return it != m_html.end() ? &it->second : nullptr;
}

void ClipStore::SetUnreadHtmlFile(int position, std::string path) {
    if (auto ref = At(position); ref && ref->kind == ClipKind::Text)
        m_unreadHtml[HolderKey(*ref)] = std::move(path);
}

const std::string* ClipStore::UnreadHtmlFile(int position) const {
    auto ref = At(position);
    if (!ref)
        return nullptr;
    auto it = m_unreadHtml.find(HolderKey(*ref));
    return it != m_unreadHtml.end() ? &it->second : nullptr;
}

// The notes go before the early return because holder 0 can carry them too. Its content stays
// until the next clip placed there replaces it.
void ClipStore::ReleaseHolder(const ClipRef& ref) {
    m_unreadFiles.erase(HolderKey(ref));
    m_html.erase(HolderKey(ref));
    m_unreadHtml.erase(HolderKey(ref));
    if (ref.kind == ClipKind::Picture)
        m_unbuilt.erase(ref.slot > 0 ? ref.slot : 0);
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
    // The list comes last, so whoever it tells of the removal finds the table and holders already
    // without the clip.
    ReleaseHolder(*ref);
    m_keys.RemoveAt(position);
    m_list.RemoveItem(position);
}

void ClipStore::Clear() {
    // The keys must still be in place here, as they are the only way to find which holders are in
    // use.
    for (int i = 0; i < m_keys.Count(); ++i)
        if (auto ref = At(i))
            ReleaseHolder(*ref);
    m_keys.Clear();
    m_list.Clear();
}

} // namespace clips
