// The preview pane and paste-back on a real window and the real clipboard,
// with capture running, so anything paste-back wrongly records shows up.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include "clips/ClipboardIO.h"
#include "clips/FileDrop.h"
#include "clips/PasteBack.h"
#include "clips/PreviewPane.h"
#include "clips/PreviewText.h"
#include "wine/clips/ClipsFixture.h"

using namespace clips;
using namespace clips_testing;

namespace {

class PreviewTest : public PreviewTestBase {
  protected:
    ProbeWindow target;
};

std::vector<std::uint8_t> ClipboardBytes(UINT format) {
    base::ClipboardGuard clip(nullptr, 50);
    HANDLE h = GetClipboardData(format);
    if (!h)
        return {};
    base::GlobalLockGuard<std::uint8_t> lock(h);
    return {lock.get(), lock.get() + lock.size()};
}

} // namespace

TEST_F(PreviewTest, ShowsEachKindWithItsLabel) {
    store->AppendText(ClipKind::Text, "plain words");
    store->AppendText(ClipKind::Text, "http://example.org");
    store->AppendPicture(testing_support::MakePicture(20, 10, 3));
    store->AppendRichText("{\\rtf1\\ansi www.example.org\\par}");
    store->AppendText(ClipKind::FileList, "C:\\a.txt\r\n");
    store->AppendText(ClipKind::Text, "HTTP://loud.example");

    struct Case {
        int position;
        const char* label;
        bool text;
    } cases[] = {
        {0, "Text Clip - Item 1 of 6", true},     {1, "Web Address - Item 2 of 6", true},
        {2, "Picture Clip - Item 3 of 6", false}, {3, "Web Address - Item 4 of 6", true},
        {4, "Copy Files - Item 5 of 6", true},    {5, "Text Clip - Item 6 of 6", true},
    };
    for (const auto& c : cases) {
        pane->ShowClip(c.position);
        PumpMessages(0); // the pane follows once the waiting messages have run
        EXPECT_EQ(pane->LabelText(), c.label);
        EXPECT_EQ(pane->TextVisible(), c.text) << c.position;
        EXPECT_EQ(pane->PictureVisible(), !c.text) << c.position;
    }
    pane->ShowClip(0);
    PumpMessages(0);
    EXPECT_EQ(pane->ShownText(), "plain words");

    // A small picture is drawn unstretched; a position without a clip
    // leaves the pane as it was.
    pane->ShowClip(2);
    PumpMessages(0);
    EXPECT_FALSE(pane->Placement().stretch);
    EXPECT_TRUE(pane->ImageVisible());
    pane->ShowClip(17);
    PumpMessages(0);
    EXPECT_EQ(pane->LabelText(), "Picture Clip - Item 3 of 6");

    // Showing nothing wins over a clip still waiting to be shown.
    pane->ShowClip(0);
    pane->ShowNothing(kNothingOnClipboard);
    PumpMessages(0);
    EXPECT_FALSE(pane->TextVisible());
    EXPECT_FALSE(pane->PictureVisible());
    EXPECT_EQ(pane->LabelText(), "Nothing on Clipboard");
}

TEST_F(PreviewTest, ALongTextShowsItsStartAndTheClipStaysWhole) {
    // One line of 1 MB whose shown part would end inside a two-byte
    // character; then text outside any ANSI code page.
    std::string line(kPreviewTextBytes - 1, 'x');
    line += "\xC3\xA9";
    line.resize(1u << 20, 'y');
    store->AppendText(ClipKind::Text, line);
    store->AppendText(ClipKind::Text, "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9t\xC3\xA9");

    pane->ShowClip(0);
    PumpMessages(0);
    EXPECT_EQ(pane->ShownText(), line.substr(0, kPreviewTextBytes - 1));
    EXPECT_EQ(store->Text(0), line) << "only the preview is cut";
    EXPECT_EQ(pane->LabelText(), "Text Clip - Item 1 of 2");

    pane->ShowClip(1);
    PumpMessages(0);
    EXPECT_EQ(pane->ShownText(), "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9t\xC3\xA9");
}

TEST_F(PreviewTest, PutClipLeavesTheClipsOwnFormatAndRecordsNothing) {
    store->AppendText(ClipKind::Text, "first");
    store->AppendPicture(testing_support::MakePicture(4, 4, 1));
    store->AppendText(ClipKind::Text, "third");

    list.index = 2;
    PutClip(*store, *window.monitor, settings, pane->PaneWindow());
    WaitFor(NothingWaiting);
    EXPECT_EQ(testing_support::GetClipboardText(), "third");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));

    list.index = 1;
    PutClip(*store, *window.monitor, settings, pane->PaneWindow());
    WaitFor(NothingWaiting);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

    // Nothing selected counts as the first clip.
    list.index = -1;
    PutClip(*store, *window.monitor, settings, pane->PaneWindow());
    WaitFor(NothingWaiting);
    EXPECT_EQ(testing_support::GetClipboardText(), "first");

    EXPECT_EQ(store->Count(), 3) << "paste-back must not come back as new clips";
    EXPECT_FALSE(window.monitor->Suppressed());
    EXPECT_TRUE(window.monitor->MayRecord());

    // Inside another write (its message pump runs a click): the suppression
    // that write raised is still up afterwards.
    auto outer = window.monitor->Suppress();
    PutClip(*store, *window.monitor, settings, pane->PaneWindow());
    EXPECT_TRUE(window.monitor->Suppressed());
    EXPECT_FALSE(window.monitor->MayRecord());
}

TEST_F(PreviewTest, FileListGoesBackAsExactlyItsFiles) {
    store->AppendText(ClipKind::Text, "what the preview shows");
    store->AppendText(ClipKind::FileList, "  C:\\one.txt \r\n   \r\n\r\n  C:\\two words.txt\r\n");
    // Recorded while the window was hidden: the preview still shows
    // another clip.
    pane->ShowClip(0);
    list.index = 1;
    PutClip(*store, *window.monitor, settings, pane->PaneWindow());
    WaitFor(NothingWaiting);
    EXPECT_EQ(ClipboardBytes(CF_HDROP).size() >= 20u, true);
    auto bytes = ClipboardBytes(CF_HDROP);
    // Wide names, so that names outside the ANSI code page survive.
    auto expected = BuildWideFileDropBlock({u"C:\\one.txt", u"C:\\two words.txt"});
    ASSERT_GE(bytes.size(), expected.size());
    bytes.resize(expected.size()); // the system may round the block up
    EXPECT_EQ(bytes, expected);
    {
        base::ClipboardGuard clip(nullptr, 50);
        auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
        ASSERT_TRUE(drop);
        EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    }
    EXPECT_EQ(store->Count(), 2);
}

TEST_F(PreviewTest, PasteDirectTypesCtrlVIntoTheTarget) {
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 150, 60,
                                target.hwnd(), nullptr, nullptr, nullptr);
    ShowWindow(target.hwnd(), SW_SHOWNORMAL);
    store->AppendText(ClipKind::Text, "pasted by Ctrl+V");
    list.index = 0;
    settings.PasteMinimized = true;
    PasteDirect(*store, *window.monitor, settings, pane->PaneWindow(), window.hwnd(),
                {edit, target.hwnd()});
    EXPECT_TRUE(testing_support::WaitFor([&] {
        char buf[64] = {};
        GetWindowTextA(edit, buf, sizeof buf);
        return std::string(buf) == "pasted by Ctrl+V";
    }));
    EXPECT_FALSE(IsWindowVisible(window.hwnd()));
    EXPECT_EQ(store->Count(), 1);
}
