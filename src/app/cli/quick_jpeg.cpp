#include "app/cli/quick_jpeg.h"

#include "app/cli/library_symbol.h"
#include "app/cli/quick_dib.h"
#include "app/cli/smooth_scale.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

// libjpeg is loaded only when a JPEG is to be decoded, so every other command starts with
// nothing but the C library. It is the very library the window program's Qt reader loads.
struct JpegLibrary {
    decltype(&jpeg_std_error) stdError = nullptr;
    decltype(&jpeg_CreateDecompress) createDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroyDecompress = nullptr;
    decltype(&jpeg_mem_src) memSource = nullptr;
    decltype(&jpeg_read_header) readHeader = nullptr;
    decltype(&jpeg_calc_output_dimensions) calcOutputDimensions = nullptr;
    decltype(&jpeg_start_decompress) startDecompress = nullptr;
    decltype(&jpeg_read_scanlines) readScanlines = nullptr;
    decltype(&jpeg_finish_decompress) finishDecompress = nullptr;
};

// Null when the library or one of its functions is missing.
const JpegLibrary* Jpeg() {
    static const JpegLibrary* const loaded = []() -> const JpegLibrary* {
        // The shared library of the API built against: libjpeg.so.62 for 6b, .so.8 for 8.
        constexpr int soVersion = JPEG_LIB_VERSION >= 70 ? JPEG_LIB_VERSION / 10 : JPEG_LIB_VERSION;
        void* handle =
            dlopen(("libjpeg.so." + std::to_string(soVersion)).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return nullptr;
        static JpegLibrary library;
        const bool found =
            FindSymbol(handle, "jpeg_std_error", library.stdError) &&
            FindSymbol(handle, "jpeg_CreateDecompress", library.createDecompress) &&
            FindSymbol(handle, "jpeg_destroy_decompress", library.destroyDecompress) &&
            FindSymbol(handle, "jpeg_mem_src", library.memSource) &&
            FindSymbol(handle, "jpeg_read_header", library.readHeader) &&
            FindSymbol(handle, "jpeg_calc_output_dimensions", library.calcOutputDimensions) &&
            FindSymbol(handle, "jpeg_start_decompress", library.startDecompress) &&
            FindSymbol(handle, "jpeg_read_scanlines", library.readScanlines) &&
            FindSymbol(handle, "jpeg_finish_decompress", library.finishDecompress);
        return found ? &library : nullptr;
    }();
    return loaded;
}

// Larger pictures go to the window program, which has its limits and their messages.
constexpr int64_t maxPixels = int64_t{1} << 25;

struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

// Warnings are counted, never printed: any at all sends the file to the window program.
void OutputMessage(j_common_ptr) {}

// The decoder, destroyed however decoding ends. Every libjpeg call is made inside one of the
// functions below, each with its own setjmp and nothing to destroy in its frame.
class Decoder {
public:
    explicit Decoder(const JpegLibrary& library) : jpeg(library) {
        info.err = jpeg.stdError(&trap.manager);
        trap.manager.error_exit = ErrorExit;
        trap.manager.output_message = OutputMessage;
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() {
        if (created) jpeg.destroyDecompress(&info);
    }

    const JpegLibrary& jpeg;
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    bool created = false;
};

bool ReadHeader(Decoder& decoder, const uint8_t* data, size_t size) {
    if (setjmp(decoder.trap.jump)) return false;
    decoder.jpeg.createDecompress(&decoder.info, JPEG_LIB_VERSION, sizeof decoder.info);
    decoder.created = true;
    decoder.jpeg.memSource(&decoder.info, data, static_cast<unsigned long>(size));
    decoder.jpeg.readHeader(&decoder.info, TRUE);
    return decoder.trap.manager.num_warnings == 0;
}

bool Start(Decoder& decoder, unsigned scale) {
    jpeg_decompress_struct& info = decoder.info;
    if (setjmp(decoder.trap.jump)) return false;
    info.scale_num = scale;
    info.scale_denom = 8;
    // The Qt reader's settings at its default quality.
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    decoder.jpeg.calcOutputDimensions(&info);
    if (info.output_components != 3 || info.out_color_space != JCS_RGB) return false;
    if (int64_t{info.output_width} * info.output_height > maxPixels) return false;
    decoder.jpeg.startDecompress(&info);
    return decoder.trap.manager.num_warnings == 0;
}

// Every row into `pixels` (output_width x output_height, 0xffRRGGBB), through `row`.
bool ReadRows(Decoder& decoder, uint8_t* row, uint32_t* pixels) {
    jpeg_decompress_struct& info = decoder.info;
    if (setjmp(decoder.trap.jump)) return false;
    const JDIMENSION width = info.output_width;
    while (info.output_scanline < info.output_height) {
        uint32_t* out = pixels + size_t(info.output_scanline) * width;
        JSAMPROW rows[1] = {row};
        if (decoder.jpeg.readScanlines(&info, rows, 1) != 1) return false;
        for (JDIMENSION x = 0; x < width; ++x)
            out[x] = 0xff000000u | uint32_t{row[3 * x]} << 16 | uint32_t{row[3 * x + 1]} << 8 |
                     row[3 * x + 2];
    }
    decoder.jpeg.finishDecompress(&info);
    return decoder.trap.manager.num_warnings == 0;
}

// std::ceil for 0 < value < 2^31, without the maths library.
int Ceiling(double value) {
    const int whole = static_cast<int>(value);
    return whole < value ? whole + 1 : whole;
}

} // namespace

bool LooksLikeJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool QuickReadJpeg(const uint8_t* data, size_t size, int cellColumns, int cellRows,
                   std::vector<uint8_t>& dib) {
    if (!LooksLikeJpeg(data, size) || cellColumns <= 0 || cellRows <= 0) return false;
    const JpegLibrary* jpeg = Jpeg();
    if (!jpeg) return false;
    Decoder decoder(*jpeg);
    if (!ReadHeader(decoder, data, size)) return false;
    const jpeg_decompress_struct& info = decoder.info;
    const int64_t width = info.image_width, height = info.image_height;
    if (width <= 0 || height <= 0 || width * height > maxPixels || info.num_components != 3)
        return false;

    // The window program asks its reader for the smallest of a half, a quarter or an eighth
    // that still has a pixel for every cell; the reader decodes at the eighths that reach it
    // and smooths the rest of the way.
    int divisor = 8;
    while (divisor > 1 && ((width + divisor - 1) / divisor < cellColumns ||
                           (height + divisor - 1) / divisor < cellRows))
        divisor /= 2;
    unsigned scale = 8;
    int64_t wantWidth = width, wantHeight = height;
    if (divisor > 1) {
        wantWidth = (width + divisor - 1) / divisor;
        wantHeight = (height + divisor - 1) / divisor;
        const double factor =
            std::min(double(width) / double(wantWidth), double(height) / double(wantHeight));
        scale = static_cast<unsigned>(std::clamp(Ceiling(8 / factor), 1, 8));
    }
    if (!Start(decoder, scale)) return false;
    const int decodedWidth = static_cast<int>(info.output_width);
    const int decodedHeight = static_cast<int>(info.output_height);
    std::vector<uint32_t> pixels(size_t(decodedWidth) * size_t(decodedHeight));
    std::vector<uint8_t> row(size_t(decodedWidth) * 3);
    if (!ReadRows(decoder, row.data(), pixels.data())) return false;

    if (decodedWidth == wantWidth && decodedHeight == wantHeight) {
        dib = QuickDib32(pixels, decodedWidth, decodedHeight);
        return true;
    }
    std::vector<uint32_t> scaled;
    if (!SmoothScaleDown(pixels, decodedWidth, decodedHeight, static_cast<int>(wantWidth),
                         static_cast<int>(wantHeight), scaled))
        return false;
    dib = QuickDib32(scaled, static_cast<int>(wantWidth), static_cast<int>(wantHeight));
    return true;
}
