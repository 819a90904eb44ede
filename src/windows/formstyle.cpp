/*
 * Holds helpers shared by the program's windows. These set a form's name, reading direction and
 * font, centre one window over another and fill a combo box from a query. They also find the main
 * window by its instance name and move the focus through a window's own list of controls.
 */
#include "windows/formstyle.h"

#include "data/database.h"

#include <QApplication>
#include <QComboBox>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

void SetUpForm(QWidget *form, const QString &instanceName)
{
    form->setObjectName(instanceName);
    form->setLayoutDirection(Qt::RightToLeft);
    form->setFont(PixelFont(u"Tahoma"_s, 11));
}

void CentreOver(QWidget *window, const QWidget *over)
{
    const QRect outer = over->frameGeometry();
    const QSize own = window->frameGeometry().size();
    // Each half is taken separately. For example, an outer box at 100 that is 800 wide, with an
    // own width of 300, gives 100 + 400 − 150 = 350.
    window->move(outer.left() + (outer.width() / 2 - own.width() / 2),
                 outer.top() + (outer.height() / 2 - own.height() / 2));
}

void FillComboFromQuery(Query &query, const QString &statement, int column, QComboBox *combo)
{
    combo->clear();
    query.select({statement});
    // A column beyond the statement's fields gives an empty field name.
    const QString field = query.fieldNames().value(column);
    for (query.first(); !query.eof(); query.next())
        combo->addItem(query.asString(field));
    combo->setCurrentIndex(0);
}

QWidget *MainWindow()
{
    // The first top-level window with that name wins.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"frm_main"_s)
            return window;
    }
    return nullptr;
}

bool FocusNextInOrder(const QList<QWidget *> &order, bool next)
{
    // The control that has the focus, or whose part does (an editable
    // list's own edit).
    qsizetype at = -1;
    // The walk climbs from the focused widget until it reaches a control in the list, stopping at
    // the window.
    for (QWidget *w = QApplication::focusWidget(); w && at < 0; w = w->parentWidget()) {
        at = order.indexOf(w);
        if (w->isWindow())
            break;
    }
    if (at < 0)
        return false;
    const qsizetype n = order.size();
    for (qsizetype step = 1; step < n; ++step) {
        // The index wraps around. For example, with n = 5 and at = 0, one step back gives control
        // 4.
        QWidget *candidate = order[(at + (next ? step : n - step)) % n];
        if (candidate->isEnabled() && candidate->isVisible() && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true; // the only one: the focus stays
}
