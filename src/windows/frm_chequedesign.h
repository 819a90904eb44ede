#pragma once

#include "data/database.h"
#include "domain/cheques/chequetexts.h"
#include "domain/printing/chequepage.h"
#include "domain/templates/templateitem.h"
#include "windows/widgets/chequelabels.h"

#include <QDialog>

#include <array>

class MaskedEdit;
class PictureBox;
class QScrollArea;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class PageScroller;
class ReportLabel;
class ItemSelection;
class ReportPage;
class SpinEdit;
struct TemplateRecord;


// The designer's labels on a page, with their placeholder captions, places
// and reading directions.
ItemLabels CreateItemLabels(ReportPage *page);

// The template designer: the cheque picture and size, the orientation in the
// printer, the six items switched on and off, their fonts, sample values that
// fill them, and their places, dragged over the picture.
class Tfrm_ChequeDesign : public QDialog
{
    Q_OBJECT

public:
    Tfrm_ChequeDesign(Connection &connection, QWidget *parent = nullptr);

    // The settings panel above the design surface, scrolled as one where
    // the screen is too short for both (a laptop at 150 %).
    QScrollArea *scb_Body;
    // The settings panel.
    QWidget *pnl_Settings;
    QPushButton *BitBtn1;
    QPushButton *BitBtn9;
    QPushButton *BitBtn7;
    SpinEdit *edt_Length; // the height
    SpinEdit *edt_Width; // the width across
    QComboBox *cmb_page;
    QLabel *img0;
    QLabel *img1;
    QCheckBox *chk_Date;
    QCheckBox *chk_DigitDate;
    QCheckBox *chk_AlphaDate;
    QCheckBox *chk_Amount;
    QCheckBox *chk_DigitAmount;
    QCheckBox *chk_AlphaAmount;
    QCheckBox *chk_AlphaAmountToman;
    QCheckBox *chk_Payment;
    QCheckBox *chk_PayeeNationalId;
    QCheckBox *chk_Purpose;
    QPushButton *BitBtn2;
    QPushButton *BitBtn4;
    QPushButton *BitBtn3;
    QPushButton *BitBtn5;
    QPushButton *BitBtn8;
    QPushButton *BitBtn6;
    QPushButton *btn_FontPayeeNationalId;
    QPushButton *btn_FontPurpose;
    // A colour button beside each font button, in the order of ItemNames().
    std::array<QPushButton *, kItemCount> btn_Colors{};
    MaskedEdit *edt_Date;
    MaskedEdit *edt_Money;
    QLineEdit *edt_payment;

    // The design surface.
    PageScroller *scb;
    ReportPage *DQR;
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

    Query q;
    // The selected item, its frame, the arrow keys and the millimetre panel.
    ItemSelection *selection = nullptr;

    // Changes since the last load or save, which closing asks about.
    bool hasChanges() const { return m_dirty; }
    // Why the page shown could not go to paper: the shown items whose texts
    // do not fit their fields or lie off the page; empty when it could.
    QString refusal() const;
    // Says why, once, when the page could not go to paper; false when it could.
    bool warnRefused();

    // Where the program lies: a template's picture is looked for there
    // under its own file name, when the database keeps none.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // False, having said why, when the template could not be read: the
    // designer then holds nothing that may be saved over it.
    bool LoadCheque(qint64 chequeId);
    bool LoadChequePicture(const QString &path);
    void SaveCheque();

    void edt_LengthChange();
    void cmb_pageChange();
    void CenterChequePage();
    // The sample fields' handlers.
    void edt_DateChange();
    void edt_MoneyChange();
    void edt_paymentChange();
    void BitBtn9Click();

    QString chequeTitle() const { return ChequeTitle; }
    QString imagePath() const { return ImagePath; }
    // The label and visibility box of an item, by its stored name.
    ReportLabel *itemLabel(const QString &itemName) const;
    QCheckBox *itemCheckBox(const QString &itemName) const;
    // The item as it would be saved now.
    TemplateItem itemAsSaved(const QString &itemName, qint64 chequeId) const;
    // The field of an item as it stands in the designer.
    ItemField itemField(const QString &itemName) const;
    // The page as the designer shows it: its size, feed and shown items,
    // each text fitted to its field as on paper.
    ChequePage designedPage() const;

Q_SIGNALS:
    // A template was saved under its id: the template list reads them again.
    void templateSaved(qint64 chequeId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Sizes the panel and the surface to the window, the surface tall
    // enough for the cheque, and the whole scrolled where it does not fit.
    void placeBody();
    void FormCreate();
    void buildSettings();
    void buildSurface();
    void BitBtn1Click();
    void fontButtonClick(ReportLabel *label);
    void colorButtonClick(int index);
    void changed();
    // Shows every text as it would be fitted on paper, its field under it,
    // and marks those that cannot go to paper.
    void refit();

    // Asks what to do with the changes; false to stay in the designer.
    bool mayClose();
    void chk_DateClick();
    void chk_AmountClick();
    void chk_PaymentClick();
    void scbResize();
    int itemIndex(const QString &itemName) const;

    struct Item
    {
        ReportLabel *label;
        QCheckBox *check;
        int colorCode; // as loaded, saved back unless the colour changed
        bool loaded = false; // the template has a row for it
        TemplateItem stored{}; // that row, as loaded
        QFont loadedFont{}; // the label's, right after the load
        QPoint loadedEdge{}; // the edge the label keeps, and its top, then
        QString loadedCaption{}; // the template's own text for the item
        ItemField field{}; // as it stands: the stored one, or its caption's box
        ItemField loadedField{};
    };
    // What was changed of an item since its load: its font, or its place by
    // the edge it keeps (a new sample text moves the other edge only).
    ItemChanges changesOf(const Item &item) const;
    void rememberAsLoaded(Item &item);
    // Shows a template as read: its size, feed and picture, and each item
    // of it on its label, placed as its page places it.
    void showTemplate(const TemplateRecord &record);
    std::array<Item, kItemCount> m_items{}; // in the order of ItemNames()
    // How each label first stood: what an item returns to in a template
    // that has no row for it.
    struct FirstStanding
    {
        QString text;
        QFont font;
        QPoint at;
        BidiMode bidi = BidiMode::LeftToRight;
        TextAlignment alignment = TextAlignment::Left;
        ItemField field{};
    };
    std::array<FirstStanding, kItemCount> m_firstStanding{};
    // The loaded template's rows of names this program does not know (a
    // later version's, another program's): saved back as they were read.
    QList<TemplateItem> m_otherRows;

    QString ChequeTitle;
    // The template loaded last (1, the blank one, for a new design): saved
    // under its own title without a question.
    qint64 m_chequeId = 0;
    QString ImagePath;
    QString m_programFolder;
    QByteArray m_pictureChosen; // chosen since the load, kept at the save
    int CX = 0;
    int CY = 0;
    bool MouseDown = false;
    bool WE_Resize = false;
    bool NS_Resize = false;
    bool NESW_Resize = false;
    bool m_dirty = false;
    bool m_dragged = false;
    bool m_refitting = false;
    QWidget *m_fieldMarks = nullptr; // the fields, faint under the texts
    // Where each shown field's far edge stands, for the mouse to drag.
    struct FieldEdge
    {
        bool shown = false;
        bool anchoredRight = false;
        int anchor = 0;
        int farEdge = 0;
        int top = 0;
        int bottom = 0;
    };
    std::array<FieldEdge, kItemCount> m_fieldEdges{};
    int m_fieldDrag = -1; // the item whose field's edge is dragged
    // The item whose field's far edge is under `at`, on the page; -1: none.
    int fieldEdgeAt(QPoint at) const;
};

// The one ChequeDesign window, made at start-up.
extern Tfrm_ChequeDesign *frm_ChequeDesign;
