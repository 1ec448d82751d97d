// The button as a screen reader reads it, through the system's MSAA client
// calls on the real window.
#include <gtest/gtest.h>

#include <stdexcept>

#include "GlossTestSupport.h"
#include "base/Accessible.h"
#include "controls/glossbutton/GlossButton.h"
#include "wine/support/AccessibilityClient.h"
#include "wine/support/WineTestSupport.h"

using controls::GlossButton;
using testing_support::AccessibleClient;

namespace {
struct ClickCount : controls::GlossButtonEvents {
    int clicks = 0;
    void Click(GlossButton&) override { ++clicks; }
};
} // namespace

TEST(GlossButtonAccessible, ReadsAsAPushButtonNamedByItsCaptionAndPressesAsAClick) {
    testing_support::ComScope com;
    gloss_test::HostWindow host{RGB(90, 140, 60)};
    ClickCount events;
    GlossButton button;
    ASSERT_TRUE(button.Create(host.hwnd(), RECT{10, 10, 90, 34}, 100,
                              base::PropertyBag::Parse("Caption = Save && &Go\n"), &events));
    AccessibleClient acc(button.Hwnd());
    ASSERT_TRUE(acc.ok());
    EXPECT_EQ(acc.Role(), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(acc.Name(), "Save & Go");
    EXPECT_EQ(acc.DefaultAction(), "Press");
    EXPECT_EQ(acc.State() & STATE_SYSTEM_PRESSED, 0);
    button.SetChecked(true);
    EXPECT_NE(acc.State() & STATE_SYSTEM_PRESSED, 0) << "a checked button reads as pressed";

    EXPECT_EQ(acc.DoDefaultAction(), S_OK);
    EXPECT_EQ(events.clicks, 0) << "pressed once the client's call has returned";
    testing_support::WaitFor(gloss_test::NothingWaiting);
    EXPECT_EQ(events.clicks, 1);
}

// Whether the button reads as pressed comes from its owner's code; a failure
// there answers the client's call with an error instead of crossing the
// system's frames, which the 32-bit build cannot unwind through.
TEST(GlossButtonAccessible, AStateItsOwnerFailsToTellAnswersWithAnError) {
    testing_support::ComScope com;
    HWND button = CreateWindowExW(0, L"BUTTON", L"Go", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(button, nullptr);
    auto* acc = new base::PushButtonAccessible(
        button, []() -> bool { throw std::runtime_error("the state is unknown"); });
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT state;
    VariantInit(&state);
    HRESULT hr = S_OK;
    EXPECT_NO_THROW(hr = acc->get_accState(self, &state));
    EXPECT_EQ(hr, E_FAIL);
    acc->Disconnect();
    acc->Release();
    DestroyWindow(button);
}
