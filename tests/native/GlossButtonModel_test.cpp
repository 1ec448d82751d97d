/*
 * Drives the gloss button's logic without a window and compares, as lines of text, what it asks of
 * one. The model calls its Sink for paints, shape changes, notices and events; RecordingSink
 * appends them to a single log, so the order between different kinds of request is checked too.
 * The fixture tests cover setters and input on a model that is initialised and ready, while the
 * GlossModelStore tests cover saving to and loading from a property bag. Painted states are
 * numbers: 0 normal, 1 pressed, 2 focused, 3 hovered, 4 checked.
 */
#include "controls/glossbutton/GlossButtonModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainWindowLook.h"

using controls::GlossButtonModel;
using controls::GlossEvent;
using controls::GlossMouse;

namespace {

// Records what the model asks of its window, one line per request.
class RecordingSink : public GlossButtonModel::Sink {
  public:
    std::vector<std::string> log;
    void PaintState(std::int32_t s) override { log.push_back("paint " + std::to_string(s)); }
    void BuildWindowShape() override { log.push_back("shape"); }
    void ApplyForeColor() override { log.push_back("forecolor"); }
    void ApplyFont() override { log.push_back("font"); }
    void TrackLeave() override { log.push_back("track"); }
    void PropertyChanged(std::string_view name) override {
        log.push_back("changed " + std::string(name));
    }
    void RaiseEvent(GlossEvent e, const GlossMouse& m) override {
        // Indexed by the enum's numeric value, so the names must stand in the order of
        // GlossEvent's values.
        static const char* names[] = {"Click",     "DblClick", "MouseEnter", "MouseLeave",
                                      "MouseMove", "MouseUp",  "MouseDown"};
        std::string line = names[static_cast<int>(e)];
        // Only these three events log mouse data: the button and X cut to a whole number. Y is not
        // logged, so a wrong Y would go unnoticed here.
        if (e == GlossEvent::MouseMove || e == GlossEvent::MouseUp || e == GlossEvent::MouseDown)
            line += " " + std::to_string(m.Button) + " " + std::to_string(static_cast<int>(m.X));
        log.push_back(line);
    }
    // Hands over the log and leaves it empty, so the next expectation sees only what came after
    // this call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

// Gives each test a fresh model that may already paint. Whatever the setup itself logged is thrown
// away, so a test's first Take starts with its own calls.
class GlossModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        model.InitProperties("GlossButton1");
        model.SetReady();
        sink.Take();
    }
    // Must stay declared before the model: members are built in declaration order, and the model
    // is constructed from this sink and calls it later.
    RecordingSink sink;
    GlossButtonModel model{sink};
};

} // namespace

TEST_F(GlossModelTest, NewInstanceDefaults) {
    EXPECT_TRUE(model.Enabled());
    // The caption starts as the name given to InitProperties.
    EXPECT_EQ(model.Caption(), "GlossButton1");
    EXPECT_EQ(model.Font().name, "Tahoma");
    EXPECT_EQ(model.Font().size, 9);
    // In hex the defaults are 0xFFC090 for hover, 0xE99950 for both up and down, 0xFFEDB0 for
    // bright and 0x00FF00 for the two highlights.
    EXPECT_EQ(model.ColorButtonHover(), 16760976u);
    EXPECT_EQ(model.ColorButtonUp(), 15309136u);
    EXPECT_EQ(model.ColorButtonDown(), 15309136u);
    EXPECT_EQ(model.ColorBright(), 16772528u);
    EXPECT_EQ(model.IconHighLiteColor(), 65280u);
    EXPECT_EQ(model.CaptionHighLiteColor(), 65280u);
    EXPECT_EQ(model.Style(), 0);
    EXPECT_EQ(model.ColorScheme(), 0);
    EXPECT_FALSE(model.Checked());
}

TEST_F(GlossModelTest, SettersNotifyAndRepaintAsEachPropertyDoes) {
    model.SetCaption("&Go");
    EXPECT_EQ(sink.Take(), (Log{"changed Caption", "paint 0"}));
    model.SetIconHighLite(true);
    EXPECT_EQ(sink.Take(), (Log{"changed IconHighLite"})); // no repaint
    model.SetForeColor(0xFF);
    // The new colour reaches the window before the notice, and the repaint comes last, so it
    // already draws with the new value. The font below follows the same order.
    EXPECT_EQ(sink.Take(), (Log{"forecolor", "changed ForeColor", "paint 0"}));
    model.SetFont(base::FontSpec{});
    EXPECT_EQ(sink.Take(), (Log{"font", "changed Font", "paint 0"}));
    model.SetStyle(0);
    EXPECT_EQ(sink.Take(), Log{}); // unchanged: nothing
    model.SetStyle(4);
    // The shape depends on the style, so it is rebuilt before the repaint.
    EXPECT_EQ(sink.Take(), (Log{"changed Style", "shape", "paint 0"}));
    model.SetPictureAlignment(0);
    EXPECT_EQ(sink.Take(), Log{});
    model.SetPictureAlignment(2);
    EXPECT_EQ(sink.Take(), (Log{"changed PictureAlignment", "paint 0"}));
    model.SetDisplayHand(true);
    EXPECT_EQ(sink.Take(), Log{}); // stored only
    EXPECT_TRUE(model.DisplayHand());
}

// The setter limits the value to -100 to 100. Loading does not, as
// MissingValuesAndStoredValuesTakenAsTheyAre shows.
TEST_F(GlossModelTest, BorderBrightnessIsClamped) {
    struct Case {
        int in, stored;
    } cases[] = {{250, 100}, {-250, -100}, {100, 100}, {-37, -37}, {0, 0}};
    for (const auto& c : cases) {
        model.SetBorderBrightness(c.in);
        EXPECT_EQ(model.BorderBrightness(), c.stored) << c.in;
    }
}

TEST_F(GlossModelTest, ASchemeSetsItsColoursAndAHandSetColourEndsIt) {
    model.SetColorScheme(2);
    EXPECT_EQ(model.ColorScheme(), 2);
    EXPECT_EQ(model.ColorButtonUp(), 0xD09060u);
    EXPECT_EQ(model.ColorButtonHover(), 0xE06000u);
    EXPECT_EQ(model.ColorButtonDown(), 0xA98050u);
    EXPECT_EQ(model.ColorBright(), 0xFFFAFAu);
    sink.Take();

    model.SetColorBright(0x123456);
    EXPECT_EQ(model.ColorScheme(), 0);
    // Changing one colour by hand means the preset no longer describes the button, so the scheme
    // falls back to 0. That is announced before the colour, and one repaint serves both changes.
    EXPECT_EQ(sink.Take(), (Log{"changed ColorScheme", "changed ColorBright", "paint 0"}));
    // Already custom: only the colour is announced.
    model.SetColorButtonUp(0x654321);
    EXPECT_EQ(sink.Take(), (Log{"changed ColorButtonUp", "paint 0"}));

    // Scheme 0 and unknown schemes are stored as they are and set no colour.
    model.SetColorScheme(9);
    EXPECT_EQ(model.ColorScheme(), 9);
    EXPECT_EQ(model.ColorButtonUp(), 0x654321u);
    EXPECT_EQ(sink.Take(), (Log{"changed ColorScheme", "paint 0"}));
}

// Applying scheme 5's colours over scheme 3 must not count as setting colours by hand, or
// ColorScheme would end at 0 instead of 5.
TEST_F(GlossModelTest, SwitchingBetweenPresetSchemesEndsWithTheNewOne) {
    model.SetColorScheme(3);
    model.SetColorScheme(5);
    EXPECT_EQ(model.ColorScheme(), 5);
    EXPECT_EQ(model.ColorButtonDown(), 0x00C000u);
    EXPECT_EQ(model.ColorBright(), 0x00FF00u);
}

TEST_F(GlossModelTest, InputWhileEnabledPaintsAndRaises) {
    model.OnMouseDown({1, 0, 5, 6});
    EXPECT_TRUE(model.Focused());
    // A press also takes the focus, and the pressed look is painted before the event is raised, so
    // a handler runs with the button already drawn down.
    EXPECT_EQ(sink.Take(), (Log{"paint 1", "MouseDown 1 5"}));
    model.OnMouseUp({1, 0, 5, 6});
    EXPECT_EQ(sink.Take(), (Log{"paint 2", "MouseUp 1 5"})); // focused, not hovered
    model.OnClick();
    EXPECT_EQ(sink.Take(), (Log{"Click"}));
    model.OnDblClick();
    // The pressed look is painted again, but no MouseDown is raised.
    EXPECT_EQ(sink.Take(), (Log{"paint 1", "DblClick"}));
}

// Key 13 is Enter and 32 is the space bar. Enter acts as a left press at X 0, and its release adds
// the Click itself; the space bar does nothing.
TEST_F(GlossModelTest, EnterPressesAndClicks) {
    model.OnKeyDown(13, 0);
    EXPECT_EQ(sink.Take(), (Log{"paint 1", "MouseDown 1 0"}));
    model.OnKeyUp(13, 0);
    // State 2 appears although OnGotFocus was never called, so the key press marks the button as
    // focused just as a mouse press does.
    EXPECT_EQ(sink.Take(), (Log{"paint 2", "MouseUp 1 0", "Click"}));
    model.OnKeyDown(32, 0);
    model.OnKeyUp(32, 0);
    EXPECT_EQ(sink.Take(), Log{});
}

TEST_F(GlossModelTest, DisabledButtonRaisesNothingAndKeepsItsLook) {
    model.SetEnabled(false);
    // Drops what SetEnabled logged, so the empty log below speaks for the input calls alone.
    sink.Take();
    model.OnMouseDown({1, 0, 5, 5});
    model.OnMouseMove({1, 0, -5, 5}, 40, 20);
    model.OnMouseUp({1, 0, 5, 5});
    model.OnClick();
    model.OnDblClick();
    model.OnKeyDown(13, 0);
    model.OnKeyUp(13, 0);
    model.OnHookMouseMove(0, 5, 5, 40, 20);
    EXPECT_EQ(sink.Take(), Log{});
    // A move over a disabled button must not leave the hover flag set, or the button would show
    // hovered once enabled again.
    EXPECT_FALSE(model.Hover());
    // Focus is still kept track of, without a repaint.
    model.OnGotFocus();
    EXPECT_TRUE(model.Focused());
    model.OnLostFocus();
    EXPECT_FALSE(model.Focused());
    EXPECT_EQ(sink.Take(), Log{});
}

// The button value is a mask: 1 is left, 2 right and 3 both. On a 40 x 20 button (39, 19) is still
// inside, while X 40, Y 20 or a negative coordinate is outside. Only the left button alone,
// dragged outside, ends the hover.
TEST_F(GlossModelTest, DraggingOutWithTheLeftButtonShowsNormal) {
    model.OnHookMouseMove(0, 5, 5, 40, 20);
    model.OnMouseDown({1, 0, 5, 5});
    sink.Take();
    struct Case {
        GlossMouse move;
        bool dropsHover;
    } cases[] = {
        {{1, 0, 39, 19}, false}, {{1, 0, 40, 5}, true}, {{1, 0, -1, 5}, true},
        {{1, 0, 5, 20}, true},   {{1, 0, 5, -1}, true}, {{2, 0, -1, 5}, false}, // right button
        {{3, 0, -1, 5}, false}, // not the left button alone
    };
    for (const auto& c : cases) {
        // A row that dropped the hover would spoil the next one, so the hover is started again
        // each time and its log discarded.
        model.OnHookMouseMove(0, 5, 5, 40, 20); // back over the button
        sink.Take();
        model.OnMouseMove(c.move, 40, 20);
        const Log log = sink.Take();
        ASSERT_FALSE(log.empty());
        // rfind with position 0 is a starts-with test; the rest of the line holds the button and
        // X, which vary by row.
        EXPECT_EQ(log.front().rfind("MouseMove", 0), 0u); // raised first
        EXPECT_EQ(!model.Hover(), c.dropsHover) << c.move.X << "," << c.move.Y;
        // The paint is 0 and not 2, even though the press before the loop gave the button the
        // focus.
        EXPECT_EQ(log.size() == 2 && log[1] == "paint 0", c.dropsHover);
    }
}

// A point enters when X is from 1 to 39 and Y from 1 to 19 on this 40 x 20 button: row 0 and
// column 0 do not count as inside. The keys are a mask of held buttons, and only the value 1, the
// left button alone, blocks the entry.
TEST_F(GlossModelTest, HoverStartsOnlyInsideWithoutTheLeftButtonAlone) {
    struct Case {
        std::uintptr_t keys;
        int x, y;
        bool enters;
    } cases[] = {
        {.keys = 0, .x = 5, .y = 5, .enters = true},
        // right button held
        {.keys = 2, .x = 5, .y = 5, .enters = true},
        // left button alone
        {.keys = 1, .x = 5, .y = 5, .enters = false},
        {.keys = 0, .x = 0, .y = 5, .enters = false},
        {.keys = 0, .x = 5, .y = 0, .enters = false},
        {.keys = 0, .x = 40, .y = 5, .enters = false},
        {.keys = 0, .x = 5, .y = 20, .enters = false},
        {.keys = 0, .x = 39, .y = 19, .enters = true},
        {.keys = 0, .x = -3, .y = 5, .enters = false},
    };
    for (const auto& c : cases) {
        // Needs a new model for each row, because one that is already hovered would log nothing on
        // a second entry.
        GlossButtonModel m(sink);
        m.InitProperties("b");
        m.SetReady();
        sink.Take();
        m.OnHookMouseMove(c.keys, c.x, c.y, 40, 20);
        EXPECT_EQ(m.Hover(), c.enters) << c.keys << " " << c.x << "," << c.y;
        // Leave tracking is asked for first, then the event is raised, and the hover look is
        // painted last.
        EXPECT_EQ(sink.Take(), c.enters ? (Log{"track", "MouseEnter", "paint 3"}) : Log{});
    }
}

TEST_F(GlossModelTest, HoverEnterOnceThenLeaveToFocusedOrNormal) {
    model.OnHookMouseMove(0, 5, 5, 40, 20);
    model.OnHookMouseMove(0, 6, 5, 40, 20);
    // Two moves give one entry: the second finds the hover flag set and asks for nothing.
    EXPECT_EQ(sink.Take(), (Log{"track", "MouseEnter", "paint 3"}));
    model.OnHookMouseLeave();
    EXPECT_EQ(sink.Take(), (Log{"MouseLeave", "paint 0"}));
    model.OnGotFocus();
    model.OnHookMouseMove(0, 5, 5, 40, 20);
    sink.Take();
    model.OnHookMouseLeave();
    // With the focus kept, leaving falls back to the focused look instead of the normal one.
    EXPECT_EQ(sink.Take(), (Log{"MouseLeave", "paint 2"}));
}

TEST_F(GlossModelTest, CheckedWinsEveryRepaintAndSuppressesSome) {
    model.SetChecked(true);
    // Here the paint comes before the notice, the reverse of the other setters tested above.
    EXPECT_EQ(sink.Take(), (Log{"paint 4", "changed Checked"}));
    model.OnHookMouseMove(0, 5, 5, 40, 20);
    // Hover is still tracked and raised while checked; only the painted state is replaced by 4.
    // That is why unchecking can later show the hover look.
    EXPECT_EQ(sink.Take(), (Log{"track", "MouseEnter", "paint 4"}));
    model.OnMouseDown({1, 0, 5, 5});
    EXPECT_EQ(sink.Take(), (Log{"paint 4", "MouseDown 1 5"}));
    // Release, focus loss and hover exit do not repaint.
    model.OnMouseUp({1, 0, 5, 5});
    model.OnLostFocus();
    model.OnHookMouseLeave();
    EXPECT_EQ(sink.Take(), (Log{"MouseUp 1 5", "MouseLeave"}));
    // Unchecking repaints hover while hovered, else normal.
    model.OnHookMouseMove(0, 5, 5, 40, 20);
    sink.Take();
    model.SetChecked(false);
    EXPECT_EQ(sink.Take(), (Log{"paint 3", "changed Checked"}));
}

// Before SetReady a change is still announced and a resize still rebuilds the shape, but the
// repaint that would normally follow is held back.
TEST_F(GlossModelTest, NothingIsPaintedBeforeReady) {
    GlossButtonModel fresh(sink);
    fresh.InitProperties("b");
    fresh.SetCaption("x");
    fresh.OnResize();
    EXPECT_EQ(sink.Take(), (Log{"changed Caption", "shape"}));
}

// Most values set here differ from their defaults, so a property lost on the way out or back would
// show up as a default in the second model.
TEST(GlossModelStore, SavedPropertiesReadBackAndDefaultsStayOut) {
    RecordingSink sink;
    GlossButtonModel a(sink);
    a.InitProperties("cmdGo");
    a.SetStyle(7);
    a.SetCaption("&Go");
    a.SetColorScheme(4);
    a.SetBorderBrightness(-30);
    a.SetChecked(true);
    a.SetEnabled(false);
    a.SetCaptionHighLite(true);
    const base::FontSpec host; // MS Sans Serif 8.25
    // The host's font is passed in because the button's font is saved only where it differs from
    // it.
    const base::PropertyBag bag = a.WriteProperties(host);

    // Values equal to the Missing defaults are left out, except the ones
    // stored always.
    EXPECT_FALSE(bag.Has("ForeColor"));
    EXPECT_FALSE(bag.Has("IconHighLite"));
    EXPECT_FALSE(bag.Has("PictureAlignment"));
    for (const char* always : {"Checked", "ColorButtonHover", "ColorButtonUp", "ColorButtonDown",
                               "BorderBrightness", "ColorBright", "DisplayHand", "ColorScheme"})
        EXPECT_TRUE(bag.Has(always)) << always;
    // The property's own name is the prefix of the font keys; a key that starts with a dot would
    // mean the prefix was dropped.
    EXPECT_TRUE(bag.Has("Font.Font.Name")); // Tahoma differs from the host's font
    EXPECT_FALSE(bag.Has(".Font.Name"));

    GlossButtonModel b(sink);
    // Goes through text and back instead of passing the bag on, so the written form is tested as
    // well. The same host font is needed on both sides, since it fills in whatever was left out.
    b.ReadProperties(base::PropertyBag::Parse(bag.ToText()), host);
    EXPECT_EQ(b.Style(), 7);
    EXPECT_EQ(b.Caption(), "&Go");
    EXPECT_EQ(b.ColorScheme(), 4);
    // This is scheme 4's down colour, read from its own stored key: loading a scheme number sets
    // no colours.
    EXPECT_EQ(b.ColorButtonDown(), 0x0000F0u);
    EXPECT_EQ(b.BorderBrightness(), -30);
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(b.Enabled());
    EXPECT_TRUE(b.CaptionHighLite());
    EXPECT_EQ(b.Font().name, "Tahoma");
}

TEST(GlossModelStore, MissingValuesAndStoredValuesTakenAsTheyAre) {
    RecordingSink sink;
    GlossButtonModel m(sink);
    base::FontSpec host;
    host.name = "Host Font";
    m.ReadProperties(base::PropertyBag::Parse("BorderBrightness = 250\nColorScheme = 3\n"
                                              "ColorButtonUp = &H8000000F\nStyle = 12\n"),
                     host);
    EXPECT_TRUE(m.Enabled());
    // A missing caption gives this fixed text, unlike InitProperties, which uses the name it is
    // given.
    EXPECT_EQ(m.Caption(), "GlossButton");
    EXPECT_EQ(m.Font().name, "Host Font");
    EXPECT_EQ(m.BorderBrightness(), 250); // no clamp when loading
    EXPECT_EQ(m.ColorScheme(), 3);
    EXPECT_EQ(m.ColorButtonUp(), 0x8000000Fu); // no preset when loading
    // The missing hover colour takes the general default, not scheme 3's 0xA00000.
    EXPECT_EQ(m.ColorButtonHover(), 16760976u);
    EXPECT_EQ(m.Style(), 12);
    EXPECT_EQ(m.IconHighLiteColor(), 65280u);
    // Loading is silent: it sends no notices, paints or shape requests, even for values that
    // differ from the defaults.
    EXPECT_TRUE(sink.log.empty());
}

// Loads the texts the main window uses for its buttons through the same reader, so a typing error
// in a key or value there fails here.
TEST(GlossModelStore, MainWindowButtons) {
    struct Case {
        const char* text;
        const char* caption;
    } cases[] = {
        {app::kRecordingOffButtonLook, "off"},      {app::kRecordingOnButtonLook, "on"},
        {app::kPaneButton0Look, "GlossButton"},     {app::kPaneButton1Look, "GlossButton"},
        {app::kSetHotkeyButtonLook, "GlossButton"},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        GlossButtonModel m(sink);
        base::FontSpec host;
        // A default FontSpec is already MS Sans Serif, so the host gets another name to prove that
        // the button's font name comes from the text.
        host.name = "Tahoma";
        m.ReadProperties(base::PropertyBag::Parse(c.text), host);
        EXPECT_EQ(m.Caption(), c.caption);
        EXPECT_EQ(m.Font().name, "MS Sans Serif");
        EXPECT_DOUBLE_EQ(m.Font().size, 8.25);
        EXPECT_EQ(m.Style(), 0);
        EXPECT_EQ(m.ColorScheme(), 0);
        EXPECT_EQ(m.ColorButtonHover(), 16760976u);
        EXPECT_EQ(m.ColorButtonUp(), 15309136u);
        EXPECT_EQ(m.ColorButtonDown(), 15309136u);
        EXPECT_EQ(m.ColorBright(), 16772528u);
        EXPECT_EQ(m.BorderBrightness(), 0);
        EXPECT_FALSE(m.Checked());
        EXPECT_FALSE(m.DisplayHand());
        EXPECT_TRUE(m.Enabled());
    }
}
