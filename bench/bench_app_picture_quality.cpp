// How well photographs read as characters: typloom --picture with each Picture Detail choice
// beside jp2a --width=74 --background=light and aalib's renderer (given the negative), all on
// the photographs python3-skimage ships, at 74 columns, in one run.
//
// Each output is drawn with the display font on white, one character a cell as the editor shows
// it; the photograph is scaled to the drawing's size. Both are blurred by about one cell (a
// Gaussian whose width at half height is one cell each way), which is how the characters look
// from reading distance, and compared by SSIM (the usual 11-pixel Gaussian window). The error of
// each cell's mean gray, unblurred, is shown beside it. Goals: the best of our choices ahead of
// the best peer on at least 8 of the 10 photographs, and its mean SSIM at least 1.10 times the
// best peer's. A peer that is not installed is skipped with a line that says so.
//
// Debian: apt-get install jp2a python3-aalib python3-skimage
#include "bench_fonts.h"
#include "page/cell_size.h"
#include "page/offscreen.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Converters run as shell commands, and the text they print is scored against the photograph it
// came from. For each photograph found, main registers one benchmark; that run passes each
// converter's output to Scored, which draws it, scales the photograph to match and compares the
// two. The scores gather in the global results, which Summary prints once the benchmarks have run.
// The drawing and the measures work in cells of fontWidth by fontHeight, so main sets up the fonts
// and preferences before anything else.
constexpr int columns = 74;

// File names within skimage's data folder. Summary walks this list too, so its table keeps this
// order whatever order the results map has.
const char* const photographs[] = {
    "astronaut.png",         "camera.png", "chelsea.png", "coffee.png",          "coins.png",
    "hubble_deep_field.jpg", "ihc.png",    "moon.png",    "motorcycle_left.png", "rocket.jpg",
};

// Each word is both the value given to --detail and the key of its score in Results.
const char* const ourChoices[] = {"tone", "dither", "shapes"};

// A gray picture, 0 black to 255 white.
struct Gray {
    int width = 0;
    int height = 0;
    // Row after row without padding: pixel (x, y) is at y * width + x. At checks no bounds, so
    // callers clamp or stay within width and height.
    std::vector<float> v;
    float& At(int x, int y) { return v[static_cast<size_t>(y) * width + x]; }
    float At(int x, int y) const { return v[static_cast<size_t>(y) * width + x]; }
};

// The default value stands for a converter that gave no text to draw. Its ssim of 0 is no
// measurement, so look at valid first.
struct Score {
    bool valid = false;
    double ssim = 0;
    double grayError = 0;
};

// Makes one shell word of any text. A single quote cannot be escaped inside single quotes, so the
// quoting is closed, an escaped quote added and the quoting opened again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Standard output of a shell command; empty when it fails.
std::string Output(const std::string& command) {
    std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
    // pclose waits for the command and gives its exit status; what a failing command had already
    // printed is dropped, so half a picture is not scored.
    return pclose(pipe) == 0 ? out : "";
}

bool Succeeds(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The system's interpreter comes first because Debian's python3 packages are installed for it;
// another python3 earlier on PATH need not see them.
std::string Python() {
    return QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Options added to each of our runs, to try settings: TYPLOOM_QUALITY_OPTIONS="--gamma 0.8".
std::string ExtraOptions() {
    const char* given = std::getenv("TYPLOOM_QUALITY_OPTIONS");
    // Left unquoted on purpose of use: the shell splits the text, so "--gamma 0.8" arrives as two
    // arguments. The leading space parts it from the option before.
    return given && given[0] ? std::string(" ") + given : "";
}

// The environment variable wins over the path compiled in; an empty one counts as unset.
std::string TyploomProgram() {
    const char* given = std::getenv("TYPLOOM_PROGRAM");
    return given && given[0] ? given : TYPLOOM_PROGRAM;
}

// Splits at line feeds and takes one carriage return off each line. Blank lines at the end are
// dropped so that they add no height to the drawing, while blank lines above or between text stay:
// "ab\r\n\n  \n" gives the single line "ab".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos)
        lines.pop_back();
    return lines;
}

// The text drawn with the display font on white, a character a cell.
Gray Drawn(const std::vector<std::string>& lines) {
    size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    Gray drawn;
    // Nothing to draw gives a picture without pixels, which Scored turns into an invalid score.
    if (width == 0 || lines.empty()) return drawn;
    std::vector<uint8_t> codes;
    for (const std::string& line : lines) {
        // DrawCells gets one run of codes and a column count, so short lines are filled with
        // spaces; otherwise the following lines would slide to the left and up.
        std::string padded = line;
        padded.resize(width, ' ');
        codes.insert(codes.end(), padded.begin(), padded.end());
    }
    Offscreen raster;
    MyCreateOffscreen(raster, static_cast<int32_t>(width) * fontWidth,
                      static_cast<int32_t>(lines.size()) * fontHeight, 1);
    Fonts()->DrawCells(raster, DisplayFontRequest(*Fonts()), fontWidth, fontHeight,
                       static_cast<int32_t>(width), codes.data(), codes.size());
    drawn.width = raster.width;
    drawn.height = raster.height;
    drawn.v.resize(static_cast<size_t>(drawn.width) * drawn.height);
    for (int y = 0; y < drawn.height; ++y) {
        const uint8_t* row = OffscreenRow(raster, y);
        // A set bit is ink and becomes black, a clear one becomes white.
        for (int x = 0; x < drawn.width; ++x) drawn.At(x, y) = OffscreenRowBit(row, x) ? 0 : 255;
    }
    return drawn;
}

// Ignores the photograph's proportions, because the comparison needs a pixel for each pixel of the
// drawing.
Gray Photograph(const QImage& source, int width, int height) {
    QImage flat(source.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // Transparent parts show the white beneath, like the paper of the drawing. The painter is a
    // temporary, so painting has ended before flat is read.
    QPainter(&flat).drawImage(0, 0, source);
    const QImage scaled =
        flat.convertToFormat(QImage::Format_Grayscale8)
            .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Gray gray{width, height, std::vector<float>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        // Read by scan line, since QImage may pad its rows while Gray does not.
        const uchar* row = scaled.constScanLine(y);
        for (int x = 0; x < width; ++x) gray.At(x, y) = row[x];
    }
    return gray;
}

// Gaussian weights out to three sigma on each side, at least one pixel. Sigma 1.5 gives radius
// ceil(4.5) = 5 and so 11 weights.
std::vector<float> Kernel(double sigma) {
    const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<float> kernel(static_cast<size_t>(2 * radius + 1));
    double total = 0;
    for (int i = -radius; i <= radius; ++i)
        total += kernel[static_cast<size_t>(i + radius)] =
            static_cast<float>(std::exp(-i * i / (2 * sigma * sigma)));
    // Scaled to add up to 1, so that blurring leaves a flat area at its own gray.
    for (float& k : kernel) k = static_cast<float>(k / total);
    return kernel;
}

// Separable Gaussian blur, the edge pixels repeated beyond the border.
Gray Blurred(const Gray& in, double sigmaX, double sigmaY) {
    // One pass along the rows and one down the columns give the same result as a square window,
    // with kx.size() + ky.size() products a pixel instead of their product.
    const std::vector<float> kx = Kernel(sigmaX), ky = Kernel(sigmaY);
    const int rx = static_cast<int>(kx.size() / 2), ry = static_cast<int>(ky.size() / 2);
    Gray across = in, out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            float sum = 0;
            for (int i = -rx; i <= rx; ++i)
                sum +=
                    kx[static_cast<size_t>(i + rx)] * in.At(std::clamp(x + i, 0, in.width - 1), y);
            across.At(x, y) = sum;
        }
    // Reads the finished first pass and writes to a separate picture; writing in place would feed
    // blurred pixels into the sums of the rows below.
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            float sum = 0;
            for (int i = -ry; i <= ry; ++i)
                sum += ky[static_cast<size_t>(i + ry)] *
                       across.At(x, std::clamp(y + i, 0, in.height - 1));
            out.At(x, y) = sum;
        }
    return out;
}

// Pixel by pixel; both pictures must have the same size, as a's alone sets the count.
Gray Product(const Gray& a, const Gray& b) {
    Gray p = a;
    for (size_t i = 0; i < p.v.size(); ++i) p.v[i] = a.v[i] * b.v[i];
    return p;
}

// Mean SSIM with the usual constants and an 11-pixel Gaussian window of sigma 1.5.
double Ssim(const Gray& a, const Gray& b) {
    // The constants keep the quotient defined where a window is flat. Two all-white areas have no
    // variance, and the second factor is then c2 / c2 = 1.
    constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    const Gray ma = Blurred(a, 1.5, 1.5), mb = Blurred(b, 1.5, 1.5);
    const Gray aa = Blurred(Product(a, a), 1.5, 1.5), bb = Blurred(Product(b, b), 1.5, 1.5),
               ab = Blurred(Product(a, b), 1.5, 1.5);
    double total = 0;
    for (size_t i = 0; i < a.v.size(); ++i) {
        const double mx = ma.v[i], my = mb.v[i];
        // Variance and covariance as the mean of the products less the product of the means, with
        // the blur as the weighted mean.
        const double vx = aa.v[i] - mx * mx, vy = bb.v[i] - my * my, cxy = ab.v[i] - mx * my;
        total += (2 * mx * my + c1) * (2 * cxy + c2) / ((mx * mx + my * my + c1) * (vx + vy + c2));
    }
    return total / static_cast<double>(a.v.size());
}

// The root mean square difference of each cell's mean gray.
double CellGrayError(const Gray& a, const Gray& b) {
    // Differences are summed with their sign inside a cell, so ink and paper balance out: a cell
    // half black and half white matches an even gray of 127.5. Across cells they are squared: one
    // cell off by 10 among four gives sqrt(100 / 4) = 5. Strips narrower than a cell at the right
    // or bottom are left out.
    double total = 0;
    int cells = 0;
    for (int top = 0; top + fontHeight <= a.height; top += fontHeight)
        for (int left = 0; left + fontWidth <= a.width; left += fontWidth) {
            double difference = 0;
            for (int y = top; y < top + fontHeight; ++y)
                for (int x = left; x < left + fontWidth; ++x) difference += a.At(x, y) - b.At(x, y);
            difference /= fontWidth * fontHeight;
            total += difference * difference;
            ++cells;
        }
    return cells ? std::sqrt(total / cells) : 0;
}

// With TYPLOOM_QUALITY_IMAGES set to a folder, each drawing is kept there as a PNG beside the
// photograph at its size, to look at.
void Keep(const Gray& drawn, const Gray& photograph, const std::string& name) {
    const char* folder = std::getenv("TYPLOOM_QUALITY_IMAGES");
    if (!folder || !folder[0]) return;
    // Twice the width: the drawing on the left, the photograph on the right, both before the blur.
    QImage image(drawn.width * 2, drawn.height, QImage::Format_Grayscale8);
    for (int y = 0; y < drawn.height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < drawn.width; ++x) {
            row[x] = static_cast<uchar>(drawn.At(x, y));
            row[drawn.width + x] = static_cast<uchar>(photograph.At(x, y));
        }
    }
    image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

Score Scored(const std::string& text, const QImage& photo, const std::string& name) {
    const Gray drawn = Drawn(Lines(text));
    // The early return also keeps Photograph from being asked for a size of zero.
    if (drawn.v.empty()) return {};
    const Gray photograph = Photograph(photo, drawn.width, drawn.height);
    Keep(drawn, photograph, name);
    // A Gaussian is one cell wide at half its height when sigma is the cell / 2.355.
    const double sigmaX = fontWidth / 2.355, sigmaY = fontHeight / 2.355;
    return {true, Ssim(Blurred(drawn, sigmaX, sigmaY), Blurred(photograph, sigmaX, sigmaY)),
            CellGrayError(drawn, photograph)};
}

std::string Base(const std::string& file) {
    return QFileInfo(QString::fromStdString(file)).completeBaseName().toStdString();
}

// Filled in by main before the benchmarks are registered; a peer marked false is not run and gets
// no column in the table.
struct Peers {
    bool jp2a = false;
    bool aalib = false;
};

struct Results {
    std::map<std::string, Score> scores; // by converter
};
// Keyed by the full path, whereas Summary has bare names and so compares file names. It is global
// because a benchmark function has no return value to hand scores back with.
std::map<std::string, Results> results; // by photograph

void BM_PictureQuality(benchmark::State& state, const std::string& file, const Peers& peers,
                       const std::string& home) {
    const QImage photo(QString::fromStdString(file));
    if (photo.isNull()) {
        state.SkipWithError("the photograph cannot be read");
        return;
    }
    // Taken after the photograph has loaded, so an unreadable one leaves no entry and no row in
    // the table.
    Results& result = results[file];
    for (auto _ : state) {
        // Fresh preferences and cache for the command line: the editor's defaults.
        const std::string environment = "XDG_CONFIG_HOME=" + Quote(home + "/config") +
                                        " XDG_CACHE_HOME=" + Quote(home + "/cache") + " ";
        // The height of our first output that has any text. aalib is told to fill the same number
        // of rows, and is left out when there is none.
        int rows = 0;
        for (const char* choice : ourChoices) {
            // The assignments stand before the program's name, so they hold for that one command
            // and leave this process's environment alone.
            const std::string text = Output(environment + Quote(TyploomProgram()) + " --picture " +
                                            Quote(file) + " --columns " + std::to_string(columns) +
                                            " --detail " + choice + ExtraOptions());
            if (rows == 0) rows = static_cast<int>(Lines(text).size());
            result.scores[choice] = Scored(text, photo, Base(file) + "-" + choice);
        }
        if (peers.jp2a)
            result.scores["jp2a"] = Scored(Output("jp2a --width=" + std::to_string(columns) +
                                                  " --background=light " + Quote(file)),
                                           photo, Base(file) + "-jp2a");
        if (peers.aalib && rows > 0)
            result.scores["aalib"] = Scored(
                Output(Python() + " " + Quote(TYPLOOM_BENCH_DIR "/aalib_render.py") + " " +
                       Quote(file) + " " + std::to_string(columns) + " " + std::to_string(rows)),
                photo, Base(file) + "-aalib");
    }
    // Invalid scores are kept in the map but get no counter, which would show as a real 0.
    for (const auto& [name, score] : result.scores)
        if (score.valid) {
            state.counters["ssim_" + name] = score.ssim;
            state.counters["grey_err_" + name] = score.grayError;
        }
}

void Summary(const Peers& peers) {
    std::printf("\nPictures at %d columns: SSIM after a blur of one cell (higher is better), "
                "and the error of each cell's mean gray (0-255, lower is better)\n",
                columns);
    std::printf("%-22s", "photograph");
    std::vector<std::string> names(std::begin(ourChoices), std::end(ourChoices));
    if (peers.jp2a) names.push_back("jp2a");
    if (peers.aalib) names.push_back("aalib");
    for (const std::string& name : names) std::printf(" %15s", name.c_str());
    std::printf("  %s\n", "best ours / best peer");
    int wins = 0, compared = 0;
    double oursTotal = 0, peersTotal = 0;
    for (const char* photo : photographs) {
        const auto found = std::find_if(results.begin(), results.end(), [&](const auto& entry) {
            return QFileInfo(QString::fromStdString(entry.first)).fileName() == photo;
        });
        // A photograph that was missing, unreadable or filtered out on the command line has no
        // results and no row.
        if (found == results.end()) continue;
        const auto& scores = found->second.scores;
        std::printf("%-22s", photo);
        for (const std::string& name : names) {
            const auto score = scores.find(name);
            if (score == scores.end() || !score->second.valid)
                std::printf(" %15s", "-");
            else
                std::printf("   %.3f (%5.1f)", score->second.ssim, score->second.grayError);
        }
        // An invalid score holds 0, so it cannot raise the best of ours and needs no check of its
        // own.
        double ours = 0, best = 0;
        for (const char* choice : ourChoices)
            if (scores.count(choice)) ours = std::max(ours, scores.at(choice).ssim);
        for (const char* peer : {"jp2a", "aalib"})
            if (scores.count(peer) && scores.at(peer).valid)
                best = std::max(best, scores.at(peer).ssim);
        // Without a usable peer the photograph counts in neither total, so both totals cover the
        // same photographs. A tie is not a win and is marked as behind.
        if (best > 0) {
            ++compared;
            wins += ours > best ? 1 : 0;
            oursTotal += ours;
            peersTotal += best;
            std::printf("  %.3f / %.3f%s", ours, best, ours > best ? "" : "  (behind)");
        }
        std::printf("\n");
    }
    // Each column is averaged over the photographs that converter managed, so two means may cover
    // different sets. The closing line compares only photographs where a peer had a score.
    std::printf("%-22s", "mean");
    for (const std::string& name : names) {
        double total = 0, error = 0;
        int count = 0;
        for (const auto& [file, result] : results) {
            const auto score = result.scores.find(name);
            if (score == result.scores.end() || !score->second.valid) continue;
            total += score->second.ssim;
            error += score->second.grayError;
            ++count;
        }
        if (count == 0)
            std::printf(" %15s", "-");
        else
            std::printf("   %.3f (%5.1f)", total / count, error / count);
    }
    std::printf("\n");
    // Returns before the divisions below, whose divisors would be zero.
    if (compared == 0) {
        std::printf("no peer installed: nothing to compare with\n");
        return;
    }
    // Both sums have the same number of terms, so their ratio is that of the means: 4.4 against
    // 4.0 gives 1.10.
    const double ratio = oursTotal / peersTotal;
    std::printf("best of ours ahead on %d of %d (goal: 8 of 10); mean SSIM %.3f against %.3f, "
                "%.2fx (goal: 1.10x)\n",
                wins, compared, oursTotal / compared, peersTotal / compared, ratio);
}

} // namespace

int main(int argc, char** argv) {
    // Fonts first, then default preferences, then the measuring that depends on both; Drawn uses
    // the resulting cell size.
    SystemFonts();
    preferences = Preferences{};
    CalculateFontGrays();
    benchmark::Initialize(&argc, argv);

    const std::string folder =
        Output(Python() + " -c 'import skimage.data as d; print(d.data_dir)'");
    // Trimming takes off the line feed that print adds. If Python or skimage is missing the output
    // is empty, and the program ends with 0, as a skip and not a failure.
    const QString photos = QString::fromStdString(folder).trimmed();
    if (photos.isEmpty() || !QDir(photos).exists()) {
        std::printf("picture quality: python3-skimage is not installed (its photographs are the "
                    "test pictures), skipped\n");
        return 0;
    }
    // Tests a path and does not search PATH, so TYPLOOM_PROGRAM has to name the file itself.
    if (!QFileInfo(QString::fromStdString(TyploomProgram())).isExecutable()) {
        std::printf("picture quality: no %s, build first\n", TyploomProgram().c_str());
        return 0;
    }
    Peers peers;
    peers.jp2a = Succeeds("command -v jp2a");
    // Both modules have to import for the peer to count as installed.
    peers.aalib = Succeeds(Python() + " -c 'import aalib, PIL'");
    if (!peers.jp2a) std::printf("picture quality: jp2a is not installed, skipped\n");
    if (!peers.aalib)
        std::printf(
            "picture quality: python3-aalib (with python3-pil) is not installed, skipped\n");

    // Holds the configuration and cache of all our runs. It must live until the benchmarks have
    // run, and is deleted when main returns.
    QTemporaryDir home;
    for (const char* photo : photographs) {
        const std::string file = (photos + "/" + photo).toStdString();
        if (!QFileInfo::exists(QString::fromStdString(file))) {
            std::printf("picture quality: %s is not among skimage's photographs, skipped\n", photo);
            continue;
        }
        // The arguments are copied into the benchmark, so file may go out of scope here. One
        // iteration is enough: the scores are what is wanted, and the time shown includes the
        // converters, the drawing and the comparing.
        benchmark::RegisterBenchmark(("BM_PictureQuality/" + std::string(photo)).c_str(),
                                     BM_PictureQuality, file, peers, home.path().toStdString())
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Has to follow the run, which is what fills results.
    Summary(peers);
    return 0;
}
