#include "print/printjob.h"

#include "app/apperror.h"
#include "app/database.h"
#include "app/forms.h"
#include "print/chequepage.h"
#include "print/chequetexts.h"
#include "print/frm_printcheque.h"
#include "print/storedcheque.h"
#include "report/reportlabel.h"
#include "report/reportpage.h"
#include "templates/frm_chequedesign.h"
#include "templates/templatestore.h"
#include "ui/maskededit.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// A left-edge label takes the design label's left; a right-edge one ends
// where the design label ends, after sizing itself to the text.
void transfer(const ReportLabel *design, ReportLabel *print, bool rightEdge)
{
    if (!rightEdge)
        print->move(design->x(), design->y());
    else
        print->move(print->x(), design->y());
    print->setText(design->text());
    print->setLabelFont(design->labelFont());
    print->setColor(design->color());
    if (rightEdge)
        print->move(design->x() + design->width() - print->width(), print->y());
    if (design->isHidden())
        print->setText(QString());
}

} // namespace

void TransferToPrintPage(const Tfrm_ChequeDesign &design, Tfrm_PrintCheque &print)
{
    ReportPage &page = *print.QR;
    page.setOrientation(design.cmb_page->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    page.setPageValue(ReportPage::Width, design.DQR->pageValue(ReportPage::Width));
    page.setPageValue(ReportPage::Length, design.DQR->pageValue(ReportPage::Length));

    transfer(design.lbl_DigitDate, print.qlbl_DigitDate, false);
    transfer(design.lbl_Payment, print.qlbl_payment, true);
    transfer(design.lbl_AlphaDate, print.qlbl_AlphaDate, true);
    transfer(design.lbl_DigitAmount, print.qlbl_DigitAmount, false);
    transfer(design.lbl_AlphaAmount, print.qlbl_AlphaAmount, true);
    transfer(design.lbl_AlphaAmountToman, print.qlbl_AlphaAmountToman, true);
}

bool PrintDesignedPage(const Tfrm_ChequeDesign &design, Tfrm_PrintCheque &print)
{
    TransferToPrintPage(design, print);
    return print.Print();
}

ChequePage ChequePageFor(Query &q, qint64 chequeId, const StoredCheque &cheque, double ppi)
{
    // Refused before the template is read: a wrong amount or an unreadable
    // date never reaches the page, nor does a template's placeholder.
    const ChequeTexts texts = cheque.texts();
    if (!texts.printable())
        throw AppError(texts.refusal);
    const std::optional<TemplateRecord> record = LoadTemplate(q, chequeId);
    if (!record)
        throw AppError(u"فرم چک در پایگاه داده پیدا نشد؛ شاید کاربر دیگری آن را حذف کرده است."_s);
    return MakeChequePage(*record, texts, ppi);
}

void FillDesignerWithCheque(qint64 chequeId, qint64 code)
{
    Tfrm_ChequeDesign &design = *frm_ChequeDesign;
    // Refused before any field changes.
    const ChequeTexts texts = ReadCheque(design.q, code).texts();
    if (!texts.printable())
        throw AppError(texts.refusal);
    design.LoadCheque(chequeId);

    // Each handler runs again by hand: a field that already held the text
    // would not tell it.
    design.edt_Date->setText(texts.digitDate);
    design.edt_DateChange();
    // A date stored as the accounting package writes it ("1403/7/15") is
    // worded too, though it is not date text.
    design.lbl_AlphaDate->setText(texts.alphaDate);
    design.edt_Money->setText(texts.groupedAmount);
    design.edt_MoneyChange();
    design.edt_payment->setText(texts.payee);
    design.edt_paymentChange();
}

bool PrintChequeWithTemplate(qint64 chequeId, qint64 code)
{
    Tfrm_PrintCheque &print = *frm_PrintCheque;
    const StoredCheque cheque = ReadCheque(print.q, code);
    return print.Print(ChequePageFor(print.q, chequeId, cheque, print.QR->ppi()));
}
