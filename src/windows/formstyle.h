#pragma once

#include "report/pixelfont.h"
#include "wording/isolated.h"

#include <QFont>
#include <QList>
#include <QString>

class QComboBox;
class QWidget;
class Query;

// What every window of the program shares: its instance name, right-to-left
// reading and Tahoma 11 pixels high.
void SetUpForm(QWidget *form, const QString &instanceName);

// The program's main window, found among the application's windows by its
// instance name; null while there is none.
QWidget *MainWindow();

// Tab walks a window's controls in the order they are read in (from the
// right, row by row), Shift+Tab back, skipping what cannot take the focus.
// A window keeps its order and asks this from its focusNextPrevChild(); it
// is false when the focus is on none of the controls, for Qt's own walk.
// (Qt's chain, set with setTabOrder, breaks on the editable lists.)
bool FocusNextInOrder(const QList<QWidget *> &order, bool next);

// Moves a window so that its outer box is centred over another's.
void CentreOver(QWidget *window, const QWidget *over);

// Fills the combo box with one column of the statement's rows, in the order
// the database returns them, and selects the first item. Errors of the
// query are not caught here.
void FillComboFromQuery(Query &query, const QString &statement, int column, QComboBox *combo);
