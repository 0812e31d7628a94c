/*
 * Decodes a plain RGB PNG from memory with a libpng loaded at run time. QuickReadPng owns every
 * buffer and drives three steps in order: Create, ReadHeader, ReadImage. They share one Reading,
 * which holds the input position, the warning count and the jump target for errors. An error jumps
 * back into the step that is running, which returns false, and a warning makes the step's final
 * check fail.
 */
#include "app/cli/quick_png.h"

#include "app/cli/library_symbol.h"
#include "app/cli/quick_dib.h"

#include <csetjmp>
#include <cstring>
#include <dlfcn.h>
#include <png.h>
#include <string>

namespace {

// Larger pictures go to the window program, which has its limits and their messages.
constexpr int64_t maxPixels = int64_t{1} << 25;

// libpng is opened when a PNG comes, as libjpeg is for a JPEG.
struct PngLibrary {
    decltype(&png_create_read_struct) createReadStruct = nullptr;
    decltype(&png_create_info_struct) createInfoStruct = nullptr;
    decltype(&png_destroy_read_struct) destroyReadStruct = nullptr;
    decltype(&png_get_error_ptr) getErrorPointer = nullptr;
    decltype(&png_get_io_ptr) getIoPointer = nullptr;
    decltype(&png_set_read_fn) setReadFunction = nullptr;
    decltype(&png_read_info) readInfo = nullptr;
    decltype(&png_get_IHDR) getHeader = nullptr;
    decltype(&png_get_valid) getValid = nullptr;
    decltype(&png_set_interlace_handling) setInterlaceHandling = nullptr;
    decltype(&png_read_update_info) readUpdateInfo = nullptr;
    decltype(&png_get_rowbytes) getRowBytes = nullptr;
    decltype(&png_read_row) readRow = nullptr;
    decltype(&png_read_end) readEnd = nullptr;
};

// The lookup runs once and its result is kept, a failure included. The handle is never closed, so
// the function pointers stay valid until the program ends.
const PngLibrary* Png() {
    static const PngLibrary* const loaded = []() -> const PngLibrary* {
        // The name follows the headers built against, so the signatures match: the 1.6 headers
        // give libpng16.so.16.
        void* handle = dlopen(("libpng" + std::to_string(PNG_LIBPNG_VER_DLLNUM) + ".so." +
                               std::to_string(PNG_LIBPNG_VER_SONUM))
                                  .c_str(),
                              RTLD_NOW | RTLD_LOCAL);
        if (!handle) return nullptr;
        static PngLibrary library;
        const bool found =
            FindSymbol(handle, "png_create_read_struct", library.createReadStruct) &&
            FindSymbol(handle, "png_create_info_struct", library.createInfoStruct) &&
            FindSymbol(handle, "png_destroy_read_struct", library.destroyReadStruct) &&
            FindSymbol(handle, "png_get_error_ptr", library.getErrorPointer) &&
            FindSymbol(handle, "png_get_io_ptr", library.getIoPointer) &&
            FindSymbol(handle, "png_set_read_fn", library.setReadFunction) &&
            FindSymbol(handle, "png_read_info", library.readInfo) &&
            FindSymbol(handle, "png_get_IHDR", library.getHeader) &&
            FindSymbol(handle, "png_get_valid", library.getValid) &&
            FindSymbol(handle, "png_set_interlace_handling", library.setInterlaceHandling) &&
            FindSymbol(handle, "png_read_update_info", library.readUpdateInfo) &&
            FindSymbol(handle, "png_get_rowbytes", library.getRowBytes) &&
            FindSymbol(handle, "png_read_row", library.readRow) &&
            FindSymbol(handle, "png_read_end", library.readEnd);
        return found ? &library : nullptr;
    }();
    return loaded;
}

// Where an error of libpng jumps to, and the bytes it reads.
struct Reading {
    const PngLibrary* png = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    // Never passes size, because ReadBytes checks before it advances.
    size_t at = 0;
    int warnings = 0;
    std::jmp_buf jump;
};

// libpng requires that its error handler not return. The jump goes to the latest setjmp on this
// Reading, so each step sets its own before calling the library: a target in a function that has
// returned must not be used.
[[noreturn]] void Fail(png_structp reader, png_const_charp) {
    auto* reading = static_cast<Reading*>(Png()->getErrorPointer(reader));
    std::longjmp(reading->jump, 1);
}

void Warn(png_structp reader, png_const_charp) {
    ++static_cast<Reading*>(Png()->getErrorPointer(reader))->warnings;
}

void ReadBytes(png_structp reader, png_bytep out, size_t length) {
    auto* reading = static_cast<Reading*>(Png()->getIoPointer(reader));
    // Input that ends early is treated as an error: with size 100 and at 90, a request for 20
    // bytes exceeds the 10 left and jumps.
    if (length > reading->size - reading->at) std::longjmp(reading->jump, 1);
    std::memcpy(out, reading->data + reading->at, length);
    reading->at += length;
}

// The reader, destroyed however reading ends.
class Reader {
public:
    explicit Reader(const PngLibrary& library) : png(library) {}
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() {
        // info is still null when creating it failed after the reader was made.
        if (reader) png.destroyReadStruct(&reader, info ? &info : nullptr, nullptr);
    }

    const PngLibrary& png;
    png_structp reader = nullptr;
    png_infop info = nullptr;
};

bool Create(Reader& r, Reading& reading) {
    // A jump runs no destructors in the frames it skips, so the vectors and the Reader live in
    // QuickReadPng, outside the steps.
    if (setjmp(reading.jump)) return false;
    // libpng compares this version string with its own and refuses an incompatible library.
    r.reader = r.png.createReadStruct(PNG_LIBPNG_VER_STRING, &reading, Fail, Warn);
    if (!r.reader) return false;
    r.info = r.png.createInfoStruct(r.reader);
    if (!r.info) return false;
    r.png.setReadFunction(r.reader, &reading, ReadBytes);
    return true;
}

// The header; false for anything but 8-bit RGB without a transparent colour.
bool ReadHeader(Reader& r, Reading& reading, png_uint_32& width, png_uint_32& height, int& passes) {
    if (setjmp(reading.jump)) return false;
    r.png.readInfo(r.reader, r.info);
    int depth = 0, colour = 0, interlace = 0;
    r.png.getHeader(r.reader, r.info, &width, &height, &depth, &colour, &interlace, nullptr,
                    nullptr);
    if (depth != 8 || colour != PNG_COLOR_TYPE_RGB ||
        r.png.getValid(r.reader, r.info, PNG_INFO_tRNS))
        return false;
    // The product is taken in 64 bits so it cannot wrap. 8192 x 4096 is exactly the limit and
    // passes; 8192 x 4097 does not.
    if (width == 0 || height == 0 || int64_t{width} * height > maxPixels) return false;
    // Gives 1 pass for a plain picture and 7 for an interlaced one. It has to come before
    // readUpdateInfo, which fixes the row layout.
    passes = r.png.setInterlaceHandling(r.reader);
    r.png.readUpdateInfo(r.reader, r.info);
    // readRow writes this many bytes a row, so it must equal the width * 3 that the caller
    // allocates.
    return r.png.getRowBytes(r.reader, r.info) == size_t{width} * 3 && reading.warnings == 0;
}

// Every pass of every row into `rgb`, then the chunks after the image.
bool ReadImage(Reader& r, Reading& reading, uint8_t* rgb, png_uint_32 height, int passes,
               size_t rowBytes) {
    if (setjmp(reading.jump)) return false;
    // Each pass of an interlaced picture adds pixels to the same rows, so the buffer has to keep
    // what earlier passes wrote.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            r.png.readRow(r.reader, rgb + y * rowBytes, nullptr);
    // Reading to the end also catches a file cut off or damaged after its last row.
    r.png.readEnd(r.reader, nullptr);
    return reading.warnings == 0;
}

} // namespace

bool LooksLikePng(const uint8_t* data, size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= sizeof signature && std::memcmp(data, signature, sizeof signature) == 0;
}

bool QuickReadPng(const uint8_t* data, size_t size, std::vector<uint8_t>& dib) {
    if (!LooksLikePng(data, size)) return false;
    // Declared before the Reader, so it outlives the libpng struct that points to it.
    Reading reading;
    reading.png = Png();
    if (!reading.png) return false;
    reading.data = data;
    reading.size = size;
    Reader r(*reading.png);
    if (!Create(r, reading)) return false;
    png_uint_32 width = 0, height = 0;
    int passes = 1;
    if (!ReadHeader(r, reading, width, height, passes)) return false;
    const size_t rowBytes = size_t{width} * 3;
    std::vector<uint8_t> rgb(rowBytes * height);
    if (!ReadImage(r, reading, rgb.data(), height, passes, rowBytes)) return false;
    std::vector<uint32_t> pixels(size_t{width} * height);
    // Bytes 12 34 56 (hex) become 0xff123456, which QuickDib32 stores as 56 34 12 ff.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 |
                    rgb[3 * i + 2];
    // Both casts fit, as neither side can exceed the pixel limit. dib is assigned only here, so a
    // failed read leaves the caller's vector as it was.
    dib = QuickDib32(pixels, static_cast<int>(width), static_cast<int>(height));
    return true;
}
