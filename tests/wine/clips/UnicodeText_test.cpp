// Text in any alphabet through capture, re-publication and paste-back, on
// Wine's real clipboard, as copying programs offer it: Unicode only, ANSI
// only, or both.
#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "clips/ClipboardIO.h"
#include "clips/ClipRules.h"
#include "clips/PasteBack.h"
#include "clips/RichTextHolder.h"
#include "wine/clips/ClipsFixture.h"

using namespace clips;
using namespace clips_testing;
using testing_support::CopyText;
using testing_support::GetClipboardText;
using testing_support::GetClipboardUnicode;
using testing_support::LossyAnsi;
using testing_support::TextOffer;
using testing_support::TextSamples;
using UnicodeTextTest = ClipsTest;

TEST_F(UnicodeTextTest, EveryTextIsRecordedPutBackAndPastedAsItWasCopied) {
    for (const auto& sample : TextSamples()) {
        for (TextOffer offer : testing_support::kTextOffers) {
            const std::string what =
                std::string(sample.name) + ", " + testing_support::OfferName(offer);
            // What the copying program's clipboard says: a program that
            // offers only ANSI has lost what its code page lacks already.
            std::string copied = offer == TextOffer::AnsiOnly
                                     ? base::AnsiToUtf8(LossyAnsi(sample.text))
                                     : sample.text;
            std::string line = copied + "\r\nsecond line";
            size_t before = list.items.size();
            ASSERT_TRUE(CopyText(line, offer)) << what;
            WaitFor(NothingWaiting);

            ASSERT_EQ(list.items.size(), before + 1) << what;
            int position = static_cast<int>(before);
            EXPECT_EQ(store->Text(position), line) << what;
            EXPECT_EQ(list.items.back().text, ClipCaption(line)) << what;
            // Our copy went back: every character for Unicode programs, the
            // same ANSI text for the others.
            EXPECT_EQ(GetClipboardUnicode(), line) << what;
            EXPECT_EQ(GetClipboardText(), LossyAnsi(line)) << what;

            // Paste-back puts the same text back after something else.
            ASSERT_TRUE(EmptyTheClipboard());
            PutClip(*store, *window.monitor, settings, nullptr);
            EXPECT_EQ(GetClipboardUnicode(), line) << what << ", pasted back";
            EXPECT_EQ(list.items.size(), before + 1) << "paste-back recorded a clip: " << what;
            store->Clear();
        }
    }
}

TEST_F(UnicodeTextTest, ACaptionShowsFortyCharactersOfAnyAlphabet) {
    // 39 Cyrillic letters, then an emoji as the 40th character and more.
    std::string text;
    for (int i = 0; i < 39; ++i)
        text += "\u0416";
    text += "\U0001F642 tail";
    ASSERT_TRUE(CopyText(text, TextOffer::UnicodeOnly));
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].text, text.substr(0, 39 * 2 + 4) + "...");
}

TEST_F(UnicodeTextTest, RichTextIsCaptionedByItsPlainTextInAnyAlphabet) {
    // RTF carries other alphabets as \u escapes.
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 \\u1055?\\u1088?\\u1080? "
                      "\\u20320?\\u22909? \\u-10179?\\u-8638?\\par}";
    std::string plain = "\u041F\u0440\u0438 \u4F60\u597D \U0001F642";
    {
        ClipboardWriter w;
        std::wstring wide = base::Utf8ToWide(plain);
        w.Put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        w.Put(RichTextFormat(), rtf.c_str(), rtf.size() + 1);
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].icon, 3);
    EXPECT_EQ(list.items[0].text.rfind(plain, 0), 0u) << list.items[0].text;
    EXPECT_EQ(store->Text(0).rfind(plain, 0), 0u);
    // The holder copied itself, Unicode text included.
    EXPECT_EQ(GetClipboardUnicode().rfind(plain, 0), 0u);
}

TEST_F(UnicodeTextTest, MalformedUnicodeTextComesBackAsItWasCopied) {
    // A program that cut a text in the middle of a surrogate pair: what it
    // copied is still what is pasted.
    const std::wstring copied = L"cut \xD83D here, and \xDE42 there";
    {
        ClipboardWriter w;
        w.Put(CF_UNICODETEXT, copied.c_str(), (copied.size() + 1) * sizeof(wchar_t));
    }
    WaitFor(NothingWaiting);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(base::Utf8ToWide(store->Text(0)), copied);
    EXPECT_EQ(base::Utf8ToWide(GetClipboardUnicode()), copied);
}
