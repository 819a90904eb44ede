// Draws the program's own pictures: the three built-in blank cheques, the
// message dialog's four pictures, the three button pictures and the splash
// screen. Run by hand;
// its output is kept in resources/ and compiled into the program.
//
//   chequeprint-artwork RESOURCES_DIR

#include "app/application.h"
#include "domain/preparation.h"
#include "windows/frm_chequedesign.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <QtMath>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// The design page of a 170 x 85 mm template at 96 dots per inch.
constexpr double kPageWidth = 643;
// drawCheque divides the image size by these to get its scale. For the 1944 x 954 picture, sx =
// 1944 / 643 ≈ 3.02 and sy = 954 / 321 ≈ 2.97.
constexpr double kPageHeight = 321;

const QString kBank = u"بانک"_s;
// section keeps the text before the first asterisk, so the run of asterisks is dropped.
const QString kPayee = u"در وجه*************************"_s.section(u'*', 0, 0);
const QString kAmount = u"مبلغ"_s;
// trimmed drops the leading space kept in the literal.
const QString kRial = u" ریال"_s.trimmed();
const QString kToman = u" تومان"_s.trimmed();
// The asterisks are removed first, then only the text before the first space is kept.
const QString kDate = u"********تاریخ به حروف"_s.remove(u'*').section(u' ', 0, 0);

// ink draws frames, boxes, dotted lines and printed words, pattern draws the guilloche waves, and
// band fills the bank's band and, lightened, the round mark. drawPattern reads only pattern, so
// the splash passes empty colours for the other two.
struct Style
{
    QColor ink;
    QColor pattern;
    QColor band;
};

QFont persianFont(double pixels, bool bold = false)
{
    QFont font(u"Noto Naskh Arabic"_s);
    // The size is rounded to whole pixels: 14 * 2.97 = 41.6 becomes 42.
    font.setPixelSize(qRound(pixels));
    font.setBold(bold);
    return font;
}

void drawPattern(QPainter &p, const QRectF &area, const Style &style)
{
    // A light guilloche of interlaced waves, the background of a real cheque.
    p.save();
    p.setClipRect(area);
    QPen pen(style.pattern, 1.6);
    p.setPen(pen);
    // There are 28 waves whose bases are spaced height / 27 apart, so the first lies on the top
    // edge and the last on the bottom. Each wave swings up to 27 pixels either side of its base,
    // and the clip cuts off what leaves the area.
    for (int k = 0; k < 28; ++k) {
        QPainterPath wave;
        const double base = area.top() + k * area.height() / 27.0;
        for (double x = area.left(); x <= area.right(); x += 6) {
            const double y = base + 18 * qSin(x / 95.0 + k * 0.7) + 9 * qSin(x / 31.0 - k);
            // The exact comparison holds because x starts at area.left() itself, so only the first
            // point starts the path.
            if (x == area.left())
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        p.drawPath(wave);
    }
    // The restore undoes the clip and pen, so callers keep their own painter state.
    p.restore();
}

// The built-in items' font, as the design page (96 dots per inch) sets it.
QFont itemFont()
{
    QFont font(u"Tahoma"_s);
    font.setPixelSize(16); // 12 points
    return font;
}

// Two coordinate spaces meet here: items, blanks, taken and the signature search use design-page
// pixels (643 x 321), and sx and sy scale them to image pixels just before each drawing call.
void drawCheque(const QString &path, QSize size, const BuiltInTemplate &cheque, const QString &bankName,
                const Style &style)
{
    // RGB32 suits JPEG, which keeps no alpha. The off-white fill is the paper under the pattern.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(252, 251, 246));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const double sx = size.width() / kPageWidth;
    const double sy = size.height() / kPageHeight;
    const QRectF whole(0, 0, size.width(), size.height());

    // The pattern is inset 14 pixels, inside the frame drawn 8 pixels in with a 4-pixel pen.
    drawPattern(p, whole.adjusted(14, 14, -14, -14), style);
    p.setPen(QPen(style.ink, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(whole.adjusted(8, 8, -8, -8));

    // The bank's band and name, top right, read from the right.
    const QRectF band(size.width() * 0.62, 26, size.width() * 0.36, 17 * sy);
    p.fillRect(band, style.band);
    p.setPen(Qt::white);
    p.setFont(persianFont(14 * sy, true));
    // The text is inset 10 pixels from the band's left and 20 from its right, and is aligned
    // right.
    p.drawText(band.adjusted(10, 0, -20, 0), Qt::AlignRight | Qt::AlignVCenter, kBank + u' ' + bankName);
    // A round mark in the top left corner.
    p.setPen(QPen(style.ink, 5));
    p.setBrush(style.band.lighter(170));
    // Both radii use sy, so the mark stays a circle even though sx and sy differ.
    p.drawEllipse(QPointF(70 * sx, 34 * sy), 22 * sy, 22 * sy);

    // A box round each digit item and a dotted line under each word item,
    // over the item's field: from the edge its text is anchored at (the
    // left of the digits, the right of the words) as far as the text may
    // run, and again on the field's second line.
    const LineMetrics line = LineMetricsOf(itemFont());
    // For example, an ascent of 15.9 and a descent of 3.5 give a 20-pixel line.
    const double textHeight = std::ceil(line.ascent + line.descent); // as a label is sized
    const auto isDigits = [](const SeedItem &item) {
        return item.name == u"DigitDate"_s || item.name == u"DigitAmount"_s;
    };
    const auto blanks = [&](const SeedItem &item) {
        // Digit blanks grow rightwards from item.left; word blanks end at item.right. For example,
        // right 500 and length 200 give left 300.
        const double left = isDigits(item) ? item.left : item.right - item.field.length;
        QList<QRectF> lines{QRectF(left, item.top, item.field.length, textHeight)};
        // secondLine is a vertical offset in design pixels. Only a positive value adds a second
        // blank.
        if (item.field.secondLine > 0)
            lines << lines.first().translated(0, item.field.secondLine);
        return lines;
    };
    // What the texts and the printed words take, in design-page pixels.
    QList<QRectF> taken;
    p.setFont(persianFont(9 * sy));
    const QFontMetricsF small(p.font());
    for (const SeedItem &item : cheque.items) {
        const QList<QRectF> lines = blanks(item);
        for (const QRectF &r : lines) {
            const QRectF on(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
            // Each blank is reserved with 6 pixels to spare sideways and 4 up and down, so the
            // signature box keeps clear of it.
            taken << r.adjusted(-6, -4, 6, 4);
            if (isDigits(item)) {
                p.setPen(QPen(style.ink, 3, Qt::SolidLine));
                p.setBrush(QColor(255, 255, 255, 200));
                // The box reaches 5 design pixels past the blank sideways and 2 up and down. Its
                // 10-pixel corner radius is in image pixels.
                p.drawRoundedRect(on.adjusted(-5 * sx, -2 * sy, 5 * sx, 2 * sy), 10, 10);
            } else {
                // Under the letters that reach below the line of writing.
                p.setPen(QPen(style.ink, 2.5, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                // The dotted line sits 1 design pixel below the text box.
                const double y = on.bottom() + 1 * sy;
                p.drawLine(QPointF(on.left(), y), QPointF(on.right(), y));
            }
        }
        // Printed words beside the blank, on the right of its first line,
        // as on a real form.
        QString word;
        if (item.name == u"Payment"_s)
            word = kPayee;
        else if (item.name == u"AlphaAmount"_s)
            word = kRial;
        else if (item.name == u"AlphaAmountToman"_s)
            word = kToman;
        else if (item.name == u"AlphaDate"_s)
            word = kDate;
        else if (item.name == u"DigitAmount"_s)
            word = kAmount;
        // Names not listed, such as DigitDate, get no printed word.
        if (word.isEmpty())
            continue;
        const QRectF first = lines.first();
        const double gap = 8;
        // horizontalAdvance measures in image pixels, since the font is already scaled, so it is
        // divided by sx. For example, 120 / 3.02 + 2 ≈ 41.7 design pixels, placed 8 to the right
        // of the first blank.
        const QRectF label(first.right() + gap, first.top(), small.horizontalAdvance(word) / sx + 2, first.height());
        taken << label;
        p.setPen(style.ink);
        // Bottom alignment puts the word on the same bottom edge as its blank.
        p.drawText(QRectF(label.left() * sx, label.top() * sy, label.width() * sx, label.height() * sy),
                   Qt::AlignLeft | Qt::AlignBottom, word);
    }
    // The signature box, where no text goes: the free place lowest and
    // nearest the left edge.
    QRectF signature(30, 170, 150, 60);
    // The search area runs from x 20 to 623 and y 70 to 301.
    const QRectF inside(20, 70, kPageWidth - 40, kPageHeight - 90);
    bool found = false;
    // The scan runs row by row from the lowest top (301 - 60 = 241) upwards in 2-pixel steps, and
    // within a row from x 20 rightwards in 4-pixel steps up to 473. The first free place found is
    // therefore the lowest, then the leftmost. found stops both loops.
    for (double top = inside.bottom() - signature.height(); !found && top >= inside.top(); top -= 2) {
        for (double left = inside.left(); !found && left + signature.width() <= inside.right(); left += 4) {
            const QRectF r(left, top, signature.width(), signature.height());
            found = std::none_of(taken.cbegin(), taken.cend(), [&r](const QRectF &t) { return t.intersects(r); });
            if (found)
                signature = r;
        }
    }
    // When no place is free, the box keeps its default position and is still drawn.
    if (!found)
        std::fprintf(stderr, "no room for the signature on %s\n", qPrintable(path));
    p.setPen(QPen(style.ink, 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(signature.left() * sx, signature.top() * sy, signature.width() * sx, signature.height() * sy));
    p.end();
    // The picture is written as JPEG at quality 88.
    if (!image.save(path, "JPEG", 88))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QImage dialogSquare()
{
    // The picture is 89 pixels square, so its centre is 44.5, where every mark is drawn.
    QImage image(89, 89, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 190, 230), 2));
    p.setBrush(QColor(200, 225, 250));
    // The square's 2-pixel outline runs from 3 to 86, leaving a transparent margin.
    p.drawRoundedRect(QRectF(3, 3, 83, 83), 12, 12);
    return image;
}

const QColor kPurple(110, 40, 150);

// Each mark is painted over a fresh square, and PNG keeps the transparent corners.
void drawMark(const QString &path, const std::function<void(QPainter &)> &mark)
{
    QImage image = dialogSquare();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    mark(p);
    p.end();
    image.save(path, "PNG");
}

void drawExclamation(QPainter &p, double weight)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kPurple);
    QPainterPath bar;
    // The bar tapers from 2 * weight wide at y 16 to 1.1 * weight at y 58. With weight 5 that is
    // 10 down to 5.5, and the dot's radius is 4.25.
    bar.moveTo(44.5 - weight, 16);
    bar.lineTo(44.5 + weight, 16);
    bar.lineTo(44.5 + weight * 0.55, 58);
    bar.lineTo(44.5 - weight * 0.55, 58);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(44.5, 70), weight * 0.85, weight * 0.85);
}

void drawButton(const QString &path, const std::function<void(QPainter &)> &picture)
{
    // Button pictures are 24 pixels square with a transparent background.
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    picture(p);
    p.end();
    image.save(path, "PNG");
}

// The program's name and edition, as its main window's caption gives them.
const QString kCaption = u"چاپ چک: ویرایش 7"_s;

void drawSplash(const QString &path)
{
    // No fill is needed, since the gradient covers the whole picture.
    QImage image(500, 375, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 375);
    sky.setColorAt(0, QColor(24, 52, 96));
    sky.setColorAt(1, QColor(12, 96, 110));
    p.fillRect(image.rect(), sky);
    // Translucent white waves over the whole picture.
    drawPattern(p, QRectF(0, 0, 500, 375), {QColor(), QColor(255, 255, 255, 22), QColor()});

    // A blank cheque lying across the picture, a pen line on it.
    p.save();
    // Moving the origin to (250, 250) and rotating 6 degrees lets the card be drawn around its own
    // centre. The restore below returns to the unrotated page.
    p.translate(250, 250);
    p.rotate(-6);
    const QRectF card(-170, -62, 340, 124);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is drawn first and offset by (6, 8), so the card covers all but its lower right
    // edge.
    p.drawRoundedRect(card.translated(6, 8), 10, 10);
    p.setBrush(QColor(250, 246, 236));
    p.drawRoundedRect(card, 10, 10);
    drawPattern(p, card.adjusted(8, 8, -8, -8), {QColor(), QColor(214, 200, 170, 120), QColor()});
    p.setPen(QPen(QColor(150, 130, 100), 1.4, Qt::DotLine));
    // Three dotted lines lie within the card's half-height of 62.
    for (double y : {-20.0, 8.0, 36.0})
        p.drawLine(QPointF(-150, y), QPointF(150, y));
    p.setPen(QPen(QColor(20, 40, 120), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath signature;
    signature.moveTo(-140, 30);
    signature.cubicTo(-110, -10, -90, 55, -60, 20);
    signature.cubicTo(-40, -5, -20, 40, 10, 26);
    p.drawPath(signature);
    p.restore();

    p.setPen(Qt::white);
    p.setFont(persianFont(64, true));
    // The title is the caption's text before the colon; the line below shows the text after it,
    // trimmed.
    p.drawText(QRectF(0, 30, 500, 100), Qt::AlignCenter, kCaption.section(u':', 0, 0));
    p.setPen(QColor(200, 225, 240));
    p.setFont(persianFont(24));
    p.drawText(QRectF(0, 118, 500, 40), Qt::AlignCenter, kCaption.section(u':', 1).trimmed());
    p.end();
    if (!image.save(path, "JPEG", 90))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace

// The program's icon: a blank cheque leaf.
void drawIcon(const QString &path)
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 20, 50), 6));
    p.setBrush(QColor(253, 246, 236));
    p.drawRoundedRect(QRectF(16, 64, 224, 128), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 25, 60));
    p.drawRect(QRectF(120, 80, 104, 20));
    p.setPen(QPen(QColor(120, 20, 50), 4, Qt::DotLine));
    p.drawLine(QPointF(40, 130), QPointF(216, 130));
    p.drawLine(QPointF(40, 160), QPointF(180, 160));
    p.setPen(QPen(QColor(120, 20, 50), 5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(36, 84, 60, 26), 6, 6);
    p.end();
    // The same image is then written as ICO under the path with ".png" replaced by ".ico".
    image.save(path, "PNG");
    // The same for Windows: the program's file, its shortcut and installer.
    image.save(QString(path).replace(u".png"_s, u".ico"_s), "ICO");
}

int main(int argc, char *argv[])
{
    // The variable must be set before QGuiApplication is built, since the platform plugin is
    // chosen then. This lets the tool draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterTahoma(QCoreApplication::applicationDirPath());
    // Exits with 2 unless exactly one folder is given.
    if (argc != 2) {
        std::fprintf(stderr, "usage: chequeprint-artwork RESOURCES_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath creates each subfolder under the given folder, and the folder itself if needed.
    out.mkpath(u"cheques"_s);
    out.mkpath(u"dialog"_s);
    out.mkpath(u"buttons"_s);
    out.mkpath(u"splash"_s);
    out.mkpath(u"icon"_s);
    drawSplash(out.filePath(u"splash/splash.jpg"_s));
    drawIcon(out.filePath(u"icon/chequeprint.png"_s));

    const QList<BuiltInTemplate> &templates = BuiltInTemplates();
    // Both Mellat cheques share the first word of template 1's title; the Pasargad cheque uses
    // template 3's whole title.
    const QString mellat = templates[1].title.section(u' ', 0, 0);
    const QString pasargad = templates[3].title;
    // Each cheque has its own pixel size, so drawCheque's scale differs slightly per picture.
    drawCheque(out.filePath(u"cheques/Mellat1.jpg"_s), {1944, 954}, templates[1], mellat,
               {QColor(150, 20, 40), QColor(240, 214, 214), QColor(170, 25, 45)});
    drawCheque(out.filePath(u"cheques/Mellat2.jpg"_s), {1971, 1000}, templates[2], mellat,
               {QColor(120, 20, 60), QColor(236, 220, 232), QColor(150, 30, 70)});
    drawCheque(out.filePath(u"cheques/pasargad.jpg"_s), {1992, 960}, templates[3], pasargad,
               {QColor(140, 100, 20), QColor(238, 228, 204), QColor(60, 60, 60)});

    // The two marks differ only in the bar's weight.
    drawMark(out.filePath(u"dialog/info.png"_s), [](QPainter &p) { drawExclamation(p, 5); });
    drawMark(out.filePath(u"dialog/alert.png"_s), [](QPainter &p) { drawExclamation(p, 8); });
    drawMark(out.filePath(u"dialog/error.png"_s), [](QPainter &p) {
        p.setPen(QPen(kPurple, 8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(44.5, 44.5), 28, 28);
        // The diagonal runs from lower left to upper right inside the circle of radius 28.
        p.drawLine(QPointF(25, 64), QPointF(64, 25));
    });
    drawMark(out.filePath(u"dialog/question.png"_s), [](QPainter &p) {
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(62);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kPurple);
        // The question mark is text centred in the whole 89-pixel square.
        p.drawText(QRectF(0, 0, 89, 89), Qt::AlignCenter, u"?"_s);
    });

    drawButton(out.filePath(u"buttons/print.png"_s), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 70), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 11, 8));
        p.setBrush(QColor(120, 130, 150));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 15.5, 11, 6));
        p.setBrush(QColor(90, 200, 90));
        // A small green dot on the printer's body, right of the paper.
        p.drawEllipse(QPointF(18, 12.5), 1, 1);
    });
    drawButton(out.filePath(u"buttons/search.png"_s), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 70), 2.2));
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.setPen(QPen(QColor(60, 60, 70), 3.5, Qt::SolidLine, Qt::RoundCap));
        // The round-capped handle continues the lens outward from its lower right.
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
    });
    // The register: a bound book of ruled lines.
    drawButton(out.filePath(u"buttons/register.png"_s), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 70), 1.2));
        p.setBrush(QColor(150, 90, 60));
        p.drawRoundedRect(QRectF(3.5, 2.5, 17, 19), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 4.5, 12, 15));
        p.setPen(QPen(QColor(120, 130, 150), 1));
        // Four ruled lines, 3 pixels apart, across the white page.
        for (double y : {8.0, 11.0, 14.0, 17.0})
            p.drawLine(QPointF(8.5, y), QPointF(16.5, y));
    });
    return 0;
}
