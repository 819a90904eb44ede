/*
 * Keeps one selected label on a ReportPage, draws a dashed frame with handles around it, and
 * mirrors its place and field settings into editors on a panel. follow() pushes the selection into
 * the editors with m_following set, so the valueChanged signals this raises are ignored by typed
 * and fieldTyped. Those two, along with nudge and stretchField, write edits back to the label or
 * its ItemField and emit moved or fieldChanged with the item's index. Places are shown in
 * millimetres through the page's millimetresPerPixel, measured from the label's left or right edge
 * according to the item's leftAnchored.
 */
#include "windows/itemselection.h"

#include "windows/widgets/reportlabel.h"
#include "windows/widgets/reportpage.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A dashed frame with eight handles, drawn around the selected label; the
// mouse goes through it to the label.
class SelectionFrame : public QWidget
{
public:
    // Room around the label for the handles, which are drawn outside its text.
    static constexpr int kMargin = 4;

    explicit SelectionFrame(QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"SelectionFrame"_s);
        // Clicks and drags pass through to the label beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Inset by 2.5 so the 4-pixel handles centred on the edges, and the 1-pixel pen, stay
        // inside the widget: the top-left handle spans 0.5 to 4.5.
        const QRectF box = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        p.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        p.drawRect(box);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 90, 200));
        const QPointF centre = box.center();
        for (const QPointF &at : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight(),
                                  QPointF(centre.x(), box.top()), QPointF(centre.x(), box.bottom()),
                                  QPointF(box.left(), centre.y()), QPointF(box.right(), centre.y())}) {
            p.drawRect(QRectF(at - QPointF(2, 2), QSizeF(4, 4)));
        }
    }
};

// One decimal and a 0.1 step; each editor stays disabled until follow() finds a label selected.
QDoubleSpinBox *millimetres(QWidget *parent, const QString &name)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(-1000, 10000);
    edit->setDecimals(1);
    edit->setSingleStep(0.1);
    edit->setLayoutDirection(Qt::LeftToRight);
    // ASCII digits and a point, as on the cheque, whatever the system's
    // language: a Persian Windows would show and expect its own digits.
    edit->setLocale(QLocale::c());
    edit->setEnabled(false);
    edit->setKeyboardTracking(false); // a place is taken once typed, not at every digit
    return edit;
}

} // namespace

ItemSelection::ItemSelection(ReportPage *page, QWidget *panel, const QRect &at)
    : QObject(page), m_page(page), m_frame(new SelectionFrame(page))
{
    // Right to left: the item's name, then across and down.
    const int w = at.width();
    lbl_Item = new QLabel(panel);
    lbl_Item->setObjectName(u"lbl_Item"_s);
    // Laid out leftward from the right edge of at: with at.x 0 and width 800, the item's name
    // fills 550 to 800 and "از چپ" starts at 480.
    lbl_Item->setGeometry(at.x() + w - 250, at.y(), 250, at.height());
    lbl_Item->setText(u"قلمی انتخاب نشده است"_s);
    auto *across = new QLabel(u"از چپ:"_s, panel);
    across->setGeometry(at.x() + w - 320, at.y(), 65, at.height());
    edt_ItemX = millimetres(panel, u"edt_ItemX"_s);
    edt_ItemX->setGeometry(at.x() + w - 410, at.y(), 85, at.height());
    auto *down = new QLabel(u"از بالا:"_s, panel);
    down->setGeometry(at.x() + w - 480, at.y(), 65, at.height());
    edt_ItemY = millimetres(panel, u"edt_ItemY"_s);
    edt_ItemY->setGeometry(at.x() + w - 570, at.y(), 85, at.height());
    auto *unit = new QLabel(u"میلیمتر"_s, panel);
    unit->setGeometry(at.x() + w - 630, at.y(), 55, at.height());
    // Below the place: the field's length, its floor and its second line.
    const int y = at.y() + at.height() + 4;
    auto *length = new QLabel(u"طول جا:"_s, panel);
    length->setGeometry(at.x() + w - 320, y, 65, at.height());
    edt_FieldLength = millimetres(panel, u"edt_FieldLength"_s);
    // A field's length cannot be negative.
    edt_FieldLength->setRange(0, 1000);
    edt_FieldLength->setToolTip(u"تا کجا از لبه قلم، به میلی‌متر، متن آن روی چک جا دارد؛ متن بلندتر کوچک‌تر "
                                u"چاپ می‌شود و اگر باز جا نشود چک چاپ نمی‌شود. لبه نوار کم‌رنگ زیر قلم را هم "
                                u"می‌توان کشید، یا با Ctrl و کلیدهای جهت جابجا کرد."_s);
    edt_FieldLength->setGeometry(at.x() + w - 410, y, 85, at.height());
    auto *lengthUnit = new QLabel(u"میلیمتر"_s, panel);
    lengthUnit->setGeometry(at.x() + w - 470, y, 55, at.height());
    auto *floor = new QLabel(u"کوچک‌ترین قلم:"_s, panel);
    floor->setGeometry(at.x() + w - 580, y, 105, at.height());
    edt_FloorPercent = new QSpinBox(panel);
    edt_FloorPercent->setObjectName(u"edt_FloorPercent"_s);
    edt_FloorPercent->setRange(30, 100);
    edt_FloorPercent->setSuffix(u"%"_s);
    edt_FloorPercent->setLayoutDirection(Qt::LeftToRight);
    edt_FloorPercent->setLocale(QLocale::c());
    edt_FloorPercent->setKeyboardTracking(false);
    edt_FloorPercent->setEnabled(false);
    edt_FloorPercent->setToolTip(u"متنی که جا نشود تا این اندازه از قلم خود کوچک می‌شود"_s);
    edt_FloorPercent->setGeometry(at.x() + w - 645, y, 62, at.height());
    chk_SecondLine = new QCheckBox(u"دو سطر"_s, panel);
    chk_SecondLine->setObjectName(u"chk_SecondLine"_s);
    chk_SecondLine->setToolTip(u"متنی که در یک سطر جا نشود، در سطر دوم زیر آن ادامه می‌یابد"_s);
    chk_SecondLine->setGeometry(at.x() + w - 770, y, 110, at.height());
    chk_SecondLine->setEnabled(false);
    connect(edt_ItemX, &QDoubleSpinBox::valueChanged, this, &ItemSelection::typed);
    connect(edt_ItemY, &QDoubleSpinBox::valueChanged, this, &ItemSelection::typed);
    connect(edt_FieldLength, &QDoubleSpinBox::valueChanged, this, &ItemSelection::fieldTyped);
    connect(edt_FloorPercent, &QSpinBox::valueChanged, this, &ItemSelection::fieldTyped);
    connect(chk_SecondLine, &QCheckBox::toggled, this, &ItemSelection::fieldTyped);
}

int ItemSelection::SecondLineGap(const ReportLabel *label)
{
    // Uses the line height TextExtent gives for an empty text in the label's font, plus a tenth
    // rounded up: 20 pixels give 22, 17 give 19.
    const int height = TextExtent(QString(), label->labelFont(), label).height();
    return int(std::ceil(height * 1.1));
}

void ItemSelection::stretchField(int pixels)
{
    if (m_selected < 0 || !m_items[m_selected].field)
        return;
    ItemField &field = *m_items[m_selected].field;
    // Stored in pixels and floored at zero: a length of 10 stretched by -15 becomes 0. No change
    // sends no signal.
    const int length = std::max(0, field.length + pixels);
    if (length == field.length)
        return;
    field.length = length;
    follow();
    Q_EMIT fieldChanged(m_selected);
}

void ItemSelection::fieldTyped()
{
    if (m_following || m_selected < 0 || !m_items[m_selected].field)
        return;
    ItemField &field = *m_items[m_selected].field;
    ItemField wanted = field;
    const double mm = m_page->millimetresPerPixel();
    // Only a length really typed: the millimetres shown are rounded.
    if (std::abs(edt_FieldLength->value() - field.length * mm) >= 0.05)
        wanted.length = int(std::lround(edt_FieldLength->value() / mm));
    // Toggling on computes a fresh gap and toggling off stores 0; an unchanged box keeps the
    // stored gap.
    wanted.secondLine = chk_SecondLine->isChecked() ? SecondLineGap(m_items[m_selected].label) : 0;
    if ((wanted.secondLine > 0) == (field.secondLine > 0))
        wanted.secondLine = field.secondLine; // a stored gap stays as it is
    // Only a floor really typed: one stored outside the box's range stays.
    if (edt_FloorPercent->value() != std::clamp(field.floorPercent, edt_FloorPercent->minimum(), edt_FloorPercent->maximum()))
        wanted.floorPercent = edt_FloorPercent->value();
    if (wanted == field)
        return;
    field = wanted;
    follow();
    Q_EMIT fieldChanged(m_selected);
}

ReportLabel *ItemSelection::selectedLabel() const
{
    return m_selected < 0 ? nullptr : m_items[m_selected].label;
}

void ItemSelection::select(int index)
{
    // Any index out of range means no selection.
    m_selected = index >= 0 && index < m_items.size() ? index : -1;
    follow();
}

bool ItemSelection::selectNext(bool backwards)
{
    const int n = int(m_items.size());
    // With nothing selected, the search starts just past the end it moves away from: going
    // backwards through three items starts at index 2.
    const int start = m_selected < 0 ? (backwards ? n : -1) : m_selected;
    for (int i = start + (backwards ? -1 : 1); i >= 0 && i < n; i += backwards ? -1 : 1) {
        // Hidden labels are skipped; running off either end selects none and returns false.
        if (!m_items[i].label->isHidden()) {
            select(i);
            return true;
        }
    }
    select(-1);
    return false;
}

void ItemSelection::nudge(int dx, int dy)
{
    ReportLabel *label = selectedLabel();
    if (!label)
        return;
    // Moves by pixels, not millimetres.
    label->move(label->x() + dx, label->y() + dy);
    follow();
    Q_EMIT moved(m_selected);
}

QPointF ItemSelection::anchorMm(int index) const
{
    const Item &item = m_items[index];
    const double mm = m_page->millimetresPerPixel();
    // The anchor is the left edge, or the right edge for a right-anchored item: x 100 and width 50
    // at 0.25 mm per pixel give 37.5 mm.
    const int x = item.leftAnchored ? item.label->x() : item.label->x() + item.label->width();
    return {x * mm, item.label->y() * mm};
}

void ItemSelection::moveAnchorTo(int index, QPointF millimetres)
{
    const Item &item = m_items[index];
    const double mm = m_page->millimetresPerPixel();
    const int x = int(std::lround(millimetres.x() / mm));
    const int y = int(std::lround(millimetres.y() / mm));
    // Rounds to whole pixels, then puts a right-anchored label's right edge at x.
    item.label->move(item.leftAnchored ? x : x - item.label->width(), y);
}

void ItemSelection::follow()
{
    // Set so the setValue and setChecked calls below do not feed back into typed or fieldTyped.
    m_following = true;
    ReportLabel *label = selectedLabel();
    // A selected but hidden label gets no frame, though its editors still work.
    m_frame->setVisible(label && !label->isHidden());
    edt_ItemX->setEnabled(label);
    edt_ItemY->setEnabled(label);
    const ItemField *field = label ? m_items[m_selected].field : nullptr;
    edt_FieldLength->setEnabled(field);
    edt_FloorPercent->setEnabled(field);
    chk_SecondLine->setEnabled(field);
    edt_FieldLength->setValue(field ? field->length * m_page->millimetresPerPixel() : 0);
    // With no field, the editors show 0 and the default floor.
    edt_FloorPercent->setValue(field ? field->floorPercent : kDefaultFloorPercent);
    chk_SecondLine->setChecked(field && field->secondLine > 0);
    if (label) {
        const int margin = SelectionFrame::kMargin;
        m_frame->setGeometry(label->geometry().adjusted(-margin, -margin, margin, margin));
        // Raised so the frame sits above any label it overlaps.
        m_frame->raise();
        const QPointF at = anchorMm(m_selected);
        edt_ItemX->setValue(at.x());
        edt_ItemY->setValue(at.y());
        lbl_Item->setText(u"قلم انتخاب شده: "_s + m_items[m_selected].caption);
    } else {
        lbl_Item->setText(u"قلمی انتخاب نشده است"_s);
    }
    m_following = false;
}

void ItemSelection::typed()
{
    if (m_following || m_selected < 0)
        return;
    const QPointF wanted(edt_ItemX->value(), edt_ItemY->value());
    // Differences under 0.05 mm come from the one-decimal display rounding, not from typing.
    if ((wanted - anchorMm(m_selected)).manhattanLength() < 0.05)
        return;
    moveAnchorTo(m_selected, wanted);
    follow();
    Q_EMIT moved(m_selected);
}
