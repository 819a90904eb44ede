#pragma once

#include "data/paths.h"

#include <QString>

class Tfrm_main;
class Tfrm_Dlg;
class Tfrm_ChequeDesign;
class Tfrm_PrintCheque;
class Tfrm_ChequeImage;
class Tfrm_ChequeTitle;
class Tfrm_DesignedChequeList;
class Tfrm_Splash;

// The program's windows, one of each, created once at start-up in this order
// and kept until the end; each window's header declares its own.
extern Tfrm_main *frm_main;
extern Tfrm_Dlg *frm_Dlg;
extern Tfrm_ChequeDesign *frm_ChequeDesign;
extern Tfrm_PrintCheque *frm_PrintCheque;
extern Tfrm_ChequeImage *frm_ChequeImage;
extern Tfrm_ChequeTitle *frm_ChequeTitle;
extern Tfrm_DesignedChequeList *frm_DesignedChequeList;
extern Tfrm_Splash *frm_Splash;

ProgramFolders RunningProgramFolders();

// How the program comes up: with its splash, over the connection to a server
// too; or without (tests, tools).
enum class StartShow { Plain, WithSplash };

// Creates the eight windows; the main window's creation runs start-up.
void CreateForms(const ProgramFolders &folders, StartShow show = StartShow::Plain);
void DestroyForms();
