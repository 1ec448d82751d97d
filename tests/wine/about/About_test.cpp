// The About box: its window and the places of its elements, what each
// element opens when clicked, and how the "About" command pauses recording
// and the main window's topmost band while the box is open.
//
// The box opens addresses through an opener that the tests replace with one
// that only records the address: under Wine the shell's open would start a
// browser.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ProductLinks.h"
#include "app/AboutBox.h"
#include "base/Handles.h"
#include "base/Settings.h"
#include "base/Screen.h"
#include "clips/ClipboardMonitor.h"
#include "wine/support/TestWindow.h"
#include "wine/support/WineTestSupport.h"

using app::AboutBox;

namespace {

// A top-level test window standing in for the main window.
class OwnerWindow : public testing_support::TestWindow {
  public:
    OwnerWindow()
        : TestWindow({.title = "main",
                      .style = static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_VISIBLE),
                      .x = 100,
                      .y = 100,
                      .width = 300,
                      .height = 200}) {}
    bool Topmost() const { return GetWindowLongPtrA(hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST; }

    // The main window's recording switch; not in the viewer chain.
    clips::ClipboardMonitor monitor{hwnd(), [] { return clips::CaptureOutcome{}; }};
    base::Settings settings; // the main window's, as the start-up defaults
};

// A point of the element that the user can see and click: the top of the
// banner is above the client area, and later labels overlap earlier ones'
// lower edges.
POINT ClickPoint(AboutBox::Element e) {
    RECT r = AboutBox::ElementPlace(e);
    return POINT{(r.left + r.right) / 2, (r.top > 0 ? r.top : 0) + 2};
}

// Clicks what lies at the element's click point, as a mouse would: the
// window found there gets the press and the release.
void ClickAt(HWND box, AboutBox::Element e) {
    POINT pt = ClickPoint(e);
    HWND target = ChildWindowFromPointEx(box, pt, CWP_SKIPINVISIBLE);
    MapWindowPoints(box, target, &pt, 1);
    SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// What the modal box saw while open, and what it opened; driven by a thread
// timer, which the box's own message loop runs.
struct ModalScript {
    AboutBox::Element click = AboutBox::MakerName;
    bool openResult = true;
    bool isOnTopWhileOpen = false;
    HWND owner = nullptr;
    clips::ClipboardMonitor* monitor = nullptr;
    base::Settings* settings = nullptr;

    bool found = false;
    bool recording = true;
    std::optional<bool> userSwitch; // as the notification menu would read it
    bool ownerTopmost = true;
    bool ownerEnabled = true;
    bool stayedOpen = false;
    std::vector<std::string> opened;
} gScript;

void CALLBACK DriveBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowA(AboutBox::kClassName, AboutBox::kCaption);
    if (!box)
        return;
    if (gScript.found) {
        // Still open after the click: close it from its frame.
        gScript.stayedOpen = true;
        SendMessageA(box, WM_CLOSE, 0, 0);
        return;
    }
    gScript.found = true;
    gScript.recording = gScript.monitor->MayRecord();
    gScript.userSwitch = gScript.monitor->Recording();
    gScript.ownerTopmost = GetWindowLongPtrA(gScript.owner, GWL_EXSTYLE) & WS_EX_TOPMOST;
    gScript.ownerEnabled = IsWindowEnabled(gScript.owner);
    gScript.settings->IsOnTop = gScript.isOnTopWhileOpen;
    ClickAt(box, gScript.click);
}

bool RecordOpen(const char* address) {
    gScript.opened.push_back(address);
    return gScript.openResult;
}

// Runs the "About" command with the box driven by the script.
void RunAboutCommand(OwnerWindow& owner) {
    gScript.owner = owner.hwnd();
    gScript.monitor = &owner.monitor;
    gScript.settings = &owner.settings;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, DriveBox);
    app::ShowAboutBox(owner.hwnd(), owner.monitor, owner.settings, RecordOpen);
    KillTimer(nullptr, timer);
}

// Whether every message this thread had waiting has been handled: what the
// closed box left behind for its owner.
bool NothingWaiting() {
    MSG msg;
    return !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

RECT PlaceIn(HWND parent, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Renders a window's client area into a 32-bit bitmap and counts the
// pixels of one colour.
int CountPixels(HWND hwnd, COLORREF colour) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = rc.right;
    bi.bmiHeader.biHeight = -rc.bottom;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    base::Bitmap bmp(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    base::MemoryDC dc(CreateCompatibleDC(nullptr));
    base::SelectObjectGuard select(dc.get(), bmp.get());
    SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    GdiFlush();
    const DWORD want = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    const auto* px = static_cast<const DWORD*>(bits);
    int n = 0;
    for (int i = 0; i < rc.right * rc.bottom; ++i)
        n += (px[i] & 0xFFFFFF) == want;
    return n;
}

constexpr AboutBox::Element kAllElements[] = {AboutBox::Banner,      AboutBox::MakerName,
                                              AboutBox::Slogan,      AboutBox::MakerLink,
                                              AboutBox::ProductLink, AboutBox::CustomiseLink};

class AboutTest : public ::testing::Test {
  protected:
    void SetUp() override { gScript = ModalScript{}; }
    void TearDown() override { EXPECT_FALSE(FindWindowA(AboutBox::kClassName, nullptr)); }

    OwnerWindow owner;
};

} // namespace

TEST_F(AboutTest, TheBoxIsAnOwnedToolWindowWithEveryElementInItsPlace) {
    AboutBox box(RecordOpen);
    ASSERT_TRUE(box.Show(owner.hwnd()));
    HWND hwnd = box.Hwnd();

    char caption[32] = {};
    GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "About...");
    const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), owner.hwnd());
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND)),
              GetStockObject(WHITE_BRUSH));
    RECT wr;
    GetWindowRect(hwnd, &wr);
    EXPECT_EQ(wr.right - wr.left, base::TwipsX(6060));
    EXPECT_EQ(wr.bottom - wr.top, base::TwipsY(4005));

    const RECT designed[] = {
        base::TwipsRect(0, -840, 6195, 3855),  base::TwipsRect(720, 2400, 4455, 255),
        base::TwipsRect(840, 2640, 4455, 375), base::TwipsRect(840, 2880, 4455, 375),
        base::TwipsRect(840, 3240, 4455, 375), base::TwipsRect(840, 3600, 4455, 375),
    };
    RECT client;
    GetClientRect(hwnd, &client);
    for (AboutBox::Element e : kAllElements) {
        SCOPED_TRACE(e);
        HWND element = box.ElementWindow(e);
        ASSERT_TRUE(element);
        const RECT place = AboutBox::ElementPlace(e);
        EXPECT_TRUE(EqualRect(&place, &designed[e]));
        RECT placed = PlaceIn(hwnd, element);
        EXPECT_TRUE(EqualRect(&placed, &designed[e]));
        // Where elements overlap, the one under the mouse is the one seen.
        POINT pt = ClickPoint(e);
        EXPECT_TRUE(PtInRect(&client, pt));
        EXPECT_EQ(ChildWindowFromPointEx(hwnd, pt, CWP_SKIPINVISIBLE), element);
    }

    // The banner's tooltip invites a visit to the maker's site.
    ASSERT_TRUE(box.Tooltip());
    EXPECT_EQ(SendMessageA(box.Tooltip(), TTM_GETTOOLCOUNT, 0, 0), 1);
    char tip[128] = {};
    TOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(box.ElementWindow(AboutBox::Banner));
    ti.lpszText = tip;
    SendMessageA(box.Tooltip(), TTM_GETTEXTA, sizeof tip, reinterpret_cast<LPARAM>(&ti));
    EXPECT_NE(std::string(tip).find(app::kCompanyName), std::string::npos) << tip;
    box.Close();
}

TEST_F(AboutTest, TheBannerIsDrawnAndTheLinksAreBlue) {
    base::Bitmap banner = AboutBox::CreateBanner();
    ASSERT_TRUE(banner);
    BITMAP bm{};
    GetObjectA(banner.get(), sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 413);
    EXPECT_EQ(bm.bmHeight, 289);
    EXPECT_EQ(bm.bmBitsPixel, 24);

    AboutBox box(RecordOpen);
    ASSERT_TRUE(box.Show(owner.hwnd()));
    constexpr COLORREF kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
    HWND image = box.ElementWindow(AboutBox::Banner);
    RECT rc;
    GetClientRect(image, &rc);
    EXPECT_LT(CountPixels(image, kWhite), rc.right * rc.bottom / 2);
    for (AboutBox::Element e :
         {AboutBox::MakerLink, AboutBox::ProductLink, AboutBox::CustomiseLink}) {
        EXPECT_GT(CountPixels(box.ElementWindow(e), kBlue), 0) << e;
        EXPECT_EQ(CountPixels(box.ElementWindow(e), kBlack), 0) << e;
    }
    for (AboutBox::Element e : {AboutBox::MakerName, AboutBox::Slogan}) {
        EXPECT_GT(CountPixels(box.ElementWindow(e), kBlack), 0) << e;
        EXPECT_EQ(CountPixels(box.ElementWindow(e), kBlue), 0) << e;
    }
    box.Close();
}

TEST_F(AboutTest, EachElementOpensItsAddressAndClosesTheBox) {
    const struct {
        AboutBox::Element element;
        const char* address;
    } cases[] = {
        {AboutBox::Banner, app::kMakerSite},        {AboutBox::MakerName, app::kMakerSite},
        {AboutBox::Slogan, app::kMakerSite},        {AboutBox::MakerLink, app::kMakerSite},
        {AboutBox::ProductLink, app::kProductSite}, {AboutBox::CustomiseLink, app::kCustomisePage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        gScript = ModalScript{};
        gScript.click = c.element;
        RunAboutCommand(owner);
        EXPECT_TRUE(gScript.found);
        EXPECT_FALSE(gScript.stayedOpen);
        EXPECT_EQ(gScript.opened, std::vector<std::string>{c.address});
        EXPECT_FALSE(FindWindowA(AboutBox::kClassName, nullptr));
    }
}

TEST_F(AboutTest, AFailedOpenKeepsTheBoxOpen) {
    gScript.click = AboutBox::ProductLink;
    gScript.openResult = false;
    RunAboutCommand(owner);
    EXPECT_EQ(gScript.opened, std::vector<std::string>{app::kProductSite});
    EXPECT_TRUE(gScript.stayedOpen);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
}

TEST_F(AboutTest, RecordingAndTheTopmostBandPauseWhileTheBoxIsOpen) {
    const struct {
        bool recording, isOnTop, isOnTopWhileOpen, topmostAfter;
    } cases[] = {
        {true, true, true, true},
        // IsOnTop is read again when the box closes.
        {false, true, false, false},
        {true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recording << c.isOnTop << c.isOnTopWhileOpen);
        gScript = ModalScript{};
        gScript.isOnTopWhileOpen = c.isOnTopWhileOpen;
        owner.monitor.SetRecording(c.recording);
        owner.settings.IsOnTop = c.isOnTop;
        SetWindowPos(owner.hwnd(), c.isOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE);
        RunAboutCommand(owner);
        EXPECT_TRUE(gScript.found);
        EXPECT_FALSE(gScript.recording);
        // Paused, not switched: the menu's On/Off still reads the user's.
        EXPECT_EQ(gScript.userSwitch, c.recording);
        EXPECT_FALSE(gScript.ownerTopmost);
        EXPECT_FALSE(gScript.ownerEnabled);
        EXPECT_EQ(owner.monitor.Recording(), c.recording);
        EXPECT_EQ(owner.Topmost(), c.topmostAfter);
        EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
        testing_support::WaitFor(NothingWaiting);
    }
}

TEST_F(AboutTest, OnlineHelpOpensTheSupportPage) {
    app::OpenSupportPage(RecordOpen);
    EXPECT_EQ(gScript.opened, std::vector<std::string>{app::kSupportPage});
}
