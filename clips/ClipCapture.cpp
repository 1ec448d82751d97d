#include "clips/ClipCapture.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string_view>

#include "base/ProgramState.h"
#include "base/Sound.h"
#include "base/Window.h"
#include "clips/ClipboardIO.h"
#include "clips/ClipboardMonitor.h"
#include "clips/StoredClipOnClipboard.h"

namespace clips {

using base::gState;

namespace {

constexpr UINT kRecordedMessage = WM_APP + 1;

// What a capture read, before anything of it is stored.
struct Content {
    std::string text; // text, rich-text source, or file list
    PackedDib picture;
};

// The block a kind is read from: its size is checked before it is read.
UINT SourceFormat(ClipKind kind) {
    switch (kind) {
    case ClipKind::Text:
        // The block the text is read from: asking for the other one would
        // make the system convert the whole text first.
        return IsClipboardFormatAvailable(CF_UNICODETEXT) ? CF_UNICODETEXT : CF_TEXT;
    case ClipKind::Picture:
        return CF_DIB;
    case ClipKind::RichText:
        return RichTextFormat();
    case ClipKind::FileList:
        return CF_HDROP;
    }
    return CF_TEXT;
}

bool WithinSizeCap(ClipKind kind) {
    const UINT format = SourceFormat(kind);
    auto size = ClipboardBlockSize(format);
    if (!size)
        return false;
    // Text counts by its characters, as the same text offered only as ANSI
    // would: the Unicode block takes two bytes for each.
    const std::uint64_t taken = format == CF_UNICODETEXT ? *size / sizeof(wchar_t) : *size;
    const std::uint64_t cap = static_cast<std::uint64_t>(gState.settings.MaxClipMB) << 20;
    return taken <= cap;
}

// Rich text the rich-edit control cannot read would load as nothing.
bool IsRichTextSource(std::string_view source) {
    return source.substr(0, 5) == "{\\rtf";
}

// Reads the clipboard's content of a kind; nullopt when there is nothing to
// record: unreadable, malformed or empty.
std::optional<Content> ReadContent(ClipKind kind) {
    Content c;
    switch (kind) {
    case ClipKind::Text:
        c.text = ReadClipboardText();
        break;
    case ClipKind::Picture:
        c.picture = ReadClipboardPicture(); // empty unless GDI can read it safely
        break;
    case ClipKind::RichText:
        c.text = ReadClipboardRichText();
        if (!IsRichTextSource(c.text))
            return std::nullopt;
        break;
    case ClipKind::FileList:
        if (auto list = ReadFileDropList())
            c.text = std::move(*list);
        break;
    }
    if (c.text.empty() && c.picture.empty())
        return std::nullopt;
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

ClipCapture::ClipCapture(HWND mainWindow, ClipStore& store, std::function<void()> clipAdded)
    : m_main(mainWindow), m_store(store), m_clipAdded(std::move(clipAdded)),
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
        m_store.List().SetListIndex(m_store.Count() - 1);
    HoldListDrawing(false);
    if (gState.settings.WySound && !gState.ShowMainAfterCapture)
        base::PlaySoundFile("\\clipcopied.wav");
    if (m_clipAdded)
        m_clipAdded();
}

void ClipCapture::CaptureClipboard() {
    if (gState.WritingClipboard)
        return;
    ClipboardOffer offer = ClipboardOffer::Now();
    // A password a password manager copied must not end up in the list, or
    // on disk with it.
    if (offer.MarkedPrivate())
        return;
    // Cleared again however the capture ends, or recording would stop for
    // the rest of the session.
    base::FlagGuard suppress(gState.SuppressCapture);
    try {
        Record(offer);
    } catch (const std::bad_alloc&) {
        // Too large for the memory left: the read copy is freed, the
        // clipboard stays as it was, and the program carries on.
    }
    // Drawn again now unless the message that shows the clip will do it.
    if (m_listHeld && !m_after->Post())
        ShowRecorded();
}

void ClipCapture::Record(const ClipboardOffer& offer) {
    std::uint16_t mask = offer.FormatMask();
    bool fileDrop = mask == 0 && offer.HasFileDrop();
    auto kind = DecideKind(mask, fileDrop);
    if (!kind || !WithinSizeCap(*kind))
        return;
    std::optional<Content> content = ReadContent(*kind);
    if (!content)
        return;

    // The list is drawn once, after the notification has been answered.
    HoldListDrawing(true);

    // A list loaded from a long file can fill every key position; the oldest
    // clip then makes room rather than the new one being lost.
    if (m_store.IsFull())
        m_store.TrimOldestClip();
    switch (*kind) {
    case ClipKind::Text:
    case ClipKind::FileList:
        m_store.AppendText(*kind, std::move(content->text));
        break;
    case ClipKind::Picture:
        m_store.AppendPicture(std::move(content->picture));
        break;
    case ClipKind::RichText:
        m_store.AppendRichText(content->text);
        break;
    }
    if (m_store.Count() > kMaxCapturedClips)
        m_store.TrimOldestClip();
    RejoinViewerChain(m_store.Count() - 1);
}

void ClipCapture::RejoinViewerChain(int position) {
    base::FlagGuard writing(gState.WritingClipboard);
    base::FlagGuard suppress(gState.SuppressCapture);
    LeaveViewerChain(m_main);
    UnhookMainWindow(m_main);
    // Back in the chain however the put-back ends.
    struct Rejoin {
        HWND main;
        ~Rejoin() {
            HookMainWindow(main);
            JoinViewerChain(main);
        }
    } rejoin{m_main};

    PutStoredClip(m_store, position, FileListPut::TextBesideDrop);
}

} // namespace clips
