// The About box: the maker's banner, name and slogan and three links, shown
// modally from the Help menu. Every element is a link; a click opens its
// address in the browser and closes the box.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "base/Handles.h"
#include "base/MessagePump.h"
#include "base/Settings.h"
#include "base/Window.h"

namespace clips {
class ClipboardMonitor;
}

namespace app {

// Opens a web address. False means opening failed, and the box stays open.
using UrlOpener = std::function<bool(const char* address)>;

// The shell's open of an address in the default browser. A browser that does
// not start or a page that does not load is not noticed, so this is true.
bool OpenInBrowser(const char* address);

class AboutElement;

class AboutBox : public base::Window {
  public:
    static constexpr char kClassName[] = "StashwickAbout";
    static constexpr char kCaption[] = "About...";

    enum Element {
        Banner,
        MakerName,
        Slogan,
        MakerLink,
        ProductLink,
        CustomiseLink,
        kElementCount
    };

    explicit AboutBox(UrlOpener opener = OpenInBrowser);
    ~AboutBox() override;

    // Opens the box where Windows puts new windows and returns at once.
    bool Show(HWND owner);
    // Opens the box and returns when it has closed; `owner` is disabled
    // meanwhile and gets the activation back afterwards.
    void ShowModal(HWND owner);
    void Close();

    HWND ElementWindow(Element e) const;
    HWND Tooltip() const { return m_tooltip; }

    // An element's place in the box's client area, in pixels.
    static RECT ElementPlace(Element e);
    static const char* ElementAddress(Element e);

    // The banner picture, 413 x 289 pixels at 24 bits, drawn at run time.
    static base::Bitmap CreateBanner();

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void CreateElements();
    void ElementClick(Element e);

    UrlOpener m_opener;
    base::DisabledOwner m_disabledOwner;
    HWND m_tooltip = nullptr; // owned by the box, destroyed with it
    std::wstring m_tooltipText;
    base::Bitmap m_banner;
    base::Font m_font, m_boldFont, m_linkFont;
    std::array<std::unique_ptr<AboutElement>, kElementCount> m_elements;
};

// The "About" command (About): the monitor's recording is off and the main
// window leaves the topmost band while the box is open modally (the band the
// settings' IsOnTop names when the box closes).
void ShowAboutBox(HWND mainWindow, clips::ClipboardMonitor& monitor, const base::Settings& settings,
                  const UrlOpener& opener = OpenInBrowser);

// The "On-line Help" command (On-line Help): the support page in the browser.
void OpenSupportPage(const UrlOpener& opener = OpenInBrowser);

} // namespace app
