#include "domain/printing/proofs.h"

#include "data/apperror.h"
#include "domain/cheques/storedcheque.h"
#include "domain/printing/chequepage.h"
#include "domain/printing/chequeprinter.h"
#include "domain/printing/printerchoice.h"
#include "domain/templates/templateitem.h"
#include "domain/templates/templatepicture.h"
#include "domain/templates/templatestore.h"
#include "report/pageunits.h"
#include "report/pixelfont.h"
#include "report/reportprinter.h"
#include "wording/isolated.h"

#include <QImageReader>
#include <QFontMetricsF>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>

using namespace Qt::Literals::StringLiterals;

namespace {

// The colours the scale and the crosses are drawn in: pure, so that a page
// read back can tell them apart.
const QColor kScale(0, 0, 255);
const QColor kCross(255, 0, 0);

// Millimetres to the page's device units.
struct Millimetres
{
    double perMm;
    QPointF operator()(double x, double y) const { return {x * perMm, y * perMm}; }
    QPointF operator()(QPointF p) const { return p * perMm; }
    QRectF box(double x, double y, double w, double h) const { return {x * perMm, y * perMm, w * perMm, h * perMm}; }
    QPen pen(const QColor &colour, double width) const { return QPen(colour, width * perMm, Qt::SolidLine, Qt::FlatCap); }
};

QFont smallFont(double points)
{
    QFont font = PixelFont(u"DejaVu Sans"_s, 10);
    font.setPointSizeF(points);
    return font;
}

void drawScale(QPainter &p, const Millimetres &mm, double width, double length)
{
    p.setPen(mm.pen(kScale, 0.15));
    p.setFont(smallFont(5));
    const auto tick = [](int at) { return at % 10 == 0 ? 4.0 : at % 5 == 0 ? 2.5 : 1.5; };
    // Along the top edge, from the left; along the right edge, from the top.
    for (int at = 1; at < width; ++at) {
        p.drawLine(mm(at, 0), mm(at, tick(at)));
        if (at % 10 == 0)
            p.drawText(mm.box(at - 5, 4.3, 10, 3), Qt::AlignHCenter | Qt::AlignTop, QString::number(at / 10));
    }
    for (int at = 1; at < length; ++at) {
        p.drawLine(mm(width, at), mm(width - tick(at), at));
        if (at % 10 == 0)
            p.drawText(mm.box(width - 10.5, at - 1.5, 6, 3), Qt::AlignRight | Qt::AlignVCenter, QString::number(at / 10));
    }
}

// Where an item's name goes beside its cross: to the right of it and under
// it, unless that runs into the scale along the right edge (then to the
// left of both) or under the one along the top (then lower). In millimetres.
QRectF captionBox(const ItemAnchor &anchor, double textWidth, double pageWidth)
{
    constexpr double gap = 0.8, height = 3, rightScale = 11, topScale = 7.6;
    const double top = std::max(anchor.at.y() + 0.6, topScale);
    double left = anchor.at.x() + gap;
    if (left + textWidth > pageWidth - rightScale)
        left = std::min(anchor.at.x() - gap, pageWidth - rightScale) - textWidth;
    return {left, top, textWidth, height};
}

void drawCross(QPainter &p, const Millimetres &mm, const ItemAnchor &anchor, double pageWidth)
{
    constexpr double arm = 3;
    p.setPen(mm.pen(kCross, 0.2));
    p.drawLine(mm(anchor.at - QPointF(arm, 0)), mm(anchor.at + QPointF(arm, 0)));
    p.drawLine(mm(anchor.at - QPointF(0, arm)), mm(anchor.at + QPointF(0, arm)));
    // Named as the user knows it, in Tahoma, which has the Persian letters.
    QFont caption = PixelFont(u"Tahoma"_s, 10);
    caption.setPointSizeF(5);
    p.setFont(caption);
    p.setPen(Qt::black);
    const QString name = ItemCaption(anchor.name);
    const double width = QFontMetricsF(caption, p.device()).horizontalAdvance(name) / mm.perMm + 0.5;
    const QRectF box = captionBox(anchor, width, pageWidth);
    p.drawText(mm.box(box.x(), box.y(), box.width(), box.height()), Qt::AlignLeft | Qt::AlignTop, name);
}

} // namespace

QVector<ItemAnchor> ItemAnchors(const ChequePage &page)
{
    const double mm = 25.4 / page.frame.ppi;
    QVector<ItemAnchor> anchors;
    for (const QString &name : ItemNames()) {
        const PlacedText *text = page.text(name);
        if (!text || !text->visible)
            continue;
        const int x = text->fromRight ? text->box.x() + text->box.width() : text->box.x();
        anchors.append({name, QPointF(x * mm, text->box.y() * mm)});
    }
    return anchors;
}

bool PrintCalibrationPage(const ChequePage &page)
{
    if (const QString size = PageSizeRefusal(page.frame); !size.isEmpty())
        throw AppError(size);
    ChequePrinter &print = ChequePrinter::instance();
    const std::unique_ptr<ReportPrintJob> job = print.openJob();
    QPainter *p = job->beginPage(page.frame);
    if (!p)
        return false;
    const Millimetres mm{job->unitsPerMillimetre()};
    const double width = page.frame.width;
    const double length = page.frame.length;
    p->setRenderHint(QPainter::Antialiasing);
    drawScale(*p, mm, width, length);
    for (const ItemAnchor &anchor : ItemAnchors(page))
        drawCross(*p, mm, anchor, width);

    const QString destination = print.lastDestination();
    QFont font = PixelFont(u"Tahoma"_s, 10);
    font.setPointSizeF(8);
    p->setFont(font);
    p->setPen(Qt::black);
    QTextOption centred(Qt::AlignCenter);
    centred.setTextDirection(Qt::RightToLeft);
    centred.setWrapMode(QTextOption::WordWrap);
    p->drawText(mm.box(10, length / 2 - 6, width - 20, 12),
                u"صفحه اندازه گیری — چاپگر «%1»، جابجایی %2"_s.arg(
                    Isolated(destination), PrinterChoice::OffsetText(PrinterChoice::offset(destination))),
                centred);
    return job->finish();
}

namespace {

// The cheque's page and the template's picture, or a refusal (AppError).
ChequePage filledPage(Query &q, qint64 chequeId, qint64 code, QImage *picture, const QString &programFolder)
{
    const StoredCheque cheque = ReadCheque(q, code);
    ChequePage page = ChequePageFor(q, chequeId, cheque, ScreenPpi());
    if (picture) {
        // Held against a blank cheque, a page without its picture would
        // say nothing: refused, with where the picture was looked for.
        const TemplatePicture found = FindTemplatePicture(q, chequeId, page.picture, programFolder);
        *picture = QImage::fromData(found.bytes);
        if (picture->isNull()) {
            throw AppError(u"چک بدون تصویرش روی کاغذ ساده نمی‌آید. "_s
                           + (found.found() ? u"تصویر این فرم چک خوانده نمی شود."_s : MissingPictureMessage(found)));
        }
    }
    return page;
}

} // namespace

bool PrintProof(Query &q, qint64 chequeId, qint64 code, const QString &programFolder)
{
    QImage picture;
    const ChequePage page = filledPage(q, chequeId, code, &picture, programFolder);
    return ChequePrinter::instance().print(page, picture);
}

bool ExportChequePdf(Query &q, qint64 chequeId, qint64 code, const QString &file, bool withPicture,
                     const QString &programFolder, QString *why)
{
    QImage picture;
    const ChequePage page = filledPage(q, chequeId, code, withPicture ? &picture : nullptr, programFolder);
    ChequePrinter::instance().show(page);
    // Qt's printer says nothing of a write that failed: a full disk left an
    // empty file reported as saved. The PDF is made aside, checked whole,
    // then written in place by a save that reports every failure and leaves
    // an earlier file of the name as it was.
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    QTemporaryDir aside;
    if (!aside.isValid())
        return fail(aside.errorString());
    const QString made = aside.filePath(u"cheque.pdf"_s);
    {
        ReportPrintJob job(PdfPrinter(made));
        if (!job.addPage(page.frame, page.reportTexts(), picture) || !job.finish())
            return fail({});
    }
    QFile madeFile(made);
    const QByteArray bytes = madeFile.open(QIODevice::ReadOnly) ? madeFile.readAll() : QByteArray();
    if (!IsWholePdf(bytes))
        return fail(u"پرونده PDF کامل ساخته نشد؛ شاید جای خالی دیسک تمام شده است."_s);
    QSaveFile out(file);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(out.errorString());
    // Read back: what is there is what was made.
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly) || written.read(bytes.size() + 1) != bytes)
        return fail(u"آنچه در پرونده نوشته شد با PDF ساخته شده یکی نیست؛ شاید جای خالی دیسک تمام شده است."_s);
    return true;
}

bool IsWholePdf(const QByteArray &bytes)
{
    // A PDF starts with its header and ends with its end-of-file mark.
    return bytes.startsWith("%PDF-") && bytes.right(64).contains("%%EOF");
}
