#include "app/forms.h"

#include "app/application.h"
#include "data/apperror.h"
#include "data/paths.h"
#include "windows/dialogs/frm_chequeimage.h"
#include "windows/dialogs/frm_chequetitle.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/dialogs/frm_splash.h"
#include "windows/frm_chequedesign.h"
#include "windows/frm_designedchequelist.h"
#include "windows/frm_main.h"
#include "windows/frm_printcheque.h"
#include "windows/frm_printregister.h"

ProgramFolders RunningProgramFolders()
{
    return {ExeDir(), ParentDir()};
}

void CreateForms(const ProgramFolders &folders, StartShow show)
{
    Tfrm_main::ConnectingNotice connecting;
    if (show == StartShow::WithSplash) {
        // The splash comes up at once over a wait for a server. It has no
        // parent, which would hide it when given.
        connecting = [](const QString &line) {
            if (!frm_Splash)
                frm_Splash = new Tfrm_Splash(nullptr);
            frm_Splash->ShowConnecting(line);
        };
    }
    frm_main = new Tfrm_main(folders, nullptr, connecting, Tfrm_main::List::Later);
    frm_main->setSplashOnFirstShow(show == StartShow::WithSplash);
    // A message shown during start-up may already have made the dialog.
    if (!frm_Dlg)
        frm_Dlg = new Tfrm_Dlg(frm_main);
    else
        frm_Dlg->setParent(frm_main, frm_Dlg->windowFlags());
    frm_ChequeDesign = new Tfrm_ChequeDesign(frm_main->Con, frm_main);
    frm_PrintCheque = new Tfrm_PrintCheque(frm_main->Con, frm_main);
    frm_ChequeImage = new Tfrm_ChequeImage(frm_main);
    frm_ChequeTitle = new Tfrm_ChequeTitle(frm_main->Con, frm_main);
    frm_DesignedChequeList = new Tfrm_DesignedChequeList(frm_main->Con, frm_main);
    frm_PrintRegister = new Tfrm_PrintRegister(frm_main->Con, frm_main);
    if (!frm_Splash)
        frm_Splash = new Tfrm_Splash(frm_main);
    // The templates' pictures that the database does not keep lie beside
    // the program.
    frm_ChequeDesign->setProgramFolder(folders.exeDir);
    frm_DesignedChequeList->setProgramFolder(folders.exeDir);
    // Last: nothing made above waits for a million rows.
    frm_main->openListLater();

    // The windows know each other only through here.
    QObject::connect(frm_main, &Tfrm_main::printRequested, frm_DesignedChequeList, [](const QList<qint64> &codes) {
        if (codes.size() > 1)
            frm_DesignedChequeList->showForBatch(codes);
        else
            ShowTemplateList(codes.value(0));
    });
    QObject::connect(frm_main, &Tfrm_main::registerRequested, frm_PrintRegister,
                     [] { frm_PrintRegister->showRegister(); });
    QObject::connect(frm_DesignedChequeList, &Tfrm_DesignedChequeList::designRequested, frm_ChequeDesign,
                     [](qint64 chequeId) {
                         if (frm_ChequeDesign->LoadCheque(chequeId))
                             frm_ChequeDesign->exec();
                     });
    QObject::connect(frm_ChequeDesign, &Tfrm_ChequeDesign::templateSaved, frm_DesignedChequeList, [] {
        try {
            frm_DesignedChequeList->RefreshTemplates();
        } catch (const AppError &e) {
            ReportError(e.message());
        }
    });
}

void DestroyForms()
{
    // The main window owns the others, but for a splash made before it.
    if (frm_Splash && !frm_Splash->parent())
        delete frm_Splash;
    delete frm_main;
    frm_main = nullptr;
    frm_Dlg = nullptr;
    frm_ChequeDesign = nullptr;
    frm_PrintCheque = nullptr;
    frm_ChequeImage = nullptr;
    frm_ChequeTitle = nullptr;
    frm_DesignedChequeList = nullptr;
    frm_PrintRegister = nullptr;
    frm_Splash = nullptr;
}
