#include "data/database.h"

#include "data/odbcreader.h"
#include "data/platform.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <utility>

using namespace Qt::Literals::StringLiterals;

QString Quoted(const QString &value)
{
    return u'\'' + QString(value).replace(u"'"_s, u"''"_s) + u'\'';
}

QString Dialect::text(const QString &value) const
{
    const auto literal = [this](const QString &part) { return m_kind == SqlServer ? u'N' + Quoted(part) : Quoted(part); };
    if (!value.contains(QChar(0)))
        return literal(value);
    // A NUL inside a statement's text ends it for the driver: the value is
    // joined round each of its NULs instead, and stored whole.
    QStringList parts;
    for (const QString &part : value.split(QChar(0)))
        parts << literal(part);
    return u'(' + parts.join(m_kind == SqlServer ? u" + NCHAR(0) + "_s : u" || char(0) || "_s) + u')';
}

QString Dialect::bytes(const QByteArray &value) const
{
    const QString hex = QString::fromLatin1(value.toHex());
    return m_kind == SqlServer ? u"0x"_s + hex : u"X'"_s + hex + u'\'';
}

bool HasTable(Query &q, const QString &name)
{
    q.select({q.connection().dialect().catalogQuery()});
    for (q.first(); !q.eof(); q.next()) {
        if (q.asString(u"name"_s).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString Dialect::catalogQuery() const
{
    if (m_kind == SqlServer)
        return u"Select [name] from sys.Tables"_s;
    return u"Select [name] from sqlite_master where [type]='table'"_s;
}

QString Dialect::beginWriteStatement() const
{
    // SQLite's plain BEGIN takes the write lock only at the first write, and
    // a reader that waited for it then fails at once instead of waiting.
    return m_kind == Sqlite ? u"BEGIN IMMEDIATE"_s : QString();
}

QString Dialect::writeLockStatement() const
{
    if (m_kind != SqlServer)
        return QString();
    // Two program instances saving at once would each find a new title free
    // and both store it: their saves take one lock of the program's own, in
    // turn, for the transaction's length. An implicit transaction (what
    // ODBC's manual commit uses) does not start with EXEC, so one is begun.
    return u"IF @@TRANCOUNT = 0 BEGIN TRANSACTION\n"
           u"DECLARE @granted int\n"
           u"EXEC @granted = sp_getapplock @Resource = 'chequeprint', @LockMode = 'Exclusive',"
           u" @LockOwner = 'Transaction', @LockTimeout = 3000\n"
           u"IF @granted < 0 RAISERROR('The templates are being saved by another user; the wait ended.', 16, 1)"_s;
}

QString Dialect::nowExpression() const
{
    return m_kind == SqlServer ? u"GETDATE()"_s : u"datetime('now','localtime')"_s;
}

QString Dialect::secondsSinceExpression(const QString &column) const
{
    if (m_kind == SqlServer)
        return u"DATEDIFF(second, "_s + column + u", GETDATE())"_s;
    return u"(CAST(strftime('%s','now','localtime') AS integer) - CAST(strftime('%s',"_s + column
        + u") AS integer))"_s;
}

QString Dialect::timeLiteral(const QDateTime &time) const
{
    // SQL Server reads it alike whatever its date format setting.
    return Quoted(time.toString(u"yyyy-MM-ddTHH:mm:ss"_s));
}

QString Dialect::clockTimeExpression(const QString &column) const
{
    return m_kind == SqlServer ? column : u"strftime('%Y-%m-%dT%H:%M:%S',"_s + column + u')';
}

// ---------------------------------------------------------------------------
// Connection strings

namespace {

struct KeyValue
{
    QString key;
    QString value;
};

// "key=value;key=value", values optionally in double or single quotes (OLE
// DB) or in braces (ODBC), so that they may hold semicolons.
QList<KeyValue> splitConnectionString(const QString &text)
{
    QList<KeyValue> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Empty segments (";;") and blanks between pairs are nothing.
        while (i < n && (text[i] == u';' || text[i] == u' '))
            ++i;
        if (i >= n)
            break;
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        KeyValue pair;
        pair.key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text[i] == u' ')
            ++i;
        if (i < n && (text[i] == u'"' || text[i] == u'\'' || text[i] == u'{')) {
            const QChar close = text[i] == u'{' ? u'}' : text[i];
            ++i;
            while (i < n) {
                if (text[i] == close) {
                    if (i + 1 < n && text[i + 1] == close) { // doubled: one literal
                        pair.value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                pair.value += text[i++];
            }
            const qsizetype semi = text.indexOf(u';', i);
            i = semi < 0 ? n : semi + 1;
        } else {
            const qsizetype semi = text.indexOf(u';', i);
            const qsizetype end = semi < 0 ? n : semi;
            pair.value = text.mid(i, end - i).trimmed();
            i = end + 1;
        }
        if (!pair.key.isEmpty())
            pairs.append(pair);
    }
    return pairs;
}

QString valueOf(const QList<KeyValue> &pairs, std::initializer_list<QStringView> keys)
{
    for (const KeyValue &pair : pairs) {
        for (QStringView key : keys) {
            if (pair.key.compare(key, Qt::CaseInsensitive) == 0)
                return pair.value;
        }
    }
    return QString();
}

bool hasKey(const QList<KeyValue> &pairs, QStringView key)
{
    return std::any_of(pairs.cbegin(), pairs.cend(), [key](const KeyValue &pair) {
        return pair.key.compare(key, Qt::CaseInsensitive) == 0;
    });
}

QString odbcValue(const QString &value)
{
    if (value.contains(u';') || value.contains(u'{') || value.contains(u'}')
        || value != value.trimmed()) {
        return u'{' + QString(value).replace(u"}"_s, u"}}"_s) + u'}';
    }
    return value;
}

bool isTrue(const QString &value)
{
    for (const char16_t *word : {u"sspi", u"true", u"yes"}) {
        if (value.compare(QStringView(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Microsoft's "ODBC Driver N for SQL Server": N, else 0.
int microsoftDriverVersion(const QString &driver)
{
    static const QRegularExpression name(u"^ODBC Driver (\\d+) for SQL Server$"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = name.match(driver.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// An OLE DB connection string for SQL Server, said again for an ODBC driver.
QString sqlServerOdbcString(const QList<KeyValue> &pairs, const QStringList &installedDrivers)
{
    QString driver = valueOf(pairs, {u"Driver"});
    if (driver.isEmpty())
        driver = ChooseSqlServerDriver(installedDrivers);
    const bool freeTds = driver.contains(u"tds"_s, Qt::CaseInsensitive);

    QString source = valueOf(pairs, {u"Data Source", u"Server", u"Address", u"Addr",
                                     u"Network Address"});
    if (source.startsWith(u"tcp:"_s, Qt::CaseInsensitive))
        source = source.mid(4);

    QStringList parts{u"Driver="_s + odbcValue(driver)};
    if (freeTds) {
        // FreeTDS knows neither "." nor "(local)", and wants the port apart.
        QString host = source;
        QString port;
        if (const qsizetype comma = host.indexOf(u','); comma >= 0) {
            port = host.mid(comma + 1).trimmed();
            host = host.left(comma).trimmed();
        }
        QString instance;
        if (const qsizetype slash = host.indexOf(u'\\'); slash >= 0) {
            instance = host.mid(slash);
            host = host.left(slash);
        }
        if (host.isEmpty() || host == u"."_s || host.compare(u"(local)"_s, Qt::CaseInsensitive) == 0)
            host = u"localhost"_s;
        parts << u"Server="_s + odbcValue(host + instance);
        // Without a port FreeTDS takes the one of its configuration, which
        // Debian's stock freetds.conf leaves unset: it then reaches nothing.
        // An instance is found through the SQL Server Browser instead.
        if (port.isEmpty() && instance.isEmpty())
            port = u"1433"_s;
        if (!port.isEmpty())
            parts << u"Port="_s + odbcValue(port);
        parts << u"TDS_Version=7.4"_s << u"ClientCharset=UTF-8"_s;
    } else {
        if (!source.isEmpty())
            parts << u"Server="_s + odbcValue(source);
        // Microsoft's driver 18 encrypts and checks the server's certificate
        // unless told otherwise, which SQLOLEDB never did: the self-signed
        // certificate of a small office's server would refuse every login.
        if (isTrue(valueOf(pairs, {u"Use Encryption for Data", u"Encrypt"})))
            parts << u"Encrypt=yes"_s;
        else if (microsoftDriverVersion(driver) >= 18)
            parts << u"Encrypt=no"_s;
        if (isTrue(valueOf(pairs, {u"Trust Server Certificate", u"TrustServerCertificate"})))
            parts << u"TrustServerCertificate=yes"_s;
    }

    const QString database = valueOf(pairs, {u"Initial Catalog", u"Database"});
    if (!database.isEmpty())
        parts << u"Database="_s + odbcValue(database);
    if (isTrue(valueOf(pairs, {u"Integrated Security", u"Trusted_Connection"}))) {
        parts << u"Trusted_Connection=Yes"_s;
    } else {
        if (hasKey(pairs, u"User ID") || hasKey(pairs, u"UID") || hasKey(pairs, u"User"))
            parts << u"UID="_s + odbcValue(valueOf(pairs, {u"User ID", u"UID", u"User"}));
        if (hasKey(pairs, u"Password") || hasKey(pairs, u"PWD"))
            parts << u"PWD="_s + odbcValue(valueOf(pairs, {u"Password", u"PWD"}));
    }
    return parts.join(u';') + u';';
}

bool isSqlServerProvider(const QString &provider)
{
    for (const char16_t *prefix : {u"SQLOLEDB", u"SQLNCLI", u"MSOLEDBSQL"}) {
        if (provider.startsWith(QStringView(prefix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString DefaultSqlServerDriver()
{
#ifdef Q_OS_WIN
    return u"SQL Server"_s; // present on every Windows
#else
    return u"FreeTDS"_s;
#endif
}

QString ChooseSqlServerDriver(const QStringList &installed)
{
    // Microsoft's newest first; its Native Client; the "SQL Server" driver
    // of every Windows, which speaks only older TDS and has no nvarchar(max);
    // FreeTDS last on Windows, first and only elsewhere.
    QString best;
    int bestRank = 0;
    for (const QString &driver : installed) {
        int rank = 0;
        if (const int version = microsoftDriverVersion(driver); version > 0)
            rank = 4000 + version;
        else if (driver.startsWith(u"SQL Server Native Client"_s, Qt::CaseInsensitive))
            rank = 3000 + int(driver.mid(24).trimmed().toDouble() * 10);
        else if (driver.compare(u"SQL Server"_s, Qt::CaseInsensitive) == 0)
            rank = 2000;
        else if (driver.contains(u"FreeTDS"_s, Qt::CaseInsensitive))
            rank = 1000;
        if (rank > bestRank) {
            best = driver;
            bestRank = rank;
        }
    }
    return bestRank > 0 ? best : DefaultSqlServerDriver();
}

QString WithoutPassword(const QString &text, const QString &connectionLine)
{
    static const QString kHidden = u"****"_s;
    QString shown = text;
    for (const KeyValue &pair : splitConnectionString(connectionLine)) {
        const QString key = pair.key.toLower();
        // A password of a character or two would blot out the message.
        // "Password", "PWD", and the providers' own ("Jet OLEDB:Database Password").
        if ((key.endsWith(u"password"_s) || key == u"pwd"_s) && pair.value.size() >= 3)
            shown.replace(pair.value, kHidden);
    }
    // Any password key in the text itself, its value quoted, braced or bare.
    static const QRegularExpression key(uR"((\b(?:password|pwd)\s*=\s*)("(?:[^"]|"")*"|'(?:[^']|'')*'|\{(?:[^}]|\}\})*\}|[^;]*))"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    shown.replace(key, u"\\1"_s + kHidden);
    return shown;
}

ConnectionPlace PlaceOf(const QString &connectionString)
{
    const QList<KeyValue> pairs = splitConnectionString(connectionString);
    const QString provider = valueOf(pairs, {u"Provider"});
    ConnectionPlace place;
    place.driver = valueOf(pairs, {u"Driver"});
    if (provider.compare(u"SQLite"_s, Qt::CaseInsensitive) == 0
        || place.driver.contains(u"sqlite"_s, Qt::CaseInsensitive)) {
        place.file = valueOf(pairs, {u"Data Source", u"Database"});
        return place;
    }
    place.sqlServer = isSqlServerProvider(provider) || (provider.isEmpty() && !place.driver.isEmpty());
    place.server = valueOf(pairs, {u"Data Source", u"Server", u"Address", u"Addr", u"Network Address", u"DSN"});
    place.database = valueOf(pairs, {u"Initial Catalog", u"Database"});
    return place;
}

ConnectFailure ClassifyConnectFailure(const QString &nativeCode, const QString &text)
{
    const auto says = [&text](std::initializer_list<QStringView> words) {
        return std::any_of(words.begin(), words.end(),
                           [&text](QStringView word) { return text.contains(word, Qt::CaseInsensitive); });
    };
    // The driver manager's words, before any driver spoke.
    if (says({u"Can't open lib", u"Data source name not found", u"specified driver could not be loaded",
              u"IM002"})) {
        return ConnectFailure::NoDriver;
    }
    bool numeric = false;
    const int code = nativeCode.trimmed().toInt(&numeric);
    // SQL Server's 4060 (and the TDS engines' 911) name the database; the
    // 4060 text says "login failed" too.
    if ((numeric && (code == 4060 || code == 911)) || says({u"Cannot open database"}))
        return ConnectFailure::DatabaseMissing;
    if ((numeric && (code == 18456 || code == 18452 || code == 18470 || code == 18486 || code == 18487
                     || code == 18488))
        || says({u"Login failed"})) {
        return ConnectFailure::LoginRefused;
    }
    // FreeTDS's 20009 and 20013; the network's own codes as Microsoft's
    // drivers pass them on (no pipe, no host, refused, timed out, no
    // instance); the old driver's 17.
    static const int network[] = {20009, 20013, 2, 17, 53, 258, 10054, 10060, 10061, 11001, 11004, -1};
    if ((numeric && std::find(std::begin(network), std::end(network), code) != std::end(network))
        || says({u"Adaptive Server is unavailable", u"Unknown host", u"Timeout expired",
                 u"SQL Server does not exist", u"Could not open a connection", u"Error Locating Server",
                 u"server was not found or was not accessible", u"TCP Provider", u"Named Pipes Provider"})) {
        return ConnectFailure::ServerNotFound;
    }
    return ConnectFailure::Other;
}

ConnectionTarget ResolveConnectionString(const QString &connectionString)
{
    return ResolveConnectionString(connectionString, InstalledOdbcDrivers());
}

ConnectionTarget ResolveConnectionString(const QString &connectionString, const QStringList &installedDrivers)
{
    const QList<KeyValue> pairs = splitConnectionString(connectionString);
    const QString provider = valueOf(pairs, {u"Provider"});
    ConnectionTarget target;
    if (provider.isEmpty() && (hasKey(pairs, u"Driver") || hasKey(pairs, u"DSN"))) {
        target.kind = ConnectionTarget::Odbc;
        // The driver manager is handed the text with its terminating NUL,
        // which FreeTDS keeps in a last value left open (the password).
        target.databaseName = connectionString.endsWith(u';') ? connectionString : connectionString + u';';
        const bool sqlite = valueOf(pairs, {u"Driver"}).contains(u"sqlite"_s, Qt::CaseInsensitive);
        target.dialect = Dialect(sqlite ? Dialect::Sqlite : Dialect::SqlServer);
    } else if (isSqlServerProvider(provider)) {
        target.kind = ConnectionTarget::Odbc;
        target.databaseName = sqlServerOdbcString(pairs, installedDrivers);
        target.dialect = Dialect(Dialect::SqlServer);
    } else if (provider.compare(u"SQLite"_s, Qt::CaseInsensitive) == 0) {
        target.kind = ConnectionTarget::SqliteFile;
        target.databaseName = valueOf(pairs, {u"Data Source"});
        target.dialect = Dialect(Dialect::Sqlite);
    }
    // Anything else (the Jet provider of an Access file among them) cannot be
    // opened here.
    return target;
}

// ---------------------------------------------------------------------------
// Connection

namespace {

// FreeTDS bounds a statement only by its own setting, which it takes from
// the line; Qt's driver runs statements of its own while it connects,
// before any other bound can be set.
QString WithStatementTimeout(const QString &odbcLine, int seconds)
{
    static const QRegularExpression freeTds(u"(^|;)\\s*driver\\s*=\\s*\\{?[^;]*(freetds|tdsodbc)"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression timeout(u"(^|;)\\s*timeout\\s*="_s, QRegularExpression::CaseInsensitiveOption);
    if (!freeTds.match(odbcLine).hasMatch() || timeout.match(odbcLine).hasMatch())
        return odbcLine;
    return odbcLine + (odbcLine.trimmed().endsWith(u';') ? u""_s : u";"_s) + u"Timeout="_s + QString::number(seconds)
        + u';';
}

// The driver's words for a statement the server never answered.
bool IsNoAnswer(const QString &error)
{
    return error.contains(u"HYT00"_s) || error.contains(u"08S01"_s)
        || error.contains(u"Communication link failure"_s, Qt::CaseInsensitive)
        || error.contains(u"timeout expired"_s, Qt::CaseInsensitive)
        || error.contains(u"Query timeout"_s, Qt::CaseInsensitive);
}

// Qt's ODBC driver takes a text without DRIVER= or SERVER= for a data source
// name and writes "DSN=" before it: give it the name first, without its key.
QString odbcDatabaseName(const QString &connectionString)
{
    for (const char16_t *key : {u"driver=", u"server=", u".dsn"}) {
        if (connectionString.contains(QStringView(key), Qt::CaseInsensitive))
            return connectionString;
    }
    QStringList parts = connectionString.split(u';');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString key = parts[i].section(u'=', 0, 0).trimmed();
        if (key.compare(u"DSN"_s, Qt::CaseInsensitive) == 0) {
            const QString name = parts[i].section(u'=', 1).trimmed();
            parts.removeAt(i);
            parts.prepend(name);
            break;
        }
    }
    return parts.join(u';');
}

} // namespace

namespace {

ConnectionWaits &DefaultWaits()
{
    static ConnectionWaits waits;
    return waits;
}

} // namespace

void Connection::setDefaultWaits(const ConnectionWaits &waits)
{
    DefaultWaits() = waits;
}

ConnectionWaits Connection::defaultWaits()
{
    return DefaultWaits();
}

Connection::Connection()
    : m_waits(DefaultWaits())
{
    static std::atomic<int> counter{0};
    m_name = u"chequeprint-"_s + QString::number(++counter);
}

Connection::~Connection()
{
    close();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

void Connection::setConnectionString(const QString &connectionString)
{
    m_connectionString = connectionString;
    m_target = ResolveConnectionString(connectionString);
}

void Connection::open()
{
    if (isOpen())
        return;
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);

    switch (m_target.kind) {
    case ConnectionTarget::Unsupported:
        throw ConnectionError(u"Cannot open a database with the connection string: "_s
                                  + WithoutPassword(m_connectionString, m_connectionString),
                              ConnectFailure::Unsupported);
    case ConnectionTarget::SqliteFile:
        // Never make a new, empty database in place of a missing file.
        if (!QFileInfo(m_target.databaseName).isFile())
            throw ConnectionError(u"Database file not found: "_s + m_target.databaseName, ConnectFailure::FileMissing);
        m_db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        // Another program writing: wait a little for it, not ten seconds.
        m_db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT="_s + QString::number(m_waits.busyMilliseconds));
        break;
    case ConnectionTarget::Odbc:
        m_db = QSqlDatabase::addDatabase(u"QODBC"_s, m_name);
        // A server that takes the connection and never answers must not
        // hold the start for ever.
        m_db.setConnectOptions(u"SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=30"_s.arg(m_waits.loginSeconds));
        break;
    }
    m_db.setDatabaseName(m_target.kind == ConnectionTarget::Odbc
                             ? WithStatementTimeout(odbcDatabaseName(m_target.databaseName), m_waits.statementSeconds)
                             : m_target.databaseName);
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        // The driver's own words; Qt's line after them says only that it
        // failed, and in the user's language, inside an English text.
        const QString text = WithoutPassword(error.databaseText().isEmpty() ? error.text() : error.databaseText(),
                                             m_connectionString);
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw ConnectionError(text, ClassifyConnectFailure(error.nativeErrorCode(), error.text()));
    }
    // Qt gives ODBC statements no time limit: a server that stops answering
    // would hold the window for ever.
    if (m_target.kind == ConnectionTarget::Odbc) {
        const QVariant handle = m_db.driver()->handle();
        if (handle.typeId() == QMetaType::VoidStar)
            BoundOdbcStatements(*static_cast<void *const *>(handle.constData()), m_waits.statementSeconds);
    }
    // Nor would a save waiting for a row another user keeps locked end: the
    // server itself ends such a wait, for reads and writes alike.
    if (m_target.kind == ConnectionTarget::Odbc && dialect().kind() == Dialect::SqlServer) {
        try {
            execute(LockTimeoutStatement(m_waits.lockMilliseconds));
        } catch (const DatabaseError &e) {
            // A server that took the login and then fell silent: said now,
            // not at the first window that waits on it. One that has no
            // such setting waits as it always did.
            if (IsNoAnswer(e.message())) {
                close();
                m_db = QSqlDatabase();
                QSqlDatabase::removeDatabase(m_name);
                throw ConnectionError(WithoutPassword(e.message(), m_connectionString), ConnectFailure::ServerNotFound);
            }
        }
    }
}

QString LockTimeoutStatement(int milliseconds)
{
    return u"SET LOCK_TIMEOUT "_s + QString::number(milliseconds);
}

void Connection::finishPendingRead()
{
    // Taken first: the reader ends its read without coming back here.
    if (const std::function<void()> finish = std::exchange(m_pendingRead, {}))
        finish();
}

void Connection::close()
{
    finishPendingRead();
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
}

bool Connection::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void Connection::beginTrans()
{
    if (!database().transaction())
        throw DatabaseError(m_db.lastError().text());
}

void Connection::beginWriteTrans()
{
    const QString begin = dialect().beginWriteStatement();
    if (begin.isEmpty())
        beginTrans();
    else
        execute(begin);
    if (const QString lock = dialect().writeLockStatement(); !lock.isEmpty()) {
        try {
            execute(lock);
        } catch (const DatabaseError &) {
            try {
                rollbackTrans();
            } catch (const DatabaseError &) {
            }
            throw;
        }
    }
}

QSqlQuery Connection::execute(const QString &statement)
{
    QSqlQuery query(database());
    // Forward-only: ODBC would otherwise open a server-side cursor, which
    // SQL Server grants a single select alone; a batch (the save's lock)
    // was refused outright.
    query.setForwardOnly(true);
    logStatement(statement);
    if (!query.exec(statement))
        throw DatabaseError(query.lastError().text());
    return query;
}

void Connection::commitTrans()
{
    if (!database().commit())
        throw DatabaseError(m_db.lastError().text());
}

void Connection::rollbackTrans()
{
    if (database().rollback())
        return;
    // Qt turns ODBC's autocommit back on only after a rollback that
    // succeeded: after a failed one every later statement would open a
    // transaction of its own, held until the program closes and then lost.
    // Ending the session ends whatever it held; the next statement opens a
    // new one.
    const QString error = m_db.lastError().text();
    close();
    throw DatabaseError(error);
}

QSqlDatabase &Connection::database()
{
    finishPendingRead();
    if (!isOpen())
        open();
    return m_db;
}

std::unique_ptr<ResultReader> Connection::read(const QString &statement)
{
    QSqlDatabase &db = database();
    logStatement(statement);
    if (m_target.kind == ConnectionTarget::SqliteFile)
        return ReadSqliteFile(m_target.databaseName, statement, m_waits.busyMilliseconds);
    const QVariant handle = db.driver()->handle();
    if (m_target.kind != ConnectionTarget::Odbc || handle.typeId() != QMetaType::VoidStar)
        throw DatabaseError(u"No reader for this connection: "_s + WithoutPassword(m_connectionString, m_connectionString));
    return ReadOdbc(*static_cast<void *const *>(handle.constData()), statement, m_waits.statementSeconds);
}

void Connection::logStatement(const QString &text) const
{
    if (m_log)
        m_log(text);
}

// ---------------------------------------------------------------------------
// Query

void Query::close()
{
    m_open = false;
    m_fields.clear();
    m_rows.clear();
    m_current = -1;
}

QString Query::text() const
{
    return m_lines.join(u"\r\n"_s);
}

QSqlQuery Query::send()
{
    close();
    return m_connection->execute(text());
}

void Query::open()
{
    if (m_connection->isOdbc()) {
        // Qt's ODBC driver reads text narrowly and loses Persian letters.
        close();
        const std::unique_ptr<ResultReader> reader = m_connection->read(text());
        for (int i = 0; i < reader->columnCount(); ++i)
            m_fields.append(reader->columnName(i));
        while (reader->next()) {
            std::vector<QVariant> row(m_fields.size());
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = reader->value(int(i));
            m_rows.push_back(std::move(row));
        }
    } else {
        QSqlQuery query = send();
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            m_fields.append(record.fieldName(i));
        while (query.next()) {
            std::vector<QVariant> row(m_fields.size());
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = query.value(int(i));
            m_rows.push_back(std::move(row));
        }
        if (query.lastError().isValid())
            throw DatabaseError(query.lastError().text());
    }
    m_open = true;
    m_current = m_rows.empty() ? -1 : 0;
}

void Query::execSQL()
{
    send();
}

void Query::requireOpen() const
{
    if (!m_open)
        throw DatabaseError(u"Operation not allowed on a closed dataset"_s);
}

int Query::recordCount() const
{
    requireOpen();
    return int(m_rows.size());
}

void Query::first()
{
    requireOpen();
    m_current = m_rows.empty() ? -1 : 0;
}

void Query::last()
{
    requireOpen();
    m_current = int(m_rows.size()) - 1;
}

void Query::next()
{
    requireOpen();
    if (m_current >= 0 && m_current < int(m_rows.size()))
        ++m_current;
}

bool Query::eof() const
{
    return !m_open || m_current < 0 || m_current >= int(m_rows.size());
}

void Query::setRecNo(int row)
{
    requireOpen();
    if (row < 0 || row >= int(m_rows.size()))
        throw DatabaseError(u"Row out of range: "_s + QString::number(row));
    m_current = row;
}

int Query::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Query::requireField(const QString &name) const
{
    requireOpen();
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(u"Field not found: "_s + name);
    return index;
}

QVariant Query::value(const QString &field) const
{
    const int index = requireField(field);
    if (eof())
        throw DatabaseError(u"No current row"_s);
    return m_rows[m_current][index];
}

qint64 Query::asInteger(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? 0 : v.toLongLong();
}

QString Query::asString(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

double Query::asFloat(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool Query::locate(const QString &field, const QVariant &value)
{
    const int index = requireField(field);
    for (int row = 0; row < int(m_rows.size()); ++row) {
        if (m_rows[row][index] == value) {
            m_current = row;
            return true;
        }
    }
    return false;
}

namespace {

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool lessValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull(); // NULL first
    if (isNumber(a) && isNumber(b))
        return a.toDouble() < b.toDouble();
    return a.toString() < b.toString();
}

} // namespace

void Query::sort(const QString &field)
{
    const int index = requireField(field);
    std::stable_sort(m_rows.begin(), m_rows.end(), [index](const auto &a, const auto &b) {
        return lessValue(a[index], b[index]);
    });
    m_current = m_rows.empty() ? -1 : 0;
}

void Query::select(const QStringList &lines)
{
    close();
    m_lines = lines;
    open();
}

void Query::run(const QStringList &lines)
{
    close();
    m_lines = lines;
    execSQL();
}

Transaction::Transaction(Connection &connection, Lock lock)
    : m_connection(connection)
{
    if (lock == WriteLock)
        connection.beginWriteTrans();
    else
        connection.beginTrans();
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        m_connection.rollbackTrans();
    } catch (const AppError &) {
    }
}

void Transaction::commit()
{
    m_connection.commitTrans();
    m_open = false;
}
