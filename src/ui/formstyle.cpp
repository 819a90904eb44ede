/*
 * Gives a window its object name, right-to-left direction and 11-pixel Tahoma, and centres one
 * window's frame over another's.
 */
#include "ui/formstyle.h"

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
    // Halves are taken separately: an 800-wide frame at x 100 and a 300-wide window give 100 + 400
    // − 150 = 350.
    window->move(outer.left() + (outer.width() / 2 - own.width() / 2),
                 outer.top() + (outer.height() / 2 - own.height() / 2));
}
