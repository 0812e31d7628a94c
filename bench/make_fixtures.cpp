// Writes the inputs of bench/compare_tools.sh into a folder: photo.jpg (2000 x 1500, smooth
// shading with shapes over it), table.tsv (10 000 rows of 5 columns) and prose.txt (1 MB of
// wrapped prose with hard line breaks), always the same bytes for the same program.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// One generator state runs through the photo, the table and the prose in that order, so an extra
// draw in an earlier one changes every file after it.
uint32_t seed = 12345;
// Unsigned overflow wraps, which the generator relies on. The result comes from the upper 16 bits
// because the low bits of such a sequence repeat quickly; `range` must not be 0.
uint32_t Next(uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
}

// Opened without text mode, so "\n" stays one byte on every platform. A short write counts as
// failure.
bool Write(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

bool Photo(const QString& path) {
    QImage image(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The divisors are the largest x, y and x + y, so each channel runs from 0 to exactly 255:
        // the last pixel has 1999 + 1499 = 3498.
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x * 255 / 1999, y * 255 / 1499, (x + y) * 255 / 3498);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 60; ++i) {
        const QPointF centre(Next(2000), Next(1500));
        const double radius = 40 + Next(260);
        QRadialGradient gradient(centre, radius);
        gradient.setColorAt(0, QColor(Next(256), Next(256), Next(256)));
        // Alpha 0 at the rim lets each disc fade into what lies beneath it.
        gradient.setColorAt(1, QColor(Next(256), Next(256), Next(256), 0));
        painter.setBrush(gradient);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centre, radius, radius);
    }
    // The painter must let go of the image before it is saved.
    painter.end();
    return image.save(path, "JPEG", 85);
}

std::string Table() {
    const char* words[] = {"north", "south", "east", "west", "alpha", "beta", "gamma", "delta",
                           "red",   "green", "blue", "cyan", "one",   "two",  "three", "four"};
    std::string text = "Name\tCity\tCount\tPrice\tNote\n";
    // Starts at 1 because the header is the first of the 10 000 rows.
    for (int row = 1; row < 10000; ++row) {
        text += std::string(words[Next(16)]) + " " + words[Next(16)] + "\t";
        text += std::string(words[Next(16)]) + "\t";
        text += std::to_string(Next(100000)) + "\t";
        // Adding 10 keeps the decimals at two digits, 10 to 99.
        text += std::to_string(Next(1000)) + "." + std::to_string(10 + Next(90)) + "\t";
        for (uint32_t w = 0, n = 1 + Next(6); w < n; ++w)
            text += std::string(w ? " " : "") + words[Next(16)];
        text += "\n";
    }
    return text;
}

std::string Prose() {
    const char* words[] = {"the",  "quick",     "brown", "fox",     "jumps", "over",  "lazy",
                           "dog",  "character", "art",   "in",      "a",     "plain", "text",
                           "mail", "with",      "fixed", "width",   "fonts", "page",  "drawing",
                           "of",   "and",       "to",    "letters", "lines", "row",   "column"};
    std::string text;
    while (text.size() < (1u << 20)) {
        for (uint32_t w = 0, n = 20 + Next(120); w < n; ++w)
            text += std::string(w ? " " : "") + words[Next(28)];
        text += "\n";
        if (Next(4) == 0) text += "\n";
    }
    // The last line usually overshoots, so the text is cut to exactly 1 048 576 bytes, even in the
    // middle of a word.
    text.resize(1u << 20);
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fixtures FOLDER\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Evaluated left to right, stopping at the first failure; files already written stay. An
    // existing folder is accepted.
    if (!QDir().mkpath(folder.path()) || !Photo(folder.filePath("photo.jpg")) ||
        !Write(folder.filePath("table.tsv"), Table()) ||
        !Write(folder.filePath("prose.txt"), Prose())) {
        std::fprintf(stderr, "make_fixtures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
