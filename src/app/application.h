#pragma once

#include "windows/dialogs/errorreport.h"

#include <QApplication>

#include <functional>

// The application object. Whatever an event handler throws ends here, is
// shown with its own text, and the program goes on.
class ChequeApplication : public QApplication
{
public:
    ChequeApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Makes Tahoma available where the system lacks it: from `fonts/` in
// `programDir`, else from Wine's fonts.
void RegisterTahoma(const QString &programDir);
