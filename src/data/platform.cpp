/*
 * Small helpers that differ by system: listing ODBC drivers through the driver manager's wide API,
 * finding this user's settings file, and decoding 8-bit text in the system's code page. Each
 * function stands alone and keeps no state between calls.
 */
#include "data/platform.h"

#include <QStandardPaths>
#include <QStringDecoder>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <array>

using namespace Qt::Literals::StringLiterals;

// Driver names come back as SQLWCHAR and are handed to QString::fromUtf16 as char16_t, which holds
// only when the two have the same size.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC's wide characters must be UTF-16");

QStringList InstalledOdbcDrivers()
{
    SQLHENV environment = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)))
        return {};
    // The ODBC version is set on the environment before any other call on it, as ODBC 3 requires.
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    QStringList drivers;
    std::array<SQLWCHAR, 512> name{};
    std::array<SQLWCHAR, 2048> attributes{};
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLSMALLINT nameLength = 0, attributesLength = 0;
        // Each call fetches one driver, first and then next, until the manager reports no more
        // data or an error. nameLength counts characters without the terminator.
        const SQLRETURN rc = SQLDriversW(environment, direction, name.data(), SQLSMALLINT(name.size()), &nameLength,
                                         attributes.data(), SQLSMALLINT(attributes.size()), &attributesLength);
        if (!SQL_SUCCEEDED(rc))
            break;
        // A name too long for the buffer arrives cut, and nameLength may then exceed what was
        // written, so at most 511 characters are taken.
        drivers << QString::fromUtf16(reinterpret_cast<const char16_t *>(name.data()),
                                      std::min<qsizetype>(nameLength, qsizetype(name.size()) - 1));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return drivers;
}

QString UserFilesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

std::unique_ptr<QSettings> UserSettings()
{
    const QString folder = UserFilesFolder();
    if (folder.isEmpty())
        return std::make_unique<QSettings>(QSettings::UserScope, u"chequeprint"_s, u"chequeprint"_s);
    // The name the settings had when they were Qt's native ones on Debian,
    // so that a printer chosen before is still chosen.
    return std::make_unique<QSettings>(folder + u"/chequeprint.conf"_s, QSettings::IniFormat);
}

QString SystemCodePageText(const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    if (bytes.isEmpty())
        return QString();
    // The first call only measures how many UTF-16 units the bytes become, and the second writes
    // them. A failed measure gives 0, and so an empty string.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    std::wstring text(std::size_t(std::max(length, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()), text.data(), length);
    return QString::fromStdWString(text);
#else
    QStringDecoder persianWindows("windows-1256");
    if (!persianWindows.isValid()) // a Qt without ICU
        return QString::fromLatin1(bytes);
    return persianWindows(bytes);
#endif
}
