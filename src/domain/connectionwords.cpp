/*
 * Builds the messages shown while start-up connects and when it could not. Every message takes the
 * server, database, driver and file from the connection string through PlaceOf.
 * ExplainNotConnected gives a fixed headline, then a cause chosen by the failure kind, then a note
 * on the settings file, with the driver's own message kept apart. NotConnected turns these parts
 * into escaped rich text or plain lines.
 */
#include "domain/connectionwords.h"

#include "wording/isolated.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kHeadline = u"پایگاه داده وصل نیست؛ فهرست چک ها خالی است."_s;

QString named(const QString &text)
{
    // Isolated keeps a left-to-right name in its own order inside the Persian sentence, and the
    // name is set between guillemets.
    return u"«"_s + Isolated(text) + u"»"_s;
}

QString fileNamed(const QString &path)
{
    // Separators are shown as the platform writes them; on Windows, C:/data/a.db shows as
    // C:\data\a.db.
    return named(QDir::toNativeSeparators(path));
}

QString what(const ConnectionError &error, const ConnectionPlace &place)
{
    // With no server in the string, the database itself is named as the subject of the sentence.
    const QString server = place.server.isEmpty() ? u"پایگاه داده"_s : u"سرور "_s + named(place.server);
    switch (error.failure()) {
    case ConnectFailure::ServerNotFound:
        return server
            + u" پیدا نشد یا پاسخ نداد: روشن بودن سرور و سرویس SQL Server، شبکه میان این رایانه و سرور، و نام سرور را بررسی کنید."_s;
    case ConnectFailure::LoginRefused:
        return server + u" نام کاربر یا رمز عبور را نپذیرفت: آن‌ها را در پرونده اتصال درست کنید."_s;
    case ConnectFailure::DatabaseMissing:
        return u"پایگاه داده "_s + named(place.database) + u" روی "_s + server
            + u" نیست، یا این کاربر اجازه باز کردن آن را ندارد: نام پایگاه داده (Initial Catalog) را در پرونده اتصال بررسی کنید."_s;
    case ConnectFailure::NoDriver:
        // A driver named in the string is the one reported as missing. Otherwise the message asks
        // for the SQL Server ODBC driver.
        if (!place.driver.isEmpty())
            return u"درایور ODBC "_s + named(place.driver)
                + u" روی این رایانه نصب نیست: آن را نصب کنید، یا Driver را از خط اتصال بردارید تا برنامه درایور نصب‌شده‌ای برگزیند."_s;
        return u"درایور ODBC برای SQL Server روی این رایانه نصب نیست: «Microsoft ODBC Driver for SQL Server» را نصب کنید."_s;
    case ConnectFailure::FileMissing:
        return u"پرونده پایگاه داده "_s + fileNamed(place.file) + u" پیدا نشد."_s;
    case ConnectFailure::Unsupported:
        return u"این برنامه با خط اتصال پرونده اتصال وصل نمی‌شود: خط باید برای SQL Server (Provider=SQLOLEDB.1)، ODBC (Driver=…) یا SQLite (Provider=SQLite) باشد."_s;
    // Other, and any value outside the enum, falls through to the generic message below.
    case ConnectFailure::Other:
        break;
    }
    return u"اتصال به پایگاه داده برقرار نشد."_s;
}

} // namespace

QString ConnectingLine(const QString &connectionString)
{
    const ConnectionPlace place = PlaceOf(connectionString);
    // A file takes precedence over a server. A database given without a server falls through to
    // the generic line.
    if (!place.file.isEmpty())
        return u"باز کردن پایگاه داده "_s + fileNamed(place.file) + u"…"_s;
    if (!place.database.isEmpty() && !place.server.isEmpty())
        return u"اتصال به پایگاه داده "_s + named(place.database) + u" روی سرور "_s + named(place.server) + u"…"_s;
    if (!place.server.isEmpty())
        return u"اتصال به سرور "_s + named(place.server) + u"…"_s;
    return u"اتصال به پایگاه داده…"_s;
}

NotConnected ExplainNotConnected(const ConnectionError &error, const QString &connectionString,
                                 const QString &settingsFile, bool settingsRead)
{
    NotConnected said;
    said.paragraphs << kHeadline << what(error, PlaceOf(connectionString));
    // When settingsRead is false, the file was missing or its first line was empty, so the message
    // says the database beside the program was tried instead.
    if (settingsRead) {
        said.paragraphs << u"پرونده اتصال: "_s + fileNamed(settingsFile);
    } else {
        said.paragraphs << u"پرونده اتصال "_s + fileNamed(settingsFile)
                + u" نبود یا خط نخستش خالی بود، پس پایگاه داده کنار برنامه آزموده شد. برای SQL Server خط اتصال را در این پرونده بنویسید."_s;
    }
    said.driverText = error.message();
    return said;
}

NotConnected ExplainUnreadableSettings(const QString &settingsFile, const QString &error)
{
    NotConnected said;
    said.paragraphs << kHeadline
                    << u"پرونده اتصال "_s + fileNamed(settingsFile)
            + u" خوانده نشد: شاید برنامه دیگری آن را باز نگه داشته، یا این کاربر اجازه خواندنش را ندارد."_s;
    said.driverText = error;
    return said;
}

QString NotConnected::html() const
{
    QString html;
    // The Persian paragraphs run right to left; the driver's text is added left to right, and only
    // when there is some.
    for (const QString &paragraph : paragraphs)
        html += u"<p dir=\"rtl\" align=\"center\">"_s + paragraph.toHtmlEscaped() + u"</p>"_s;
    if (!driverText.isEmpty())
        html += u"<p dir=\"ltr\" align=\"center\">"_s + driverText.toHtmlEscaped() + u"</p>"_s;
    return html;
}

QString NotConnected::plainText() const
{
    QStringList all = paragraphs;
    if (!driverText.isEmpty())
        all << driverText;
    // The driver's text comes last, one line per part.
    return all.join(u'\n');
}
