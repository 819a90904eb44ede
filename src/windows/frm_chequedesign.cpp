#include "windows/frm_chequedesign.h"

#include "data/apperror.h"
#include "data/paths.h"
#include "domain/printing/chequepage.h"
#include "domain/printing/chequeprinter.h"
#include "domain/printing/printerchoice.h"
#include "domain/templates/templatepicture.h"
#include "domain/templates/templatestore.h"
#include "windows/dialogs/filechooser.h"
#include "windows/dialogs/frm_chequeimage.h"
#include "windows/dialogs/frm_chequetitle.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/formstyle.h"
#include "windows/itemselection.h"
#include "windows/widgets/dateentry.h"
#include "windows/widgets/maskededit.h"
#include "windows/widgets/maskedentry.h"
#include "windows/widgets/pagescroller.h"
#include "windows/widgets/picturebox.h"
#include "windows/widgets/placed.h"
#include "windows/widgets/reportlabel.h"
#include "windows/widgets/reportpage.h"
#include "windows/widgets/spinedit.h"
#include "wording/amounts.h"
#include "wording/dates.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolTip>
#include <QTransform>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

Tfrm_ChequeDesign *frm_ChequeDesign = nullptr;

namespace {

// The settings over the surface: the six items' rows and two more, and the
// selected item's place and field.
constexpr int kSettingsHeight = 340;
constexpr int kWindowText = -16777208; // 0xFF000008, the system's window-text colour

// The items' fields, faint under their texts, the selected one plainer: the
// room each text has on the cheque. The mouse goes through to the picture.
class FieldMarks : public QWidget
{
public:
    explicit FieldMarks(QWidget *page)
        : QWidget(page)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void show(const QList<QRect> &fields, const QList<QRect> &selected)
    {
        m_fields = fields;
        m_selected = selected;
        setGeometry(parentWidget()->rect());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        for (const QRect &field : std::as_const(m_fields))
            p.fillRect(field, QColor(40, 110, 200, 28));
        p.setPen(QPen(QColor(40, 110, 200, 160), 1, Qt::DashLine));
        for (const QRect &field : std::as_const(m_selected)) {
            p.fillRect(field, QColor(40, 110, 200, 40));
            p.drawRect(field.adjusted(0, 0, -1, -1));
        }
    }

private:
    QList<QRect> m_fields;
    QList<QRect> m_selected;
};

} // namespace

ItemLabels CreateItemLabels(ReportPage *page)
{
    const QFont pageFont = PixelFont(u"Arial"_s, 13);
    const auto item = [&](const QString &name, int left, int top, const QString &text, BidiMode bidi) {
        auto *l = new ReportLabel(page);
        l->setObjectName(name);
        l->setLabelFont(pageFont);
        l->setBidiMode(bidi);
        l->setText(text);
        l->move(left, top);
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    // In their layer order, the last on top.
    ItemLabels labels;
    labels.DigitDate = item(u"lbl_DigitDate"_s, 336, 18, u"**/**/**"_s, BidiMode::LeftToRight);
    labels.AlphaDate = item(u"lbl_AlphaDate"_s, 286, 37, u"********تاریخ به حروف"_s, BidiMode::RightToLeft);
    labels.DigitAmount = item(u"lbl_DigitAmount"_s, 43, 70, u"***,***,*** مبلغ به عدد"_s, BidiMode::LeftToRight);
    labels.AlphaAmount = item(u"lbl_AlphaAmount"_s, 81, 95, u"مبلغ حروفی ******************************************"_s, BidiMode::RightToLeft);
    labels.Payment = item(u"lbl_Payment"_s, 145, 131, u"در وجه*********************************************"_s, BidiMode::RightToLeft);
    labels.AlphaAmountToman = item(u"lbl_AlphaAmountToman"_s, 30, 175, u"مبلغ حروفی *******************************************(تومان)"_s, BidiMode::RightToLeft);
    // Hidden until a template shows them: templates made before them have
    // no place for them.
    labels.PayeeNationalId = item(u"lbl_PayeeNationalId"_s, 43, 150, u"0000000000"_s, BidiMode::LeftToRight);
    labels.Purpose = item(u"lbl_Purpose"_s, 200, 150, u"بابت ****************"_s, BidiMode::RightToLeft);
    labels.PayeeNationalId->hide();
    labels.Purpose->hide();
    return labels;
}

Tfrm_ChequeDesign::Tfrm_ChequeDesign(Connection &connection, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      q(connection)
{
    SetUpForm(this, u"frm_ChequeDesign"_s);
    setWindowTitle(u"طراحی فرم چک"_s);
    // Two rows taller than the six items needed: the national ID and «بابت».
    resize(839, kSettingsHeight + 329);
    scb_Body = new QScrollArea(this);
    scb_Body->setObjectName(u"scb_Body"_s);
    scb_Body->setFrameShape(QFrame::NoFrame);
    scb_Body->setFocusPolicy(Qt::NoFocus); // Tab goes from the page to the panel, not to this
    scb_Body->setWidgetResizable(false);
    scb_Body->setWidget(new QWidget);
    scb_Body->widget()->setObjectName(u"pnl_Body"_s);
    // Placed from its top-left corner, as the surface is; what it holds
    // reads right to left.
    scb_Body->setLayoutDirection(Qt::LeftToRight);
    scb_Body->widget()->setLayoutDirection(Qt::RightToLeft);
    buildSettings();
    buildSurface();
    FormCreate();
}

void Tfrm_ChequeDesign::buildSettings()
{
    // The panel reads from the right: size and orientation, the item
    // switches, the font buttons, then the sample cheque and the actions.
    pnl_Settings = new QWidget(scb_Body->widget());
    pnl_Settings->setObjectName(u"pnl_Settings"_s);
    pnl_Settings->setGeometry(0, 0, 839, kSettingsHeight);
    QWidget *p = pnl_Settings;

    // A size: its caption, the spin edit, the unit.
    const auto size = [p](const QString &caption, int top, int initial, const QString &name) {
        PlacedCaption(p, caption, {745, top, 85, 22});
        auto *spin = new SpinEdit(p);
        spin->setObjectName(name);
        spin->setGeometry(650, top, 90, 22);
        spin->setCurrentValue(initial);
        PlacedCaption(p, u"میلیمتر"_s, {596, top, 50, 22});
        return spin;
    };
    edt_Length = size(u"ارتفاع چک"_s, 14, 60, u"edt_Length"_s);
    edt_Width = size(u"طول چک"_s, 44, 120, u"edt_Width"_s);

    PlacedCaption(p, u"نحوه قرار دادن چک در چاپگر"_s, {596, 80, 234, 22});
    cmb_page = new QComboBox(p);
    cmb_page->setObjectName(u"cmb_page"_s);
    cmb_page->setGeometry(700, 106, 130, 24);
    cmb_page->addItems({u"افقی"_s, u"عمودی"_s});
    cmb_page->setCurrentIndex(1);
    const QImage cheque(u":/cheques/Mellat1.jpg"_s);
    img0 = new QLabel(p);
    img0->setObjectName(u"img0"_s);
    img0->setGeometry(596, 140, 100, 50);
    img0->setScaledContents(true);
    img0->setPixmap(QPixmap::fromImage(cheque.scaled(200, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    img0->hide();
    img1 = new QLabel(p);
    img1->setObjectName(u"img1"_s);
    img1->setGeometry(621, 140, 50, 100);
    img1->setScaledContents(true);
    img1->setPixmap(img0->pixmap().transformed(QTransform().rotate(90)));

    // The panel's buttons leave Enter to the window, which moves on with it.
    constexpr EnterOnButton kPanel = EnterOnButton::GoesToWindow;
    // Ticked until a template says otherwise.
    const auto checkBox = [](QWidget *parent, const QString &name, const QString &caption, QRect at) {
        QCheckBox *box = PlacedCheckBox(parent, name, caption, at);
        box->setChecked(true);
        return box;
    };
    chk_Date = checkBox(p, u"chk_Date"_s, u"تاریخ"_s, {420, 12, 170, 20});
    chk_DigitDate = checkBox(p, u"chk_DigitDate"_s, u"تاریخ به عدد"_s, {420, 36, 150, 20});
    chk_AlphaDate = checkBox(p, u"chk_AlphaDate"_s, u"تاریخ به حروف"_s, {420, 60, 150, 20});
    chk_Amount = checkBox(p, u"chk_Amount"_s, u"مبلغ"_s, {420, 94, 170, 20});
    chk_DigitAmount = checkBox(p, u"chk_DigitAmount"_s, u"مبلغ به عدد"_s, {420, 118, 150, 20});
    chk_AlphaAmount = checkBox(p, u"chk_AlphaAmount"_s, u"مبلغ به حروف(ریال)"_s, {420, 142, 150, 20});
    chk_AlphaAmountToman = checkBox(p, u"chk_AlphaAmountToman"_s, u"مبلغ به حروف(تومان)"_s, {420, 166, 150, 20});
    chk_Payment = checkBox(p, u"chk_Payment"_s, u"در وجه"_s, {420, 200, 170, 20});
    chk_PayeeNationalId = checkBox(p, u"chk_PayeeNationalId"_s, ItemCaption(u"PayeeNationalId"_s), {420, 226, 170, 20});
    chk_Purpose = checkBox(p, u"chk_Purpose"_s, ItemCaption(u"Purpose"_s), {420, 254, 170, 20});
    // Off, as their labels are, until a template shows them.
    chk_PayeeNationalId->setChecked(false);
    chk_Purpose->setChecked(false);

    BitBtn2 = PlacedButton(p, u"BitBtn2"_s, u"فونت تاریخ به عدد"_s, {262, 12, 146, 28}, kPanel);
    BitBtn4 = PlacedButton(p, u"BitBtn4"_s, u"فونت تاریخ به حروف"_s, {262, 46, 146, 28}, kPanel);
    BitBtn3 = PlacedButton(p, u"BitBtn3"_s, u"فونت مبلغ به عدد"_s, {262, 80, 146, 28}, kPanel);
    BitBtn5 = PlacedButton(p, u"BitBtn5"_s, u"فونت مبلغ به حروف(ریال)"_s, {262, 114, 146, 28}, kPanel);
    BitBtn8 = PlacedButton(p, u"BitBtn8"_s, u"فونت مبلغ به حروف(تومان)"_s, {262, 148, 146, 28}, kPanel);
    BitBtn6 = PlacedButton(p, u"BitBtn6"_s, u"فونت در وجه"_s, {262, 182, 146, 28}, kPanel);
    btn_FontPayeeNationalId = PlacedButton(p, u"btn_FontPayeeNationalId"_s,
                                           u"فونت "_s + ItemCaption(u"PayeeNationalId"_s), {262, 216, 146, 28}, kPanel);
    btn_FontPurpose =
        PlacedButton(p, u"btn_FontPurpose"_s, u"فونت "_s + ItemCaption(u"Purpose"_s), {262, 250, 146, 28}, kPanel);
    // In the order of ItemNames(), each beside its font button.
    const int colorTops[] = {12, 46, 80, 114, 148, 182, 216, 250};
    for (int i = 0; i < kItemCount; ++i) {
        btn_Colors[i] =
            PlacedButton(p, u"btn_Color"_s + ItemNames()[i], QString(), {230, colorTops[i], 28, 28}, kPanel);
        btn_Colors[i]->setToolTip(u"رنگ"_s);
    }

    auto *sample = new QGroupBox(u"چک"_s, p);
    sample->setGeometry(10, 6, 210, 118);
    PlacedCaption(sample, u"تاریخ"_s, {150, 24, 52, 22});
    edt_Date = new MaskedEdit(sample);
    edt_Date->setObjectName(u"edt_Date"_s);
    edt_Date->setGeometry(10, 24, 136, 22);
    edt_Date->setLayoutDirection(Qt::LeftToRight);
    edt_Date->setText(kDateMask);
    PlacedCaption(sample, u"مبلغ"_s, {150, 54, 52, 22});
    edt_Money = new MaskedEdit(sample);
    edt_Money->setObjectName(u"edt_Money"_s);
    edt_Money->setGeometry(10, 54, 136, 22);
    edt_Money->setLayoutDirection(Qt::LeftToRight);
    edt_Money->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlacedCaption(sample, u"در وجه"_s, {150, 84, 52, 22});
    edt_payment = new QLineEdit(sample);
    edt_payment->setObjectName(u"edt_payment"_s);
    edt_payment->setGeometry(10, 84, 136, 22);

    BitBtn1 = PlacedButton(p, u"BitBtn1"_s, u"انتخاب تصویر چک"_s, {10, 134, 210, 32}, kPanel);
    BitBtn9 = PlacedButton(p, u"BitBtn9"_s, u"چاپ"_s, {10, 172, 210, 32}, kPanel);
    BitBtn9->setIcon(QIcon(u":/buttons/print.png"_s));
    BitBtn7 = PlacedButton(p, u"BitBtn7"_s, u"ذخیره فرم چک"_s, {10, 210, 210, 32}, kPanel);

    connect(edt_Length, &SpinEdit::changed, this, &Tfrm_ChequeDesign::edt_LengthChange);
    connect(edt_Width, &SpinEdit::changed, this, &Tfrm_ChequeDesign::edt_LengthChange);
    connect(cmb_page, &QComboBox::currentIndexChanged, this, &Tfrm_ChequeDesign::cmb_pageChange);
    for (QCheckBox *box : {chk_Date, chk_DigitDate, chk_AlphaDate})
        connect(box, &QCheckBox::toggled, this, &Tfrm_ChequeDesign::chk_DateClick);
    for (QCheckBox *box : {chk_Amount, chk_DigitAmount, chk_AlphaAmount, chk_AlphaAmountToman})
        connect(box, &QCheckBox::toggled, this, &Tfrm_ChequeDesign::chk_AmountClick);
    connect(chk_Payment, &QCheckBox::toggled, this, &Tfrm_ChequeDesign::chk_PaymentClick);
    connect(chk_PayeeNationalId, &QCheckBox::toggled, this, [this](bool on) { lbl_PayeeNationalId->setVisible(on); });
    connect(chk_Purpose, &QCheckBox::toggled, this, [this](bool on) { lbl_Purpose->setVisible(on); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_ChequeDesign::BitBtn1Click);
    connect(BitBtn7, &QPushButton::clicked, this, &Tfrm_ChequeDesign::SaveCheque);
    connect(BitBtn9, &QPushButton::clicked, this, &Tfrm_ChequeDesign::BitBtn9Click);
    // Typed in the order it is read: year, month, day.
    connect(edt_Date, &MaskedEdit::keyDown, this, [this](int key) {
        LineEditBox edit(edt_Date);
        TypeDateKey(edit, key);
    });
    connect(edt_Money, &MaskedEdit::keyDown, this, [this](int key) {
        LineEditBox edit(edt_Money);
        HandleAmountKey(edit, key, u',');
    });
    connect(edt_Date, &QLineEdit::textChanged, this, &Tfrm_ChequeDesign::edt_DateChange);
    connect(edt_Money, &QLineEdit::textChanged, this, &Tfrm_ChequeDesign::edt_MoneyChange);
    connect(edt_payment, &QLineEdit::textChanged, this, &Tfrm_ChequeDesign::edt_paymentChange);

    // Anything the user changes here is saved, and so asked about on closing.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(edt_Date), static_cast<QLineEdit *>(edt_Money), edt_payment})
        connect(edit, &QLineEdit::textChanged, this, &Tfrm_ChequeDesign::changed);
    for (QCheckBox *box : {chk_Date, chk_DigitDate, chk_AlphaDate, chk_Amount, chk_DigitAmount, chk_AlphaAmount,
                           chk_AlphaAmountToman, chk_Payment, chk_PayeeNationalId, chk_Purpose})
        connect(box, &QCheckBox::toggled, this, &Tfrm_ChequeDesign::changed);
    connect(edt_Length, &SpinEdit::changed, this, &Tfrm_ChequeDesign::changed);
    connect(edt_Width, &SpinEdit::changed, this, &Tfrm_ChequeDesign::changed);
    connect(cmb_page, &QComboBox::currentIndexChanged, this, &Tfrm_ChequeDesign::changed);
}

void Tfrm_ChequeDesign::buildSurface()
{
    scb = new PageScroller(scb_Body->widget());
    scb->setObjectName(u"scb"_s);
    scb->setGeometry(0, kSettingsHeight, 839, 329);
    scb->installEventFilter(this);
    DQR = scb->page();
    DQR->setObjectName(u"DQR"_s);
    DQR->setPageValue(ReportPage::Width, 120);
    DQR->setPageValue(ReportPage::Length, 60);
    Father = AddPageBlank(DQR, u"Father"_s);
    Img_Cheque = new PictureBox(DQR);
    Img_Cheque->setObjectName(u"Img_Cheque"_s);
    Img_Cheque->setGeometry(0, 0, DQR->width(), DQR->height());
    Img_Cheque->installEventFilter(this);
    Img_Cheque->setMouseTracking(true); // the cursor shows where a field's edge can be dragged

    const ItemLabels labels = CreateItemLabels(DQR);
    lbl_DigitDate = labels.DigitDate;
    lbl_AlphaDate = labels.AlphaDate;
    lbl_DigitAmount = labels.DigitAmount;
    lbl_AlphaAmount = labels.AlphaAmount;
    lbl_Payment = labels.Payment;
    lbl_AlphaAmountToman = labels.AlphaAmountToman;
    lbl_PayeeNationalId = labels.PayeeNationalId;
    lbl_Purpose = labels.Purpose;
    for (ReportLabel *l : {lbl_DigitDate, lbl_AlphaDate, lbl_DigitAmount, lbl_AlphaAmount, lbl_Payment,
                           lbl_AlphaAmountToman, lbl_PayeeNationalId, lbl_Purpose})
        l->installEventFilter(this);
    m_items = {{
        {lbl_DigitDate, chk_DigitDate, kWindowText},
        {lbl_AlphaDate, chk_AlphaDate, kWindowText},
        {lbl_DigitAmount, chk_DigitAmount, kWindowText},
        {lbl_AlphaAmount, chk_AlphaAmount, kWindowText},
        {lbl_AlphaAmountToman, chk_AlphaAmountToman, kWindowText},
        {lbl_Payment, chk_Payment, kWindowText},
        {lbl_PayeeNationalId, chk_PayeeNationalId, kWindowText},
        {lbl_Purpose, chk_Purpose, kWindowText},
    }};
    const std::pair<QPushButton *, ReportLabel *> fonts[] = {
        {BitBtn2, lbl_DigitDate}, {BitBtn4, lbl_AlphaDate}, {BitBtn3, lbl_DigitAmount},
        {BitBtn5, lbl_AlphaAmount}, {BitBtn8, lbl_AlphaAmountToman}, {BitBtn6, lbl_Payment},
        {btn_FontPayeeNationalId, lbl_PayeeNationalId}, {btn_FontPurpose, lbl_Purpose},
    };
    for (const auto &[b, l] : fonts)
        connect(b, &QPushButton::clicked, this, [this, l = l] { fontButtonClick(l); });
    for (int i = 0; i < kItemCount; ++i)
        connect(btn_Colors[i], &QPushButton::clicked, this, [this, i] { colorButtonClick(i); });

    // The surface takes the keyboard: Tab through the items, arrows move one.
    scb->setFocusPolicy(Qt::StrongFocus);
    selection = new ItemSelection(DQR, pnl_Settings, {10, 284, 820, 24});
    QVector<ItemSelection::Item> selectable;
    for (int i = 0; i < kItemCount; ++i) {
        const bool digits = m_items[i].label == lbl_DigitDate || m_items[i].label == lbl_DigitAmount
            || m_items[i].label == lbl_PayeeNationalId;
        selectable.append({m_items[i].label, ItemCaptions()[i], digits, &m_items[i].field});
    }
    selection->setItems(selectable);

    // Tab reads the panel as its rows run: each font button beside its
    // colour, the actions, then the page and the chosen item's numbers.
    QList<QWidget *> order{edt_Length, edt_Width, cmb_page, chk_Date, chk_DigitDate, chk_AlphaDate, chk_Amount,
                           chk_DigitAmount, chk_AlphaAmount, chk_AlphaAmountToman, chk_Payment,
                           chk_PayeeNationalId, chk_Purpose};
    for (int i = 0; i < kItemCount; ++i)
        order << fonts[i].first << btn_Colors[i];
    order << edt_Date << edt_Money << edt_payment << BitBtn1 << BitBtn9 << BitBtn7 << scb << selection->edt_ItemX
          << selection->edt_ItemY << selection->edt_FieldLength << selection->edt_FloorPercent
          << selection->chk_SecondLine;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (int i = 0; i < kItemCount; ++i) {
        const ReportLabel *l = m_items[i].label;
        // The later items' room, until the template gives them their own:
        // the eleven digits of an ID, and a line for «بابت».
        const QString &name = ItemNames()[i];
        const int length = name == u"PayeeNationalId"_s ? 170 : name == u"Purpose"_s ? 380 : l->width();
        m_firstStanding[i] = {l->text(), l->labelFont(), l->pos(), l->bidiMode(), l->textAlignment(),
                              ItemField{length, 0, kDefaultFloorPercent}};
        m_items[i].field = m_firstStanding[i].field;
    }
    m_fieldMarks = new FieldMarks(DQR);
    m_fieldMarks->stackUnder(lbl_DigitDate);
    connect(selection, &ItemSelection::moved, this, &Tfrm_ChequeDesign::changed);
    connect(selection, &ItemSelection::fieldChanged, this, &Tfrm_ChequeDesign::changed);
    CenterChequePage();
}

void Tfrm_ChequeDesign::FormCreate()
{
    MouseDown = false;
    WE_Resize = false;
    NS_Resize = false;
    NESW_Resize = false;
    ChequeTitle.clear();
    ImagePath.clear();
}

int Tfrm_ChequeDesign::itemIndex(const QString &itemName) const
{
    return int(ItemNames().indexOf(itemName));
}

ReportLabel *Tfrm_ChequeDesign::itemLabel(const QString &itemName) const
{
    const int i = itemIndex(itemName);
    return i < 0 ? nullptr : m_items[i].label;
}

QCheckBox *Tfrm_ChequeDesign::itemCheckBox(const QString &itemName) const
{
    const int i = itemIndex(itemName);
    return i < 0 ? nullptr : m_items[i].check;
}

// --- the design surface ----------------------------------------------------

void Tfrm_ChequeDesign::edt_LengthChange()
{
    DQR->setPageValue(ReportPage::Width, edt_Width->currentValue());
    DQR->setPageValue(ReportPage::Length, edt_Length->currentValue());
    Img_Cheque->setGeometry(0, 0, DQR->width(), DQR->height());
    CenterChequePage();
}

void Tfrm_ChequeDesign::cmb_pageChange()
{
    const bool lying = cmb_page->currentIndex() == 0;
    img0->setVisible(lying);
    img1->setVisible(!lying);
}

void Tfrm_ChequeDesign::CenterChequePage()
{
    // The cheque's size decides how tall the surface must be.
    placeBody();
}

void Tfrm_ChequeDesign::scbResize()
{
    scb->centerPage();
}

// --- switches, fonts, picture ----------------------------------------------

void Tfrm_ChequeDesign::chk_DateClick()
{
    chk_DigitDate->setEnabled(chk_Date->isChecked());
    chk_AlphaDate->setEnabled(chk_Date->isChecked());
    lbl_DigitDate->setVisible(chk_DigitDate->isEnabled() && chk_DigitDate->isChecked());
    lbl_AlphaDate->setVisible(chk_AlphaDate->isEnabled() && chk_AlphaDate->isChecked());
}

void Tfrm_ChequeDesign::chk_AmountClick()
{
    for (QCheckBox *box : {chk_DigitAmount, chk_AlphaAmount, chk_AlphaAmountToman})
        box->setEnabled(chk_Amount->isChecked());
    lbl_DigitAmount->setVisible(chk_DigitAmount->isEnabled() && chk_DigitAmount->isChecked());
    lbl_AlphaAmount->setVisible(chk_AlphaAmount->isEnabled() && chk_AlphaAmount->isChecked());
    lbl_AlphaAmountToman->setVisible(chk_AlphaAmountToman->isEnabled() && chk_AlphaAmountToman->isChecked());
}

void Tfrm_ChequeDesign::chk_PaymentClick()
{
    lbl_Payment->setVisible(chk_Payment->isChecked());
}

void Tfrm_ChequeDesign::fontButtonClick(ReportLabel *label)
{
    QFontDialog dialog(label->labelFont(), this);
    ShowPersianSample(dialog);
    // A family that is not installed shows as another: what the dialog
    // shows at first is what OK without a change gives back, and that must
    // not replace the stored font.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return;
    QFont chosen = dialog.selectedFont();
    if (chosen.pointSize() > kMostFontPoints) {
        chosen.setPointSize(kMostFontPoints);
        ShowDlg(0, u"اطلاعات"_s, u"اندازه قلم حداکثر %1 است و %1 گذاشته شد."_s.arg(kMostFontPoints));
    }
    const bool same = chosen.family() == shown.family() && chosen.pointSize() == shown.pointSize()
        && chosen.bold() == shown.bold() && chosen.italic() == shown.italic()
        && chosen.underline() == shown.underline() && chosen.strikeOut() == shown.strikeOut();
    if (same)
        return;
    label->setLabelFont(chosen);
    changed();
}

void Tfrm_ChequeDesign::colorButtonClick(int index)
{
    ReportLabel *label = m_items[index].label;
    const QColor chosen = QColorDialog::getColor(label->color(), this, u"رنگ قلم"_s);
    if (!chosen.isValid() || chosen == label->color())
        return;
    label->setColor(chosen);
    changed();
}

void Tfrm_ChequeDesign::changed()
{
    m_dirty = true;
    for (int i = 0; i < kItemCount; ++i) {
        QPixmap face(16, 16);
        face.fill(m_items[i].label->color());
        btn_Colors[i]->setIcon(QIcon(face));
    }
    refit();
}

void Tfrm_ChequeDesign::refit()
{
    // Fitting a label resizes it, which calls here again.
    if (m_refitting)
        return;
    m_refitting = true;
    const ChequePage page = designedPage();
    QList<QRect> fields, selected;
    m_fieldEdges.fill({});
    for (int i = 0; i < kItemCount; ++i) {
        ReportLabel *l = m_items[i].label;
        const PlacedText *placed = page.text(ItemNames()[i]);
        if (!placed)
            continue;
        if (placed->visible && placed->fitted()) {
            l->setFitting(placed->font, placed->lines, placed->secondLine,
                          placed->lineBoxes[0].top() - placed->field.top());
        } else if (l->isFitted()) {
            l->setText(l->text());
        }
        const bool refused = placed->visible && !placed->overflow.isEmpty();
        l->setBackground(refused ? QColor(255, 0, 0, 70) : QColor());
        l->setToolTip(placed->overflow);
        if (!placed->visible)
            continue;
        QList<QRect> &marks = i == selection->selected() ? selected : fields;
        marks << placed->field;
        if (placed->secondLine > 0)
            marks << placed->field.translated(0, placed->secondLine);
        m_fieldEdges[i] = {true, placed->anchoredRight,
                           placed->anchoredRight ? placed->field.right() + 1 : placed->field.left(),
                           placed->anchoredRight ? placed->field.left() : placed->field.right() + 1,
                           placed->field.top(), placed->field.bottom() + placed->secondLine};
    }
    static_cast<FieldMarks *>(m_fieldMarks)->show(fields, selected);
    if (selection->selectedLabel())
        selection->follow();
    m_refitting = false;
}

int Tfrm_ChequeDesign::fieldEdgeAt(QPoint at) const
{
    // The selected item's first, then any other's.
    constexpr int kReach = 4;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kItemCount; ++i) {
            const FieldEdge &edge = m_fieldEdges[i];
            if ((i == selection->selected()) != (pass == 0) || !edge.shown)
                continue;
            if (std::abs(at.x() - edge.farEdge) <= kReach && at.y() >= edge.top - kReach && at.y() <= edge.bottom + kReach)
                return i;
        }
    }
    return -1;
}

QString Tfrm_ChequeDesign::refusal() const
{
    return designedPage().refusal();
}

bool Tfrm_ChequeDesign::warnRefused()
{
    const QString why = refusal();
    if (why.isEmpty())
        return false;
    ShowDlg(3, u"هشدار"_s, why);
    return true;
}

void Tfrm_ChequeDesign::BitBtn1Click()
{
    QString path;
    int width = edt_Width->currentValue();
    int height = edt_Length->currentValue();
    // Cancelled: sizes, picture and path all stay as they were.
    if (!AskChequeImage(path, width, height))
        return;
    edt_Length->setCurrentValue(height);
    edt_Width->setCurrentValue(width);
    // Its bytes are kept with the template when it is saved, for every
    // machine on the database; a large scan at the template's 300 dpi.
    const QByteArray kept = KeptPicture(ReadRegularFile(path, kMostPictureBytes).value_or(QByteArray()),
                                        QSizeF(width, height));
    if (kept.isEmpty()) {
        LoadChequePicture(path); // says why it cannot be read
    } else {
        Img_Cheque->showOrBlank(kept, {width, height}, QString());
        Img_Cheque->move(0, 0);
    }
    m_pictureChosen = kept;
    ImagePath = path;
    changed();
}

// --- sample values ---------------------------------------------------------

void Tfrm_ChequeDesign::edt_DateChange()
{
    const QString text = edt_Date->text();
    lbl_DigitDate->setText(text);
    // A date that is not whole, or not a day of the calendar, has no words:
    // the item shows the template's own text again, never the words of the
    // date typed before it. An impossible one says why, at the field.
    const QString own = m_items[std::size_t(itemIndex(u"AlphaDate"_s))].loadedCaption;
    QString reason;
    if (IsValidDateText(text)) {
        try {
            lbl_AlphaDate->setText(OneBlankBetweenWords(DateToWords(text)));
        } catch (const AppError &e) {
            lbl_AlphaDate->setText(own);
            reason = e.message();
        }
    } else {
        lbl_AlphaDate->setText(own);
    }
    QPalette palette = edt_Date->palette();
    palette.setColor(QPalette::Text, reason.isEmpty() ? QApplication::palette().color(QPalette::Text) : QColor(190, 0, 0));
    edt_Date->setPalette(palette);
    edt_Date->setToolTip(reason);
    if (!reason.isEmpty() && edt_Date->hasFocus())
        QToolTip::showText(edt_Date->mapToGlobal(QPoint(0, edt_Date->height())), reason, edt_Date);
}

void Tfrm_ChequeDesign::edt_MoneyChange()
{
    const QString text = edt_Money->text();
    lbl_DigitAmount->setText(DigitAmountCaption(text));
    if (!text.isEmpty()) {
        lbl_AlphaAmount->setText(OneBlankBetweenWords(AmountToRialWords(text)));
        lbl_AlphaAmountToman->setText(OneBlankBetweenWords(AmountToTomanWords(text)));
    }
}

void Tfrm_ChequeDesign::edt_paymentChange()
{
    lbl_Payment->setText(OneBlankBetweenWords(edt_payment->text()));
}

void Tfrm_ChequeDesign::BitBtn9Click()
{
    // A test page, not a cheque: not registered, and nothing is asked; but
    // what a cheque could not have, it cannot have either.
    if (const QString why = refusal(); !why.isEmpty()) {
        ShowDlg(0, u"خطا"_s, u"صفحه آزمایشی چاپ نشد. "_s + why);
        return;
    }
    ChequePrinter &printer = ChequePrinter::instance();
    if (!printer.print(designedPage())) {
        ShowDlg(0, u"خطا"_s, PrinterChoice::NothingPrintedMessage(printer.lastDestination()));
    }
}

// --- the mouse -------------------------------------------------------------

bool Tfrm_ChequeDesign::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scb && event->type() == QEvent::Resize) {
        scbResize();
        return false;
    }
    if (watched == scb && event->type() == QEvent::FocusIn) {
        // Entered by Tab, the page starts at its first item (by Shift+Tab,
        // its last), whatever was chosen when it was left.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            selection->select(-1);
            selection->selectNext(reason == Qt::BacktabFocusReason);
        }
        return false;
    }
    if (watched == scb && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int step = key->modifiers() & Qt::ShiftModifier ? 10 : 1;
        switch (key->key()) {
        // Tab walks the items, then goes on to the panel: the page is no trap.
        // Past either end the choice stays, so its numbers below the
        // panel can be typed; Enter goes to them at once.
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const int was = selection->selected();
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            if (selection->selectNext(back))
                return true;
            selection->select(was);
            break;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (selection->selected() < 0)
                break;
            selection->edt_ItemX->setFocus(Qt::TabFocusReason);
            selection->edt_ItemX->selectAll();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (key->modifiers() & Qt::ControlModifier) {
                // Ctrl: the field's far edge, away from the anchor or back.
                const int i = selection->selected();
                const bool leftwards = key->key() == Qt::Key_Left;
                if (i >= 0)
                    selection->stretchField(m_items[i].label->keepsRightEdge() == leftwards ? step : -step);
            } else {
                selection->nudge(key->key() == Qt::Key_Left ? -step : step, 0);
            }
            return true;
        case Qt::Key_Up:
            selection->nudge(0, -step);
            return true;
        case Qt::Key_Down:
            selection->nudge(0, step);
            return true;
        default:
            break;
        }
    }
    if (qobject_cast<ReportLabel *>(watched)
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Hide
            || event->type() == QEvent::Show)) {
        if (watched == selection->selectedLabel())
            selection->follow();
        refit();
        return false;
    }
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool move = event->type() == QEvent::MouseMove;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!press && !move && !release)
        return QDialog::eventFilter(watched, event);
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();

    if (watched == Img_Cheque) {
        // The picture covers the page: a press on it moves nothing, but the
        // far edge of a field shown on it drags to lengthen or shorten it.
        const int edge = m_fieldDrag >= 0 ? m_fieldDrag : fieldEdgeAt(at);
        Img_Cheque->setCursor(edge >= 0 ? Qt::SizeHorCursor : Qt::ArrowCursor);
        if (press) {
            CX = at.x();
            CY = at.y();
            m_fieldDrag = edge;
            selection->select(edge);
            scb->setFocus();
        } else if (move && m_fieldDrag >= 0) {
            const FieldEdge &dragged = m_fieldEdges[m_fieldDrag];
            m_items[m_fieldDrag].field.length = std::max(0, dragged.anchoredRight ? dragged.anchor - at.x()
                                                                                  : at.x() - dragged.anchor);
            refit();
        } else if (release) {
            MouseDown = false;
            if (m_fieldDrag >= 0)
                changed();
            m_fieldDrag = -1;
        }
        return true;
    }
    if (auto *l = qobject_cast<ReportLabel *>(watched)) {
        if (press) { // FatherMouseDown
            MouseDown = true;
            CX = at.x();
            CY = at.y();
            for (int i = 0; i < kItemCount; ++i) {
                if (m_items[i].label == l)
                    selection->select(i);
            }
            scb->setFocus();
        } else if (move) { // lbl_DigitDateMouseMove: the press point stays under the pointer
            if (MouseDown && (at.x() != CX || at.y() != CY)) {
                l->move(l->x() + at.x() - CX, l->y() + at.y() - CY);
                m_dragged = true;
            }
        } else { // FatherMouseUp
            MouseDown = false;
            if (m_dragged)
                changed();
            m_dragged = false;
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- storage ---------------------------------------------------------------

bool Tfrm_ChequeDesign::LoadCheque(qint64 chequeId)
{
    // Read whole before anything is shown: a load that failed halfway had
    // left the template opened before on show, and saving it then wrote
    // that one's picture and places over this one.
    TemplateRecord record;
    try {
        record = TemplateStore(q).load(chequeId).value_or(TemplateRecord{});
    } catch (const AppError &e) {
        ShowDlg(0, u"خطا"_s,
                u"فرم چک خوانده نشد و طراحی آن باز نمی شود. شاید برنامه دیگری اکنون در پایگاه داده می نویسد؛ "
                u"کمی بعد دوباره امتحان کنید.\n"_s
                    + e.message());
        return false;
    }
    m_chequeId = chequeId;
    m_pictureChosen.clear();
    for (Item &item : m_items)
        item.loaded = false;
    selection->select(-1);
    showTemplate(record);
    m_otherRows.clear();
    for (const TemplateItem &row : record.items) {
        if (itemIndex(row.name) < 0)
            m_otherRows << row;
    }
    // An item the template has no row for (the later items in one made
    // before them, or any other a row of which is missing): hidden, where
    // and as it first stood, not where the last template had it, in the
    // template's own font (its payee's), not the page's; saved only once
    // the user shows it.
    const Item &payee = m_items[itemIndex(u"Payment"_s)];
    for (int i = 0; i < kItemCount; ++i) {
        Item &item = m_items[i];
        if (item.loaded)
            continue;
        const FirstStanding &first = m_firstStanding[i];
        item.field = first.field;
        item.check->setChecked(false);
        item.colorCode = kWindowText;
        ReportLabel *l = item.label;
        l->setBidiMode(first.bidi);
        l->setTextAlignment(first.alignment);
        l->setText(first.text);
        l->setLabelFont(payee.loaded ? payee.label->labelFont() : first.font);
        l->setColor(DecodeColor(kWindowText));
        l->move(first.at);
        l->hide();
    }
    for (Item &item : m_items)
        rememberAsLoaded(item);
    changed();
    m_dirty = false; // what was loaded is no change
    return true;
}

void Tfrm_ChequeDesign::showTemplate(const TemplateRecord &record)
{
    ChequeTitle = record.title;
    ImagePath = record.imagePath;
    edt_Length->setCurrentValue(record.height);
    edt_LengthChange();
    edt_Width->setCurrentValue(record.width);
    edt_LengthChange();
    cmb_page->setCurrentIndex(record.orientation >= 0 && record.orientation < cmb_page->count() ? record.orientation : -1);
    cmb_pageChange();
    // The picture kept in the database, or found and kept now; a missing
    // one says where it was looked for and how to choose it again.
    TemplatePicture picture;
    try {
        picture = FindTemplatePicture(q, record.id, ImagePath, m_programFolder);
    } catch (const AppError &) {
    }
    const QString missing = picture.lookedAt.isEmpty()
        ? QString()
        : MissingPictureMessage(picture) + u"\nبرای انتخاب دوباره، «انتخاب تصویر چک» را بزنید."_s;
    Img_Cheque->showOrBlank(picture.bytes, {record.width, record.height}, missing);
    Img_Cheque->move(0, 0);
    // Each item where the paper has it, by the page's one rule; an item
    // left untouched is saved back as stored.
    const ChequePage page = TemplatePage(record, DQR->ppi());
    for (const TemplateItem &stored : record.items) {
        const int i = itemIndex(stored.name);
        const PlacedText *placed = page.text(stored.name);
        if (i < 0 || !placed)
            continue;
        Item &item = m_items[i];
        item.stored = stored;
        item.loaded = true;
        item.colorCode = stored.fontColor;
        item.field = stored.field.value_or(DefaultField(stored));
        item.check->setChecked(stored.visibility == 1);
        ReportLabel *l = item.label;
        l->setBidiMode(DecodeBidiMode(stored.bidiMode));
        l->setTextAlignment(DecodeAlignment(stored.alignment));
        l->setLabelFont(StoredFont(stored));
        l->setColor(DecodeColor(stored.fontColor));
        l->setText(stored.caption);
        l->move(placed->anchoredRight ? placed->box.right() + 1 - l->width() : placed->box.left(), placed->field.top());
        if (IsLaterItem(stored.name))
            l->setVisible(item.check->isChecked());
    }
}

void Tfrm_ChequeDesign::rememberAsLoaded(Item &item)
{
    const ReportLabel *l = item.label;
    item.loadedFont = l->labelFont();
    item.loadedEdge = QPoint(l->keepsRightEdge() ? l->x() + l->width() : l->x(), l->y());
    item.loadedCaption = l->text();
    item.loadedField = item.field;
}

ItemChanges Tfrm_ChequeDesign::changesOf(const Item &item) const
{
    const ReportLabel *l = item.label;
    ItemChanges changes;
    changes.font = l->labelFont() != item.loadedFont;
    changes.place = QPoint(l->keepsRightEdge() ? l->x() + l->width() : l->x(), l->y()) != item.loadedEdge;
    changes.field = item.field != item.loadedField;
    return changes;
}

bool Tfrm_ChequeDesign::LoadChequePicture(const QString &path)
{
    // The millimetre numbers as pixel counts, as the blank stands in.
    const bool loaded = Img_Cheque->loadOrBlank(path, {edt_Width->currentValue(), edt_Length->currentValue()});
    Img_Cheque->move(0, 0);
    return loaded;
}

ChequePage Tfrm_ChequeDesign::designedPage() const
{
    TemplateRecord record;
    record.imagePath = ImagePath;
    record.width = edt_Width->currentValue();
    record.height = edt_Length->currentValue();
    record.orientation = cmb_page->currentIndex();
    for (const QString &name : ItemNames()) {
        TemplateItem item = itemAsSaved(name, 0);
        // Shown as the designer has it now, not as it was stored.
        item.field = itemField(name);
        item.visibility = itemLabel(name)->isHidden() ? 0 : 1;
        record.items << item;
    }
    ChequePage page = PageWithTexts(record, [this](const TemplateItem &item) { return itemLabel(item.name)->text(); },
                                    DQR->ppi());
    page.frame = {DQR->pageValue(ReportPage::Width), DQR->pageValue(ReportPage::Length),
                  cmb_page->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, DQR->ppi()};
    return page;
}

ItemField Tfrm_ChequeDesign::itemField(const QString &itemName) const
{
    return m_items[itemIndex(itemName)].field;
}

TemplateItem Tfrm_ChequeDesign::itemAsSaved(const QString &itemName, qint64 chequeId) const
{
    const Item &item = m_items[itemIndex(itemName)];
    const ReportLabel *l = item.label;
    TemplateItem row;
    row.chequeId = chequeId;
    row.name = itemName;
    // The box of the text in the item's own font, whatever it is shown
    // fitted in, from the edge it keeps.
    const int extent = TextExtent(l->text(), l->labelFont(), l).width();
    row.left = l->keepsRightEdge() ? l->x() + l->width() - extent : l->x();
    row.right = row.left + extent;
    row.top = l->y();
    row.visibility = item.check->isEnabled() && item.check->isChecked() ? 1 : 0;
    row.alignment = int(l->textAlignment());
    row.bidiMode = int(l->bidiMode());
    row.fontName = l->labelFont().family();
    row.fontStyle = EncodeFontStyle(l->labelFont());
    row.fontSize = FontPoints(l->labelFont(), DQR->ppi());
    row.fontColor = l->color() == DecodeColor(item.colorCode) ? item.colorCode : EncodeColor(l->color());
    row.caption = l->text();
    row.field = item.field;
    return item.loaded ? KeepUnchanged(row, item.stored, changesOf(item)) : row;
}

void Tfrm_ChequeDesign::SaveCheque()
{
    warnRefused(); // stored all the same: the texts are samples
    TChequeTitle answer;
    QString offered = ChequeTitle;
    for (;;) {
        AskChequeTitle(offered, answer);
        if (!answer.Selected)
            return;
        // Another template's title: that template would be written over.
        if (answer.ID == 0 || answer.ID == m_chequeId
            || ShowDlg(4, u"سؤال"_s, u"فرم چکی با عنوان «%1» وجود دارد. جایگزین شود؟"_s.arg(answer.Title),
                       DefaultAnswer::No) == u"ok"_s) {
            break;
        }
        offered = answer.Title; // back to the dialog, the title selected
    }

    TemplateRecord record;
    record.id = answer.ID;
    record.title = answer.Title;
    record.imagePath = ImagePath;
    record.picture = m_pictureChosen;
    record.width = edt_Width->currentValue();
    record.height = edt_Length->currentValue();
    record.orientation = cmb_page->currentIndex();
    // An item goes into a template that had it or now shows it: one made
    // before the later items, or missing a row, is saved with the rows it
    // had; rows of other names are kept as they were read.
    const auto saved = [this](const QString &name) {
        const Item &item = m_items[itemIndex(name)];
        return item.loaded || (item.check->isChecked() && item.check->isEnabled());
    };
    for (const QString &name : ItemNames()) {
        if (saved(name))
            record.items << itemAsSaved(name, answer.ID);
    }
    for (TemplateItem row : std::as_const(m_otherRows)) {
        row.chequeId = answer.ID;
        record.items << row;
    }
    bool fieldsKept = true;
    try {
        answer.ID = TemplateStore(q).save(record, &fieldsKept);
    } catch (const TitleTaken &e) {
        ShowDlg(0, u"خطا"_s, e.message());
        return;
    } catch (const AppError &e) {
        ShowDlg(0, u"خطا"_s, u"فرم چک «%1» ذخیره نشد؛ الگوی ذخیره شده همان است که بود.\n"_s.arg(answer.Title)
                                 + e.message());
        return;
    }

    ChequeTitle = answer.Title;
    m_pictureChosen.clear(); // kept now
    // What is saved is what was loaded now. Without a table for the fields
    // each item has its caption's box, and the user is told when that is
    // not the field they set.
    bool fieldsLost = false;
    for (const QString &name : ItemNames()) {
        if (!saved(name))
            continue;
        Item &item = m_items[itemIndex(name)];
        item.stored = itemAsSaved(name, answer.ID);
        if (!fieldsKept) {
            item.stored.field.reset();
            fieldsLost = fieldsLost || item.field != DefaultField(item.stored);
            item.field = DefaultField(item.stored);
        }
        item.loaded = true;
        rememberAsLoaded(item);
    }
    m_dirty = false;
    ShowDlg(1, u"اطلاعات"_s,
            fieldsLost ? u"ثبت انجام شد؛ اما این پایگاه داده جدولی برای جای متن قلم‌ها ندارد و آنچه برای "
                         u"طول جا و سطر دوم تعیین شد نگه داشته نشد: هر متن در جای عنوان خود چاپ می‌شود."_s
                       : u"ثبت انجام شد"_s);
    Q_EMIT templateSaved(answer.ID);
    close();
}

// --- closing and resizing --------------------------------------------------

bool Tfrm_ChequeDesign::mayClose()
{
    if (!m_dirty || !isVisible())
        return true;
    QMessageBox ask(QMessageBox::Question, u"سؤال"_s, u"تغییرات این فرم چک ذخیره نشده است. چه کنم؟"_s,
                    QMessageBox::NoButton, this);
    ask.setObjectName(u"UnsavedChanges"_s);
    ask.setLayoutDirection(Qt::RightToLeft);
    QPushButton *save = ask.addButton(u"ذخیره"_s, QMessageBox::AcceptRole);
    QPushButton *discard = ask.addButton(u"بستن بدون ذخیره"_s, QMessageBox::DestructiveRole);
    QPushButton *back = ask.addButton(u"بازگشت به طراحی"_s, QMessageBox::RejectRole);
    ask.setDefaultButton(back);
    ask.setEscapeButton(back);
    ask.exec();
    if (ask.clickedButton() == discard) {
        m_dirty = false;
        return true;
    }
    if (ask.clickedButton() == save) {
        SaveCheque();
        return !m_dirty; // saved: close; cancelled or failed: stay
    }
    return false;
}

void Tfrm_ChequeDesign::closeEvent(QCloseEvent *event)
{
    if (mayClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void Tfrm_ChequeDesign::reject()
{
    if (mayClose())
        QDialog::reject();
}

void Tfrm_ChequeDesign::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeBody();
}

void Tfrm_ChequeDesign::placeBody()
{
    scb_Body->setGeometry(rect());
    // The settings keep their place at the right; the surface fills the
    // rest, no shorter than the cheque with its margins (a page taller than
    // that, or wider than the window, scrolls in the surface itself).
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int surface = std::min(DQR->height() + 2 * 8 + bar, 600);
    const int needed = kSettingsHeight + surface;
    const bool scrolls = height() < needed;
    const QSize body(std::max(839, width() - (scrolls ? bar : 0)), std::max(needed, height()));
    scb_Body->widget()->resize(body);
    pnl_Settings->setGeometry(body.width() - 839, 0, 839, kSettingsHeight);
    scb->setGeometry(0, kSettingsHeight, body.width(), body.height() - kSettingsHeight);
    scb->centerPage();
}

void Tfrm_ChequeDesign::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Never larger than the screen: on a short one the window scrolls.
    const QScreen *on = screen();
    if (!on || isMaximized() || isFullScreen())
        return;
    const QRect room = on->availableGeometry();
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty())
        frame = {16, 40}; // not yet known: a title bar and borders
    const QSize most = room.size() - frame;
    QSize wanted = size();
    // Scrolled, it is wider by the scroll bar, where there is room for it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (std::min(wanted.height(), most.height()) < scb_Body->widget()->height() && wanted.width() < 839 + bar)
        wanted.setWidth(839 + bar);
    wanted = wanted.boundedTo(most);
    if (wanted != size())
        resize(wanted);
    QRect placed = frameGeometry();
    placed.setSize(size() + frame);
    placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - placed.width())));
    placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - placed.height())));
    if (placed.topLeft() != frameGeometry().topLeft())
        move(placed.topLeft());
}
