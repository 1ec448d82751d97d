#include "clips/PreviewText.h"

#include <cstdio>

namespace clips {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text.size();
    std::size_t n = maxBytes;
    // The byte after the cut starts a sequence, or the cut moves back to
    // where the sequence it splits begins.
    while (n > 0 && IsContinuation(static_cast<unsigned char>(text[n])))
        --n;
    return n;
}

std::string ClipGoesOnNote(std::size_t totalBytes) {
    char buf[64];
    double mb = static_cast<double>(totalBytes) / (1024.0 * 1024.0);
    if (mb >= 1.0)
        std::snprintf(buf, sizeof buf, "[The clip goes on: %.1f MB in all]", mb);
    else
        std::snprintf(buf, sizeof buf, "[The clip goes on: %zu KB in all]",
                      (totalBytes + 1023) / 1024);
    return buf;
}

std::vector<DisplayLine> WrapText(std::u16string_view text, int width,
                                  const std::function<int(char16_t)>& charWidth) {
    std::vector<DisplayLine> lines;
    std::size_t start = 0, i = 0;
    std::size_t breakAfterBlank = std::u16string_view::npos;
    int used = 0;
    auto endLine = [&](std::size_t end, std::size_t next) {
        lines.push_back({start, end - start});
        start = i = next;
        used = 0;
        breakAfterBlank = std::u16string_view::npos;
    };
    while (i < text.size()) {
        char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            std::size_t next = i + 1;
            if (c == u'\r' && next < text.size() && text[next] == u'\n')
                ++next;
            endLine(i, next);
            continue;
        }
        int w = charWidth(c);
        if (used + w > width && i > start && !IsLowSurrogate(c) && c != u' ') {
            if (breakAfterBlank != std::u16string_view::npos && breakAfterBlank > start)
                endLine(breakAfterBlank, breakAfterBlank);
            else
                endLine(i, i);
            continue;
        }
        if (used + w > width && IsLowSurrogate(c) && i - 1 > start) {
            endLine(i - 1, i - 1); // the pair moves down whole
            continue;
        }
        used += w;
        ++i;
        if (c == u' ')
            breakAfterBlank = i;
    }
    // The rest, or the empty line after a final line break or of an empty
    // text.
    lines.push_back({start, text.size() - start});
    return lines;
}

} // namespace clips
