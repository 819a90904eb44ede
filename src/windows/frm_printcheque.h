#pragma once

#include "data/database.h"

#include <QDialog>

class ReportLabel;
class ReportPage;
struct ChequePage;

// The printed page and its six labels. Never shown: it holds the last page
// printed, and which printer the next one goes to.
class Tfrm_PrintCheque : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_PrintCheque(Connection &connection, QWidget *parent = nullptr);
    ~Tfrm_PrintCheque() override;

    Query q;

    ReportPage *QR;
    QWidget *DetailBand1;
    ReportLabel *qlbl_DigitDate;
    ReportLabel *qlbl_payment;
    ReportLabel *qlbl_AlphaDate;
    ReportLabel *qlbl_DigitAmount;
    ReportLabel *qlbl_AlphaAmount;
    ReportLabel *qlbl_AlphaAmountToman;
    ReportLabel *qlbl_PayeeNationalId;
    ReportLabel *qlbl_Purpose;

    // The page's size, feed and texts on the form's page and labels.
    void setPage(const ChequePage &page);
    // Where pages go, as ChequePrinter has it: the printer chosen on this
    // machine (the system's default unless another was picked), or the PDF
    // file given here instead.
    QString destination() const;
    QString lastDestination() const;
    void setOutputFile(const QString &pdfFile);
    QString outputFile() const;
    int pagesPrinted() const;
};

// The one print form, made at start-up.
extern Tfrm_PrintCheque *frm_PrintCheque;

// The print of the cheque `code` with the template `chequeId`, on the
// print form's connection (see the function of the same name that takes
// its query).
bool PrintChequeWithTemplate(qint64 chequeId, qint64 code);
