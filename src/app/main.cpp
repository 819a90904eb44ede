/*
 * Starts the application, builds every form behind a splash, and quits with 1 if the main form
 * ended during start-up. Otherwise it centres and shows the main window, runs the event loop, and
 * destroys the forms before returning.
 */
#include "app/application.h"
#include "app/forms.h"
#include "windows/frm_main.h"

#include <QScreen>
#include <QStyle>

int main(int argc, char *argv[])
{
    ChequeApplication app(argc, argv);

    CreateForms(RunningProgramFolders(), StartShow::WithSplash);
    if (frm_main->endedAtStartup()) {
        DestroyForms();
        return 1;
    }
    frm_main->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frm_main->size(),
                                              frm_main->screen()->availableGeometry()));
    frm_main->show();
    const int result = app.exec();
    DestroyForms();
    return result;
}
