/*
 * A dialog that owns the report page QR and six fixed labels, and prints either the page as its
 * labels stand or a ChequePage drawn from its texts. Every print goes through openJob, which
 * stores the destination in m_lastDestination before any page is added. The destination is the PDF
 * file when one is set, otherwise the machine's chosen printer. Each job that both adds its page
 * and finishes increments the printed count. setPage copies a ChequePage's size, orientation and
 * texts onto QR and the labels.
 */
#include "print/frm_printcheque.h"

#include "print/chequepage.h"
#include "print/printerchoice.h"
#include "report/reportlabel.h"
#include "report/reportpage.h"
#include "report/reportprinter.h"

#include <QPrinter>
#include "ui/formstyle.h"

using namespace Qt::Literals::StringLiterals;

Tfrm_PrintCheque::Tfrm_PrintCheque(Connection &connection, QWidget *parent)
    : QDialog(parent, Qt::Window), q(connection)
{
    SetUpForm(this, u"frm_PrintCheque"_s);
    resize(794, 561);

    // The page starts landscape at 297 by 210 until setPage gives it a cheque's frame.
    QR = new ReportPage(this);
    QR->setObjectName(u"QR"_s);
    QR->setOrientation(QPageLayout::Landscape);
    QR->setPageValue(ReportPage::Width, 297.0);
    QR->setPageValue(ReportPage::Length, 210.0);
    QR->setFont(PixelFont(u"Arial"_s, 13));
    DetailBand1 = new QWidget(QR);
    DetailBand1->setObjectName(u"DetailBand1"_s);
    DetailBand1->setGeometry(0, 0, QR->width(), 0);

    // Each label starts over white in the page's font, at x 16 with tops 24 pixels apart, showing
    // its own object name until a page sets its text.
    const auto label = [this](const QString &name, BidiMode bidi, int top) {
        auto *l = new ReportLabel(QR);
        l->setObjectName(name);
        l->setBidiMode(bidi);
        // With Left alignment, the right-to-left labels keep their right edge as their text
        // changes.
        l->setTextAlignment(TextAlignment::Left);
        l->setBackground(Qt::white);
        l->setLabelFont(QR->font());
        l->move(16, top);
        l->setText(name);
        return l;
    };
    qlbl_DigitDate = label(u"qlbl_DigitDate"_s, BidiMode::LeftToRight, 16);
    qlbl_payment = label(u"qlbl_payment"_s, BidiMode::RightToLeft, 40);
    qlbl_AlphaDate = label(u"qlbl_AlphaDate"_s, BidiMode::RightToLeft, 64);
    qlbl_DigitAmount = label(u"qlbl_DigitAmount"_s, BidiMode::LeftToRight, 88);
    qlbl_AlphaAmount = label(u"qlbl_AlphaAmount"_s, BidiMode::RightToLeft, 112);
    qlbl_AlphaAmountToman = label(u"qlbl_AlphaAmountToman"_s, BidiMode::RightToLeft, 136);
}

QString Tfrm_PrintCheque::destination() const
{
    // An output file set here wins over any printer; the result is empty only when neither is set.
    return m_outputFile.isEmpty() ? PrinterChoice::effective() : m_outputFile;
}

std::unique_ptr<ReportPrintJob> Tfrm_PrintCheque::openJob()
{
    // Stored before the printer is opened, so lastDestination names the target even when the job
    // then fails.
    m_lastDestination = destination();
    // The PDF file comes first, then the named printer; with neither, the job is given no printer.
    std::unique_ptr<QPrinter> printer = !m_outputFile.isEmpty() ? PdfPrinter(m_outputFile)
                                      : m_lastDestination.isEmpty() ? nullptr
                                                                    : PrinterNamed(m_lastDestination);
    return std::make_unique<ReportPrintJob>(std::move(printer), PrinterChoice::offset(m_lastDestination));
}

bool Tfrm_PrintCheque::Print()
{
    const std::unique_ptr<ReportPrintJob> job = openJob();
    // finish runs only when the page was added, and the count grows only when both succeed.
    const bool printed = job->addPage(*QR) && job->finish();
    if (printed)
        ++m_printed;
    return printed;
}

void Tfrm_PrintCheque::setPage(const ChequePage &page)
{
    QR->setOrientation(page.frame.orientation);
    QR->setPageValue(ReportPage::Width, page.frame.width);
    QR->setPageValue(ReportPage::Length, page.frame.length);
    // Ties each of the six item names to its label. An item of another name has no label here;
    // what Print(page, picture) prints comes from reportTexts, not from the labels.
    const std::pair<QString, ReportLabel *> labels[] = {
        {u"DigitDate"_s, qlbl_DigitDate},     {u"Payment"_s, qlbl_payment},
        {u"AlphaDate"_s, qlbl_AlphaDate},     {u"DigitAmount"_s, qlbl_DigitAmount},
        {u"AlphaAmount"_s, qlbl_AlphaAmount}, {u"AlphaAmountToman"_s, qlbl_AlphaAmountToman},
    };
    for (const auto &[item, label] : labels) {
        const PlacedText *text = page.text(item);
        label->setText(text && text->visible ? text->text : QString());
        // A missing item keeps the label's previous font, colour and place, and shows empty.
        if (text) {
            label->setLabelFont(text->font);
            label->setColor(text->color);
            // Moved after the font is set, so label->width() is the refitted width. Unlike
            // ShowOnLabel, direction and alignment stay as the constructor set them.
            label->move(text->fromRight ? text->box.right() + 1 - label->width() : text->box.left(), text->box.top());
        }
    }
}

bool Tfrm_PrintCheque::Print(const ChequePage &page, const QImage &picture)
{
    // The labels are updated first, so the form shows the page just printed; the printer itself
    // draws from the page's frame, texts and picture.
    setPage(page);
    const std::unique_ptr<ReportPrintJob> job = openJob();
    const bool printed = job->addPage(page.frame, page.reportTexts(), picture) && job->finish();
    if (printed)
        ++m_printed;
    return printed;
}
