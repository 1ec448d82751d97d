/*
 * Pure text rules that touch no file and start no program: they build and recognise temporary file
 * names, pick a dialog filter and turn a target into what the shell is given. TempFilePath and
 * IsTempFileName are a pair, so a change to how names are built must be made in both. WebTarget
 * relies on IsWebAddress to sort out other text before it trims or extends the address.
 */
#include "storage/ExportRules.h"

#include "storage/ClipListRules.h"

namespace storage {

std::string TempFilePath(std::string_view folder, int position, clips::ClipKind kind) {
    return std::string(folder) + "\\" + base::kTempStem + std::to_string(position) +
           std::string(ClipFileExtension(kind));
}

bool IsTempFileName(std::string_view name) {
    constexpr std::string_view kSide = kSideFileSuffix;
    // The suffix goes first, so "TEMP3.TXT.saving" is then judged as "TEMP3.TXT".
    if (name.size() > kSide.size() && SameAscii(name.substr(name.size() - kSide.size()), kSide))
        name.remove_suffix(kSide.size());
    std::string_view stem = base::kTempStem;
    if (name.size() < stem.size() || !SameAscii(name.substr(0, stem.size()), stem))
        return false;
    name.remove_prefix(stem.size());
    // A clip position, in decimal as TempFilePath writes it.
    int position = 0;
    size_t digits = 0;
    // Stopping at three digits keeps the number below 1000; a fourth digit stays in the name and
    // fails the extension test.
    while (digits < name.size() && digits < 3 && name[digits] >= '0' && name[digits] <= '9')
        position = position * 10 + (name[digits++] - '0');
    // std::to_string writes no leading zero, so "TEMP0.TXT" passes but "TEMP07.TXT" does not.
    if (digits == 0 || (digits > 1 && name[0] == '0') || position >= clips::kClipKeyPositions)
        return false;
    name.remove_prefix(digits);
    // The whole rest must match, so "TEMP3.TXT.bak" is refused.
    for (std::string_view ext : {".BMP", ".TXT", ".RTF"})
        if (SameAscii(name, ext))
            return true;
    return false;
}

std::string_view ExportFilter(clips::ClipKind kind) {
    switch (kind) {
    case clips::ClipKind::Picture:
        return "Bitmap Image (*.bmp)|*.bmp";
    case clips::ClipKind::RichText:
        return "Rich Text (*.rtf)|*.rtf";
    case clips::ClipKind::Text:
    case clips::ClipKind::FileList:
        break;
    }
    return "Text File (*.txt)|*.txt";
}

bool IsWebAddress(std::string_view text) {
    if (text.find(' ') != std::string_view::npos)
        return false;
    return text.starts_with("http://") || text.starts_with("<http:/") || text.starts_with("www.");
}

std::optional<std::string> WebTarget(std::string_view text) {
    if (!IsWebAddress(text))
        return std::nullopt;
    if (text.starts_with("<")) {
        text.remove_prefix(1);
        if (!text.empty())
            text.remove_suffix(1);
        return std::string(text);
    }
    if (text.starts_with("www."))
        return "http://" + std::string(text);
    return std::string(text);
}

std::string OpenWithCommandLine(std::string_view systemDir, std::string_view target) {
    std::string dir(systemDir);
    if (!dir.empty() && dir.back() == '\\')
        dir.pop_back();
    // rundll32 reads "dll,entry" up to the first blank and hands the rest of
    // the line, whatever it holds, to the entry as its one argument.
    std::string line = "\"" + dir + "\\rundll32.exe\" ";
    std::string shell32 = dir + "\\shell32.dll";
    // Quoted only when it holds a blank, which would otherwise end the "dll,entry" part early.
    if (shell32.find(' ') != std::string::npos)
        shell32 = "\"" + shell32 + "\"";
    line += shell32 + ",OpenAs_RunDLL ";
    // Added without quotes, since they would reach the entry as part of its argument.
    line += target;
    return line;
}

} // namespace storage
