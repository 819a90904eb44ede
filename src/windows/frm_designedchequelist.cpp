/*
 * A modal dialog that lists the stored cheque templates in a one-column grid, previews the chosen
 * template filled with the current cheque's texts, and from there prints it, prints a plain-paper
 * proof, saves a PDF, or moves templates to and from files. showFor or showForBatch sets the
 * cheque code and batch, loads the national ID and purpose fields, fills the printer list, opens
 * the list if needed, previews and runs exec. Moving the grid's selection sets the record of the
 * Cheque query, and ds_ChequeDataChange then reloads the preview and the buttons' enabled states.
 * Any change to the templates goes through reopenCheque, which reads the list again and reselects
 * a row. The preview is drawn on a ReportPage held by a hidden PageScroller and shown scaled by a
 * FittedPage laid over the scroller's place.
 */
#include "windows/frm_designedchequelist.h"

#include "data/apperror.h"
#include "domain/cheques/chequetexts.h"
#include "domain/cheques/storedcheque.h"
#include "domain/printing/batchprint.h"
#include "domain/printing/chequepage.h"
#include "domain/printing/chequepreview.h"
#include "domain/printing/chequeprinter.h"
#include "domain/printing/chequeprinting.h"
#include "domain/printing/printclaim.h"
#include "domain/printing/printerchoice.h"
#include "domain/printing/printregister.h"
#include "domain/printing/proofs.h"
#include "domain/templates/templatefile.h"
#include "domain/templates/templateitem.h"
#include "domain/templates/templatestore.h"
#include "windows/dialogs/filechooser.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/dialogs/frm_printeroffset.h"
#include "windows/formstyle.h"
#include "windows/widgets/chequelabels.h"
#include "windows/widgets/fittedpage.h"
#include "windows/widgets/pagescroller.h"
#include "windows/widgets/picturebox.h"
#include "windows/widgets/placed.h"
#include "windows/widgets/reportlabel.h"
#include "windows/widgets/reportpage.h"
#include "wording/amounts.h"
#include "wording/conversions.h"
#include "wording/dates.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPainter>
#include <QPainterPath>
#include <QProgressDialog>
#include <QSaveFile>

#include <memory>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

// The one instance that ShowTemplateList calls through.
Tfrm_DesignedChequeList *frm_DesignedChequeList = nullptr;

// The grid's one column: the templates' titles.
class TemplateTitleModel : public QAbstractTableModel
{
public:
    // Holds a reference to the dialog's query, not a copy, so the grid always shows that query's
    // current result after each reload.
    TemplateTitleModel(Query &list, QObject *parent) : QAbstractTableModel(parent), m_list(list) {}

    // The reset makes views ask for the row count again. The Title column's index is looked up
    // once per reset and is -1 while the query is closed, so data() returns nothing.
    void reload()
    {
        beginResetModel();
        m_title = m_list.isOpen() ? m_list.fieldIndex(u"Title"_s) : -1;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: a valid parent has no children, and a closed query gives zero rows.
        return parent.isValid() || !m_list.isOpen() ? 0 : m_list.recordCount();
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only display text is served. A row past the current count gives an empty value rather
        // than a read beyond the result.
        if (role != Qt::DisplayRole || m_title < 0 || index.row() >= rowCount())
            return {};
        // The title is read by row and column index, not through the query's current record.
        return m_list.valueAt(index.row(), m_title);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section != 0)
            return {};
        if (role == Qt::DisplayRole)
            return u"عنوان گروه چک"_s;
        if (role == Qt::FontRole) {
            QFont bold = PixelFont(u"Tahoma"_s, 11, true);
            return bold;
        }
        return {};
    }

private:
    Query &m_list;
    int m_title = -1;
};

namespace {

// A round button face with an arrow pointing up or down.
QIcon ArrowIcon(bool up)
{
    // The face is 28 by 28 with the circle inset by one pixel so the 1.5-wide pen stays inside it.
    // The arrow is one closed seven-point outline. The down arrow mirrors the up one about y = 14:
    // the tip at y 6 becomes 22, and the shoulders at 15 become 13.
    QPixmap face(28, 28);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 90, 160), 1.5));
    p.setBrush(QColor(70, 130, 200));
    p.drawEllipse(QRectF(1, 1, 26, 26));
    QPainterPath arrow;
    if (up) {
        arrow.moveTo(14, 6);
        arrow.lineTo(22, 15);
        arrow.lineTo(17, 15);
        arrow.lineTo(17, 22);
        arrow.lineTo(11, 22);
        arrow.lineTo(11, 15);
        arrow.lineTo(6, 15);
    } else {
        arrow.moveTo(14, 22);
        arrow.lineTo(22, 13);
        arrow.lineTo(17, 13);
        arrow.lineTo(17, 6);
        arrow.lineTo(11, 6);
        arrow.lineTo(11, 13);
        arrow.lineTo(6, 13);
    }
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return QIcon(face);
}

} // namespace

// Cheque feeds the grid and keeps its current record. q is a second query on the same connection
// for every other read and write, so those never move the grid's record.
Tfrm_DesignedChequeList::Tfrm_DesignedChequeList(Connection &connection, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), Cheque(connection),
      q(connection)
{
    SetUpForm(this, u"frm_DesignedChequeList"_s);
    setWindowTitle(u"فرم های چک"_s);
    resize(907, 426);
    setSizeGripEnabled(true);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    GroupBox1->setGeometry(8, 8, 891, 410);

    Panel1 = new QWidget(GroupBox1);
    Panel1->setObjectName(u"Panel1"_s);
    DBGrid1 = new QTableView(Panel1);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setGeometry(16, 0, 143, 233);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    // Rows are twice the font's pixel size tall.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->font().pixelSize() * 2);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Tab goes on to the buttons; the arrows choose, Ctrl with them moves.
    DBGrid1->setTabKeyNavigation(false);
    // The filter turns Ctrl with Up or Down into a move of the template.
    DBGrid1->installEventFilter(this);
    m_model = new TemplateTitleModel(Cheque, this);
    DBGrid1->setModel(m_model);
    // Only a selection the user makes reaches the query. m_moving is set while goToRow selects a
    // row itself, so that row change does not set the record number again and refresh a second
    // time.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_moving || !current.isValid() || !Cheque.isOpen())
                    return;
                Cheque.setRecNo(current.row());
                ds_ChequeDataChange();
            });

    btn_GoUp = PlacedButton(Panel1, u"btn_GoUp"_s, QString(), {165, 43, 35, 34}, EnterOnButton::Presses);
    btn_GoUp->setIcon(ArrowIcon(true));
    btn_GoUp->setIconSize({26, 26});
    btn_GoUp->setFlat(true);
    btn_goDown = PlacedButton(Panel1, u"btn_goDown"_s, QString(), {165, 83, 35, 34}, EnterOnButton::Presses);
    btn_goDown->setIcon(ArrowIcon(false));
    btn_goDown->setIconSize({26, 26});
    btn_goDown->setFlat(true);
    btn_Print = PlacedButton(Panel1, u"btn_Print"_s, u"چاپ"_s, {16, 239, 184, 42}, EnterOnButton::Presses);
    btn_Print->setIcon(QIcon(u":/buttons/print.png"_s));
    btn_Print->setIconSize({24, 24});
    // The filter takes Space on this button so a press prints once.
    btn_Print->installEventFilter(this);
    btn_New = PlacedButton(Panel1, u"btn_New"_s, u"جدید"_s, {111, 287, 89, 42}, EnterOnButton::Presses);
    btn_Edit = PlacedButton(Panel1, u"btn_Edit"_s, u"ویرایش"_s, {16, 287, 89, 42}, EnterOnButton::Presses);
    btn_Del = PlacedButton(Panel1, u"btn_Del"_s, u"حذف"_s, {111, 334, 89, 42}, EnterOnButton::Presses);
    btn_Cancel = PlacedButton(Panel1, u"btn_Cancel"_s, u"انصراف"_s, {16, 334, 89, 42}, EnterOnButton::Presses);
    // Enter prints, through the same questions as a click, wherever it is
    // pressed but on a button of its own; where the cheque cannot print it
    // does nothing. A button that changes the templates is pressed only on
    // purpose (Space, a click), never by Enter.
    btn_Print->setDefault(true);
    for (QPushButton *changes : {btn_GoUp, btn_goDown, btn_New, btn_Edit, btn_Del})
        changes->setAutoDefault(false);
    connect(btn_Print, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_PrintClick);
    connect(btn_New, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_NewClick);
    connect(btn_Edit, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_EditClick);
    connect(btn_Del, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_DelClick);
    connect(btn_GoUp, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_GoUpClick);
    connect(btn_goDown, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_goDownClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_CancelClick);

    Panel2 = new QWidget(GroupBox1);
    Panel2->setObjectName(u"Panel2"_s);
    // The scroller owns the report page. It stays hidden, but its resizes still reach the filter
    // to recentre the page.
    scb = new PageScroller(Panel2);
    scb->setObjectName(u"scb"_s);
    scb->installEventFilter(this);
    DQR = scb->page();
    DQR->setObjectName(u"DQR"_s);
    // A starting size until a template's own is loaded: millimetres = pixels × 25.4 / ppi. At 96
    // ppi, 457 pixels give about 120.9 and 233 give about 61.6.
    DQR->setPageValue(ReportPage::Width, 457 * 25.4 / DQR->ppi());
    DQR->setPageValue(ReportPage::Length, 233 * 25.4 / DQR->ppi());
    DQR->move(16, 16);
    Father = AddPageBlank(DQR, u"Father"_s);
    Img_Cheque = new PictureBox(DQR);
    Img_Cheque->setObjectName(u"Img_Cheque"_s);
    // Unlike the designer's, this picture is tied to the page: a new page
    // size stretches it.
    Img_Cheque->setGeometry(DQR->clientRect());
    // Keeps the picture covering the page's client area whenever the page box changes size.
    connect(DQR, &ReportPage::boxResized, this, [this] { Img_Cheque->setGeometry(DQR->clientRect()); });
    const auto label = [this](const QString &name) {
        auto *l = new ReportLabel(DQR);
        l->setObjectName(name);
        return l;
    };
    lbl_DigitDate = label(u"lbl_DigitDate"_s);
    lbl_AlphaDate = label(u"lbl_AlphaDate"_s);
    lbl_DigitAmount = label(u"lbl_DigitAmount"_s);
    lbl_AlphaAmount = label(u"lbl_AlphaAmount"_s);
    lbl_Payment = label(u"lbl_Payment"_s);
    lbl_AlphaAmountToman = label(u"lbl_AlphaAmountToman"_s);
    lbl_PayeeNationalId = label(u"lbl_PayeeNationalId"_s);
    lbl_Purpose = label(u"lbl_Purpose"_s);
    DetailBand1 = new QWidget(DQR);
    DetailBand1->setObjectName(u"DetailBand1"_s);
    DetailBand1->setGeometry(0, 0, DQR->width(), 0);
    // The page at 100 % was cut off at the window's size; the user sees it
    // whole, scaled, and the page itself keeps its pixels for the labels.
    FittedPreview = new FittedPage(DQR, Img_Cheque, Panel2);
    FittedPreview->setObjectName(u"FittedPreview"_s);
    scb->hide();
    // Each change of the page's size repaints the scaled view.
    connect(DQR, &ReportPage::boxResized, FittedPreview, qOverload<>(&QWidget::update));

    lbl_PrintState = new QLabel(Panel2);
    lbl_PrintState->setObjectName(u"lbl_PrintState"_s);
    lbl_PrintState->setFont(PixelFont(u"Tahoma"_s, 13, true));
    lbl_PrintState->setTextFormat(Qt::PlainText);
    lbl_PrintState->setWordWrap(true); // a batch's line and a reprint's are long
    lbl_PrintState->hide();
    lbl_Printer = new QLabel(u"چاپگر:"_s, Panel2);
    lbl_Printer->setObjectName(u"lbl_Printer"_s);
    cmb_Printer = new QComboBox(Panel2);
    cmb_Printer->setObjectName(u"cmb_Printer"_s);
    lbl_Printer->setBuddy(cmb_Printer);
    // activated fires only on a user's choice, not when fillPrinters sets the index. The item data
    // is the printer's name, empty for the system default; the offset text is refreshed for the
    // new destination.
    connect(cmb_Printer, &QComboBox::activated, this, [this](int index) {
        PrinterChoice::setChosen(cmb_Printer->itemData(index).toString());
        showOffset();
    });
    // Placed as the window is sized.
    btn_Offset = PlacedButton(Panel2, u"btn_Offset"_s, QString(), {}, EnterOnButton::Presses);
    connect(btn_Offset, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_OffsetClick);
    btn_Proof = PlacedButton(Panel2, u"btn_Proof"_s, u"آزمایش روی کاغذ ساده"_s, {}, EnterOnButton::Presses);
    btn_Proof->setToolTip(u"چک با تصویرش روی کاغذ ساده، برای مقایسه با یک چک سفید؛ در دفتر چاپ ثبت نمی شود"_s);
    connect(btn_Proof, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_ProofClick);
    btn_Pdf = PlacedButton(Panel2, u"btn_Pdf"_s, u"ذخیره PDF"_s, {}, EnterOnButton::Presses);
    connect(btn_Pdf, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_PdfClick);
    btn_Export = PlacedButton(Panel2, u"btn_Export"_s, u"ذخیره در فایل"_s, {}, EnterOnButton::Presses);
    btn_Export->setToolTip(u"فرم چک، با قلم‌ها و تصویرش، در یک پرونده؛ برای بردن به دفتر یا پایگاه داده دیگر"_s);
    connect(btn_Export, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_ExportClick);
    btn_Import = PlacedButton(Panel2, u"btn_Import"_s, u"خواندن از فایل"_s, {}, EnterOnButton::Presses);
    btn_Import->setToolTip(u"فرم چکی که در پرونده ذخیره شده است، به صورت فرم تازه"_s);
    connect(btn_Import, &QPushButton::clicked, this, &Tfrm_DesignedChequeList::btn_ImportClick);
    chk_PdfPicture = new QCheckBox(u"با تصویر چک"_s, Panel2);
    chk_PdfPicture->setObjectName(u"chk_PdfPicture"_s);
    lbl_Feedback = new QLabel(Panel2);
    lbl_Feedback->setObjectName(u"lbl_Feedback"_s);
    lbl_Feedback->setTextFormat(Qt::PlainText);

    // The captions use the names of the template's own items, so they read as the preview's labels
    // do.
    lbl_NationalIdCaption = new QLabel(ItemCaption(u"PayeeNationalId"_s) + u":"_s, Panel2);
    lbl_NationalIdCaption->setObjectName(u"lbl_NationalIdCaption"_s);
    edt_PayeeNationalId = new QLineEdit(Panel2);
    edt_PayeeNationalId->setObjectName(u"edt_PayeeNationalId"_s);
    edt_PayeeNationalId->setLayoutDirection(Qt::LeftToRight); // digits
    edt_PayeeNationalId->setMaxLength(20);
    lbl_NationalIdCaption->setBuddy(edt_PayeeNationalId);
    lbl_PurposeCaption = new QLabel(ItemCaption(u"Purpose"_s) + u":"_s, Panel2);
    lbl_PurposeCaption->setObjectName(u"lbl_PurposeCaption"_s);
    edt_Purpose = new QLineEdit(Panel2);
    edt_Purpose->setObjectName(u"edt_Purpose"_s);
    edt_Purpose->setMaxLength(255);
    lbl_PurposeCaption->setBuddy(edt_Purpose);
    for (QLineEdit *edit : {edt_PayeeNationalId, edt_Purpose}) {
        edit->installEventFilter(this);
        // textEdited comes only from typing, so a text set in loadSayadFields does not refresh the
        // preview. The value is saved when editing ends.
        connect(edit, &QLineEdit::textEdited, this, &Tfrm_DesignedChequeList::sayadFieldsEdited);
        connect(edit, &QLineEdit::editingFinished, this, &Tfrm_DesignedChequeList::saveSayadFields);
    }
    // Closed with Escape or the title bar's cross: nothing typed is lost.
    connect(this, &QDialog::finished, this, &Tfrm_DesignedChequeList::saveSayadFields);

    // The list's column first, where a template is chosen and printed; then
    // the preview's, each row from the right.
    m_tabOrder = {DBGrid1, btn_GoUp, btn_goDown, btn_Print, btn_New, btn_Edit, btn_Del, btn_Cancel,
                 edt_PayeeNationalId, edt_Purpose, cmb_Printer, btn_Offset, btn_Proof, btn_Pdf, chk_PdfPicture,
                 btn_Export, btn_Import};

    // Places the children for the starting 907 by 426 size before the window is centred by its
    // rect.
    FormResize();
    // Centred on the desktop.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Run last: reopening the list reaches ds_ChequeDataChange, which touches buttons made above.
    FormCreate();
}

void Tfrm_DesignedChequeList::FormCreate()
{
    // With no open connection the list stays closed; showFor opens it later because Cheque is not
    // open.
    if (!Cheque.connection().isOpen())
        return;
    try {
        reopenCheque(0);
    } catch (const AppError &) {
        // Not a database of ours (start-up has said so), or it went away:
        // the list opens again when the window is shown.
    }
}

void Tfrm_DesignedChequeList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void Tfrm_DesignedChequeList::FormResize()
{
    // The group box and the preview panel follow the window on all four
    // sides; the list panel keeps its width on the left.
    GroupBox1->setGeometry(8, 8, std::max(0, width() - 16), std::max(0, height() - 16));
    const QRect inside = GroupBox1->contentsRect();
    // The list panel is fixed at 215 wide from the group's left edge. The preview panel starts at
    // x 223 and takes the rest, minus 239.
    Panel1->setGeometry(inside.left(), 15, 215, std::max(0, inside.bottom() - 15));
    Panel2->setGeometry(223, 15, std::max(0, GroupBox1->width() - 239), std::max(0, GroupBox1->height() - 28));
    // The state line over the preview, the printer and the last print's
    // line under it; the preview takes the rest.
    const int w = Panel2->width();
    // One text line plus 6 pixels of margin, used for both the state line and the feedback line.
    const int line = lbl_PrintState->fontMetrics().height() + 6;
    // Hidden, the state line takes no room; shown, it takes at least one line, or as much as its
    // wrapped text needs at the panel's width.
    const int top = lbl_PrintState->isHidden() ? 0 : std::max(line, lbl_PrintState->heightForWidth(w) + 6);
    const int row = cmb_Printer->sizeHint().height();
    // The bottom of the panel holds three rows of controls plus one feedback line. With a row of
    // 22 and a line of 22 in a 382-high panel, fields = 382 − 66 − 12 − 22 = 282, bottom = 308,
    // the button row is at 334 and the feedback at 352, ending at 374. Every row fits inside the
    // panel's height.
    const int fields = Panel2->height() - 3 * row - 12 - line;
    const int bottom = fields + row + 4;
    lbl_PrintState->setGeometry(0, 0, w, std::max(line, top));
    // The preview fills from the state line to 4 pixels above the field row, never below zero
    // height.
    scb->setGeometry(0, top, w, std::max(0, fields - top - 4));
    FittedPreview->setGeometry(scb->geometry());
    // Right to left: the national ID, then «بابت» taking the rest.
    const int idCaption = lbl_NationalIdCaption->sizeHint().width();
    // A quarter of the panel's width, at most 150: a 652-wide panel gives 163, cut to 150.
    const int id = std::min(150, std::max(0, w / 4));
    const int purposeCaption = lbl_PurposeCaption->sizeHint().width();
    lbl_NationalIdCaption->setGeometry(w - idCaption, fields, idCaption, row);
    edt_PayeeNationalId->setGeometry(w - idCaption - 6 - id, fields, id, row);
    // Gaps of 6 between a caption and its edit, 12 between the two pairs; the purpose edit takes
    // what is left from x 0.
    lbl_PurposeCaption->setGeometry(w - idCaption - 18 - id - purposeCaption, fields, purposeCaption, row);
    edt_Purpose->setGeometry(0, fields, std::max(0, w - idCaption - 24 - id - purposeCaption), row);
    // Right to left: the printer and its offset; then the proof and the PDF.
    const int label = lbl_Printer->sizeHint().width();
    // The printer list leaves at least 250 pixels for the offset button and is never wider than
    // 240. With w 652 and a 40-wide label, 652 − 40 − 6 − 250 = 356, cut to 240, and the offset
    // button gets 652 − 40 − 12 − 240 = 360.
    const int printers = std::min(240, std::max(0, w - label - 6 - 250));
    lbl_Printer->setGeometry(w - label, bottom, label, row);
    cmb_Printer->setGeometry(w - label - 6 - printers, bottom, printers, row);
    btn_Offset->setGeometry(0, bottom, std::max(0, w - label - 12 - printers), row);
    const int proof = btn_Proof->sizeHint().width();
    const int pdf = btn_Pdf->sizeHint().width();
    const int picture = chk_PdfPicture->sizeHint().width();
    btn_Proof->setGeometry(w - proof, bottom + row + 4, proof, row);
    btn_Pdf->setGeometry(w - proof - 8 - pdf, bottom + row + 4, pdf, row);
    // The proof button sits at the right edge, the PDF button 8 pixels to its left, and the
    // checkbox 4 pixels left of that.
    chk_PdfPicture->setGeometry(w - proof - 12 - pdf - picture, bottom + row + 4, picture, row);
    // On the left of the same row: the template to and from a file.
    const int import = btn_Import->sizeHint().width();
    const int exportWidth = btn_Export->sizeHint().width();
    btn_Import->setGeometry(0, bottom + row + 4, import, row);
    btn_Export->setGeometry(import + 6, bottom + row + 4, exportWidth, row);
    lbl_Feedback->setGeometry(0, bottom + 2 * row + 8, w, line);
    // Sizes have changed, so the page is recentred and the scaled view repainted.
    CenterPreviewPage();
}

void Tfrm_DesignedChequeList::scbResize()
{
    CenterPreviewPage();
}

void Tfrm_DesignedChequeList::CenterPreviewPage()
{
    // The scaled view paints from the page, so it is repainted after each move of the page.
    scb->centerPage();
    FittedPreview->update();
}

bool Tfrm_DesignedChequeList::event(QEvent *event)
{
    // The base class handles the event first. Then each activation of the window, including a
    // return from a dialog it opened, puts the focus back.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void Tfrm_DesignedChequeList::FormActivate()
{
    // With nothing to print, the focus goes to the list so the keys choose a template.
    if (!btn_Print->isEnabled()) {
        DBGrid1->setFocus();
        return;
    }
    // With the focus on the print button, Enter or Space prints; the pointer is then moved 40
    // pixels into the button.
    btn_Print->setFocus();
    // The window's outer corner, as the user sees it; frame and title are not added.
    QCursor::setPos(x() + GroupBox1->x() + Panel1->x() + btn_Print->x() + 40,
                    y() + GroupBox1->y() + Panel1->y() + btn_Print->y() + 40);
}

bool Tfrm_DesignedChequeList::eventFilter(QObject *watched, QEvent *event)
{
    // Not consumed: the scroller still handles its own resize.
    if (watched == scb && event->type() == QEvent::Resize) {
        scbResize();
        return false;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Ctrl alone counts, so Ctrl with Shift is left to the grid. The key is taken even
        // when the move button is disabled, so the grid does not move its selection instead.
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            QPushButton *move = key->key() == Qt::Key_Up ? btn_GoUp : btn_goDown;
            if (move->isEnabled())
                move->click();
            return true;
        }
    }
    if (watched == btn_Print && event->type() == QEvent::KeyPress) { // btn_PrintKeyDown
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space) {
            // Taken here, so the button's own click on release does not
            // print a second time, and a held key prints once.
            if (!key->isAutoRepeat())
                btn_PrintClick();
            return true;
        }
    }
    if ((watched == edt_PayeeNationalId || watched == edt_Purpose) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter after typing goes on to the next field, then to the
            // print button; it never prints by itself.
            QWidget *next = watched == edt_PayeeNationalId ? static_cast<QWidget *>(edt_Purpose) : btn_Print;
            // When printing is refused, Enter in the purpose field goes back around to the
            // national ID field.
            if (!next->isEnabled())
                next = edt_PayeeNationalId;
            next->setFocus();
            // The fields are saved on each Enter as well as when editing ends.
            saveSayadFields();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- the list --------------------------------------------------------------

void Tfrm_DesignedChequeList::reopenCheque(int row, qint64 chequeId)
{
    // The pictures are read again with the list: another machine may have
    // chosen one, or the template be another of the same id.
    m_pictures.clear();
    // Closing and setting the statement again reads the whole list, and so the new order, afresh.
    Cheque.close();
    Cheque.setText(TemplateListStatement());
    try {
        // On failure the grid and buttons are still brought to the empty state before the error
        // goes up with the list's message in front.
        Cheque.open();
    } catch (const AppError &e) {
        m_model->reload();
        ds_ChequeDataChange();
        throw AppError(u"فهرست فرم های چک باز نشد.\n"_s + e.message());
    }
    m_model->reload();
    // A given template id wins over the row: after a move, the moved template is found at its new
    // place by ChID.
    if (chequeId != 0 && Cheque.locate(u"ChID"_s, chequeId))
        row = Cheque.recNo();
    goToRow(row);
}

void Tfrm_DesignedChequeList::goToRow(int row)
{
    const int count = Cheque.recordCount();
    if (count > 0) {
        // The row is clamped to the list: btn_NewClick passes the largest int to reach the last
        // row. With no rows nothing is selected, but ds_ChequeDataChange still runs to disable the
        // buttons.
        row = std::clamp(row, 0, count - 1);
        Cheque.setRecNo(row);
        // Guards the grid's row-change handler while the selection is set here.
        m_moving = true;
        DBGrid1->setCurrentIndex(m_model->index(row, 0));
        m_moving = false;
    }
    ds_ChequeDataChange();
}

void Tfrm_DesignedChequeList::RefreshTemplates()
{
    // The current row is kept across the reload and clamped by goToRow if the list has grown
    // shorter.
    const int bookmark = Cheque.isOpen() ? Cheque.recNo() : 0;
    reopenCheque(bookmark);
}

qint64 Tfrm_DesignedChequeList::currentChequeId() const
{
    // Read from Cheque's current record, which the grid's selection keeps on the chosen row.
    return Cheque.asInteger(u"ChID"_s);
}

void Tfrm_DesignedChequeList::ds_ChequeDataChange()
{
    // A closed list counts as empty.
    const int n = Cheque.isOpen() ? Cheque.recordCount() : 0;
    btn_Edit->setEnabled(n != 0);
    btn_Del->setEnabled(n != 0);
    // Moving needs at least two templates to swap.
    btn_GoUp->setEnabled(n > 1);
    btn_goDown->setEnabled(n > 1);
    // Without a cheque code the preview is not reloaded; the labels keep what they last showed.
    if (n > 0 && CheckkCode != 0) {
        LoadPreviewCheque(currentChequeId());
        FillPreview();
    }
    enablePrinting(n > 0);
    if (n > 0 && CheckkCode != 0)
        CenterPreviewPage();
}

void Tfrm_DesignedChequeList::enablePrinting(bool templates)
{
    // A single cheque prints only when there is a template, a cheque and no refusal from the last
    // preview.
    const bool previewed = templates && CheckkCode != 0 && m_refusal.isEmpty();
    // A batch prints what can be printed; what cannot is listed first.
    const bool hadFocus = btn_Print->hasFocus();
    // A batch needs only a template: each cheque is checked as it is printed.
    btn_Print->setEnabled(m_batch.size() > 1 ? templates : previewed);
    // Disabled, the button would hand the focus on to «جدید», where Enter
    // or Space opens the designer: it goes to the list instead.
    if (hadFocus && !btn_Print->isEnabled())
        DBGrid1->setFocus();
    btn_Proof->setEnabled(previewed && m_pictureFound); // the proof is nothing without its picture
    btn_Pdf->setEnabled(previewed);
    // Exporting a template does not need a cheque.
    btn_Export->setEnabled(templates);
}

void Tfrm_DesignedChequeList::showFor(qint64 code)
{
    // Clearing the batch makes this a one-cheque session, which saveSayadFields and the preview
    // rely on.
    m_batch.clear();
    CheckkCode = code;
    lbl_Feedback->clear();
    // Loaded before the preview, because FillPreview reads the typed fields.
    loadSayadFields();
    fillPrinters();
    if (!Cheque.isOpen())
        reopenCheque(0);
    // With no template or no cheque, any earlier refusal and state line are cleared so nothing of
    // a previous cheque stays shown.
    if (!Cheque.isEmpty() && code != 0) {
        LoadPreviewCheque(currentChequeId());
        FillPreview();
    } else {
        m_refusal.clear();
        lbl_PrintState->hide();
        FormResize();
    }
    enablePrinting(!Cheque.isEmpty() && code != 0);
    // Modal: returns when the window closes.
    exec();
}

void Tfrm_DesignedChequeList::showForBatch(const QList<qint64> &codes)
{
    // Fewer than two codes is one cheque; an empty list gives code 0 through value(0), so nothing
    // can be printed.
    if (codes.size() < 2) {
        showFor(codes.value(0));
        return;
    }
    // As for one cheque, the first previewed; then the batch is set.
    m_batch = codes;
    CheckkCode = codes.first();
    lbl_Feedback->clear();
    loadSayadFields();
    fillPrinters();
    if (!Cheque.isOpen())
        reopenCheque(0);
    if (!Cheque.isEmpty()) {
        LoadPreviewCheque(currentChequeId());
        FillPreview();
    }
    enablePrinting(!Cheque.isEmpty());
    exec();
    // Cleared after the window closes so a later single-cheque session starts clean.
    m_batch.clear();
}

void ShowTemplateList(qint64 code)
{
    frm_DesignedChequeList->showFor(code);
}

// --- the national ID and the purpose -----------------------------------------

void Tfrm_DesignedChequeList::loadSayadFields()
{
    // m_sayad reads what is stored for this cheque and keeps it as the loaded copy.
    m_sayad.load(q, CheckkCode);
    const SayadFields &loaded = m_sayad.loaded();
    // No signal from the two edits runs while they are filled.
    const QSignalBlocker id(edt_PayeeNationalId), purpose(edt_Purpose);
    edt_PayeeNationalId->setText(loaded.nationalId);
    edt_Purpose->setText(loaded.purpose);
    // The tooltip says the ID was taken from the same payee's earlier cheques when the store
    // offers it.
    edt_PayeeNationalId->setToolTip(loaded.idOffered
                                        ? u"شناسه ای که برای همین شخص در چک های پیشین نوشته شده است"_s
                                        : QString());
    // Each cheque of a batch prints what is stored for it.
    const bool one = m_batch.size() <= 1 && CheckkCode != 0;
    for (QWidget *w : std::initializer_list<QWidget *>{edt_PayeeNationalId, edt_Purpose})
        w->setEnabled(one);
    if (!one && CheckkCode != 0) {
        const QString each = u"در چاپ چند چک، هر چک با شناسه و بابتی چاپ می شود که برای خودش ثبت شده است"_s;
        edt_PayeeNationalId->setToolTip(each);
        edt_Purpose->setToolTip(each);
    } else {
        // The ID's tooltip is left as set above; only the purpose's is cleared.
        edt_Purpose->setToolTip(QString());
    }
}

SayadFields Tfrm_DesignedChequeList::typedSayadFields() const
{
    SayadFields typed;
    // Trimmed, so leading or trailing spaces are neither checked nor stored.
    typed.nationalId = edt_PayeeNationalId->text().trimmed();
    typed.purpose = edt_Purpose->text().trimmed();
    return typed;
}

void Tfrm_DesignedChequeList::sayadFieldsEdited()
{
    // Once the user types, the offered-ID note no longer applies.
    edt_PayeeNationalId->setToolTip(QString());
    // The preview is checked again with the typed values, so a refusal can appear or go away, and
    // the buttons follow.
    FillPreview();
    enablePrinting(!Cheque.isEmpty() && CheckkCode != 0);
}

bool Tfrm_DesignedChequeList::saveSayadFields()
{
    // Nothing to save for a batch, for no cheque, or while the fields are disabled; true lets the
    // caller go on.
    if (m_batch.size() > 1 || CheckkCode == 0 || !edt_PayeeNationalId->isEnabled())
        return true;
    try {
        m_sayad.save(q, typedSayadFields());
    } catch (const AppError &e) {
        ShowDlg(0, u"خطا"_s, u"شناسه ملی و بابت این چک ذخیره نشد.\n"_s + e.message());
        // False stops the print, proof or PDF that asked for the save.
        return false;
    }
    return true;
}

// --- the preview -----------------------------------------------------------

void Tfrm_DesignedChequeList::LoadPreviewCheque(qint64 chequeId)
{
    std::optional<TemplateRecord> record;
    // A failed read leaves the template, title and page size as they were.
    try {
        record = TemplateStore(q).load(chequeId);
    } catch (const AppError &) {
        // The preview keeps what was set before the error.
    }
    if (!record)
        return;
    m_template = *record;
    ChequeTitle = record->title;
    ImagePath = record->imagePath;
    // Always upright, at the cheque's own width and height.
    DQR->setPageValue(ReportPage::Width, double(record->width));
    DQR->setPageValue(ReportPage::Length, double(record->height));
    // Read once for the window's life: the database may be far away.
    auto cached = m_pictures.find(chequeId);
    if (cached == m_pictures.end()) {
        TemplatePicture picture;
        try {
            // A failed search still caches an empty picture, so it is not looked for again until
            // the list is reopened.
            picture = FindTemplatePicture(q, chequeId, ImagePath, m_programFolder);
        } catch (const AppError &) {
        }
        cached = m_pictures.insert(chequeId, picture);
    }
    m_pictureFound = cached->found();
    // A picture looked for and not found is said on the line over the
    // preview, where it covers none of the texts.
    m_pictureMissing = cached->lookedAt.isEmpty() || m_pictureFound ? QString() : MissingPictureMessage(*cached);
    // At least 1 by 1, so a picture is never shown at a zero size.
    Img_Cheque->showOrBlank(cached->bytes, Img_Cheque->size().expandedTo({1, 1}), QString());
    Img_Cheque->setGeometry(DQR->clientRect());
    // The proof button's tooltip says why it is disabled when the picture is missing.
    btn_Proof->setToolTip(m_pictureFound ? QString() : MissingPictureMessage(*cached));
}

bool Tfrm_DesignedChequeList::LoadPreviewPicture(const QString &path)
{
    // Loads the file or blanks the picture and returns whether it was found; the picture is then
    // fitted to the page again.
    const bool found = Img_Cheque->loadOrBlank(path, Img_Cheque->size().expandedTo({1, 1}));
    Img_Cheque->setGeometry(DQR->clientRect());
    return found;
}

void Tfrm_DesignedChequeList::FillPreview()
{
    // The texts the print job would put on paper, and nothing else: a field
    // that cannot be written out stays empty, and the line says why. One
    // cheque shows what is typed under it, checked as it is typed.
    const ChequePreview preview =
        PreviewCheque(q, CheckkCode, m_template, DQR->ppi(),
                      m_batch.size() <= 1 ? std::optional(typedSayadFields()) : std::nullopt, m_pictureMissing);
    const ItemLabels labels{.DigitDate = lbl_DigitDate,
                            .AlphaDate = lbl_AlphaDate,
                            .DigitAmount = lbl_DigitAmount,
                            .AlphaAmount = lbl_AlphaAmount,
                            .Payment = lbl_Payment,
                            .AlphaAmountToman = lbl_AlphaAmountToman,
                            .PayeeNationalId = lbl_PayeeNationalId,
                            .Purpose = lbl_Purpose};
    // Each template item is paired with its label through labels.byItem.
    for (const auto &[item, label] : labels.byItem()) {
        // With a page, each label shows its placed text, and is hidden when there is none or it is
        // marked invisible.
        if (preview.page) {
            const PlacedText *text = preview.page->text(item);
            ShowOnLabel(text, label);
            label->setVisible(text && text->visible);
        } else if (!preview.read) {
            // Nothing of the cheque shown before stays on show.
            label->setText(QString());
            label->hide();
        }
    }
    // The PDF name is kept only from a cheque that was read, so a failed read leaves the last
    // name.
    if (preview.read)
        m_pdfName = preview.pdfName;
    // The refusal decides both whether a single cheque may print and the state line's colour: red
    // for a refusal, amber otherwise.
    m_refusal = preview.refusal;
    QPalette palette = lbl_PrintState->palette();
    palette.setColor(QPalette::WindowText, m_refusal.isEmpty() ? QColor(150, 90, 0) : QColor(190, 0, 0));
    lbl_PrintState->setPalette(palette);
    // The state line is worded for the batch's size; an empty line hides it.
    lbl_PrintState->setText(preview.stateLine(int(m_batch.size())));
    lbl_PrintState->setVisible(!lbl_PrintState->text().isEmpty());
    // In a batch the refusal is not the button's reason, so no tooltip is shown.
    btn_Print->setToolTip(m_batch.size() > 1 ? QString() : m_refusal);
    // The state line may have changed height, so the preview is laid out again.
    FormResize();
}

void Tfrm_DesignedChequeList::fillPrinters()
{
    cmb_Printer->clear();
    const QStringList printers = PrinterChoice::installedPrinters();
    const QString systemDefault = PrinterChoice::systemDefault();
    // No installed printer and no system default: one disabled placeholder item with empty data.
    if (printers.isEmpty() && systemDefault.isEmpty()) {
        cmb_Printer->addItem(u"هیچ چاپگری نصب نیست"_s, QString());
        cmb_Printer->setEnabled(false);
        showOffset();
        return;
    }
    cmb_Printer->setEnabled(true);
    // The first item always means the system default and holds an empty name.
    cmb_Printer->addItem(systemDefault.isEmpty() ? u"پیش فرض سیستم"_s
                                                 : u"پیش فرض سیستم (%1)"_s.arg(systemDefault),
                         QString());
    for (const QString &printer : printers)
        cmb_Printer->addItem(printer, printer);
    // A remembered printer not in the list gives -1, which falls back to the system default at
    // index 0.
    const int chosen = cmb_Printer->findData(PrinterChoice::chosen());
    cmb_Printer->setCurrentIndex(std::max(0, chosen));
    showOffset();
}

void Tfrm_DesignedChequeList::showOffset()
{
    // The destination as ChequePrinter resolves it; empty disables the offset button.
    const QString printer = ChequePrinter::instance().destination();
    btn_Offset->setEnabled(!printer.isEmpty());
    btn_Offset->setText(u"جابجایی: "_s + PrinterChoice::OffsetText(PrinterChoice::offset(printer)));
}

// --- the buttons -----------------------------------------------------------

void Tfrm_DesignedChequeList::btn_PrintClick()
{
    // Space and Enter reach here directly, so a disabled button is checked again. A failed save
    // stops before anything is printed.
    if (!btn_Print->isEnabled() || !saveSayadFields())
        return;
    // What the last press did, and nothing older.
    lbl_Feedback->clear();
    if (m_batch.size() > 1) {
        // Made at the first page, after every question: shown earlier it
        // would cover the question and take its keys.
        std::unique_ptr<QProgressDialog> progress;
        // The callback reports each page and returns false to stop the rest of the batch.
        const BatchResult result = PrintChequeBatch(
            currentChequeId(), Cheque.asString(u"Title"_s), m_batch, q, *this,
            [this, &progress](int done, int total, const QString &number) {
                if (!progress) {
                    progress = std::make_unique<QProgressDialog>(this);
                    progress->setObjectName(u"BatchProgress"_s);
                    progress->setWindowTitle(u"چاپ چک ها"_s);
                    progress->setCancelButtonText(u"توقف"_s);
                    progress->setWindowModality(Qt::WindowModal);
                    progress->setMinimumDuration(0);
                    progress->setAutoReset(false);
                }
                progress->setMaximum(total);
                progress->setValue(done);
                progress->setLabelText(u"چاپ چک شماره %1 (%2 از %3)"_s.arg(number).arg(done + 1).arg(total));
                // Lets the progress dialog paint and its stop button be pressed between pages.
                QCoreApplication::processEvents();
                return !progress->wasCanceled();
            });
        if (progress)
            progress->close();
        // The count printed out of the batch's size, with the destination, and a note when the
        // rest was stopped.
        lbl_Feedback->setText(result.printed.isEmpty()
                                  ? u"هیچ چکی چاپ نشد."_s
                                  : u"%1 چک از %2 به چاپگر «%3» داده شد%4."_s.arg(result.printed.size())
                                        .arg(m_batch.size())
                                        .arg(Isolated(result.destination), result.cancelled ? u"؛ بقیه متوقف شد"_s : QString()));
        // Refreshes the state line to show what the batch has changed.
        FillPreview();
        return;
    }
    const PrintAttempt attempt =
        PrintChequeOnce(currentChequeId(), Cheque.asString(u"Title"_s), CheckkCode, q, *this);
    // After a print, the refreshed preview shows the cheque as printed before.
    if (attempt.outcome == PrintAttempt::Printed) {
        lbl_Feedback->setText(PrintedLine(attempt));
        FillPreview(); // now "printed before"
    } else {
        lbl_Feedback->setText(u"چک شماره %1 چاپ نشد."_s.arg(Isolated(attempt.chequeNumber)));
    }
}

bool Tfrm_DesignedChequeList::ask(const QString &question, bool noByDefault)
{
    // Kind 4 is a question. Only an "ok" answer is a yes; noByDefault makes No the default, so a
    // bare Enter declines.
    return ShowDlg(4, u"سؤال"_s, question, noByDefault ? DefaultAnswer::No : DefaultAnswer::Ok) == u"ok"_s;
}

void Tfrm_DesignedChequeList::warn(const QString &message)
{
    ShowDlg(3, u"هشدار"_s, message);
}

void Tfrm_DesignedChequeList::tell(const QString &message)
{
    ShowDlg(0, u"خطا"_s, message);
}

void Tfrm_DesignedChequeList::btn_OffsetClick()
{
    // Without a printer there is no offset to edit.
    const QString printer = ChequePrinter::instance().destination();
    if (printer.isEmpty())
        return;
    Tfrm_PrinterOffset dialog(this);
    // With no template chosen, the template with id 1 is used for the measuring page.
    const qint64 chequeId = Cheque.isOpen() && !Cheque.isEmpty() ? currentChequeId() : 1;
    dialog.edit(printer, [this, chequeId] {
        // On the selected template's page: its items' anchors.
        // Why it could not be read, or drawn, is said by the dialog.
        const std::optional<TemplateRecord> record = LoadTemplate(q, chequeId);
        if (!record)
            throw AppError(MissingTemplateMessage());
        // The measuring page is drawn from the template at the screen's ppi.
        const bool printed = PrintCalibrationPage(TemplatePage(*record, ScreenPpi()));
        if (printed) {
            lbl_Feedback->setText(u"صفحه اندازه‌گیری به چاپگر «%1» داده شد (ثبت نمی شود)."_s.arg(
                Isolated(ChequePrinter::instance().lastDestination())));
        }
        return printed;
    });
    // The offset may have changed in the dialog, so its text is refreshed.
    showOffset();
}

void Tfrm_DesignedChequeList::btn_ProofClick()
{
    if (!btn_Proof->isEnabled() || !saveSayadFields())
        return;
    // The proof writes nothing to the print register; on failure the message names the last
    // destination tried.
    if (!PrintProof(q, currentChequeId(), CheckkCode, m_programFolder)) {
        ShowDlg(0, u"خطا"_s, PrinterChoice::NothingPrintedMessage(ChequePrinter::instance().lastDestination()));
        return;
    }
    lbl_Feedback->setText(u"نمونه چک روی کاغذ ساده به چاپگر «%1» داده شد (ثبت نمی شود)."_s.arg(
        Isolated(ChequePrinter::instance().lastDestination())));
}

void Tfrm_DesignedChequeList::btn_PdfClick()
{
    if (!btn_Pdf->isEnabled() || !saveSayadFields())
        return;
    // In the user's documents, named by the cheque's number and date.
    const QString file = ChooseFileToSave(this, u"PdfChooser"_s, u"ذخیره چک به صورت PDF"_s, u"PDF (*.pdf)"_s,
                                          u"pdf"_s, m_pdfName);
    if (file.isEmpty())
        return;
    QString why;
    // The checkbox chooses whether the cheque's picture goes into the PDF; why is filled with a
    // reason when writing fails.
    if (!ExportChequePdf(q, currentChequeId(), CheckkCode, file, chk_PdfPicture->isChecked(), m_programFolder, &why)) {
        ShowDlg(0, u"خطا"_s,
                u"پرونده «%1» نوشته نشد."_s.arg(Isolated(QDir::toNativeSeparators(file)))
                    + (why.isEmpty() ? QString() : u"\n"_s + why));
        return;
    }
    lbl_Feedback->setText(u"چک در «%1» ذخیره شد."_s.arg(Isolated(QDir::toNativeSeparators(file))));
}

namespace {

const QString kTemplateFilter = u"فرم چک (*.chqt)"_s;

QFileDialog *TemplateFileChooser(QWidget *parent, bool save)
{
    // The caller owns the returned dialog.
    auto *chooser = new QFileDialog(parent);
    chooser->setObjectName(u"TemplateFileChooser"_s);
    UseSystemsChooser(*chooser);
    chooser->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    chooser->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    chooser->setDefaultSuffix(u"chqt"_s);
    chooser->setNameFilter(kTemplateFilter);
    chooser->setWindowTitle(save ? u"ذخیره فرم چک در فایل"_s : u"خواندن فرم چک از فایل"_s);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder is created if it is missing; if that fails, the dialog keeps its own
    // starting folder.
    if (!documents.isEmpty() && QDir().mkpath(documents))
        chooser->setDirectory(documents);
    return chooser;
}

} // namespace

void Tfrm_DesignedChequeList::btn_ExportClick()
{
    const qint64 id = currentChequeId();
    // No stored record for the current id gives the missing-template message.
    std::optional<TemplateRecord> record = TemplateStore(q).load(id);
    if (!record) {
        ShowDlg(0, u"خطا"_s, MissingTemplateMessage());
        return;
    }
    // A missing picture does not stop the export: the file holds empty picture bytes and the
    // feedback says so.
    const TemplatePicture picture = FindTemplatePicture(q, id, record->imagePath, m_programFolder);
    std::unique_ptr<QFileDialog> chooser(TemplateFileChooser(this, true));
    QString name = record->title;
    // Characters not allowed in file names become '-': a title A/B is offered as A-B.chqt.
    for (QChar &c : name) {
        if (u"\\/:*?\"<>|"_s.contains(c))
            c = u'-';
    }
    chooser->selectFile(name + u".chqt"_s);
    if (chooser->exec() != QDialog::Accepted || chooser->selectedFiles().isEmpty())
        return;
    const QString file = chooser->selectedFiles().first();
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(TemplateFile(*record, picture.bytes)) < 0 || !out.commit()) {
        ShowDlg(0, u"خطا"_s, u"پرونده «%1» نوشته نشد."_s.arg(Isolated(QDir::toNativeSeparators(file))));
        return;
    }
    lbl_Feedback->setText(u"فرم چک «%1» در «%2» ذخیره شد%3."_s.arg(
        Isolated(record->title), Isolated(QDir::toNativeSeparators(file)),
        picture.found() ? QString() : u"، بدون تصویر: "_s + MissingPictureMessage(picture)));
}

void Tfrm_DesignedChequeList::btn_ImportClick()
{
    std::unique_ptr<QFileDialog> chooser(TemplateFileChooser(this, false));
    if (chooser->exec() != QDialog::Accepted || chooser->selectedFiles().isEmpty())
        return;
    const QString file = chooser->selectedFiles().first();
    TemplateRecord record;
    try {
        // A regular file only: a pipe would hold the window. One byte past
        // the bound is read so that the reader refuses what is too long.
        QFile in(file);
        if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
            throw AppError(u"پرونده «%1» خوانده نمی شود."_s.arg(Isolated(QDir::toNativeSeparators(file))));
        // 64 MiB plus one byte.
        record = ReadTemplateFile(in.read(64 * 1024 * 1024 + 1));
    } catch (const AppError &e) {
        ShowDlg(0, u"خطا"_s, e.message());
        return;
    }
    // A title this database has already: another one is asked for, as a
    // save asks, until it is free or the user gives up.
    for (;;) {
        try {
            TemplateStore(q).save(record);
            break;
        } catch (const TitleTaken &) {
            QInputDialog ask(this);
            ask.setObjectName(u"TemplateTitle"_s);
            ask.setLayoutDirection(Qt::RightToLeft);
            ask.setWindowTitle(u"عنوان فرم چک"_s);
            ask.setLabelText(u"فرم چکی با عنوان «%1» هست. عنوان دیگری برای فرم خوانده شده بنویسید:"_s.arg(record.title));
            ask.setTextValue(record.title);
            // Cancel or an empty title ends the import without saving.
            if (ask.exec() != QDialog::Accepted || ask.textValue().trimmed().isEmpty())
                return;
            // The new title is trimmed and cut to 50 characters before the next try.
            record.title = ask.textValue().trimmed().left(50);
        } catch (const AppError &e) {
            ShowDlg(0, u"خطا"_s, u"فرم چک خوانده شده ذخیره نشد.\n"_s + e.message());
            return;
        }
    }
    // The reload keeps the row index, so the imported template is found by its title; if several
    // rows match, the last one is selected.
    RefreshTemplates();
    const QAbstractItemModel *model = DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == record.title)
            DBGrid1->setCurrentIndex(model->index(row, 0));
    }
    lbl_Feedback->setText(u"فرم چک «%1» از پرونده خوانده شد."_s.arg(Isolated(record.title)));
}

void Tfrm_DesignedChequeList::btn_NewClick()
{
    // Starts from template 1 unless a template titled «جدید» exists, whose id is used instead.
    qint64 id = 1;
    try {
        q.select({ChequeByTitleStatement(q.connection().dialect(), u"جدید"_s)});
        if (!q.isEmpty())
            id = q.asInteger(u"ChID"_s);
    } catch (const AppError &) {
        // Start from the built-in template.
    }
    // designRequested is emitted with the starting id, and the list is reopened right after.
    Q_EMIT designRequested(id);
    // A new template is stored last in the order.
    reopenCheque(std::numeric_limits<int>::max());
}

void Tfrm_DesignedChequeList::btn_EditClick()
{
    if (!Cheque.isOpen() || Cheque.isEmpty())
        return;
    Q_EMIT designRequested(currentChequeId());
    // The same row is selected again after editing.
    reopenCheque(Cheque.isOpen() ? Cheque.recNo() : 0);
}

void Tfrm_DesignedChequeList::btn_DelClick()
{
    if (!Cheque.isOpen() || Cheque.isEmpty())
        return;
    const qint64 id = currentChequeId();
    const QString title = Cheque.asString(u"Title"_s);
    // Only a "cancel" answer stops the removal; No is the default.
    if (ShowDlg(4, u"سؤال"_s, u"فرم چک «%1» حذف شود؟"_s.arg(title), DefaultAnswer::No) == u"cancel"_s)
        return;
    try {
        TemplateStore(q).remove(id);
    } catch (const AppError &e) {
        ShowDlg(0, u"خطا"_s, u"فرم چک «%1» حذف نشد.\n"_s.arg(title) + e.message());
    }
    // The list is reopened, at its first row, even when removal failed.
    reopenCheque(0);
}

void Tfrm_DesignedChequeList::btn_GoUpClick()
{
    // Up is a move with down false.
    moveTemplate(false);
}

void Tfrm_DesignedChequeList::btn_goDownClick()
{
    moveTemplate(true);
}

void Tfrm_DesignedChequeList::moveTemplate(bool down)
{
    if (!Cheque.isOpen() || Cheque.isEmpty())
        return;
    const qint64 c = currentChequeId();
    try {
        // The store swaps by ShowOrder and returns false at either end of the list.
        if (!TemplateStore(q).move(c, Cheque.value(u"ShowOrder"_s), down))
            return; // already first, or last
    } catch (const AppError &e) {
        // What failed, in Persian; the driver's own words after it.
        throw AppError(u"ترتیب فرم های چک تغییر نکرد.\n"_s + e.message());
    }

    // The moved template is selected again by its id.
    reopenCheque(0, c);
}

void Tfrm_DesignedChequeList::btn_CancelClick()
{
    // Closing rejects the dialog, which emits finished and so saves the typed fields.
    close();
}

bool Tfrm_DesignedChequeList::focusNextPrevChild(bool next)
{
    // Tab follows m_tabOrder; when FocusNextInOrder does not move the focus, the dialog's own
    // order is used.
    return FocusNextInOrder(m_tabOrder, next) || QDialog::focusNextPrevChild(next);
}
