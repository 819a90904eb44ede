/*
 * Lays out the register list as a paged A4 report. Each page gets a title, the period and report
 * date, a heading row and up to a fixed number of list rows, and the last page also gets the
 * totals line. Positions are kept in millimetres, and ReportPainter scales them to device units
 * for text and rules. The totals and the row count are taken once before any page is drawn. Each
 * page is begun on the ReportPrintJob, which is finished after the last.
 */
#include "domain/printing/registerreport.h"

#include "domain/cheques/chequelist.h"
#include "report/pixelfont.h"
#include "report/reportprinter.h"
#include "wording/amounts.h"
#include "wording/isolated.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

using namespace Qt::Literals::StringLiterals;

namespace {

// A4 upright, in millimetres.
constexpr double kWidth = 210;
constexpr double kLength = 297;
constexpr double kMargin = 12;
// Height of every table row, heading included; together with kTableTop and kFooter it fixes how
// many rows fit on a page.
constexpr double kRow = 5.6;
constexpr double kTableTop = 34;
constexpr double kFooter = 14;

struct Column
{
    QString title;
    double width; // millimetres
    bool number; // read left to right, its digits whole
};

// From the right, where reading starts; 186 mm in all.
const QList<Column> &Columns()
{
    static const QList<Column> columns{
        {u"ردیف"_s, 10, true},      {u"شماره چک"_s, 21, true}, {u"تاریخ چک"_s, 17, true},
        {u"مبلغ (ریال)"_s, 27, true}, {u"در وجه"_s, 33, false}, {u"زمان چاپ"_s, 24, true},
        {u"کاربر"_s, 15, false},    {u"چاپگر"_s, 18, false},   {u"وضعیت"_s, 21, false},
    };
    return columns;
}

QFont ReportFont(double points, bool bold = false)
{
    QFont font = PixelFont(u"Tahoma"_s, 11);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

class ReportPainter
{
public:
    ReportPainter(QPainter &p, double perMm) : m_p(p), m_perMm(perMm) {}

    QRectF box(double x, double y, double w, double h) const
    {
        // Scales a millimetre box by the device units per millimetre that the print job reported.
        return {x * m_perMm, y * m_perMm, w * m_perMm, h * m_perMm};
    }

    // A text in its box, right to left unless a number; what does not fit
    // is cut with an ellipsis, never drawn over its neighbour.
    void text(const QString &text, const QRectF &mmBox, Qt::Alignment align, bool number = false)
    {
        const QRectF at = box(mmBox.x(), mmBox.y(), mmBox.width(), mmBox.height());
        // Pads the box by one millimetre on each side, since m_perMm device units make 1 mm, so
        // texts in neighbouring cells keep a gap.
        const QRectF inner = at.adjusted(m_perMm, 0, -m_perMm, 0);
        QTextOption option(align | Qt::AlignVCenter);
        option.setTextDirection(number ? Qt::LeftToRight : Qt::RightToLeft);
        option.setWrapMode(QTextOption::NoWrap);
        // Eliding is measured with the painter's font on the printing device, so the cut matches
        // what is actually drawn.
        const QString shown = QFontMetricsF(m_p.font(), m_p.device()).elidedText(text, Qt::ElideRight, inner.width());
        m_p.drawText(inner, shown, option);
    }

    void line(double x1, double y1, double x2, double y2, double width = 0.2)
    {
        m_p.setPen(QPen(Qt::black, width * m_perMm));
        m_p.drawLine(QPointF(x1 * m_perMm, y1 * m_perMm), QPointF(x2 * m_perMm, y2 * m_perMm));
    }

    QPainter &painter() { return m_p; }

private:
    QPainter &m_p;
    double m_perMm;
};

QStringList RowTexts(ChequeList &list, int row)
{
    using namespace RegisterColumn;
    // A field the list lacks reads as a null value, which becomes an empty cell.
    const auto value = [&](const QString &field) {
        const int index = list.fieldIndex(field);
        return index >= 0 ? list.valueAt(row, index) : QVariant();
    };
    const QVariant amount = value(Amount);
    return {
        QString::number(row + 1),
        value(Number).toString(),
        value(Date).toString(),
        amount.isNull() ? QString() : AmountForReading(amount.toDouble()),
        value(Payee).toString(),
        ShortTimeText(value(Time)),
        value(User).toString(),
        value(Printer).toString(),
        PrintStateText(value(Reprint).toInt() != 0, value(Unconfirmed).toInt() != 0, value(SpoiledReason)),
    };
}

} // namespace

int PrintRegisterReport(ChequeList &list, const QString &period, std::unique_ptr<QPrinter> printer, QDate today)
{
    if (!printer)
        return 0;
    // The sum of the rows printed, whatever was added since they were counted.
    const RegisterTotals totals = TotalsOfList(list);
    const int rows = list.rowsRead();
    const double tableLength = kLength - kTableTop - kFooter - kRow; // less the heading row
    // Worked: (297 − 34 − 14 − 5.6) / 5.6 = 43.46, truncated to 43, less one row for the sum,
    // gives 42 list rows per page.
    const int perPage = int(tableLength / kRow) - 1; // a row kept for the sum
    // Rounds up, with one page even for an empty list: 0 rows give 1 page, 42 give 1, 100 give 3.
    const int pages = std::max(1, (rows + perPage - 1) / perPage);

    ReportPrintJob job(std::move(printer));
    const PageFrame frame{kWidth, kLength, QPageLayout::Portrait, 96};
    for (int page = 0; page < pages; ++page) {
        QPainter *p = job.beginPage(frame);
        // A page that cannot be begun abandons the whole report and returns 0 without calling
        // finish.
        if (!p)
            return 0;
        ReportPainter r(*p, job.unitsPerMillimetre());
        p->setPen(Qt::black);

        p->setFont(ReportFont(14, true));
        r.text(u"دفتر چاپ چک"_s, {kMargin, kMargin, kWidth - 2 * kMargin, 8}, Qt::AlignHCenter);
        p->setFont(ReportFont(9));
        // The period fills the right half and the report date the left half of the same strip, 10
        // mm below the top margin.
        r.text(u"دوره: "_s + period, {kWidth / 2, kMargin + 10, kWidth / 2 - kMargin, 6}, Qt::AlignRight);
        r.text(u"تاریخ گزارش: "_s + SolarDateText(today), {kMargin, kMargin + 10, kWidth / 2 - kMargin, 6},
               Qt::AlignLeft);

        // The heading row, then the rows, from the right edge leftwards.
        double y = kTableTop;
        const auto drawRow = [&](const QStringList &cells, bool bold) {
            p->setFont(ReportFont(7.5, bold));
            // Cells are placed from the right margin leftwards, so the first column in Columns()
            // is the rightmost.
            double right = kWidth - kMargin;
            for (int c = 0; c < Columns().size(); ++c) {
                const Column &column = Columns()[c];
                const QRectF cell(right - column.width, y, column.width, kRow);
                // Number cells align to the physical right through AlignAbsolute and are laid out
                // left to right. Heading cells are bold, so all of them are laid out right to
                // left, the titles of number columns included.
                r.text(cells.value(c), cell, column.number ? (Qt::AlignRight | Qt::AlignAbsolute) : Qt::AlignRight,
                       column.number && !bold);
                right -= column.width;
            }
            y += kRow;
            // Each row closes with a rule under it, heavier under the heading, and y moves down by
            // one row.
            r.line(kMargin, y, kWidth - kMargin, y, bold ? 0.3 : 0.1);
        };
        QStringList heading;
        for (const Column &column : Columns())
            heading << column.title;
        // The top rule of the table, drawn before the heading row.
        r.line(kMargin, y, kWidth - kMargin, y, 0.3);
        drawRow(heading, true);
        const int first = page * perPage;
        for (int row = first; row < std::min(rows, first + perPage); ++row)
            drawRow(RowTexts(list, row), false);
        // The sum goes just under the last drawn row, in the space perPage kept free for it.
        if (page == pages - 1) {
            p->setFont(ReportFont(8.5, true));
            r.text(u"جمع: "_s + TotalsText(totals), {kMargin, y + 1, kWidth - 2 * kMargin, kRow},
                   Qt::AlignRight);
        }

        p->setFont(ReportFont(8));
        // The page footer sits 4 mm into the bottom band on every page.
        r.text(u"صفحهٔ %1 از %2"_s.arg(page + 1).arg(pages), {kMargin, kLength - kFooter + 4, kWidth - 2 * kMargin, 6},
               Qt::AlignHCenter);
    }
    // A failed finish reports 0 pages even though every page was drawn.
    return job.finish() ? pages : 0;
}
