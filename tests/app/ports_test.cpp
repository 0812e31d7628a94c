// The drawing and message-box ports of the window.
#include "app/ports/qt_draw_context.h"
#include "app/ports/qt_messages.h"
#include "app/ports/qt_text.h"
#include "ports/icon_id.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Checks the Qt ports by what they visibly produce. The drawing tests make a Canvas, draw through
// its context onto a white image, call Done to end painting and only then count or read pixels, so
// that a stray pixel outside the expected area is caught. The message-box test opens real modal
// boxes, each with a BoxAnswerer started beforehand to press a button while the box waits.
const QRgb white = qRgb(255, 255, 255);
const QRgb red = qRgb(255, 0, 0);
constexpr Colour redColour{255, 0, 0, 0};

// A white 64 x 64 image drawn on through the port.
struct Canvas {
    // The order matters: the context is built on a reference to the painter, and the painter is
    // destroyed before the image it paints on.
    QImage image{64, 64, QImage::Format_RGB32};
    QPainter painter;
    QtDrawContext context{painter};
    Canvas() {
        image.fill(white);
        painter.begin(&image);
    }
    // Ends painting before the pixels are read, so nothing may be drawn through the context
    // afterwards. The reference is to the Canvas's own image and lasts no longer than the Canvas.
    const QImage& Done() {
        painter.end();
        return image;
    }
    // The pixels in `area` that are red, and those outside it that are.
    static std::pair<int, int> RedInAndOut(const QImage& image, QRect area) {
        int in = 0, out = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == red) ++(area.contains(x, y) ? in : out);
        return {in, out};
    }
};

TEST(QtDrawContextTest, FillsAndFramesAreHalfOpen) {
    Canvas canvas;
    canvas.context.FillRect(Rect{2, 3, 12, 8}, redColour);
    const QImage& filled = canvas.Done();
    EXPECT_EQ(Canvas::RedInAndOut(filled, QRect(2, 3, 10, 5)), std::make_pair(50, 0));

    Canvas framed;
    framed.context.FrameRect(Rect{10, 10, 20, 15}, redColour);
    const QImage& frame = framed.Done();
    // A one-pixel frame of a 10 x 5 area has two full rows of 10 and, between them, two side
    // columns of 3: 26 pixels.
    EXPECT_EQ(Canvas::RedInAndOut(frame, QRect(10, 10, 10, 5)), std::make_pair(2 * 10 + 2 * 3, 0));
    EXPECT_EQ(frame.pixel(19, 14), red);
    EXPECT_EQ(frame.pixel(15, 12), white);
}

TEST(QtDrawContextTest, LinesLeaveOutTheirEndPoint) {
    struct Case {
        Point from, to;
        int pixels;
    };
    // The count is the longer of the two distances, with the start painted and the end not: x 5 to
    // 15 gives 10, and so does the diagonal. Both directions are tried because the pixel left out
    // changes with the direction.
    const Case cases[] = {
        {{5, 5}, {15, 5}, 10}, {{15, 6}, {5, 6}, 10},  {{5, 5}, {5, 20}, 15},
        {{5, 20}, {5, 5}, 15}, {{0, 0}, {10, 10}, 10}, {{3, 3}, {3, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.x << "," << c.from.y << " " << c.to.x << "," << c.to.y);
        Canvas canvas;
        canvas.context.Line(c.from, c.to, redColour);
        const QImage& image = canvas.Done();
        EXPECT_EQ(Canvas::RedInAndOut(image, image.rect()).first, c.pixels);
        EXPECT_NE(image.pixel(c.to.x, c.to.y), red);
        if (c.pixels) {
            EXPECT_EQ(image.pixel(c.from.x, c.from.y), red);
        }
    }
}

TEST(QtDrawContextTest, EllipseStaysInsideItsArea) {
    Canvas canvas;
    canvas.context.FillEllipse(Rect{10, 20, 40, 36}, redColour);
    const QImage& image = canvas.Done();
    const auto [in, out] = Canvas::RedInAndOut(image, QRect(10, 20, 30, 16));
    EXPECT_EQ(out, 0);
    // The area has 480 pixels and a true ellipse covers about 377 of them, so more than 240 rules
    // out a mere outline and leaves room for rounding.
    EXPECT_GT(in, 30 * 16 / 2);
    EXPECT_EQ(image.pixel(25, 28), red);
    EXPECT_EQ(image.pixel(10, 20), white);
}

// The Shape Size button's round face: a disc that touches every side of its area, the top row
// included (size 5: rows 14 to 24, columns 11 to 21).
TEST(QtDrawContextTest, EllipseTouchesEverySideOfItsAreaSymmetrically) {
    for (int size = 2; size <= 12; ++size) {
        SCOPED_TRACE(size);
        Canvas canvas;
        // Centred on pixel (16, 19) with an odd side of 2 * size + 1. The + 1 makes up for the
        // excluded right and bottom: size 5 gives 11, 14, 22, 25.
        const Rect area{16 - size, 19 - size, 16 + size + 1, 19 + size + 1};
        canvas.context.FillEllipse(area, redColour);
        const QImage& image = canvas.Done();
        const QRect box(area.left, area.top, 2 * size + 1, 2 * size + 1);
        EXPECT_EQ(Canvas::RedInAndOut(image, box).second, 0);
        EXPECT_EQ(image.pixel(16, area.top), red);
        EXPECT_EQ(image.pixel(16, area.bottom - 1), red);
        EXPECT_EQ(image.pixel(area.left, 19), red);
        EXPECT_EQ(image.pixel(area.right - 1, 19), red);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // A left-right mirror, a top-bottom mirror and a swap of the axes about the
                // centre. For size 5, (11, 17) is compared with (21, 17), (11, 21) and (14, 14).
                ASSERT_EQ(pixel, image.pixel(box.left() + box.right() - x, y)) << x << "," << y;
                ASSERT_EQ(pixel, image.pixel(x, box.top() + box.bottom() - y)) << x << "," << y;
                ASSERT_EQ(pixel, image.pixel(16 + (y - 19), 19 + (x - 16))) << x << "," << y;
            }
    }
}

TEST(QtDrawContextTest, TextAdvancesAsMeasured) {
    Canvas canvas;
    const FontSpec bold{"MS Sans Serif", 12, 700};
    const std::string text = "Pencil Tool";
    const int width = canvas.context.TextWidth(text, bold);
    EXPECT_GT(width, 0);
    EXPECT_EQ(canvas.context.DrawText(4, 40 - 38, text, bold, redColour), 4 + width);
    const QImage& image = canvas.Done();
    // The text keeps to its cell height and starts at the given x.
    const auto [in, out] = Canvas::RedInAndOut(image, QRect(0, 2, 64, 12));
    EXPECT_GT(in, 0);
    EXPECT_EQ(out, 0);
    // Drawn without antialiasing: only the two colours.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_TRUE(image.pixel(x, y) == red || image.pixel(x, y) == white);
    EXPECT_LE(QFontMetrics(QtDrawContext::ResolveFont(bold)).height(), 12);
}

TEST(QtDrawContextTest, IconsOfTheToolsAndSendEmailExist) {
    // The tools', Send Email's and the option buttons' icons; those of the option buttons (the
    // picture options' last) are numbered without a gap.
    std::vector<int> ids = {iconSelect, iconText, iconBigText, iconPencil,    iconRubber,
                            iconBucket, iconLine, iconCircle,  iconRectangle, iconSendEmail};
    for (int id = iconOpaque; id <= iconInvertOn; ++id) ids.push_back(id);
    for (int id : ids) {
        SCOPED_TRACE(id);
        Canvas canvas;
        // Placed at (16, 16) to leave a margin of 16 pixels on every side, where anything spilling
        // over is seen.
        EXPECT_TRUE(canvas.context.DrawIcon(id, 16, 16));
        const QImage& image = canvas.Done();
        // Something is drawn, and only in the 32 x 32 square.
        int changed = 0, outside = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (image.pixel(x, y) != white)
                    ++(QRect(16, 16, 32, 32).contains(x, y) ? changed : outside);
        EXPECT_GT(changed, 20);
        EXPECT_EQ(outside, 0);
    }
    Canvas canvas;
    EXPECT_FALSE(canvas.context.DrawIcon(999, 0, 0));
}

TEST(QtTextTest, BytesAreWindows1252) {
    EXPECT_EQ(GlyphCharacter('A'), QChar('A'));
    // From 0x80 to 0x9F Windows-1252 departs from Latin-1, so 0x80 is the euro sign. 0x8D has no
    // character there, and it gives a null QChar, as do the control codes tried below.
    EXPECT_EQ(GlyphCharacter(0x80), QChar(0x20AC));
    EXPECT_EQ(GlyphCharacter(0x9F), QChar(0x0178));
    EXPECT_TRUE(GlyphCharacter(0x8D).isNull());
    EXPECT_TRUE(GlyphCharacter(0).isNull());
    EXPECT_TRUE(GlyphCharacter(31).isNull());
    EXPECT_EQ(Cp1252ToQString("a\x80z"), QString::fromUtf8("a\u20ACz"));
    // A character with no byte in the code page becomes a question mark rather than being dropped.
    EXPECT_EQ(QStringToCp1252(QString::fromUtf8("\u00E9\u20AC\u4E2D")),
              (std::vector<uint8_t>{0xE9, 0x80, '?'}));
}

// Answers the next message box with the button of `role` once it is open, noting its title
// and text.
struct BoxAnswerer {
    QString title, text;
    QTimer timer;
    explicit BoxAnswerer(QMessageBox::StandardButton answer) {
        // Alert returns only when its box is closed, so the answer has to come from the event loop
        // that runs meanwhile. The answerer must therefore exist before Alert is called.
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Title and text are copied before the click closes the box. The box must offer the
            // chosen button, as button() gives null for one it lacks.
            title = box->windowTitle();
            text = box->text();
            timer.stop();
            box->button(answer)->click();
        });
        timer.start();
    }
};

TEST(QtMessagesTest, BoxesAreTitledTyploomAndAnswerByTheirButtons) {
    QtMessages messages;
    {
        BoxAnswerer answerer(QMessageBox::No);
        EXPECT_EQ(messages.Alert(AlertIcon::question, AlertButtons::yesNoCancel, "Line\r\nNext"),
                  AlertAnswer::no);
        EXPECT_EQ(answerer.title, "Typloom");
        EXPECT_EQ(answerer.text, "Line\nNext");
    }
    {
        BoxAnswerer answerer(QMessageBox::Yes);
        EXPECT_EQ(messages.Alert(AlertIcon::warning, AlertButtons::yesNo, "?"), AlertAnswer::yes);
    }
    {
        BoxAnswerer answerer(QMessageBox::Ok);
        EXPECT_EQ(messages.Alert(AlertIcon::error, AlertButtons::ok, "gone"), AlertAnswer::ok);
        EXPECT_EQ(answerer.text, "gone");
    }
}
} // namespace
