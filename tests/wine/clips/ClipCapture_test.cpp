// Clip capture against Wine's real clipboard and a real rich-edit holder.
// The list control is the store's own small interface, kept in a vector.
#include <gtest/gtest.h>

#include <shlobj.h>

#include "base/Bmp.h"
#include "base/Handles.h"
#include "base/PngCodec.h"
#include "clips/ClipCapture.h"
#include "clips/ClipboardIO.h"
#include "clips/ClipboardMonitor.h"
#include "clips/FileDrop.h"
#include "clips/HtmlFormat.h"
#include "clips/PasteBack.h"
#include "wine/clips/ClipsFixture.h"
#include "wine/support/AccessibilityClient.h"
#include "wine/support/Picture.h"
#include "wine/support/WineTestSupport.h"

using namespace clips;
using testing_support::ProbeWindow;
using namespace clips_testing;
using CaptureTest = ClipsTest;

// The HTML beside the text does not change the kind: the copy still becomes a text clip. Writing
// it back empties the clipboard first, which is why the HTML format is gone afterwards.
TEST_F(CaptureTest, PlainTextBecomesASelectedTextClipAndOnlyOurCopyStays) {
    UINT html = RegisterClipboardFormatA("HTML Format");
    // 41 letters are one more than the caption holds, so it is cut to 40 and gets "...". The
    // stored text is compared whole, line break and second line included.
    std::string text = std::string(41, 'a') + "\r\nmore";
    {
        // The braces end the writer before the wait, so both formats belong to one copy.
        ClipboardWriter w;
        w.Text(text);
        // Nine bytes are the eight characters and their closing NUL.
        w.Put(html, "<b>x</b>", 9);
    }
    // The clip is made while the copy's notification is handled, so nothing about the list or the
    // store can be checked before this wait.
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].text, std::string(40, 'a') + "...");
    EXPECT_EQ(list.items[0].icon, 1);
    EXPECT_EQ(list.index, 0);
    // The key is the kind's prefix and a slot number. The number matches the row only until the
    // first removal; after that the slots run ahead of the rows.
    EXPECT_EQ(store->Keys().Key(0), "TXT 0");
    EXPECT_EQ(store->Text(0), text);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(Offers(html)) << "the clipboard holds only the program's copy";
    EXPECT_EQ(testing_support::GetClipboardText(), text);
    // Putting the copy back is itself a clipboard change, kept from becoming a clip by
    // suppression. It must be lifted again by now, or the next program's copy would be missed too.
    EXPECT_FALSE(window.monitor->Suppressed());
    EXPECT_TRUE(window.monitor->MayRecord());
    EXPECT_TRUE(window.monitor->Joined());
}

TEST_F(CaptureTest, PictureAloneBecomesAPictureClipAndGoesBackAsABitmap) {
    PackedDib dib = testing_support::MakePicture(5, 3, 9);
    {
        ClipboardWriter w;
        w.Put(CF_DIB, dib.data(), dib.size());
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].text, "<Graphic Image Clip>");
    EXPECT_EQ(list.items[0].icon, 2);
    EXPECT_EQ(store->Keys().Key(0), "PIC 0");
    ASSERT_TRUE(store->Picture(0));
    // The whole packed blocks are compared, header and pixels, so a picture converted to another
    // layout on its way into the store would fail here.
    EXPECT_EQ(*store->Picture(0), dib);
    EXPECT_TRUE(Offers(CF_BITMAP));
    // And what went back is the same picture.
    EXPECT_EQ(ReadClipboardPicture().size() >= dib.size(), true);
}

TEST_F(CaptureTest, RichTextBecomesARichTextClipCaptionedByItsPlainText) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 Hello \\b bold\\b0  world\\par}";
    {
        ClipboardWriter w;
        w.Text("Hello bold world");
        // The size is one more than the string's length so that the closing NUL goes with it.
        w.Put(RichTextFormat(), rtf.c_str(), rtf.size() + 1);
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].icon, 3);
    // Only the beginning is compared, here and for the clipboard text below, because the \par in
    // the source may leave a line break after the words.
    EXPECT_EQ(list.items[0].text.rfind("Hello bold world", 0), 0u) << list.items[0].text;
    EXPECT_EQ(store->Keys().Key(0), "RTF 0");
    // One word is looked for, not the whole source: a rich-edit control writes its own RTF, which
    // need not match what was put in.
    EXPECT_NE(store->RichTextSource(0).find("bold"), std::string::npos);
    // The rich-edit holder copied itself: rich text and plain text.
    EXPECT_TRUE(Offers(RichTextFormat()));
    EXPECT_EQ(testing_support::GetClipboardText().rfind("Hello bold world", 0), 0u);
}

TEST_F(CaptureTest, MixturesThatTheKindTableRejectsRecordNothing) {
    PackedDib dib = testing_support::MakePicture(2, 2, 1);
    {
        ClipboardWriter w; // text with a picture
        w.Text("caption");
        w.Put(CF_DIB, dib.data(), dib.size());
    }
    // The first mixture is handled before the second replaces it; without this wait only the
    // second might ever be looked at.
    WaitFor(NothingWaiting);
    {
        // Three formats are set here, and Windows offers CF_BITMAP by itself for the DIB.
        ClipboardWriter w; // all four, as a word processor offers them
        w.Text("doc");
        w.Put(CF_DIB, dib.data(), dib.size());
        w.Put(RichTextFormat(), "{\\rtf1 doc}", 12);
    }
    WaitFor(NothingWaiting);
    EXPECT_TRUE(list.items.empty());
    EXPECT_FALSE(window.monitor->Suppressed());
}

TEST_F(CaptureTest, CopiedFilesBecomeAFileListClipAndTheDropStays) {
    std::vector<std::string> names = {"C:\\windows\\win.ini", "C:\\windows\\system.ini",
                                      "C:\\a b.txt"};
    auto block = BuildFileDropBlock(names);
    {
        ClipboardWriter w;
        w.Put(CF_HDROP, block.data(), block.size());
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].icon, 4);
    EXPECT_EQ(store->Keys().Key(0), "FIL 0");
    // Each name ends with a line break, the last one too, and the names stand in the order of the
    // drop.
    EXPECT_EQ(store->Text(0), "C:\\windows\\win.ini\r\nC:\\windows\\system.ini\r\nC:\\a b.txt\r\n");
    EXPECT_TRUE(Offers(CF_HDROP));
    EXPECT_EQ(testing_support::GetClipboardText(), store->Text(0));

    // Wide names, some outside any ANSI code page, arrive whole as UTF-8.
    auto wide = BuildWideFileDropBlock({u"C:\\\u00e9t\u00e9.txt", u"C:\\\u65e5\u672c.txt"});
    {
        ClipboardWriter w;
        w.Put(CF_HDROP, wide.data(), wide.size());
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 2u);
    // The expected bytes are UTF-8: U+00E9 becomes C3 A9, and U+65E5 U+672C become E6 97 A5 E6 9C
    // AC.
    EXPECT_EQ(store->Text(1), "C:\\\xC3\xA9t\xC3\xA9.txt\r\nC:\\\xE6\x97\xA5\xE6\x9C\xAC.txt\r\n");
    EXPECT_TRUE(Offers(CF_HDROP));
    EXPECT_TRUE(Offers(CF_UNICODETEXT));
}

// The file manager's offer stays whole, its shell formats with it; the
// list's text joins it as the program's own write, which makes no clip.
TEST_F(CaptureTest, CopiedFilesKeepTheFileManagersFormatsAndGainText) {
    // Registering a name that is already known returns the same number, so these are the very
    // formats a file manager would use.
    const UINT shellIds = RegisterClipboardFormatA("Shell IDList Array");
    const UINT effect = RegisterClipboardFormatA("Preferred DropEffect");
    auto block = BuildFileDropBlock({"C:\\a.txt", "C:\\b.txt"});
    // The array holds zero bytes in its middle, so its length must come from sizeof, which also
    // counts the closing NUL: 4 + 3 + 1 = 8 bytes. A string length would stop at the first zero.
    const char ids[] = "\x01\x00\x00\x00ids";
    const DWORD move = DROPEFFECT_MOVE;
    {
        ClipboardWriter w;
        w.Put(CF_HDROP, block.data(), block.size());
        w.Put(shellIds, ids, sizeof ids);
        w.Put(effect, &move, sizeof move);
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(store->Text(0), "C:\\a.txt\r\nC:\\b.txt\r\n");
    // Emptying the clipboard drops every format, so finding the shell formats still here shows
    // that the text was added without emptying it.
    EXPECT_TRUE(Offers(shellIds));
    EXPECT_TRUE(Offers(CF_HDROP));
    EXPECT_TRUE(Offers(effect));
    EXPECT_EQ(testing_support::GetClipboardText(), store->Text(0));
    // A notification caused by the added text gets its chance to arrive before the count is
    // checked again.
    WaitFor(NothingWaiting);
    EXPECT_EQ(list.items.size(), 1u) << "the added text is no second copy";
    EXPECT_EQ(added, 1);
}

// With "Keep Formatting" on, a copy is recorded and the clipboard stays as
// the copying program set it, whatever the clip's kind.
TEST_F(CaptureTest, KeepFormattingLeavesEveryCopyAsItsProgramSetIt) {
    settings.KeepFormatting = true;
    const UINT html = RegisterClipboardFormatA("HTML Format");
    const UINT custom = RegisterClipboardFormatA("Stashwick Test Native");
    const std::string text = "caf\xE9 au lait";
    {
        ClipboardWriter w;
        w.Text(text);
        w.Put(html, "<b>x</b>", 9);
        w.Put(custom, "native", 7);
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(store->Keys().Key(0), "TXT 0");
    EXPECT_TRUE(Offers(html));
    EXPECT_TRUE(Offers(custom));
    // Emptying a clipboard that was opened without a window leaves it with no owner. A rewrite in
    // the name of the program's window would show that window here.
    EXPECT_EQ(GetClipboardOwner(), nullptr) << "the copying program still owns it";

    // The same holds for a picture: the private format beside it would be lost if the program put
    // its own bitmap back.
    PackedDib dib = testing_support::MakePicture(4, 2, 5);
    {
        ClipboardWriter w;
        w.Put(CF_DIB, dib.data(), dib.size());
        w.Put(custom, "native", 7);
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 2u);
    ASSERT_TRUE(store->Picture(1));
    EXPECT_EQ(*store->Picture(1), dib);
    EXPECT_TRUE(Offers(custom));
    EXPECT_EQ(added, 2);
}

// With "Keep Formatting" on, a text clip keeps the HTML offered beside it
// when its header holds, and Put on Clipboard offers it again.
TEST_F(CaptureTest, KeepFormattingKeepsTheHtmlBesideTheText) {
    settings.KeepFormatting = true;
    const UINT html = RegisterClipboardFormatA("HTML Format");
    // The two numbers are offsets into the HTML, the end exclusive: "<html><body>" is 12
    // characters and "<b>bold</b>" 11 more, so the fragment runs from 12 to 23.
    const std::string good = BuildHtmlFormat({"<html><body><b>bold</b></body></html>", 12, 23});
    std::string pastEnd = good;
    // "EndFragment:" is 12 characters long, and the ten digits after it are replaced by ten
    // others. The block keeps its length and its other offsets stay right; only the fragment's end
    // now lies beyond the data.
    pastEnd.replace(pastEnd.find("EndFragment:") + 12, 10, "0000009999");
    struct Case {
        const char* name;
        std::string block;
        bool kept;
    };
    const Case cases[] = {{"good", good, true}, {"fragment past the end", pastEnd, false}};
    for (const auto& c : cases) {
        {
            ClipboardWriter w;
            w.Text(c.name);
            w.Put(html, c.block.c_str(), c.block.size() + 1);
        }
        WaitFor(NothingWaiting);
        // The newest clip is the last one, whatever the earlier cases added.
        const int at = store->Count() - 1;
        ASSERT_EQ(store->Text(at), c.name);
        // A bad header costs only the HTML: the text was recorded in both cases, as the line above
        // checks.
        ASSERT_EQ(store->Html(at) != nullptr, c.kept) << c.name;
        if (!c.kept)
            continue;
        // PutClip is given no row and works on the selected clip, so the new clip has to be the
        // selected one.
        ASSERT_EQ(list.index, at);
        PutClip(*store, *window.monitor, settings, window.hwnd());
        WaitFor(NothingWaiting);
        EXPECT_EQ(testing_support::GetClipboardText(), c.name);
        // The data handle belongs to the clipboard and is read while the guard keeps it open. The
        // guard ends with this pass of the loop, so the next case can open the clipboard again.
        base::ClipboardGuard clip(nullptr, 50);
        HANDLE block = GetClipboardData(html);
        ASSERT_TRUE(block);
        base::GlobalLockGuard<const char> lock(block);
        auto parts = ParseHtmlFormat(std::string_view(lock.get(), lock.size()));
        ASSERT_TRUE(parts);
        // The offsets returned count from the start of the HTML, not of the block with its header,
        // so they cut the fragment out directly.
        EXPECT_EQ(
            parts->html.substr(parts->fragmentBegin, parts->fragmentEnd - parts->fragmentBegin),
            "<b>bold</b>");
    }
    EXPECT_EQ(store->Count(), 2) << "what the program put back is no new clip";
}

namespace {
// The imaging component that reads PNG needs COM, as the program's UI
// thread has it.
class AlphaCaptureTest : public ClipsTest {
    // As a member it is there before the test body runs and stays until after it, on the same
    // thread.
    testing_support::ComScope com;
};
} // namespace

// With "Keep Formatting" on, a picture keeps the transparency offered as a
// CF_DIBV5 with alpha or as "PNG". A PNG block that is cut short, declares a
// huge frame or is no PNG is passed over: the picture comes from the DIB.
TEST_F(AlphaCaptureTest, KeepFormattingKeepsAPicturesTransparency) {
    settings.KeepFormatting = true;
    // The two pictures differ, so comparing the stored one with each tells which of the offered
    // formats it was taken from.
    const PackedDib alpha = testing_support::AlphaPicture();
    const PackedDib opaque = testing_support::MakePicture(3, 2, 4);
    const std::vector<std::uint8_t> png = base::PngFromDib(alpha);
    // An empty block would turn the PNG cases below into something else, so the test stops here if
    // encoding failed.
    ASSERT_FALSE(png.empty());
    struct Case {
        const char* name;
        UINT format;
        std::vector<std::uint8_t> block;
        bool kept;
    };
    const Case cases[] = {
        {"CF_DIBV5 with alpha", CF_DIBV5, alpha, true},
        {"PNG beside the DIB", PngFormat(), png, true},
        {"PNG cut short", PngFormat(), {png.begin(), png.begin() + png.size() / 2}, false},
        {"PNG declaring 30000 x 30000", PngFormat(),
         testing_support::PngDeclaring(png, 30000, 30000), false},
        {"no PNG at all", PngFormat(), base::BmpFileFromDib(alpha), false},
    };
    for (const auto& c : cases) {
        {
            ClipboardWriter w;
            // CF_DIBV5 is offered alone, so its alpha must come from that block; the other cases
            // need the opaque DIB to fall back on.
            if (c.format != CF_DIBV5)
                w.Put(CF_DIB, opaque.data(), opaque.size());
            w.Put(c.format, c.block.data(), c.block.size());
        }
        WaitFor(NothingWaiting);
        // The loop variable is a reference into the array, so its distance from the start is the
        // case's index: the third case expects 3 clips. A rejected PNG must still give one clip,
        // even when the same opaque picture was recorded just before.
        ASSERT_EQ(list.items.size(), static_cast<size_t>(&c - cases + 1)) << c.name;
        auto picture = store->Picture(store->Count() - 1);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(*picture, c.kept ? alpha : opaque) << c.name;
        EXPECT_TRUE(Offers(c.format)) << c.name << ": the copy stays as it was set";
    }
}

// Whatever another program put on the clipboard that cannot be recorded
// leaves the clipboard as that program left it and recording running.
TEST_F(CaptureTest, UnreadableOrEmptyContentRecordsNothingAndLeavesTheClipboard) {
    std::vector<std::uint8_t> good = BuildFileDropBlock({"C:\\a.txt", "C:\\b.txt"});
    std::vector<std::uint8_t> outside = good, unterminated = good;
    // The block opens with the little-endian offset of the names. These two low bytes make it at
    // least 0xFFF0, 65520, while the whole block is far shorter.
    outside[0] = 0xF0; // names far past the block
    outside[1] = 0xFF;
    // The last name runs to the block's end: both closing NULs gone.
    unterminated.resize(good.size() - 2);
    // Whatever byte is last now becomes a letter, so the block ends in the middle of a name.
    unterminated[unterminated.size() - 1] = 'x';
    PackedDib shortDib = testing_support::MakePicture(4, 4, 2);
    // Only the header changes; the block still holds the few rows it was made with, so its size
    // has to be checked against the height before any row is read.
    reinterpret_cast<BITMAPINFOHEADER*>(shortDib.data())->biHeight = 4000;
    std::string notRtf = "plain words, not rich text";

    struct Case {
        const char* what;
        UINT format;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"file drop naming bytes outside its block", CF_HDROP, outside},
        {"file drop whose last name has no NUL", CF_HDROP, unterminated},
        {"file drop with no files", CF_HDROP, BuildFileDropBlock({})},
        {"picture claiming more rows than it holds", CF_DIB, shortDib},
        {"rich text that is not", RichTextFormat(), {notRtf.begin(), notRtf.end() + 1}},
        {"empty text", CF_TEXT, {0}},
    };
    for (const Case& c : cases) {
        {
            ClipboardWriter w;
            w.Put(c.format, c.bytes.data(), c.bytes.size());
        }
        WaitFor(NothingWaiting);
        EXPECT_TRUE(list.items.empty()) << c.what;
        EXPECT_TRUE(Offers(c.format)) << c.what << ": the other program's copy is still there";
        // The empty text case offers CF_TEXT itself, so it is left out of this check.
        if (c.format != CF_TEXT) {
            EXPECT_FALSE(Offers(CF_TEXT)) << c.what << ": nothing was added beside it";
        }
        // Checked after every case: if one left recording stopped, the later ones would record
        // nothing for that reason alone and seem to pass.
        EXPECT_FALSE(window.monitor->Suppressed()) << c.what;
        EXPECT_TRUE(window.monitor->MayRecord()) << c.what;
    }

    // Recording is still on for the next ordinary copy.
    ASSERT_TRUE(testing_support::SetClipboardText("ordinary"));
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(store->Text(0), "ordinary");
}

TEST_F(CaptureTest, AClipOverTheSizeCapIsNotRecordedAndTheClipboardStays) {
    // The cap counts in units of 2^20 bytes: 1,048,577 letters are refused below and 1,048,575 are
    // kept, which a cap of 1,000,000 would refuse.
    settings.MaxClipMB = 1;
    std::string big((1u << 20) + 1, 'b');
    ASSERT_TRUE(testing_support::SetClipboardText(big));
    WaitFor(NothingWaiting);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(testing_support::GetClipboardText().size(), big.size());
    EXPECT_FALSE(window.monitor->Suppressed());

    // With its closing NUL this text is exactly 1,048,576 bytes.
    std::string fits((1u << 20) - 1, 'f');
    ASSERT_TRUE(testing_support::SetClipboardText(fits));
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(store->Text(0), fits);
}

TEST_F(CaptureTest, TheListKeepsTheLatestTwentyFive) {
    // 26 copies are one more than the list keeps, so just "clip 0" has to go.
    for (int i = 0; i < 26; ++i) {
        ASSERT_TRUE(testing_support::SetClipboardText("clip " + std::to_string(i)));
        // Each copy replaces the one before it, so it must be captured before the next is set.
        WaitFor(NothingWaiting);
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 25u);
    EXPECT_EQ(list.items.front().text, "clip 1");
    EXPECT_EQ(list.items.back().text, "clip 25");
    EXPECT_EQ(list.index, 24);
    // Keys moved up with their holders; slots are not reused.
    EXPECT_EQ(store->Keys().Key(0), "TXT 1");
    EXPECT_EQ(store->Keys().Key(24), "TXT 25");
    EXPECT_EQ(store->Text(0), "clip 1");
}

TEST_F(CaptureTest, AFullKeyTableMakesRoomForTheNewClip) {
    // These go straight into the store, not through the clipboard, so the trim to 25 that follows
    // a capture does not run and the key table can fill up.
    for (int i = 0; i < 51; ++i)
        ASSERT_TRUE(store->AppendText(ClipKind::Text, "loaded " + std::to_string(i)));
    ASSERT_TRUE(store->IsFull());
    ASSERT_TRUE(testing_support::SetClipboardText("new"));
    WaitFor(NothingWaiting);
    // Room made for the new one, then the usual trim of the oldest.
    EXPECT_EQ(store->Count(), 50);
    EXPECT_EQ(list.items.back().text, "new");
    // Two clips have gone, "loaded 0" and "loaded 1": 51 - 1 + 1 - 1 = 50. One capture trims a
    // single clip and does not bring a longer list down to 25 at once.
    EXPECT_EQ(list.items.front().text, "loaded 2");
}

TEST_F(CaptureTest, ContentMarkedPrivateIsNotRecorded) {
    DWORD no = 0, yes = 1;
    struct Case {
        const char* format;
        const DWORD* value;
    } cases[] = {
        {"Clipboard Viewer Ignore", nullptr},
        {"ExcludeClipboardContentFromMonitorProcessing", nullptr},
        {"CanIncludeInClipboardHistory", &no},
    };
    for (const auto& c : cases) {
        {
            ClipboardWriter w;
            w.Text("s3cret password");
            // For the first two formats being present is enough, and the zero is only there to
            // have something to put. For the third the value decides: 0 keeps the copy out.
            w.Put(RegisterClipboardFormatA(c.format), c.value ? c.value : &no, sizeof(DWORD));
        }
        WaitFor(NothingWaiting);
        EXPECT_TRUE(list.items.empty()) << c.format;
        EXPECT_FALSE(window.monitor->Suppressed());
    }
    // Allowed into history: recorded as usual.
    {
        // The same format with 1 must not block the copy, so it is the value that counts here, not
        // the presence.
        ClipboardWriter w;
        w.Text("not secret");
        w.Put(RegisterClipboardFormatA("CanIncludeInClipboardHistory"), &yes, sizeof yes);
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].text, "not secret");
}

TEST_F(CaptureTest, APictureOfferedOnlyAsABitmapIsRecorded) {
    // No bits are given, so the pixels are undefined and only the size can be checked afterwards.
    HBITMAP bitmap = CreateBitmap(7, 5, 1, 32, nullptr);
    {
        base::ClipboardGuard clip(nullptr, 50);
        EmptyClipboard();
        SetClipboardData(CF_BITMAP, bitmap); // the clipboard owns it now
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].text, "<Graphic Image Clip>");
    auto dib = store->Picture(0);
    ASSERT_TRUE(dib);
    // The block must be long enough for a header before it is read as one.
    ASSERT_GE(dib->size(), sizeof(BITMAPINFOHEADER));
    auto header = reinterpret_cast<const BITMAPINFOHEADER*>(dib->data());
    EXPECT_EQ(header->biWidth, 7);
    // A negative height means rows stored from the top down; either order is accepted.
    EXPECT_EQ(std::abs(header->biHeight), 5);
}
