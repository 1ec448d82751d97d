/*
 * Converts between PNG blocks and packed 32-bit DIBs through WIC. Decoding checks the frame's
 * size, lets WIC convert it to BGRA and copies the pixels behind a header from MakeAlphaDib.
 * Encoding checks the DIB's layout, brings its rows into top-down order, writes them to a stream
 * in memory and copies the finished bytes out. A failed step leaves at once with an empty result,
 * and the ComRef owners release what was acquired until then.
 */
#include "base/PngCodec.h"

#include <wincodec.h>

#include "base/Handles.h"

#include <cstring>
#include <limits>

namespace base {

namespace {

// Owns one COM reference.
template <typename T> class ComRef {
  public:
    ComRef() = default;
    ~ComRef() {
        if (m_p)
            m_p->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ComRef(ComRef&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    // For out parameters. A reference already held would be overwritten without a Release, so call
    // this on an empty owner only.
    T** put() { return &m_p; }
    explicit operator bool() const { return m_p != nullptr; }

  private:
    T* m_p = nullptr;
};

// The result code is not checked: on failure the pointer stays null, which callers test for.
ComRef<IWICImagingFactory> Factory() {
    ComRef<IWICImagingFactory> factory;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(factory.put()));
    return factory;
}

// Writes the lowest byte first, as DIB headers are stored: 124 becomes 7C 00 00 00.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

Bytes MakeAlphaDib(std::uint32_t width, std::uint32_t height) {
    Bytes dib(kDibV5HeaderSize + static_cast<std::size_t>(width) * height * 4);
    Put32(dib, 0, kDibV5HeaderSize);
    Put32(dib, 4, width);
    // A negative height marks the rows as top-down. The height must therefore fit a signed 32-bit
    // integer, which DibFromPng checks before it calls.
    Put32(dib, 8, static_cast<std::uint32_t>(-static_cast<std::int32_t>(height)));
    // Planes and bit count are 16-bit fields; their high bytes are already zero.
    dib[12] = 1;
    dib[14] = 32;
    Put32(dib, 16, kBiBitfields);
    Put32(dib, 20, static_cast<std::uint32_t>(dib.size() - kDibV5HeaderSize));
    // The masks for red, green, blue and alpha. Read as little-endian DWORDs, they put the bytes
    // of a pixel in the order B, G, R, A.
    Put32(dib, 40, 0x00FF0000);
    Put32(dib, 44, 0x0000FF00);
    Put32(dib, 48, 0x000000FF);
    Put32(dib, 52, 0xFF000000);
    Put32(dib, 56, 0x73524742); // 'sRGB'
    Put32(dib, 108, LCS_GM_IMAGES);
    return dib;
}

std::optional<Bytes> DibFromPng(std::span<const std::uint8_t> png, std::size_t maxPixelBytes) {
    if (png.empty() || png.size() > std::numeric_limits<DWORD>::max())
        return std::nullopt;
    auto factory = Factory();
    if (!factory)
        return std::nullopt;
    ComRef<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put())) ||
        // WIC only reads from the block; its interface takes no const.
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()),
                                            static_cast<DWORD>(png.size()))))
        return std::nullopt;
    // The PNG decoder itself, never one WIC would pick by the bytes.
    ComRef<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.put())) ||
        FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)))
        return std::nullopt;
    ComRef<IWICBitmapFrameDecode> frame;
    UINT width = 0, height = 0;
    if (FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetSize(&width, &height)))
        return std::nullopt;
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return std::nullopt;
    // Both sides are below 2^31, so even the largest product times 4 stays just under 2^64 and
    // cannot wrap before the limits are tested.
    std::uint64_t bytes = static_cast<std::uint64_t>(width) * height * 4;
    // CopyPixels takes the size as a UINT, and the header must still fit on top of the pixels in a
    // size_t.
    if (bytes > maxPixelBytes || bytes > std::numeric_limits<UINT>::max() ||
        bytes > std::numeric_limits<std::size_t>::max() - kDibV5HeaderSize)
        return std::nullopt;
    ComRef<IWICBitmapSource> converted;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), converted.put())))
        return std::nullopt;
    // Allocated only now, when the size has passed the limits.
    Bytes dib = MakeAlphaDib(width, height);
    if (FAILED(converted->CopyPixels(nullptr, width * 4, static_cast<UINT>(bytes),
                                     dib.data() + kDibV5HeaderSize)))
        return std::nullopt;
    return dib;
}

Bytes PngFromDib(std::span<const std::uint8_t> dib) {
    auto d = InspectPackedDib(dib);
    if (!d || d->bitCount != 32)
        return {};
    bool fields = d->compression == kBiBitfields;
    if (fields &&
        (d->masks[0] != 0x00FF0000 || d->masks[1] != 0x0000FF00 || d->masks[2] != 0x000000FF))
        return {};
    // A mask of 0 means that the picture declares no alpha channel.
    if (d->alphaMask != 0 && d->alphaMask != 0xFF000000)
        return {};
    // Without alpha in use the fourth byte of a pixel may be 0, which a PNG would show as fully
    // transparent; the row loop then sets it to 0xFF.
    bool opaque = !HasUsedAlpha(dib, *d);

    // Top-down BGRA rows, as the encoder takes them.
    const std::uint32_t width = static_cast<std::uint32_t>(d->width);
    // Negated in 64 bits, since the lowest 32-bit integer has no positive counterpart.
    const std::uint32_t height = static_cast<std::uint32_t>(
        d->height < 0 ? -static_cast<std::int64_t>(d->height) : d->height);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (d->pixelBytes > std::numeric_limits<UINT>::max())
        return {};
    Bytes rows(d->pixelBytes);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Bottom-up pictures are read from the end: with a height of 3, output row 0 comes from
        // stored row 2.
        std::uint32_t from = d->height < 0 ? y : height - 1 - y;
        std::memcpy(rows.data() + y * stride, dib.data() + d->pixelOffset + from * stride, stride);
        if (opaque)
            for (std::size_t x = 3; x < stride; x += 4)
                rows[y * stride + x] = 0xFF;
    }

    auto factory = Factory();
    if (!factory)
        return {};
    ComRef<IStream> memory;
    // TRUE makes the stream free its memory block when it is released, so the handle fetched from
    // it below is borrowed and must not be freed here.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, memory.put())))
        return {};
    ComRef<IWICBitmapEncoder> encoder;
    ComRef<IWICBitmapFrameEncode> frame;
    ComRef<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    // SetPixelFormat may put another format into `format` when the encoder lacks the one asked
    // for. The rows would then be misread, hence the comparison. The frame must be committed
    // before the encoder.
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(memory.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), options.put())) ||
        FAILED(frame->Initialize(options.get())) || FAILED(frame->SetSize(width, height)) ||
        FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) ||
        FAILED(frame->WritePixels(height, static_cast<UINT>(stride), static_cast<UINT>(rows.size()),
                                  rows.data())) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return {};
    STATSTG stat{};
    HGLOBAL global = nullptr;
    // The length comes from the stream, because the memory block behind it can be larger than the
    // data written.
    if (FAILED(memory->Stat(&stat, STATFLAG_NONAME)) ||
        FAILED(GetHGlobalFromStream(memory.get(), &global)) || stat.cbSize.QuadPart == 0 ||
        stat.cbSize.QuadPart > GlobalSize(global))
        return {};
    Bytes out(static_cast<std::size_t>(stat.cbSize.QuadPart));
    GlobalLockGuard<const std::uint8_t> data(global);
    if (!data.get())
        return {};
    std::memcpy(out.data(), data.get(), out.size());
    return out;
}

} // namespace base
