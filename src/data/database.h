#pragma once

#include "data/apperror.h"
#include "data/resultreader.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// The few things SQL Server and SQLite spell differently. Every statement is
// built once, for the database it goes to; no text is rewritten after that.
class Dialect
{
public:
    enum Kind { SqlServer, Sqlite };

    explicit Dialect(Kind kind = SqlServer) : m_kind(kind) {}
    Kind kind() const { return m_kind; }

    // A text value: N'...' for SQL Server, '...' for SQLite, inner quotes doubled.
    QString text(const QString &value) const;
    // Bytes as a literal: 0x... for SQL Server, X'...' for SQLite.
    QString bytes(const QByteArray &value) const;
    // Lists the tables of the database in a column `name`.
    QString catalogQuery() const;
    // The database's own clock, local time, and the whole seconds from a
    // datetime column's value to it: every user's claim is timed by one clock.
    QString nowExpression() const;
    QString secondsSinceExpression(const QString &column) const;
    // A time as the program writes it (ISO 8601 with the T), to compare
    // with a column the program wrote; and a column the database's own
    // clock wrote, in that same form: SQLite keeps times as texts, and its
    // clock writes a blank for the T.
    QString timeLiteral(const QDateTime &time) const;
    QString clockTimeExpression(const QString &column) const;
    // Begins a transaction that takes the write lock at once, waiting a
    // bounded time for it; empty where an ordinary transaction does.
    QString beginWriteStatement() const;
    // Run first in such a transaction, where the database has no such lock:
    // one lock that writers of this program take in turn; empty elsewhere.
    QString writeLockStatement() const;

private:
    Kind m_kind;
};

// The value in single quotes, every inner single quote doubled.
QString Quoted(const QString &value);

class Query;
// Whether the database has a table of that name, in any case.
bool HasTable(Query &q, const QString &name);

// How a connection string reaches a database through Qt SQL.
struct ConnectionTarget
{
    enum Kind { Unsupported, Odbc, SqliteFile };

    Kind kind = Unsupported;
    QString databaseName; // the ODBC connection string, or the SQLite file
    Dialect dialect;
};

// Turns the first line of Database.txt into a target: an OLE DB string for
// SQL Server (turned into ODBC for the best SQL Server driver installed), an
// ODBC string (used as it is), or "Provider=SQLite;Data Source=PATH".
// A text that may hold a connection line, fit to be shown or logged: the
// value of every password key (Password, PWD, in any case) replaced, and
// the line's own password wherever else it appears.
QString WithoutPassword(const QString &text, const QString &connectionLine);

ConnectionTarget ResolveConnectionString(const QString &connectionString);
ConnectionTarget ResolveConnectionString(const QString &connectionString, const QStringList &installedDrivers);

// Where a connection string leads, to say so: a server and its database,
// or a file; each empty where the string does not say.
struct ConnectionPlace
{
    QString server;
    QString database;
    QString file;
    QString driver; // an ODBC driver the string names itself
    bool sqlServer = false;
};
ConnectionPlace PlaceOf(const QString &connectionString);

// Why a connection could not be made, as far as the driver's code and words
// tell; Other where they tell nothing a user can act on.
enum class ConnectFailure {
    Other,
    Unsupported, // a line the program cannot connect with
    FileMissing, // a database file that is not there
    NoDriver, // no such ODBC driver installed
    ServerNotFound, // no server by that name, or none answering
    LoginRefused, // the user or the password
    DatabaseMissing, // no such database, or one the user may not open
};
// From a driver's native error code and its text.
ConnectFailure ClassifyConnectFailure(const QString &nativeCode, const QString &text);

// A connection that could not be made, and why.
class ConnectionError : public DatabaseError
{
public:
    ConnectionError(QString message, ConnectFailure failure) : DatabaseError(std::move(message)), m_failure(failure) {}
    ConnectFailure failure() const { return m_failure; }

private:
    ConnectFailure m_failure;
};

// The ODBC driver that serves SQL Server on this platform when none listed
// is known to.
QString DefaultSqlServerDriver();
// The best of the listed drivers for SQL Server: Microsoft's ODBC Driver,
// newest first, then SQL Server Native Client, the "SQL Server" driver of
// every Windows, FreeTDS; DefaultSqlServerDriver() when none of them is.
QString ChooseSqlServerDriver(const QStringList &installed);

// How long a connection waits for what other programs hold: options of
// the connection, so that a test can wait less.
struct ConnectionWaits
{
    int loginSeconds = 15; // a server that takes the connection and never answers
    int lockMilliseconds = 10000; // SQL Server: a statement waiting for another user's lock
    // ODBC: a statement the server does not answer (it took the login and
    // then fell silent, or the network went).
    int statementSeconds = 30;
    int busyMilliseconds = 3000; // SQLite: a file another program is writing
    // A claim on a cheque younger than this is a print under way elsewhere;
    // an older one is a print that was never confirmed.
    int claimSeconds = 120;
};

// The statement that bounds, on SQL Server, how long any statement of the
// connection waits for a lock another connection holds.
QString LockTimeoutStatement(int milliseconds);

// The one database connection of the program.
class Connection
{
public:
    using StatementLog = std::function<void(const QString &)>;

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setConnectionString(const QString &connectionString);
    QString connectionString() const { return m_connectionString; }
    // Taken at the next opening.
    void setWaits(const ConnectionWaits &waits) { m_waits = waits; }
    ConnectionWaits waits() const { return m_waits; }
    // The waits every connection made from now on starts with: the
    // program's own, or shorter ones a test sets before the program starts.
    static void setDefaultWaits(const ConnectionWaits &waits);
    static ConnectionWaits defaultWaits();

    // Throws DatabaseError when the database cannot be reached.
    void open();
    void close();
    bool isOpen() const;

    void beginTrans();
    // A transaction that writes what it first reads: no other program may
    // write between its look-up and its writes.
    void beginWriteTrans();
    void commitTrans();
    void rollbackTrans();

    Dialect dialect() const { return m_target.dialect; }
    // The database file when the connection goes to a SQLite file, else empty.
    QString sqliteFile() const
    {
        return m_target.kind == ConnectionTarget::SqliteFile ? m_target.databaseName : QString();
    }

    bool isOdbc() const { return m_target.kind == ConnectionTarget::Odbc; }

    // A result still being read on this connection (a list read in blocks)
    // is read to its end by `finish` before anything else uses the
    // connection, and before it closes. One at a time; empty to forget it.
    void setPendingRead(std::function<void()> finish) { m_pendingRead = std::move(finish); }

    // Receives every statement, in order, exactly as it is sent.
    void setStatementLog(StatementLog log) { m_log = std::move(log); }

    // Opens the connection again when it is closed, logs the statement and
    // sends it to a reader of our own: ODBC on this very connection (so it
    // sees its transaction), a SQLite file on a read-only connection of the
    // reader's own.
    std::unique_ptr<ResultReader> read(const QString &statement);

    // The connection for Qt SQL, opened again when it is closed, once any
    // result still being read has been read to its end.
    QSqlDatabase &database();
    // Sends a statement through Qt SQL, forward-only, logged; throws
    // DatabaseError when the database refuses it.
    QSqlQuery execute(const QString &statement);
    void logStatement(const QString &text) const;

private:
    QString m_connectionString;
    ConnectionTarget m_target;
    QString m_name;
    QSqlDatabase m_db;
    StatementLog m_log;
    ConnectionWaits m_waits;
    std::function<void()> m_pendingRead;

    void finishPendingRead();
};

// A statement over the connection and, once opened, all of its rows, fetched
// at once and kept here: move, count, look up, sort without asking again.
class Query
{
public:
    explicit Query(Connection &connection) : m_connection(&connection) {}

    Connection &connection() const { return *m_connection; }

    // The statement is built line by line; lines are sent joined with CR LF.
    void close();
    void clear() { m_lines.clear(); }
    void add(const QString &line) { m_lines.append(line); }
    void setText(const QStringList &lines) { m_lines = lines; }
    QString text() const;

    void open(); // a select: every row is fetched
    void execSQL(); // a command
    // The one way to send a statement: whatever was open is closed, the
    // lines become the text, and it is run as a select or as a command.
    void select(const QStringList &lines);
    void run(const QStringList &lines);

    bool isOpen() const { return m_open; }
    // Throws when the query is closed, as asking a closed list does.
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    void first();
    void last();
    void next();
    bool eof() const;
    int recNo() const { return m_current; } // 0-based; -1 without rows
    void setRecNo(int row);

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const; // -1 when absent; names match without case
    QVariant value(const QString &field) const;
    QVariant valueAt(int row, int field) const { return m_rows[row][field]; }
    qint64 asInteger(const QString &field) const; // NULL reads as 0
    QString asString(const QString &field) const; // NULL reads as empty
    double asFloat(const QString &field) const; // NULL reads as 0

    bool locate(const QString &field, const QVariant &value);
    // Stable, ascending, on the fetched rows.
    void sort(const QString &field);

private:
    QSqlQuery send();
    void requireOpen() const;
    int requireField(const QString &name) const;

    Connection *m_connection;
    QStringList m_lines;
    bool m_open = false;
    QStringList m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    int m_current = -1;
};

// A transaction undone unless committed: work that ends with an exception
// leaves nothing half written. A rollback that fails is not reported; the
// error that ended the work is. `WriteLock`: the transaction that writes
// what it first reads (Connection::beginWriteTrans).
class Transaction
{
public:
    enum Lock { Ordinary, WriteLock };
    explicit Transaction(Connection &connection, Lock lock = Ordinary);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &m_connection;
    bool m_open = true;
};
