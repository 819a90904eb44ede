/*
 * Supplies the grid delegate that shortens cell text before the style draws it, and a set-up
 * routine that gives list grids their shared font, selection, row height and headers. The delegate
 * works in initStyleOption, so the style then paints text that already fits.
 */
#include "windows/widgets/celldelegate.h"

#include "domain/cheques/chequelistmodel.h"

#include "report/pixelfont.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

void CellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QWidget *view = option->widget;
    const QStyle *style = view ? view->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // The room is the cell width less the focus margin plus one pixel on each side, and one pixel
    // more; an icon also takes its own width and another margin.
    int room = option->rect.width() - 2 * margin - 1;
    if (option->features & QStyleOptionViewItem::HasDecoration)
        room -= option->decorationSize.width() + margin;
    const bool number = index.data(ChequeListModel::NumberRole).toBool();
    if (number)
        option->direction = Qt::LeftToRight;
    // Text that fits is left untouched, though a number has already been switched to left to
    // right.
    if (option->fontMetrics.horizontalAdvance(option->text) <= room)
        return;
    if (number) {
        // The width is kept at least 1 so the division below cannot be by zero.
        const int hash = std::max(1, option->fontMetrics.horizontalAdvance(u'#'));
        // A number becomes as many # as fit whole: 50 pixels of room with a 7-pixel # gives seven
        // of them; a negative room gives none.
        option->text = QString(std::max(0, room) / hash, u'#');
    } else {
        option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, std::max(0, room));
    }
}

void SetUpListGrid(QTableView *grid, QAbstractItemView::SelectionMode selection)
{
    grid->setFont(PixelFont(QStringLiteral("Tahoma"), 13));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selection);
    grid->setWordWrap(false);
    grid->setTabKeyNavigation(false);
    grid->setItemDelegate(new CellDelegate(grid));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(8);
    // As tall as the text itself, not the font's room for stacked marks.
    grid->verticalHeader()->setDefaultSectionSize(grid->font().pixelSize() * 3 / 2 + 1);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}
