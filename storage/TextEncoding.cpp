#include "storage/TextEncoding.h"

#include "base/TextConvert.h"
#include "base/Utf8.h"

namespace storage {

std::string TextToFileBytes(std::string_view utf8) {
    auto ansi = base::Utf8ToAnsiExact(utf8);
    // ANSI text that happens to begin with the mark's three bytes would read
    // back as UTF-8: such a text is marked too.
    if (ansi && !ansi->starts_with(base::kUtf8Bom))
        return std::move(*ansi);
    std::string out(base::kUtf8Bom);
    out += utf8;
    return out;
}

std::string TextFromFileBytes(std::string_view bytes) {
    if (bytes.starts_with(base::kUtf8Bom)) {
        bytes.remove_prefix(base::kUtf8Bom.size());
        return std::string(bytes);
    }
    return base::AnsiToUtf8(bytes);
}

} // namespace storage
