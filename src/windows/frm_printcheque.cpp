/*
 * Gives the cheque printer a dialog that shows each page it prints on a landscape report page with
 * eight text labels. The constructor starts the shared ChequePrinter over and registers a callback
 * so every page shown is routed to setPage, which copies the page's frame onto the report page and
 * its texts onto the labels. The destructor removes that callback. The accessors only forward to
 * the same singleton. The free PrintChequeWithTemplate borrows the global dialog's query, so the
 * dialog must exist before it is called.
 */
#include "windows/frm_printcheque.h"

#include "domain/printing/chequepage.h"
#include "domain/printing/chequeprinter.h"
#include "domain/printing/chequeprinting.h"
#include "domain/printing/printerchoice.h"
#include "report/reportprinter.h"
#include "windows/widgets/chequelabels.h"
#include "windows/widgets/reportlabel.h"
#include "windows/widgets/reportpage.h"

#include <QPrinter>
#include "windows/formstyle.h"

using namespace Qt::Literals::StringLiterals;

// The one print dialog; null until it is made.
Tfrm_PrintCheque *frm_PrintCheque = nullptr;

Tfrm_PrintCheque::Tfrm_PrintCheque(Connection &connection, QWidget *parent)
    : QDialog(parent, Qt::Window), q(connection)
{
    // A new start; every page printed from now on is shown here.
    ChequePrinter::instance().startOver();
    // The callback captures this, which is why the destructor clears it.
    ChequePrinter::instance().setPageShown([this](const ChequePage &page) { setPage(page); });
    SetUpForm(this, u"frm_PrintCheque"_s);
    resize(794, 561);

    QR = new ReportPage(this);
    QR->setObjectName(u"QR"_s);
    QR->setOrientation(QPageLayout::Landscape);
    // Starts at 297 by 210, the A4 page turned landscape, until a shown page sets its own frame.
    QR->setPageValue(ReportPage::Width, 297.0);
    QR->setPageValue(ReportPage::Length, 210.0);
    QR->setFont(PixelFont(u"Arial"_s, 13));
    DetailBand1 = new QWidget(QR);
    DetailBand1->setObjectName(u"DetailBand1"_s);
    DetailBand1->setGeometry(0, 0, QR->width(), 0);

    // Each label is placed 16 pixels from the left, stacked 24 pixels apart from a top of 16. It
    // shows its own name until a page gives it text.
    const auto label = [this](const QString &name, BidiMode bidi, int top) {
        auto *l = new ReportLabel(QR);
        l->setObjectName(name);
        l->setBidiMode(bidi);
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
    qlbl_PayeeNationalId = label(u"qlbl_PayeeNationalId"_s, BidiMode::LeftToRight, 160);
    qlbl_Purpose = label(u"qlbl_Purpose"_s, BidiMode::RightToLeft, 184);
}

Tfrm_PrintCheque::~Tfrm_PrintCheque()
{
    // Without this, the printer would still call setPage on a dialog that is gone.
    ChequePrinter::instance().setPageShown({});
}

QString Tfrm_PrintCheque::destination() const
{
    return ChequePrinter::instance().destination();
}

QString Tfrm_PrintCheque::lastDestination() const
{
    return ChequePrinter::instance().lastDestination();
}

void Tfrm_PrintCheque::setOutputFile(const QString &pdfFile)
{
    ChequePrinter::instance().setOutputFile(pdfFile);
}

QString Tfrm_PrintCheque::outputFile() const
{
    return ChequePrinter::instance().outputFile();
}

int Tfrm_PrintCheque::pagesPrinted() const
{
    return ChequePrinter::instance().pagesPrinted();
}

void Tfrm_PrintCheque::setPage(const ChequePage &page)
{
    QR->setOrientation(page.frame.orientation);
    QR->setPageValue(ReportPage::Width, page.frame.width);
    QR->setPageValue(ReportPage::Length, page.frame.length);
    // Designated initialisers must follow the declaration order of the labels' struct; out of
    // order, they do not compile.
    ShowPageOnLabels(page, {.DigitDate = qlbl_DigitDate,
                            .AlphaDate = qlbl_AlphaDate,
                            .DigitAmount = qlbl_DigitAmount,
                            .AlphaAmount = qlbl_AlphaAmount,
                            .Payment = qlbl_payment,
                            .AlphaAmountToman = qlbl_AlphaAmountToman,
                            .PayeeNationalId = qlbl_PayeeNationalId,
                            .Purpose = qlbl_Purpose});
}

bool PrintChequeWithTemplate(qint64 chequeId, qint64 code)
{
    // Dereferences frm_PrintCheque, so the dialog must already have been made.
    return PrintChequeWithTemplate(frm_PrintCheque->q, chequeId, code);
}
