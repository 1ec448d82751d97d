// The web addresses and maker's texts the program shows and opens: the About
// box's links and the "On-line Help" page. Kept in one place so that a new
// address is one edit.
#pragma once

namespace app {

inline constexpr char kCompanyName[] = "Stashwick Software";
inline constexpr char kSlogan[] = "Small tools for everyday copying";
inline constexpr char kMakerSite[] = "https://stashwick.example/";
inline constexpr char kProductSite[] = "https://stashwick.example/stashwick/";
inline constexpr char kCustomisePage[] = "https://stashwick.example/stashwick/customize/";
inline constexpr char kSupportPage[] = "https://stashwick.example/stashwick/help/";

} // namespace app
