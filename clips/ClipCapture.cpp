#include "clips/ClipCapture.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <string_view>

#include "base/Bmp.h"
#include "base/PngCodec.h"
#include "base/Sound.h"
#include "base/TextConvert.h"
#include "base/Window.h"
#include "clips/ClipboardIO.h"
#include "clips/ClipboardPayload.h"
#include "clips/CopyIdentity.h"
#include "clips/HtmlFormat.h"

namespace clips {

namespace {

constexpr UINT kRecordedMessage = WM_APP + 1;

// What a capture read in its clipboard session, before anything is stored.
struct Content {
    ClipKind kind = ClipKind::Text;
    std::string text;        // text, rich-text source, or file list
    std::string plainBeside; // the plain text offered beside rich text
    // Text beyond ASCII goes back in the block it was read from (with the
    // locale that says how to read CF_TEXT): converting all of it back from
    // the stored form would cost as much again as reading it.
    UINT textFormat = 0;
    base::GlobalMemory textBlock;
    std::vector<std::uint8_t> locale;
    PackedDib picture;
    std::string html; // a text clip's "HTML Format" block, its header rebuilt
    // A picture's "PNG" block, decoded once the clipboard is closed.
    std::vector<std::uint8_t> png;
};

// The block a kind is read from: its size is checked before it is read.
UINT SourceFormat(ClipKind kind, const ClipboardOffer& offer) {
    switch (kind) {
    case ClipKind::Text:
        return offer.TextSource();
    case ClipKind::Picture:
        return CF_DIB;
    case ClipKind::RichText:
        return RichTextFormat();
    case ClipKind::FileList:
        return CF_HDROP;
    }
    return CF_TEXT;
}

std::uint64_t SizeCap(int maxClipMB) {
    return static_cast<std::uint64_t>(maxClipMB) << 20;
}

bool WithinSizeCap(UINT format, HANDLE block, int maxClipMB) {
    if (!block)
        return false;
    const std::uint64_t size = GlobalSize(block);
    // Text counts by its characters, as the same text offered only as ANSI
    // would: the Unicode block takes two bytes for each.
    const std::uint64_t taken = format == CF_UNICODETEXT ? size / sizeof(wchar_t) : size;
    return taken <= SizeCap(maxClipMB);
}

// A picture's transparency, from the open clipboard: a CF_DIBV5 whose alpha
// is used becomes the picture; otherwise a "PNG" block is kept to be
// decoded with the clipboard closed (the imaging component's time is not
// the copying program's). Each within the size cap; nothing else changes
// when neither holds.
void ReadOpenTransparency(const ClipboardOffer& offer, int maxClipMB, Content& c) {
    if (offer.Has(CF_DIBV5)) {
        HANDLE block = GetClipboardData(CF_DIBV5);
        if (WithinSizeCap(CF_DIBV5, block, maxClipMB)) {
            base::GlobalLockGuard<const std::uint8_t> lock(block);
            if (lock.get()) {
                PackedDib alpha = base::StraightAlphaDib({lock.get(), lock.size()});
                if (!alpha.empty()) {
                    c.picture = std::move(alpha);
                    return;
                }
            }
        }
    }
    if (!offer.Has(PngFormat()))
        return;
    HANDLE block = GetClipboardData(PngFormat());
    if (!WithinSizeCap(PngFormat(), block, maxClipMB))
        return;
    base::GlobalLockGuard<const std::uint8_t> lock(block);
    if (lock.get())
        c.png.assign(lock.get(), lock.get() + lock.size());
}

// The PNG's picture when it decodes within the size cap and uses its alpha;
// anything else leaves the picture read from the DIB.
void DecodeTransparency(int maxClipMB, Content& c) {
    const std::uint64_t cap = SizeCap(maxClipMB);
    const std::size_t maxPixelBytes = cap < SIZE_MAX ? static_cast<std::size_t>(cap) : SIZE_MAX;
    if (auto decoded = base::DibFromPng(c.png, maxPixelBytes)) {
        PackedDib alpha = base::StraightAlphaDib(*decoded);
        if (!alpha.empty())
            c.picture = std::move(alpha);
    }
    c.png = {};
}

// Rich text the rich-edit control cannot read would load as nothing.
bool IsRichTextSource(std::string_view source) {
    return source.substr(0, 5) == "{\\rtf";
}

// The open clipboard's HTML as a block with a header of our own; empty when
// it is over the size cap or its header does not hold: the clip is then
// plain text.
std::string ReadOpenHtml(int maxClipMB) {
    HANDLE block = GetClipboardData(HtmlFormat());
    if (!WithinSizeCap(HtmlFormat(), block, maxClipMB))
        return {};
    base::GlobalLockGuard<const char> lock(block);
    if (!lock.get())
        return {};
    auto parts = ParseHtmlFormat(std::string_view(lock.get(), lock.size()));
    return parts ? BuildHtmlFormat(*parts) : std::string();
}

// Every format the open clipboard offers, sorted.
std::vector<unsigned> OfferedFormats() {
    std::vector<unsigned> formats;
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
        formats.push_back(f);
    std::sort(formats.begin(), formats.end());
    return formats;
}

// Without its owner: asking the system costs a round trip at every copy,
// needed only when the copy is compared or remembered.
CopyIdentity IdentityOf(UINT format, HANDLE block, const ClipboardOffer& offer) {
    CopyIdentity id;
    if (const std::vector<UINT>* formats = offer.Formats())
        id.formats.assign(formats->begin(), formats->end());
    else
        id.formats = OfferedFormats();
    id.sourceFormat = format;
    id.size = GlobalSize(block);
    base::GlobalLockGuard<const void> lock(block);
    if (lock.get())
        id.fingerprint = Fingerprint(lock.get(), static_cast<std::size_t>(id.size));
    return id;
}

std::uintptr_t OpenClipboardOwner() {
    return reinterpret_cast<std::uintptr_t>(GetClipboardOwner());
}

// Built and put back within the reading session: only what takes no
// noticeable time to copy into new blocks.
bool QuickToPutBack(ClipKind kind, const std::string& text) {
    constexpr std::size_t kQuick = 256 * 1024;
    return (kind == ClipKind::Text || kind == ClipKind::FileList) && text.size() <= kQuick;
}

// Reads the open clipboard's content; nullopt when there is nothing to
// record: marked private, a mixture the kind table rejects, too large,
// unreadable, malformed or empty (`skipped` then says which), or the copy
// read last with a format added (`lastRead` is then this copy). Without
// `forPutBack`, only what the clip keeps is read. `lastRead` is then the
// copy read, while it will stay on the clipboard: a short text the capture
// puts back over in this session is gone from it at once.
std::optional<Content> ReadOpenContent(int maxClipMB, bool forPutBack,
                                       std::optional<CopyIdentity>& lastRead,
                                       std::optional<SkipReason>& skipped) {
    ClipboardOffer offer = ClipboardOffer::Now();
    // A password a password manager copied must not end up in the list, or
    // on disk with it.
    if (offer.MarkedPrivateOpen()) {
        skipped = SkipReason::MarkedPrivate;
        return std::nullopt;
    }
    // Until the content has been read whole.
    skipped = SkipReason::UnreadableOrEmpty;
    std::uint16_t mask = offer.FormatMask();
    const bool fileDrop = mask == 0 && offer.HasFileDrop();
    auto kind = DecideKind(mask, fileDrop);
    if (!kind) {
        if (mask != 0 || fileDrop)
            skipped = SkipReason::MixtureNotRecorded;
        return std::nullopt;
    }
    const UINT format = SourceFormat(*kind, offer);
    // Fetched once: its size is checked and then it is read.
    HANDLE block = GetClipboardData(format);
    if (!WithinSizeCap(format, block, maxClipMB)) {
        if (block)
            skipped = SkipReason::OverSizeCap;
        return std::nullopt;
    }
    // A program that adds a format in a session of its own, without
    // emptying the clipboard, has made one copy, recorded already.
    CopyIdentity identity = IdentityOf(format, block, offer);
    const bool compared = lastRead.has_value();
    if (compared)
        identity.owner = OpenClipboardOwner();
    const bool sameCopy = compared && SameCopyWithFormatsAdded(*lastRead, identity);
    lastRead = std::move(identity);
    if (sameCopy) {
        skipped.reset(); // recorded already
        return std::nullopt;
    }
    // The owner is asked for on the way out, and only for a copy that stays
    // on the clipboard: a short text this session puts the clip back over
    // is forgotten at once.
    struct OwnerOnReturn {
        std::optional<CopyIdentity>& copy;
        bool asked;
        bool forget = false;
        ~OwnerOnReturn() {
            if (forget)
                copy.reset();
            else if (!asked)
                copy->owner = OpenClipboardOwner();
        }
    } ownerOnReturn{lastRead, compared};
    Content c;
    c.kind = *kind;
    switch (*kind) {
    case ClipKind::Text:
        c.text = ReadOpenText(format, block);
        if (!forPutBack && offer.Has(HtmlFormat()))
            c.html = ReadOpenHtml(maxClipMB);
        if (forPutBack && !base::IsAscii(c.text)) {
            c.textFormat = format;
            c.textBlock = ReadOpenTextBlock(format, block);
            if (!c.textBlock) {
                skipped = SkipReason::OutOfMemory; // none to put it back with
                return std::nullopt;
            }
            if (format == CF_TEXT)
                c.locale = ReadOpenBlock(CF_LOCALE);
        }
        break;
    case ClipKind::Picture:
        if (!forPutBack)
            ReadOpenTransparency(offer, maxClipMB, c);
        if (c.picture.empty())
            c.picture = ReadOpenPicture(block); // empty unless GDI can read it safely
        break;
    case ClipKind::RichText:
        c.text = ReadOpenRichText();
        if (!IsRichTextSource(c.text))
            return std::nullopt;
        if (offer.Has(CF_TEXT) || offer.Has(CF_UNICODETEXT))
            c.plainBeside = ReadOpenText(offer.TextSource());
        break;
    case ClipKind::FileList:
        if (auto list = ReadOpenFileDropList()) {
            c.text = std::move(*list);
        }
        break;
    }
    if (c.text.empty() && c.picture.empty())
        return std::nullopt;
    skipped.reset();
    ownerOnReturn.forget = forPutBack && c.kind == ClipKind::Text && QuickToPutBack(c.kind, c.text);
    return c;
}

} // namespace

// What a person notices of a new clip (its selection and the preview that
// follows it, the list's drawing, the sound, the empty-list notice) waits
// until the notification has been answered: a message to itself.
class ClipCapture::AfterRecording : public base::Window {
  public:
    explicit AfterRecording(std::function<void()> run) : m_run(std::move(run)) {
        RegisterWindowClass("StashwickAfterRecording");
        CreateWindowFor("StashwickAfterRecording", "", 0, 0, 0, 0, 0, 0, HWND_MESSAGE);
    }
    // False when the message could not be posted.
    bool Post() {
        if (!m_pending && Hwnd())
            m_pending = PostMessageA(Hwnd(), kRecordedMessage, 0, 0) != 0;
        return m_pending;
    }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg != kRecordedMessage)
            return DefaultProc(msg, wp, lp);
        m_pending = false;
        m_run();
        return 0;
    }

  private:
    std::function<void()> m_run;
    bool m_pending = false;
};

ClipCapture::ClipCapture(HWND mainWindow, ClipStore& store, const base::Settings& settings,
                         std::function<void()> clipAdded, std::function<bool()> hiddenForCapture)
    : m_main(mainWindow), m_store(store), m_settings(settings), m_clipAdded(std::move(clipAdded)),
      m_hiddenForCapture(std::move(hiddenForCapture)),
      m_after(std::make_unique<AfterRecording>([this] { ShowRecorded(); })) {}

ClipCapture::~ClipCapture() = default;

void ClipCapture::HoldListDrawing(bool hold) {
    if (hold == m_listHeld)
        return;
    m_listHeld = hold;
    m_store.List().HoldDrawing(hold);
}

void ClipCapture::ShowRecorded() {
    // Several clips recorded before this ran: the newest is selected.
    if (m_store.Count() > 0)
        m_store.List().SelectInBackground(m_store.Count() - 1);
    HoldListDrawing(false);
    if (m_settings.WySound && !(m_hiddenForCapture && m_hiddenForCapture()))
        base::PlaySoundFile("\\clipcopied.wav");
    if (m_clipAdded)
        m_clipAdded();
}

CaptureOutcome ClipCapture::CaptureClipboard() {
    CaptureOutcome outcome;
    try {
        outcome = Record();
    } catch (const std::bad_alloc&) {
        // Too large for the memory left: what was read is freed, the store
        // and the clipboard stay as they were, and the program carries on.
        // Nothing new to show: the list draws again as it was.
        HoldListDrawing(false);
        return {.skipped = SkipReason::OutOfMemory};
    } catch (...) {
        // Any other failure (the list refusing the item) ends the same way.
        // The copy counts as handled: read again at every notification, it
        // would fail again.
        HoldListDrawing(false);
        return {.skipped = SkipReason::UnreadableOrEmpty};
    }
    // Once our own copy is back, what follows is no format added to the
    // copy read: that copy is gone from the clipboard. Text added beside a
    // file manager's offer leaves its copy there.
    if (outcome.putBack && outcome.putBack->owner == m_main)
        m_lastRead.reset();
    // Drawn again now unless the message that shows the clip will do it.
    if (m_listHeld && !m_after->Post())
        ShowRecorded();
    return outcome;
}

CaptureOutcome ClipCapture::PutBack(std::unique_ptr<ClipboardPayload> payload, DWORD sequence,
                                    bool clipboardOpen) {
    // Never over a newer copy: that one gets its own capture.
    if (clipboardOpen) {
        // Open since the read: nothing newer can be there, and a put-back
        // that failed has changed nothing. The caller notes our write, whose
        // number is the one handled, once it has closed the clipboard.
        if (!payload->PutOpen())
            return {.lastSequence = GetClipboardSequenceNumber()};
        return {.putBack = OwnWrite{}};
    }
    bool busy = false;
    auto written = payload->Put(m_main, sequence, &busy);
    if (busy) {
        m_pendingPut = std::move(payload);
        m_pendingSequence = sequence;
        return {.busy = true};
    }
    return {.lastSequence = sequence, .putBack = written};
}

CaptureOutcome ClipCapture::Record() {
    if (auto pending = std::move(m_pendingPut)) {
        // The clip is in the store already; only its put-back is left, and
        // only while the clipboard still holds what it was read from.
        if (GetClipboardSequenceNumber() == m_pendingSequence)
            return PutBack(std::move(pending), m_pendingSequence, false);
    }
    // One session: the marks, the size and the content belong to one copy.
    // Another program holding the clipboard is waited for only briefly here,
    // without letting messages run; the monitor tries again later.
    base::ClipboardGuard clip(m_main, kOpenAttempts);
    if (!clip.IsOpen())
        return {.busy = true};
    // The copy read is the one on the clipboard now, which may be newer than
    // the one the notification was for: its number is what has been handled.
    // Nothing can change it while the clipboard is open, so it is asked for
    // only when needed (a round trip to the system): on the way out, or
    // before the clipboard closes with the copy still on it.
    std::optional<DWORD> readSequence;
    auto sequence = [&readSequence] {
        if (!readSequence)
            readSequence = GetClipboardSequenceNumber();
        return *readSequence;
    };
    std::optional<SkipReason> skipped;
    std::optional<Content> content =
        ReadOpenContent(m_settings.MaxClipMB, !m_settings.KeepFormatting, m_lastRead, skipped);
    if (!content)
        return {.lastSequence = sequence(), .skipped = skipped};
    // What is quick to build (most copies: a line or a page of text, a few
    // file names) is stored and put back in the same session, so no other
    // copy can come in between and the clipboard is opened once. A picture's
    // bitmap, rich text through the control or a long text take long
    // enough to hold up other programs: they are built with the clipboard
    // closed, and put back while it still holds what they were read from,
    // the copy this number marks.
    const bool oneSession = QuickToPutBack(content->kind, content->text);
    if (!oneSession) {
        sequence();
        clip.Close();
    }

    // Everything the put-back needs is made before the store changes, so a
    // failure here records nothing and leaves the clipboard alone.
    auto owned = std::make_unique<ClipboardPayload>();
    ClipboardPayload& payload = *owned;
    std::unique_ptr<RichTextHolder> holder;
    bool built = false;
    // Kept as the copying program set it: nothing to build but the clip.
    const bool keepOffer = m_settings.KeepFormatting && content->kind != ClipKind::FileList;
    switch (content->kind) {
    case ClipKind::Text:
        if (keepOffer) {
            built = true;
            break;
        }
        if (!content->textBlock) {
            built = payload.AddText(content->text);
            break;
        }
        built = payload.AddBlock(content->textFormat, std::move(content->textBlock)) &&
                (content->locale.empty() ||
                 payload.AddBytes(CF_LOCALE, content->locale.data(), content->locale.size()));
        break;
    case ClipKind::FileList:
        // The file manager's offer stays whole (its drop, its effect, its
        // own formats for the shell); only the list's text joins it.
        payload.AddBesideOffer();
        built = payload.AddText(content->text);
        break;
    case ClipKind::Picture:
        if (!content->png.empty())
            DecodeTransparency(m_settings.MaxClipMB, *content);
        built = keepOffer || payload.AddPicture(content->picture);
        break;
    case ClipKind::RichText: {
        holder = m_store.NewRichTextHolder();
        holder->SetRtf(content->text);
        std::string plain = holder->PlainText();
        if (plain.empty()) {
            // Rich text that loads as nothing: the plain text beside it is
            // what the user copied.
            if (content->plainBeside.empty())
                return {.lastSequence = sequence(), .skipped = SkipReason::UnreadableOrEmpty};
            holder.reset();
            content->kind = ClipKind::Text;
            content->text = std::move(content->plainBeside);
            built = keepOffer || payload.AddText(content->text);
            break;
        }
        if (keepOffer) {
            built = true;
            break;
        }
        std::string rtf = holder->Rtf();
        built = payload.AddBytes(RichTextFormat(), rtf.c_str(), rtf.size() + 1) &&
                payload.AddText(plain);
        break;
    }
    }
    if (!built)
        return {.lastSequence = sequence(), .skipped = SkipReason::OutOfMemory};

    // The list is drawn once, after the notification has been answered.
    HoldListDrawing(true);
    // A list loaded from a long file can fill every key position; the oldest
    // clip then makes room, once the new one is sure to go in.
    constexpr auto room = ClipStore::WhenFull::DropOldest;
    switch (content->kind) {
    case ClipKind::Text:
    case ClipKind::FileList: {
        auto at = m_store.AppendText(content->kind, std::move(content->text), room);
        if (at && !content->html.empty())
            m_store.SetHtml(*at, std::move(content->html));
        break;
    }
    case ClipKind::Picture:
        m_store.AppendPicture(std::move(content->picture), room);
        break;
    case ClipKind::RichText:
        m_store.AppendRichText(std::move(holder), room);
        break;
    }
    if (m_store.Count() > kMaxCapturedClips)
        m_store.TrimOldestClip();

    if (keepOffer)
        return {.lastSequence = sequence()};
    const HWND writer = owned->OwnerAfterPut(m_main);
    CaptureOutcome outcome = PutBack(std::move(owned), oneSession ? 0 : sequence(), oneSession);
    if (oneSession && outcome.putBack) {
        clip.Close();
        outcome.putBack = OwnWrite::After(writer);
    }
    return outcome;
}

} // namespace clips
