// The pictures of quick_picture.sh, written into the folder named by the argument.
#include "test_jpeg.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Tells whether the whole file was written. The result of fclose counts too, because buffered
// bytes may reach the disk only then. It is called first, so the file is closed even after a short
// write.
bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char* argv[]) {
    // A wrong number of arguments gives exit code 2, a picture that can't be written gives 1.
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    struct Jpeg {
        const char* name;
        int width, height;
        JpegKind kind;
    };
    // The sizes include edge cases: 640 x 480 divides evenly into blocks of 8 pixels, 641 x 479
    // does not, and one picture is just 2 pixels high.
    const Jpeg jpegs[] = {
        {"photo.jpg", 2000, 1500, JpegKind::colour420},
        {"odd.jpg", 641, 479, JpegKind::colour422},
        {"exact.jpg", 640, 480, JpegKind::colour444},
        {"tall.jpg", 333, 777, JpegKind::progressive},
        {"rotated.jpg", 1200, 900, JpegKind::rotated},
        {"small.jpg", 75, 75, JpegKind::colour420},
        {"thin.jpg", 3000, 2, JpegKind::progressive},
        {"gray.jpg", 500, 300, JpegKind::gray},
        {"cmyk.jpg", 500, 300, JpegKind::cmyk},
    };
    for (const Jpeg& jpeg : jpegs)
        if (!Write(folder + "/" + jpeg.name, TestJpeg(jpeg.width, jpeg.height, jpeg.kind)))
            return 1;
    std::vector<uint8_t> cut = TestJpeg(800, 600, JpegKind::colour420);
    // Keeps the first half of the bytes, which gives a JPEG that breaks off partway.
    cut.resize(cut.size() / 2);
    if (!Write(folder + "/cut.jpg", cut)) return 1;

    // PNGs in colour and in gray, which the window program reads.
    QGuiApplication application(argc, argv);
    QImage colour(301, 203, QImage::Format_RGB32);
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            colour.setPixel(x, y, qRgb(x % 256, y, (x ^ y) % 256));
    if (!colour.save(QString::fromStdString(folder + "/colour.png"))) return 1;
    if (!colour.convertToFormat(QImage::Format_Grayscale8)
             .save(QString::fromStdString(folder + "/gray.png")))
        return 1;
    return 0;
}
