#pragma once

// What differs between the systems the program runs on (Windows, where its
// users are, and Debian), one small function each.

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

// The ODBC drivers the machine lists, by name: Windows' own list, or
// unixODBC's odbcinst.ini. Empty when the driver manager cannot be asked.
QStringList InstalledOdbcDrivers();

// The folder of this user's own files of the program: AppData\Local on
// Windows, ~/.config on Debian; Qt's test mode moves it aside. Empty when
// the system names none. Not made here.
QString UserFilesFolder();

// This user's settings on this machine (the printer, its offsets), kept as
// a file in UserFilesFolder(): the registry would hold them beyond the
// reach of the uninstaller's choice and of the tests' isolation.
std::unique_ptr<QSettings> UserSettings();

// Bytes in the system's 8-bit code page: the ANSI code page of Windows
// (1256 on a Persian Windows); elsewhere, where the system's encoding is
// UTF-8 and so cannot be what such bytes are, the code page of a Persian
// Windows, which is where such files are written.
QString SystemCodePageText(const QByteArray &bytes);
