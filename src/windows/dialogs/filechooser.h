#pragma once

class QFileDialog;

// Qt's own file chooser, readable right to left: a file's size, kind and
// date, and the folder's path, read left to right inside the right-to-left
// dialog instead of coming out turned about ("KiB 1.21"). Call it before
// the chooser is given a folder.
void MakeReadableRightToLeft(QFileDialog &chooser);

// Makes `chooser` the one a user of this system knows: Windows' own, in the
// system's language, on Windows; Qt's, readable right to left, elsewhere
// and wherever the application asks for no native dialogs (the tests, which
// drive the dialog). Call it before the chooser is given a folder.
void UseSystemsChooser(QFileDialog &chooser);

class QWidget;
class QString;
// Asks where to save a file of a kind (`filter`, "PDF (*.pdf)", and its
// `suffix`), offering `name` in the user's documents; empty when the user
// cancels. The chooser is named `objectName`, for the tests that drive it.
QString ChooseFileToSave(QWidget *parent, const QString &objectName, const QString &title, const QString &filter,
                         const QString &suffix, const QString &name);

class QFontDialog;
// A font dialog whose sample reads in Persian, a cheque's words and digits, not
// «AaBbYyZz».
void ShowPersianSample(QFontDialog &dialog);
