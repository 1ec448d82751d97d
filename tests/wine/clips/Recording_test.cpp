// Recording that nothing else can break: a chain that loops back to us, a
// copy that arrives before the put-back, a put-back that cannot be built,
// memory that runs out at any step of a capture, and the rich-edit stream
// callbacks, which no exception may leave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/Handles.h"
#include "base/TextConvert.h"
#include "clips/ClipCapture.h"
#include "clips/ClipRules.h"
#include "clips/ClipboardIO.h"
#include "clips/FileDrop.h"
#include "clips/RichTextStreams.h"
#include "wine/clips/ClipsFixture.h"
#include "wine/support/WineTestSupport.h"

using namespace clips;
using namespace clips_testing;

// Allocation failure on demand: every operator new of this executable counts
// down while armed and throws std::bad_alloc when the count reaches 0. The
// system's own allocations (user32, GDI, the rich-edit control) are not
// ours and go on working, as they would when our heap use hits a limit.
namespace {
long gAllocationsLeft = -1; // -1: not armed
bool gAllocationFailed = false;

void* Allocate(std::size_t size) {
    if (gAllocationsLeft == 0) {
        gAllocationsLeft = -1;
        gAllocationFailed = true;
        throw std::bad_alloc();
    }
    if (gAllocationsLeft > 0)
        --gAllocationsLeft;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Fails the allocation after `succeeding` ones, until disarmed.
struct FailingAllocations {
    explicit FailingAllocations(long succeeding) {
        gAllocationFailed = false;
        gAllocationsLeft = succeeding;
    }
    ~FailingAllocations() { gAllocationsLeft = -1; }
};
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class RecordingTest : public ClipsTest {
  protected:
    // What the store holds, to compare before and after.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> s;
        for (int i = 0; i < store->Count(); ++i)
            s.push_back(store->Keys().Key(i) + "|" + store->Text(i));
        for (const auto& item : list.items)
            s.push_back("item " + item.text);
        return s;
    }
    // Copies `text` with a mark of the test's own beside it: the mark is gone
    // once the program's own copy is back.
    static UINT Mark() { return RegisterClipboardFormatA("Stashwick test copy"); }
};

// A list that runs a step of the test when a clip is added, which happens
// between the capture's read and its put-back.
struct ListWithStep : testing_support::VectorList {
    std::function<void()> onAdd;
    void AddItem(const std::string& text, int icon, int iconSelected) override {
        VectorList::AddItem(text, icon, iconSelected);
        if (auto step = std::exchange(onAdd, nullptr))
            step();
    }
};

// A list that refuses new items with an error of its own, and shows
// whether its drawing is held.
struct RefusingList : testing_support::VectorList {
    bool refuse = false;
    bool held = false;
    int offered = 0;
    void AddItem(const std::string& text, int icon, int iconSelected) override {
        ++offered;
        if (refuse)
            throw std::runtime_error("the list refuses the item");
        VectorList::AddItem(text, icon, iconSelected);
    }
    void HoldDrawing(bool hold) override { held = hold; }
};

// A list that throws while it drops its first item: before the item is gone
// (a later item it still takes back), or once it is gone, as a list whose
// telling of the change fails.
struct FailingRemovalList : testing_support::VectorList {
    enum { Never, Before, After } fail = Never;
    void RemoveItem(int i) override {
        if (fail == Before && i == 0)
            throw std::runtime_error("the list keeps the item");
        VectorList::RemoveItem(i);
        if (fail == After)
            throw std::runtime_error("the list cannot tell of the change");
    }
};

} // namespace

// A new clip on a full list: the store and the list still agree, clip for
// clip, whichever of the list's steps failed.
TEST_F(RecordingTest, ANewClipOnAFullListIsAllOrNothingWhenTheListFails) {
    for (auto fail : {FailingRemovalList::Before, FailingRemovalList::After}) {
        SCOPED_TRACE(fail == FailingRemovalList::Before ? "before" : "after");
        FailingRemovalList list;
        ClipStore full(window.hwnd(), list);
        for (int i = 0; i < kClipKeyPositions; ++i)
            ASSERT_TRUE(full.AppendText(ClipKind::Text, "clip " + std::to_string(i)));
        list.fail = fail;
        bool threw = false;
        try {
            full.AppendText(ClipKind::Text, "new clip", ClipStore::WhenFull::DropOldest);
        } catch (const std::runtime_error&) {
            threw = true;
        }
        ASSERT_EQ(full.Count(), static_cast<int>(list.items.size()));
        for (int i = 0; i < full.Count(); ++i)
            EXPECT_EQ(list.items[static_cast<size_t>(i)].text, ClipCaption(full.Text(i))) << i;
        if (fail == FailingRemovalList::Before) {
            EXPECT_TRUE(threw);
            EXPECT_EQ(full.Text(0), "clip 0") << "nothing changed";
            EXPECT_EQ(full.Text(kClipKeyPositions - 1), "clip 50");
        } else {
            EXPECT_FALSE(threw) << "the clip went in";
            EXPECT_EQ(full.Text(0), "clip 1") << "the list made both changes";
            EXPECT_EQ(full.Text(kClipKeyPositions - 1), "new clip");
        }
    }
}

TEST_F(RecordingTest, AFailureOfAnyKindLeavesTheStoreTheListAndTheMonitorAsTheyWere) {
    RefusingList refusing;
    store = std::make_unique<ClipStore>(window.hwnd(), refusing);
    capture = std::make_unique<ClipCapture>(window.hwnd(), *store, settings, nullptr);
    ASSERT_TRUE(store->AppendText(ClipKind::Text, "already there"));
    const auto before = refusing.items.size();

    refusing.refuse = true;
    {
        ClipboardWriter w;
        w.Text("refused");
        w.Put(Mark(), "1", 2);
    }
    WaitFor(NothingWaiting);
    EXPECT_EQ(refusing.offered, 2);
    EXPECT_FALSE(refusing.held) << "the list's drawing stayed off";
    ASSERT_EQ(store->Count(), 1);
    EXPECT_EQ(store->Text(0), "already there");
    EXPECT_EQ(refusing.items.size(), before);
    EXPECT_TRUE(Offers(Mark())) << "the other program's copy is still there";
    // Handled: a late notification of the same copy does not read it again.
    SendMessageA(window.hwnd(), WM_CLIPBOARDUPDATE, 0, 0);
    WaitFor(NothingWaiting);
    EXPECT_EQ(refusing.offered, 2);

    refusing.refuse = false;
    ASSERT_TRUE(testing_support::SetClipboardText("accepted"));
    WaitFor(NothingWaiting);
    ASSERT_EQ(store->Count(), 2);
    EXPECT_EQ(store->Text(1), "accepted");
}

TEST_F(RecordingTest, AChainThatLoopsBackToUsEndsAtOurWindow) {
    // A second viewer after ours, then a forged chain change that puts a
    // window after ours which hands every message straight back.
    window.monitor->Leave();
    ProbeWindow second;
    second.JoinViewerChain();
    window.monitor->Join();
    ASSERT_EQ(window.monitor->NextViewer(), second.hwnd());
    ProbeWindow loop;
    loop.nextViewer = window.hwnd();
    SendMessageA(window.hwnd(), WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(second.hwnd()),
                 reinterpret_cast<LPARAM>(loop.hwnd()));
    ASSERT_EQ(window.monitor->NextViewer(), loop.hwnd());

    ASSERT_TRUE(testing_support::SetClipboardText("through a loop"));
    WaitFor(NothingWaiting);
    EXPECT_EQ(store->Count(), 1);
    // Once for the copy and once for our own copy put back; never again.
    EXPECT_LE(loop.drawClipboardCount, 2);

    // A chain change for some other viewer goes round once.
    SendMessageA(window.hwnd(), WM_CHANGECBCHAIN, 0x4321, 0x5678);
    EXPECT_EQ(loop.changeChainCount, 1);
    // No window leaving, or ourselves as the next one: nothing changes.
    SendMessageA(window.hwnd(), WM_CHANGECBCHAIN, 0, reinterpret_cast<LPARAM>(second.hwnd()));
    SendMessageA(window.hwnd(), WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(loop.hwnd()),
                 reinterpret_cast<LPARAM>(window.hwnd()));
    EXPECT_EQ(window.monitor->NextViewer(), loop.hwnd());

    // Out of the loop again before the windows go.
    SendMessageA(window.hwnd(), WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(loop.hwnd()),
                 reinterpret_cast<LPARAM>(second.hwnd()));
    loop.nextViewer = nullptr;
}

TEST_F(RecordingTest, EachChangeIsRecordedOnceAndOneSeenWhileOffNever) {
    window.monitor->SetRecording(false);
    ASSERT_TRUE(testing_support::SetClipboardText("while off"));
    WaitFor(NothingWaiting);
    window.monitor->SetRecording(true);
    // A late notification of that change, as a slow chain would bring it.
    SendMessageA(window.hwnd(), WM_DRAWCLIPBOARD, 0, 0);
    SendMessageA(window.hwnd(), WM_CLIPBOARDUPDATE, 0, 0);
    EXPECT_EQ(store->Count(), 0);

    // Both notifications of the next copy, and again late: one clip.
    ASSERT_TRUE(testing_support::SetClipboardText("while on"));
    WaitFor(NothingWaiting);
    SendMessageA(window.hwnd(), WM_DRAWCLIPBOARD, 0, 0);
    SendMessageA(window.hwnd(), WM_CLIPBOARDUPDATE, 0, 0);
    WaitFor(NothingWaiting);
    ASSERT_EQ(store->Count(), 1);
    EXPECT_EQ(store->Text(0), "while on");
}

TEST_F(RecordingTest, ACopyReplacedBeforeItsReadIsHandledOnceAsTheNewerOne) {
    // The notification of one copy is answered only once another program
    // has copied over it: the capture reads the newer copy, and that copy's
    // own notification finds it handled.
    settings.MaxClipMB = 1;
    bool replaced = false;
    window.monitor = std::make_unique<ClipboardMonitor>(window.hwnd(), [&] {
        if (!std::exchange(replaced, true)) {
            ClipboardWriter huge;
            huge.Text("huge " + std::string(2 << 20, 'x'));
        }
        return capture->CaptureClipboard();
    });
    window.monitor->Join();
    WaitFor(NothingWaiting);

    ASSERT_TRUE(testing_support::SetClipboardText("the first copy"));
    WaitFor(NothingWaiting);
    SendMessageA(window.hwnd(), WM_CLIPBOARDUPDATE, 0, 0);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(store->Count(), 0);
    ASSERT_EQ(window.monitor->Skipped().Entries().size(), 1u);
    EXPECT_EQ(window.monitor->Skipped().Entries()[0].reason, SkipReason::OverSizeCap);
}

TEST_F(RecordingTest, ACopyMadeBeforeThePutBackStaysAndIsRecordedToo) {
    ListWithStep stepping;
    store = std::make_unique<ClipStore>(window.hwnd(), stepping);
    capture = std::make_unique<ClipCapture>(window.hwnd(), *store, settings, nullptr);
    // Another program copies while the first copy is being stored. A short
    // text is stored and put back before the clipboard is closed, where no
    // other program can copy: this one is long enough to be put back in a
    // session of its own.
    stepping.onAdd = [] { ASSERT_TRUE(testing_support::SetClipboardText("newer copy")); };
    const std::string older = "older copy" + std::string(300 * 1024, '.');

    ASSERT_TRUE(testing_support::SetClipboardText(older));
    ASSERT_TRUE(testing_support::WaitFor([&] { return store->Count() == 2; }, 3000));
    EXPECT_TRUE(store->Text(0) == older);
    EXPECT_EQ(store->Text(1), "newer copy");
    EXPECT_EQ(testing_support::GetClipboardText(), "newer copy")
        << "the older clip was not put back over the newer copy";
}

TEST_F(RecordingTest, RichTextThatLoadsAsNothingBesideTextIsATextClip) {
    {
        ClipboardWriter w;
        w.Text("the words themselves");
        w.Put(RichTextFormat(), "{\\rtf1}", 8);
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(store->Count(), 1);
    EXPECT_EQ(store->Keys().Key(0), "TXT 0");
    EXPECT_EQ(store->Text(0), "the words themselves");
    EXPECT_EQ(testing_support::GetClipboardText(), "the words themselves");

    // With nothing beside it, nothing is recorded and the clipboard stays.
    {
        ClipboardWriter w;
        w.Put(RichTextFormat(), "{\\rtf1}", 8);
    }
    WaitFor(NothingWaiting);
    EXPECT_EQ(store->Count(), 1);
    EXPECT_TRUE(Offers(RichTextFormat()));
}

TEST_F(RecordingTest, APictureThatCannotGoBackIsNotRecordedAndTheClipboardStays) {
    // One bit a pixel, within the size cap, but as a screen bitmap 2.2 GB:
    // more than GDI makes.
    const int width = 20000, height = 28000;
    PackedDib dib(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) +
                  static_cast<size_t>(width / 8) * height);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof *header;
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 1;
    header->biCompression = BI_RGB;
    {
        base::Bitmap probe(BitmapFromDib(dib));
        if (probe)
            GTEST_SKIP() << "this system makes a " << width << "x" << height << " screen bitmap";
    }
    {
        ClipboardWriter w;
        w.Put(CF_DIB, dib.data(), dib.size());
        w.Put(Mark(), "1", 2);
    }
    WaitFor(NothingWaiting);
    EXPECT_EQ(store->Count(), 0);
    EXPECT_TRUE(Offers(CF_DIB));
    EXPECT_TRUE(Offers(Mark())) << "the other program's copy is still there";
}

TEST_F(RecordingTest, RunningOutOfMemoryAtAnyStepLeavesTheStoreAsItWas) {
    store->AppendText(ClipKind::Text, "already there");
    PackedDib picture = testing_support::MakePicture(6, 4, 3);
    auto drop = BuildFileDropBlock({"C:\\a.txt", "C:\\b.txt"});
    std::string rtf = "{\\rtf1\\ansi Hello \\b rich\\b0  text\\par}";
    struct Case {
        const char* what;
        std::vector<std::pair<UINT, std::vector<std::uint8_t>>> formats;
    } cases[] = {
        {"text", {{CF_TEXT, {'h', 'i', 0}}}},
        {"picture", {{CF_DIB, picture}}},
        {"rich text", {{RichTextFormat(), {rtf.begin(), rtf.end() + 1}}, {CF_TEXT, {'x', 0}}}},
        {"file list", {{CF_HDROP, drop}}},
    };
    long failAfter = 0;
    window.monitor = std::make_unique<ClipboardMonitor>(window.hwnd(), [&] {
        FailingAllocations failing(failAfter);
        return capture->CaptureClipboard();
    });
    window.monitor->Join();

    for (const Case& c : cases) {
        for (failAfter = 0;; ++failAfter) {
            ASSERT_LT(failAfter, 2000) << c.what;
            const auto before = Snapshot();
            {
                ClipboardWriter w;
                for (const auto& [format, bytes] : c.formats)
                    w.Put(format, bytes.data(), bytes.size());
                w.Put(Mark(), "1", 2);
            }
            PumpMessages(0);
            if (!gAllocationFailed) {
                EXPECT_GT(failAfter, 3) << c.what << ": a capture allocates";
                EXPECT_EQ(store->Count(), static_cast<int>(before.size()) / 2 + 1) << c.what;
                // A file list's text goes beside the file manager's offer.
                EXPECT_EQ(Offers(Mark()), std::string_view(c.what) == "file list")
                    << c.what << ": our copy went back";
                break;
            }
            EXPECT_EQ(Snapshot(), before) << c.what << ", allocation " << failAfter;
            EXPECT_TRUE(Offers(Mark())) << c.what << ", allocation " << failAfter;
        }
    }
    // Recording goes on.
    window.monitor = std::make_unique<ClipboardMonitor>(
        window.hwnd(), [this] { return capture->CaptureClipboard(); });
    window.monitor->Join();
    ASSERT_TRUE(testing_support::SetClipboardText("after it all"));
    WaitFor(NothingWaiting);
    EXPECT_EQ(store->Text(store->Count() - 1), "after it all");
}

TEST(RichTextStreams, ACallbackThatFailsAnswersWithAnErrorAndKeepsTheFailure) {
    std::string sink;
    StreamCursor cursor;
    cursor.sink = &sink;
    BYTE buffer[4096] = {'r', 't', 'f'};
    LONG done = -1;
    DWORD answer = 0;
    {
        FailingAllocations failing(0);
        EXPECT_NO_THROW(answer = StreamToString(reinterpret_cast<DWORD_PTR>(&cursor), buffer,
                                                sizeof buffer, &done));
    }
    EXPECT_EQ(answer, kStreamFailed);
    ASSERT_TRUE(cursor.failure);
    EXPECT_THROW(std::rethrow_exception(cursor.failure), std::bad_alloc);

    // And the holder raises it once the control has returned.
    testing_support::TestWindow owner;
    RichTextHolder holder(owner.hwnd());
    holder.SetRtf("{\\rtf1 some words}");
    FailingAllocations failing(0);
    EXPECT_THROW((void)holder.Rtf(), std::bad_alloc);
}

TEST(TextConvert, ConvertedTextTakesTheMemoryItsCharactersNeed) {
    // A captured CJK text of a million characters is 3 MB of UTF-8; its wide
    // form for the clipboard needs 2 MB, not 6.
    std::string cjk;
    for (int i = 0; i < 100000; ++i)
        cjk += "\xE4\xBD\xA0"; // one character, three bytes
    std::wstring wide = base::Utf8ToWide(cjk);
    EXPECT_EQ(wide.size(), 100000u);
    EXPECT_LT(wide.capacity(), cjk.size() / 2);
}
