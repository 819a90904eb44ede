#pragma once

#include "data/database.h"
#include "domain/cheques/chequelist.h"
#include "domain/printing/registerbook.h"

#include <QDialog>

class MaskedEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RegisterModel;
class Tfrm_SpoiledLeaf;

// «دفتر چاپ»: the cheques printed, newest first, who printed them where and
// on which template; a leaf found spoiled is marked here; the list as shown
// goes to paper, to a PDF or to a CSV file for the accounts.
class Tfrm_PrintRegister : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_PrintRegister(Connection &con, QWidget *parent = nullptr);
    ~Tfrm_PrintRegister() override;

    Query q;
    ChequeList Register;

    QComboBox *cmb_Period;
    MaskedEdit *edt_From;
    MaskedEdit *edt_To;
    QComboBox *cmb_User;
    QComboBox *cmb_Printer;
    QLineEdit *edt_Number;
    QPushButton *btn_Show;
    QTableView *DBGrid1;
    QLabel *lbl_Totals;
    QLabel *lbl_Feedback;
    QPushButton *btn_Spoil;
    QPushButton *btn_Report;
    QPushButton *btn_Pdf;
    QPushButton *btn_Csv;
    QPushButton *btn_Close;

    RegisterModel *model() const { return m_model; }

    // Shows the register modally, read anew with the filters as last left.
    void showRegister();
    // Reads the register with the filters as they stand; false, with the
    // reason told, when a typed date is not one or the register cannot be read.
    bool btn_ShowClick();
    void btn_SpoilClick();
    void btn_ReportClick();
    void btn_PdfClick();
    void btn_CsvClick();

    // The period's choices, in cmb_Period's order.
    enum PeriodChoice { All, Today, ThisWeek, ThisMonth, Days };

protected:
    bool focusNextPrevChild(bool next) override;
    void done(int result) override;

private:
    void buildControls();
    // The filters as typed; nothing when a typed date is not one (told).
    std::optional<RegisterFilter> typedFilter();
    void fillNameLists();
    void periodChanged();
    void currentRowChanged();
    QString printDescription(int row) const;

    RegisterModel *m_model = nullptr;
    Tfrm_SpoiledLeaf *m_spoiled = nullptr;
    RegisterFilter m_shown; // the filter of the rows shown
    QList<QWidget *> m_tabOrder;
};

extern Tfrm_PrintRegister *frm_PrintRegister;
