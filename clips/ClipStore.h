// The clip history in memory: the list control's items, ClipKeys and the
// holders that keep each clip's content. Every change goes through here so
// that the four always move together.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clips/ClipKeyTable.h"
#include "clips/RichTextHolder.h"

namespace clips {

// The part of the clip list control the store drives. The main window
// adapts its list control to it. Every change made through it, the
// selection's included, is the program's own: none brings a window forward.
class ClipListControl {
  public:
    virtual ~ClipListControl() = default;
    virtual void AddItem(const std::string& text, int icon, int iconSelected) = 0;
    virtual void RemoveItem(int index) = 0;
    virtual void Clear() = 0;
    virtual int ListCount() const = 0;
    virtual int ListIndex() const = 0;
    virtual void SetListIndex(int index) = 0;
    // Selects a clip the program chose itself (a new recording): shown and
    // previewed like any selection, but no window of the program comes
    // forward, as the user is working in another program.
    virtual void SelectInBackground(int index) { SetListIndex(index); }
    // While held, changes are not drawn; letting go draws the list once,
    // when the messages waiting have run. A capture holds it, as the program
    // that copied waits for the capture.
    virtual void HoldDrawing(bool /*hold*/) {}
};

// A picture as the clipboard's CF_DIB delivers it: BITMAPINFOHEADER (or a
// larger header), colour table or masks, pixels.
using PackedDib = std::vector<std::uint8_t>;

class ClipStore {
  public:
    // Holders that need a window (rich text) are hidden children of `owner`.
    ClipStore(HWND owner, ClipListControl& list);
    ClipStore(const ClipStore&) = delete;
    ClipStore& operator=(const ClipStore&) = delete;

    ClipListControl& List() { return m_list; }
    const ClipKeyTable& Keys() const { return m_keys; }
    int Count() const { return m_keys.Count(); }
    std::optional<ClipRef> At(int position) const { return m_keys.At(position); }
    bool IsFull() const { return m_keys.IsFull(); }

    // What appending to a table whose positions are all taken does.
    enum class WhenFull { Refuse, DropOldest };

    // Appending: each writes the key, fills a holder and appends the list
    // item; nullopt when the table is full (and not told to make room). A
    // failure at any step (memory included) leaves the store as it was:
    // everything that can fail is done before the first change.
    std::optional<int> AppendText(ClipKind kind, std::string text, // Text or FileList
                                  WhenFull full = WhenFull::Refuse);
    std::optional<int> AppendRichText(const std::string& rtfSource);
    // A holder the caller has filled already.
    std::optional<int> AppendRichText(std::unique_ptr<RichTextHolder> holder,
                                      WhenFull full = WhenFull::Refuse);
    std::optional<int> AppendRichTextFile(const std::string& path);
    std::optional<int> AppendPicture(PackedDib picture, WhenFull full = WhenFull::Refuse);
    // A picture as a BMP file's bytes, which base::IsValidBmpFile has
    // checked: laid out as a DIB only when Picture first asks for it, so
    // that a list of large pictures shows before they are built.
    std::optional<int> AppendPictureFile(PackedDib bmpFile);

    // A new empty rich-text holder, for AppendRichText.
    std::unique_ptr<RichTextHolder> NewRichTextHolder() const;

    // Content by list position (empty when the position holds another kind).
    std::string Text(int position) const;           // text, file list, or rich text's plain text
    std::string RichTextSource(int position) const; // RTF of a rich-text clip
    // The text holder's own string of a text or file-list clip, without a
    // copy (clips can be tens of megabytes); null for other kinds.
    const std::string* TextHolder(int position) const;
    RichTextHolder* RichText(int position);
    // Shared, so a view that shows a picture keeps it alive without a copy.
    // Builds a picture appended as a file, the first time; throws
    // std::bad_alloc when it cannot, and the file's bytes stay for the next.
    std::shared_ptr<const PackedDib> Picture(int position) const;
    // What tells this picture from any other, built or not; nothing is built.
    std::weak_ptr<const PackedDib> PictureIdentity(int position) const;

    // A clip read from a file that could not be read whole (held open by
    // another program, too large, on another machine, not a picture) is
    // kept as that file's name: a save names the same file again and never
    // writes the empty content in its place. The note goes with the clip.
    void SetUnreadFile(int position, std::string path);
    // Null for a clip whose content is whole.
    const std::string* UnreadFile(int position) const;

    // The "HTML Format" block kept beside a text clip (its header our own);
    // a clip whose block cannot be kept (memory) stays plain text.
    void SetHtml(int position, std::string block) noexcept;
    // Null for a clip without one.
    const std::string* Html(int position) const;
    // A text clip's HTML file that could not be read (held open by another
    // program, too large): the clip is plain text, and its file's name is
    // kept for a save to name again, as SetUnreadFile does.
    void SetUnreadHtmlFile(int position, std::string path);
    const std::string* UnreadHtmlFile(int position) const;

    // Removes clip 0; keys move up, counters and the selection stay.
    void TrimOldestClip();
    // Removes one clip and its holder.
    void RemoveClip(int position);
    // Empties the list, the table and the holders; counters back to 0.
    // Holder 0 of each set stays.
    void Clear();

  private:
    void ReleaseHolder(const ClipRef& ref);
    // Takes back an item just added to the list, as far as the list lets it.
    void RemoveLastItem() noexcept;
    // Text and file lists share their holders' slots.
    static std::pair<int, int> HolderKey(const ClipRef& ref);
    // Appends the item and the key, dropping the oldest clip when the list
    // is full, then runs `place` (which must not fail) with the holder slot.
    // A list that throws leaves the store as it was, or, when the list had
    // made both its changes before it threw, the store follows it.
    template <typename Place>
    std::optional<int> Commit(ClipKind kind, const std::string& caption, WhenFull full,
                              Place&& place);
    int NextHolderSlot(ClipKind kind) const;

    HWND m_owner;
    ClipListControl& m_list;
    ClipKeyTable m_keys;
    std::map<int, std::string> m_text;
    std::map<int, std::unique_ptr<RichTextHolder>> m_rich;
    std::map<int, std::shared_ptr<const PackedDib>> m_pictures;
    // The pictures of m_pictures still holding their BMP file's bytes, by
    // slot; each is built in place, so that it stays the same picture.
    mutable std::map<int, std::shared_ptr<PackedDib>> m_unbuilt;
    std::map<std::pair<int, int>, std::string> m_unreadFiles; // by HolderKey
    std::map<std::pair<int, int>, std::string> m_html;        // by HolderKey
    std::map<std::pair<int, int>, std::string> m_unreadHtml;  // by HolderKey
};

} // namespace clips
