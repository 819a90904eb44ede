#pragma once

#include "domain/templates/templateitem.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;
class QLabel;
class QWidget;
class ReportLabel;
class ReportPage;

// The designer's selected item: a frame with handles around it on the page,
// moved by the arrow keys, and a panel with its place in millimetres from
// the page's top-left corner (its anchored edge: left for the digit items,
// right for the word items), where a place can be typed, and below it its
// field: how far from that edge its text may run, the smallest size it may
// be set in to fit, and whether it has a second line.
class ItemSelection : public QObject
{
    Q_OBJECT

public:
    struct Item
    {
        ReportLabel *label;
        QString caption; // shown in the panel
        bool leftAnchored;
        ItemField *field; // the designer's, kept as it is changed here
    };

    // The panel's controls are made in `panel` at `at`, the field's on a
    // row of the same height below it.
    ItemSelection(ReportPage *page, QWidget *panel, const QRect &at);

    void setItems(const QVector<Item> &items) { m_items = items; }
    int selected() const { return m_selected; }
    ReportLabel *selectedLabel() const;
    // -1 clears the selection.
    void select(int index);
    // Tab and Shift+Tab: the next or the previous shown item, in their order.
    // Selects the next shown item, or the one before; false, and nothing
    // selected, past the last (or the first): Tab goes on out of the page.
    bool selectNext(bool backwards);
    // Moves the selected item by whole design-page pixels.
    void nudge(int dx, int dy);
    // The frame and the panel follow the selected label.
    void follow();

    // Lengthens the selected item's field by whole pixels (shortens when
    // negative), never below nothing.
    void stretchField(int pixels);
    // The gap between an item's two lines in its font.
    static int SecondLineGap(const ReportLabel *label);

    // The anchored edge of an item in millimetres, and back.
    QPointF anchorMm(int index) const;
    void moveAnchorTo(int index, QPointF millimetres);

    QLabel *lbl_Item;
    QDoubleSpinBox *edt_ItemX;
    QDoubleSpinBox *edt_ItemY;
    QDoubleSpinBox *edt_FieldLength;
    QSpinBox *edt_FloorPercent;
    QCheckBox *chk_SecondLine;

Q_SIGNALS:
    // The user moved the item: nudged or typed.
    void moved(int index);
    // The user changed the item's field.
    void fieldChanged(int index);

private:
    void typed();
    void fieldTyped();

    ReportPage *m_page;
    QWidget *m_frame;
    QVector<Item> m_items;
    int m_selected = -1;
    bool m_following = false;
};
