#pragma once

#include <QChar>
#include <QDir>
#include <QString>

#include <optional>

class Query;

// Where the program looks for its files: its own folder and the one above,
// each ending in the path separator.
struct ProgramFolders
{
    QString exeDir;
    QString parentDir;
};

// The 1-based position of the last `c` in `text`, found from the end; 0 when
// it does not occur.
int LastCharPos(QChar c, const QString &text);

// The folder of a program file, ending in the separator ("" without one).
QString ExeDirOf(const QString &programPath, QChar separator = QDir::separator());
// The folder above, again ending in the separator; a root stays itself.
QString ParentDirOf(const QString &exeDir, QChar separator = QDir::separator());

// The running program's folder and the folder above it.
QString ExeDir();
QString ParentDir();

// The first line of a text file (SettingsText), up to its line break and
// unchanged otherwise; nullopt when there is no such file. Throws AppError
// when the file is there but cannot be read.
std::optional<QString> ReadFirstLine(const QString &path);

// A settings file's text: UTF-16 when it starts with its byte-order mark,
// in either byte order; UTF-8 when it starts with that one (neither mark
// kept) or is valid UTF-8; otherwise in the system's code page.
QString SettingsText(const QByteArray &bytes);

// Why a file's bytes were not read.
enum class FileProblem { None, Missing, NotAFile, TooLarge, Unreadable };

// The bytes of a regular file of at most `most` bytes; nullopt, and why in
// `problem`, for anything else: a folder, or a pipe or device, whose read
// would hold the program for ever, or a file larger than that.
std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 most, FileProblem *problem = nullptr);

// The largest picture of a cheque read: a scan at 600 dpi is a few MB.
inline constexpr qint64 kMostPictureBytes = qint64(64) << 20;

// The embedded database next to the program, used without Database.txt.
QString FallbackConnectionString(const QString &exeDir);

