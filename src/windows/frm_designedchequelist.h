#pragma once

#include "data/database.h"
#include "domain/cheques/storedcheque.h"
#include "domain/printing/printquestions.h"
#include "domain/templates/templatepicture.h"
#include "domain/templates/templatestore.h"

#include <QDialog>
#include <QHash>

class QLineEdit;

class FittedPage;
class PageScroller;
class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class ReportLabel;
class ReportPage;
class TemplateTitleModel;


// The template list: choose a template for a cheque, see it filled in, print;
// create, edit, reorder and delete templates.
class Tfrm_DesignedChequeList : public QDialog, public PrintQuestions
{
    Q_OBJECT

public:
    Tfrm_DesignedChequeList(Connection &connection, QWidget *parent = nullptr);

    Query Cheque;
    Query q;

    QGroupBox *GroupBox1;
    QWidget *Panel1;
    QTableView *DBGrid1;
    QPushButton *btn_GoUp;
    QPushButton *btn_goDown;
    QPushButton *btn_Print;
    QPushButton *btn_New;
    QPushButton *btn_Edit;
    QPushButton *btn_Del;
    QPushButton *btn_Cancel;
    QWidget *Panel2;
    PageScroller *scb;
    ReportPage *DQR;
    // What the user sees of the preview: the page above, scaled to the room
    // in the scroll box's place, drawn as the paper is.
    FittedPage *FittedPreview;
    QWidget *Father;
    PictureBox *Img_Cheque;
    ReportLabel *lbl_DigitDate;
    ReportLabel *lbl_AlphaDate;
    ReportLabel *lbl_DigitAmount;
    ReportLabel *lbl_AlphaAmount;
    ReportLabel *lbl_Payment;
    ReportLabel *lbl_AlphaAmountToman;
    ReportLabel *lbl_PayeeNationalId;
    ReportLabel *lbl_Purpose;
    QWidget *DetailBand1;
    // Over the preview: why this cheque will not print, or that it was
    // printed before. Under it: the printer, and what the last print did.
    QLabel *lbl_PrintState;
    QLabel *lbl_Printer;
    QComboBox *cmb_Printer;
    QPushButton *btn_Offset; // the chosen printer's offset; opens its dialog
    QPushButton *btn_Proof; // the cheque on plain paper, picture and all
    QPushButton *btn_Pdf;
    QPushButton *btn_Export; // the template to a file
    QPushButton *btn_Import; // a template from a file
    QCheckBox *chk_PdfPicture;
    QLabel *lbl_Feedback;
    // Under the preview: the payee's national ID and «بابت» of this cheque,
    // kept by this program; an ID typed for a person is offered for that
    // person's later cheques.
    QLabel *lbl_NationalIdCaption;
    QLineEdit *edt_PayeeNationalId;
    QLabel *lbl_PurposeCaption;
    QLineEdit *edt_Purpose;

    // Prepares the window for the cheque `code` (0: none) and shows it modally.
    void showFor(qint64 code);
    // The same for several cheques, printed together; the preview shows the
    // first.
    void showForBatch(const QList<qint64> &codes);
    QList<qint64> batch() const { return m_batch; }
    // Reads the templates again, keeping the current row, and their
    // pictures when next shown.
    void RefreshTemplates();
    // Where the program lies: a template's picture is looked for there
    // under its own file name, when the database keeps none.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }

    qint64 checkkCode() const { return CheckkCode; }
    QString chequeTitle() const { return ChequeTitle; }
    QString imagePath() const { return ImagePath; }

    void btn_PrintClick();
    void btn_NewClick();
    void btn_EditClick();
    void btn_DelClick();
    void btn_GoUpClick();
    void btn_goDownClick();
    void btn_CancelClick();
    void btn_OffsetClick();
    void btn_ProofClick();
    void btn_PdfClick();
    void btn_ExportClick();
    void btn_ImportClick();

Q_SIGNALS:
    // New and Edit: the designer is to show the template `chequeId`, and
    // return when it is closed.
    void designRequested(qint64 chequeId);

public:
    // Printing's questions, in the message dialog.
    bool ask(const QString &question, bool noByDefault) override;
    void warn(const QString &message) override;
    void tell(const QString &message) override;

protected:
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormActivate();
    void FormResize();
    void scbResize();
    void ds_ChequeDataChange();
    void LoadPreviewCheque(qint64 chequeId);
    bool LoadPreviewPicture(const QString &path);
    void FillPreview();
    void CenterPreviewPage();
    void fillPrinters();
    void showOffset();
    void enablePrinting(bool templates);
    // The cheque's national ID and purpose into their fields.
    void loadSayadFields();
    SayadFields typedSayadFields() const;
    // What was typed, stored if changed; false (and said) when refused.
    bool saveSayadFields();
    void sayadFieldsEdited();

    void moveTemplate(bool down);
    // Closes and opens the list, then makes current the template `chequeId`
    // when given and listed, or else `row`, clamped to the list.
    void reopenCheque(int row, qint64 chequeId = 0);
    void goToRow(int row);
    qint64 currentChequeId() const;

    TemplateTitleModel *m_model = nullptr;
    bool m_moving = false; // the current row is being set from here
    qint64 CheckkCode = 0;
    std::optional<TemplateRecord> m_template; // the previewed template, as read
    QString ImagePath;
    QString ChequeTitle;
    QString m_refusal; // why the previewed cheque will not print
    QString m_programFolder;
    // The templates' pictures as found, by template, until the list is read again.
    QHash<qint64, TemplatePicture> m_pictures;
    bool m_pictureFound = false; // the previewed template's
    QString m_pictureMissing; // where it was looked for, when it was not found
    QString m_pdfName; // what a PDF of the previewed cheque is called at first
    QList<qint64> m_batch; // several cheques to print at once, or none
    SayadFieldsEdit m_sayad; // CheckkCode's fields, as read
    // The controls in the order Tab walks them.
    QList<QWidget *> m_tabOrder;
};

// Shows the template list for the cheque `code`; returns when it closes.
void ShowTemplateList(qint64 code);

// The one template list, made at start-up.
extern Tfrm_DesignedChequeList *frm_DesignedChequeList;
