// Any bytes as a BMP file and as a clipboard DIB: the reader never reads
// outside them, and what it accepts the writer and reader carry unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);

    base::Bytes dib = base::DibFromBmpFile(input);
    // Reading in the file's own buffer gives the same picture.
    if (base::DibFromBmpFile(base::Bytes(input.begin(), input.end())) != dib)
        std::abort();
    if (!dib.empty()) {
        if (!base::IsValidPackedDib(dib))
            std::abort();
        base::Bytes file = base::BmpFileFromDib(dib);
        if (base::DibFromBmpFile(file) != dib)
            std::abort();
    }

    if (auto layout = base::InspectPackedDib(input)) {
        // Every byte the header promises is there to read.
        volatile std::uint8_t last = 0;
        std::size_t end = layout->pixelOffset + layout->pixelBytes;
        if (end > 0)
            last = input[end - 1];
        (void)last;
        // A DIB that passes the check always makes a file the reader takes.
        base::Bytes file = base::BmpFileFromDib(input);
        if (file.empty() || base::DibFromBmpFile(file).empty())
            std::abort();
    }
    return 0;
}
