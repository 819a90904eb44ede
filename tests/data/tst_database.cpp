/*
 * Tests the database layer against real SQLite files and the machine's ODBC drivers. It covers the
 * SQL dialects' literals and table statements, how a connection line resolves to a SQLite file or
 * an ODBC line for the drivers at hand, and how Connection and Query open, read, sort, log and
 * roll back. Most tests build a throwaway file with makeDatabase in a QTemporaryDir, point a
 * Connection at it with a "Provider=SQLite;Data Source=" line and drive a Query over it. The ODBC
 * tests skip themselves when opening throws a DatabaseError. Each _data slot fills rows that its
 * twin slot reads back with QFETCH.
 */
#include "data/database.h"
#include "data/platform.h"
#include "domain/cheques/sayadfields.h"
#include "domain/printing/printclaim.h"
#include "domain/printing/printregister.h"
#include "domain/templates/templatestore.h"

#include "common/host.h"
#include "common/testsupport.h"

#include <QScopeGuard>
#include <QSettings>

using namespace Qt::Literals::StringLiterals;

class TestDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialectTexts();
    void textWithANulStoredWhole();
    void resolve_data();
    void resolve();
    void sqlServerDriverOfEachMachine_data();
    void sqlServerDriverOfEachMachine();
    void machineListsItsDrivers();
    void sqliteFileIsNeverCreated();
    void queryReadsAllRowsWithNullRules();
    void closedConnectionOpensAgain();
    void statementLogSeesExactText();
    void sortIsStableAndNumeric();
    void closedQueryRefusesToCount();
    void transactionRollsBack();
    void odbcDriverOfSqlite();
    void odbcDataSourceName();
    void passwordsNeverShown_data();
    void passwordsNeverShown();
    void connectFailuresToldApart_data();
    void connectFailuresToldApart();
    void placeOfALine_data();
    void placeOfALine();

private:
    QString makeDatabase(QTemporaryDir &dir);
};

// The four rows are chosen for the read and sort tests: a NULL in each column, two rows named 'b'
// to show a stable sort, and amounts 9, 30 and 100, whose order as numbers differs from their
// order as text ("100" < "30" < "9").
QString TestDatabase::makeDatabase(QTemporaryDir &dir)
{
    const QString file = dir.filePath(u"t.db"_s);
    sqliteExec(file, {
        u"create table t(id int, name text, amount decimal(18,3))"_s,
        u"insert into t values(3, 'c', 30)"_s,
        u"insert into t values(1, null, 100)"_s,
        u"insert into t values(2, 'b', 9)"_s,
        u"insert into t values(null, 'b', null)"_s,
    });
    return file;
}

void TestDatabase::dialectTexts()
{
    const Dialect server(Dialect::SqlServer);
    const Dialect sqlite(Dialect::Sqlite);
    // SQL Server literals carry the N prefix for Unicode text; both dialects double an embedded
    // quote rather than escape it.
    QCOMPARE(server.text(u"O'Neil"_s), u"N'O''Neil'"_s);
    QCOMPARE(sqlite.text(u"O'Neil"_s), u"'O''Neil'"_s);
    // A null QString still becomes an empty literal, not NULL.
    QCOMPARE(server.text(QString()), u"N''"_s);
    // Quoted doubles each quote and wraps the result: two quotes become four, plus the outer pair,
    // six in all.
    QCOMPARE(Quoted(u"''"_s), u"''''''"_s);
    QCOMPARE(server.catalogQuery(), u"Select [name] from sys.Tables"_s);
    // The CREATE statements are lists of lines, one per part: the header line, one line per column
    // or constraint, and the closing line.
    QCOMPARE(CreateChequeTableStatement(server).size(), 9);
    QCOMPARE(CreateChequeItemsTableStatement(server).size(), 16);
    QCOMPARE(CreateChequeTableStatement(server).first(), u"CREATE TABLE [dbo].[Cheque]("_s);
    QCOMPARE(CreateChequeItemsTableStatement(server).last(), u") ON [PRIMARY]"_s);
    // The SQLite tables have the same columns in the same order.
    const auto columns = [](const QStringList &lines) {
        QStringList names;
        // Drops the header and closing lines and keeps what lies between the first '[' and the
        // first ']' of each line, so a line such as "[Amount] [decimal](18, 3)" gives "Amount".
        // The SQLite statements must bracket their column names the same way for this to compare.
        for (const QString &line : lines.mid(1, lines.size() - 2))
            names << line.section(u']', 0, 0).section(u'[', 1);
        return names;
    };
    QCOMPARE(columns(CreateChequeTableStatement(sqlite)), columns(CreateChequeTableStatement(server)));
    QCOMPARE(columns(CreateChequeItemsTableStatement(sqlite)), columns(CreateChequeItemsTableStatement(server)));
    QCOMPARE(columns(CreatePrintLogTableStatement(sqlite)), columns(CreatePrintLogTableStatement(server)));
    QCOMPARE(columns(CreatePrintClaimTableStatement(sqlite)), columns(CreatePrintClaimTableStatement(server)));
    QCOMPARE(columns(CreateChequeSayadTableStatement(sqlite)), columns(CreateChequeSayadTableStatement(server)));
    // A save's transaction: SQLite's write lock up front; on SQL Server one
    // lock of the program's own, in a transaction begun if none is.
    QCOMPARE(sqlite.beginWriteStatement(), u"BEGIN IMMEDIATE"_s);
    // SQLite needs no extra lock: BEGIN IMMEDIATE already takes the write lock. SQL Server needs
    // no begin statement, because its lock statement opens a transaction itself when none is open.
    QCOMPARE(sqlite.writeLockStatement(), QString());
    QCOMPARE(server.beginWriteStatement(), QString());
    // T-SQL's SET LOCK_TIMEOUT counts milliseconds, so 10000 waits ten seconds for a row lock.
    QCOMPARE(LockTimeoutStatement(10000), u"SET LOCK_TIMEOUT 10000"_s);
    // The application lock belongs to the transaction, so commit or rollback releases it;
    // sp_getapplock returns a negative number when the 3000 ms wait runs out, and RAISERROR at
    // severity 16 turns that into an error the driver reports.
    QCOMPARE(server.writeLockStatement(),
             u"IF @@TRANCOUNT = 0 BEGIN TRANSACTION\n"
             u"DECLARE @granted int\n"
             u"EXEC @granted = sp_getapplock @Resource = 'chequeprint', @LockMode = 'Exclusive',"
             u" @LockOwner = 'Transaction', @LockTimeout = 3000\n"
             u"IF @granted < 0 RAISERROR('The templates are being saved by another user; the wait ended.', 16, 1)"_s);
}

// A NUL inside a statement's text had ended it for the driver: the raw
// driver error, a preview left on the previous cheque, a batch stopped.
void TestDatabase::textWithANulStoredWhole()
{
    QTemporaryDir dir;
    const QString file = makeDatabase(dir);
    Connection con;
    con.setConnectionString(u"Provider=SQLite;Data Source="_s + file);
    // The _s literal keeps the embedded NULs because it takes the literal's full length: "Ali" (3)
    // + NUL + " O'Neil" (7) + NUL = 12 characters.
    const QString value = u"Ali\0 O'Neil\0"_s;
    QCOMPARE(value.size(), 12);
    // For SQL Server a NUL is spliced in as NCHAR(0) between quoted pieces, so the statement text
    // itself never holds one.
    QCOMPARE(Dialect(Dialect::SqlServer).text(u"a\0b"_s), u"(N'a' + NCHAR(0) + N'b')"_s);
    Query q(con);
    q.run({u"insert into t(id, name) values(9, "_s + con.dialect().text(value) + u')'});
    // Finding the row by equality and reading back all 12 characters shows the NULs survived both
    // the literal and the read.
    q.select({u"select name from t where name = "_s + con.dialect().text(value)});
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.asString(u"name"_s), value);
}

void TestDatabase::resolve_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("dialect");

    // The enums are stored as ints in the rows and compared as ints.
    const int odbc = ConnectionTarget::Odbc;
    const int none = ConnectionTarget::Unsupported;
    const int file = ConnectionTarget::SqliteFile;
    const int server = Dialect::SqlServer;
    const int sqlite = Dialect::Sqlite;
    // Each line resolved to FreeTDS gains these keys right after Server and Port.
    const QString tds = u"TDS_Version=7.4;ClientCharset=UTF-8;"_s;
    // OLE DB keys map to ODBC ones: Data Source to Server, Initial Catalog to Database, User ID to
    // UID and Password to PWD. Provider and Persist Security Info are dropped, and Port 1433 is
    // added for a server without an instance.
    QTest::newRow("OLE DB with login")
        << u"Provider=SQLOLEDB.1;Password=secret;Persist Security Info=True;User ID=sa;Initial Catalog=Zarvel;Data Source=acc-server"_s
        << odbc << u"Driver=FreeTDS;Server=acc-server;Port=1433;"_s + tds + u"Database=Zarvel;UID=sa;PWD=secret;"_s << server;
    // "host,port" is split into the Server and Port keys.
    QTest::newRow("host and port")
        << u"Provider=SQLOLEDB;Data Source=10.0.0.5,1433;Initial Catalog=Zarvel;User ID=sa;Password=x"_s
        << odbc << u"Driver=FreeTDS;Server=10.0.0.5;Port=1433;"_s + tds + u"Database=Zarvel;UID=sa;PWD=x;"_s << server;
    // "." becomes localhost; a named instance gets no Port, and Integrated Security=SSPI becomes
    // Trusted_Connection=Yes.
    QTest::newRow("local express instance")
        << u"Provider=SQLNCLI11;Data Source=.\\SQLEXPRESS;Integrated Security=SSPI;Initial Catalog=Zarvel"_s
        << odbc << u"Driver=FreeTDS;Server=localhost\\SQLEXPRESS;"_s + tds + u"Database=Zarvel;Trusted_Connection=Yes;"_s << server;
    // A quoted password holding a semicolon is rewritten in braces for ODBC; with no Initial
    // Catalog there is no Database key.
    QTest::newRow("(local) and a password with a semicolon")
        << u"Provider=MSOLEDBSQL19;Data Source=(local);User ID=sa;Password=\"a;b\""_s
        << odbc << u"Driver=FreeTDS;Server=localhost;Port=1433;"_s + tds + u"UID=sa;PWD={a;b};"_s << server;
    QTest::newRow("this machine, no port")
        << u"Provider=SQLOLEDB.1;Data Source=.;Initial Catalog=Zarvel;User ID=sa;Password=x"_s
        << odbc << u"Driver=FreeTDS;Server=localhost;Port=1433;"_s + tds + u"Database=Zarvel;UID=sa;PWD=x;"_s << server;
    QTest::newRow("host and instance, no port")
        << u"Provider=SQLOLEDB.1;Data Source=acc-server\\ACC;User ID=sa;Password=x"_s
        << odbc << u"Driver=FreeTDS;Server=acc-server\\ACC;"_s + tds + u"UID=sa;PWD=x;"_s << server;
    // A Driver named in the line wins over the list and loses its braces; Driver 18 gets
    // Encrypt=no and none of FreeTDS's extra keys.
    QTest::newRow("driver chosen in the line")
        << u"Provider=SQLOLEDB.1;Driver={ODBC Driver 18 for SQL Server};Data Source=srv\\INST;User ID=u;Password=p"_s
        << odbc << u"Driver=ODBC Driver 18 for SQL Server;Server=srv\\INST;Encrypt=no;UID=u;PWD=p;"_s << server;
    // An ODBC line passes through as written, only ended with a semicolon when it lacks one.
    QTest::newRow("ODBC as it is")
        << u"Driver={FreeTDS};Server=srv;Port=1433;Database=Zarvel;UID=sa;PWD=x;TDS_Version=7.4"_s
        << odbc << u"Driver={FreeTDS};Server=srv;Port=1433;Database=Zarvel;UID=sa;PWD=x;TDS_Version=7.4;"_s << server;
    QTest::newRow("ODBC whose password ends the line")
        << u"Driver={FreeTDS};Server=srv;Port=1433;UID=u;PWD=secret"_s
        << odbc << u"Driver={FreeTDS};Server=srv;Port=1433;UID=u;PWD=secret;"_s << server;
    QTest::newRow("ODBC ending in a semicolon")
        << u"Driver={FreeTDS};Server=srv;PWD={a;b};"_s << odbc << u"Driver={FreeTDS};Server=srv;PWD={a;b};"_s << server;
    // Only Driver=SQLite3 gives the SQLite dialect; every other ODBC line, a DSN included, is read
    // as SQL Server.
    QTest::newRow("ODBC to SQLite") << u"Driver=SQLite3;Database=/tmp/x.db"_s << odbc
                                    << u"Driver=SQLite3;Database=/tmp/x.db;"_s << sqlite;
    QTest::newRow("DSN") << u"DSN=zarvel;UID=sa"_s << odbc << u"DSN=zarvel;UID=sa;"_s << server;
    // For the SQLite provider the target is the file path alone, and empty fields from doubled
    // semicolons are skipped.
    QTest::newRow("SQLite file") << u"Provider=SQLite;Data Source=/data/cheques.db"_s << file
                                 << u"/data/cheques.db"_s << sqlite;
    QTest::newRow("doubled semicolon") << u"Provider=SQLite;;Data Source=/data/cheques.db;"_s << file
                                       << u"/data/cheques.db"_s << sqlite;
    QTest::newRow("OLE DB with doubled semicolons")
        << u"Provider=SQLOLEDB.1;;Data Source=acc-server;;User ID=sa;Password=x"_s
        << odbc << u"Driver=FreeTDS;Server=acc-server;Port=1433;"_s + tds + u"UID=sa;PWD=x;"_s << server;
    // A provider with no mapping, or text with no key=value pairs, resolves to Unsupported with an
    // empty target, and the dialect still reads as SQL Server.
    QTest::newRow("Jet") << u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\a.mdb;Persist Security Info=False"_s
                         << none << QString() << server;
    QTest::newRow("nonsense") << u"hello"_s << none << QString() << server;
}

void TestDatabase::resolve()
{
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(QString, target);
    QFETCH(int, dialect);
    // The drivers a Debian machine lists, and Wine, which hands ODBC on to
    // the host's driver manager.
    const ConnectionTarget resolved = ResolveConnectionString(line, {u"SQLite3"_s, u"FreeTDS"_s});
    QCOMPARE(int(resolved.kind), kind);
    QCOMPARE(resolved.databaseName, target);
    QCOMPARE(int(resolved.dialect.kind()), dialect);
}

void TestDatabase::sqlServerDriverOfEachMachine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("drivers");
    QTest::addColumn<QString>("target");

    const QString login = u"Provider=SQLOLEDB.1;Data Source=.\\SQLEXPRESS;Initial Catalog=Zarvel;User ID=sa;Password=x"_s;
    const QString windows = u"SQL Server"_s;
    // With Windows' own driver the server stays ".\\SQLEXPRESS" as written, with no Port and no
    // localhost rewrite; only FreeTDS lines get those.
    QTest::newRow("Windows and its own driver only")
        << login << QStringList{windows} << u"Driver=SQL Server;Server=.\\SQLEXPRESS;Database=Zarvel;UID=sa;PWD=x;"_s;
    // The rows rank the drivers: 18, then 17, then the newest Native Client, then "SQL Server",
    // then FreeTDS, whatever order the list gives them in.
    QTest::newRow("Native Client, the newer of two")
        << login << QStringList{windows, u"SQL Server Native Client 10.0"_s, u"SQL Server Native Client 11.0"_s}
        << u"Driver=SQL Server Native Client 11.0;Server=.\\SQLEXPRESS;Database=Zarvel;UID=sa;PWD=x;"_s;
    QTest::newRow("driver 17 before Native Client")
        << login << QStringList{u"SQL Server Native Client 11.0"_s, u"ODBC Driver 17 for SQL Server"_s, windows}
        << u"Driver=ODBC Driver 17 for SQL Server;Server=.\\SQLEXPRESS;Database=Zarvel;UID=sa;PWD=x;"_s;
    // Driver 18 would insist on a certificate the server cannot show.
    QTest::newRow("driver 18, encryption as SQLOLEDB had it")
        << login << QStringList{windows, u"ODBC Driver 17 for SQL Server"_s, u"ODBC Driver 18 for SQL Server"_s}
        << u"Driver=ODBC Driver 18 for SQL Server;Server=.\\SQLEXPRESS;Encrypt=no;Database=Zarvel;UID=sa;PWD=x;"_s;
    // Use Encryption for Data and Trust Server Certificate map to Encrypt=yes and
    // TrustServerCertificate=yes, and Encrypt is then not forced to no.
    QTest::newRow("encryption asked for")
        << u"Provider=SQLOLEDB.1;Data Source=srv;Use Encryption for Data=True;Trust Server Certificate=True;"
           u"Integrated Security=SSPI"_s
        << QStringList{u"ODBC Driver 18 for SQL Server"_s}
        << u"Driver=ODBC Driver 18 for SQL Server;Server=srv;Encrypt=yes;TrustServerCertificate=yes;"
           u"Trusted_Connection=Yes;"_s;
    QTest::newRow("FreeTDS after Windows' own")
        << login << QStringList{u"FreeTDS"_s, windows} << u"Driver=SQL Server;Server=.\\SQLEXPRESS;Database=Zarvel;UID=sa;PWD=x;"_s;
    QTest::newRow("FreeTDS, as Wine lists the host's")
        << login << QStringList{u"SQLite3"_s, u"FreeTDS"_s}
        << u"Driver=FreeTDS;Server=localhost\\SQLEXPRESS;TDS_Version=7.4;ClientCharset=UTF-8;Database=Zarvel;UID=sa;PWD=x;"_s;
}

// Whatever drivers the machine has, an OLE DB line goes to the best of them
// for SQL Server, in that driver's own words.
void TestDatabase::sqlServerDriverOfEachMachine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, drivers);
    QFETCH(QString, target);
    const ConnectionTarget resolved = ResolveConnectionString(line, drivers);
    QCOMPARE(int(resolved.kind), int(ConnectionTarget::Odbc));
    QCOMPARE(resolved.databaseName, target);
}

// The drivers come from the machine's driver manager: unixODBC's list on
// Debian, and the same list under Wine, whose ODBC hands on to the host's.
void TestDatabase::machineListsItsDrivers()
{
    // Reads the real driver manager, so it fails, listing what was found, on a machine without
    // both drivers registered.
    const QStringList drivers = InstalledOdbcDrivers();
    QVERIFY2(drivers.contains(u"FreeTDS"_s) && drivers.contains(u"SQLite3"_s), qPrintable(drivers.join(u", "_s)));
    QCOMPARE(ChooseSqlServerDriver(drivers), u"FreeTDS"_s);
}

void TestDatabase::sqliteFileIsNeverCreated()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"missing.db"_s);
    Connection con;
    con.setConnectionString(u"Provider=SQLite;Data Source="_s + file);
    // Opening a missing file must throw and leave no empty database file behind.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, con.open());
    QVERIFY(!con.isOpen());
    QVERIFY(!QFile::exists(file));
}

void TestDatabase::queryReadsAllRowsWithNullRules()
{
    QTemporaryDir dir;
    Connection con;
    con.setConnectionString(u"Provider=SQLite;Data Source="_s + makeDatabase(dir));
    Query q(con);
    q.add(u"select * from t"_s);
    q.open();
    // The query holds all four rows, and the current row starts on the first.
    QCOMPARE(q.recordCount(), 4);
    QCOMPARE(q.fieldNames(), (QStringList{u"id"_s, u"name"_s, u"amount"_s}));
    // locate moves to the first row whose id is 1 and reports whether one matched.
    QVERIFY(q.locate(u"ID"_s, 1)); // field names match without case
    // A NULL reads as an empty string through asString.
    QCOMPARE(q.asString(u"name"_s), QString());
    QCOMPARE(q.asFloat(u"amount"_s), 100.0);
    // The last row is (NULL, 'b', NULL): NULL reads as 0 through asInteger and 0.0 through
    // asFloat.
    q.last();
    QCOMPARE(q.asInteger(u"id"_s), 0);
    QCOMPARE(q.asFloat(u"amount"_s), 0.0);
    // Moving past the last row sets eof rather than throwing.
    q.next();
    QVERIFY(q.eof());
    QVERIFY(!q.locate(u"id"_s, 42));
    // Asking for a field the result does not have throws a DatabaseError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.value(u"nope"_s));
}

void TestDatabase::closedConnectionOpensAgain()
{
    QTemporaryDir dir;
    Connection con;
    con.setConnectionString(u"Provider=SQLite;Data Source="_s + makeDatabase(dir));
    // Setting the line does not connect; the first statement does.
    QVERIFY(!con.isOpen());
    Query q(con);
    q.add(u"select count(*) as n from t"_s);
    q.open();
    QVERIFY(con.isOpen());
    con.close();
    // After close, a statement through the same Query opens the connection again.
    q.execSQL();
    QVERIFY(con.isOpen());
}

void TestDatabase::statementLogSeesExactText()
{
    QTemporaryDir dir;
    Connection con;
    con.setConnectionString(u"Provider=SQLite;Data Source="_s + makeDatabase(dir));
    QStringList log;
    con.setStatementLog([&log](const QString &text) { log << text; });
    Query q(con);
    q.add(u"select *"_s);
    q.add(u"from t"_s);
    q.open();
    q.close();
    q.clear();
    q.add(u"delete from t where id = 3"_s);
    q.execSQL();
    // Lines added one by one are sent joined by CRLF; clear between statements keeps the delete
    // alone, and the log holds one entry per statement sent.
    QCOMPARE(log, (QStringList{u"select *\r\nfrom t"_s, u"delete from t where id = 3"_s}));
}

void TestDatabase::sortIsStableAndNumeric()
{
    QTemporaryDir dir;
    Connection con;
    con.setConnectionString(u"Provider=SQLite;Data Source="_s + makeDatabase(dir));
    Query q(con);
    q.add(u"select * from t"_s);
    q.open();
    // sort reorders the rows already read; first() then walks them in the new order.
    q.sort(u"amount"_s);
    QStringList ids;
    const auto read = [&] {
        ids.clear();
        for (q.first(); !q.eof(); q.next())
            ids << (q.value(u"id"_s).isNull() ? u"NULL"_s : q.value(u"id"_s).toString());
    };
    read();
    // NULL first, then 9 before 30 before 100: numbers, not text.
    QCOMPARE(ids, (QStringList{u"NULL"_s, u"2"_s, u"3"_s, u"1"_s}));
    // Sorting by name starts from the amount order NULL, 2, 3, 1: the NULL name (id 1) comes
    // first, then both 'b' rows, NULL id before 2 as the amount sort left them, then 'c' (id 3).
    q.sort(u"name"_s);
    read();
    // The two "b" rows keep the order they had.
    QCOMPARE(ids, (QStringList{u"1"_s, u"NULL"_s, u"2"_s, u"3"_s}));
}

void TestDatabase::closedQueryRefusesToCount()
{
    Connection con;
    Query q(con);
    // A Query on a connection that was never opened throws on recordCount yet still reports eof.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.recordCount());
    QVERIFY(q.eof());
}

void TestDatabase::transactionRollsBack()
{
    QTemporaryDir dir;
    const QString file = makeDatabase(dir);
    Connection con;
    con.setConnectionString(u"Provider=SQLite;Data Source="_s + file);
    Query q(con);
    con.beginTrans();
    q.add(u"delete from t"_s);
    q.execSQL();
    con.rollbackTrans();
    // Counting through a separate Qt SQLite connection shows all 4 rows, so the delete was undone,
    // not merely left uncommitted.
    QCOMPARE(sqliteColumn(file, u"select count(*) from t"_s).value(0).toInt(), 4);
}

void TestDatabase::odbcDriverOfSqlite()
{
    // The ODBC road, driven for real through unixODBC's SQLite driver.
    QTemporaryDir dir;
    const QString file = makeDatabase(dir);
    Connection con;
    // Under Wine the host's driver opens the file, so it must be given the host's name for it.
    con.setConnectionString(u"Driver=SQLite3;Database="_s + HostPath(file));
    // The dialect follows from the Driver key before any connection is made.
    QCOMPARE(con.dialect().kind(), Dialect::Sqlite);
    try {
        con.open();
    } catch (const DatabaseError &e) {
        // No usable driver is a skip, not a failure.
        QSKIP(qPrintable(u"no SQLite ODBC driver here: "_s + e.message()));
    }
    Query q(con);
    q.add(u"select name from t where name = "_s + con.dialect().text(u"b"_s));
    q.open();
    QCOMPARE(q.recordCount(), 2);
    QCOMPARE(q.asString(u"name"_s), u"b"_s);
}

void TestDatabase::odbcDataSourceName()
{
    // A data source of our own, where this machine's driver manager reads
    // data sources: an odbc.ini of its own that only this test reads
    // (unixODBC, and Wine, whose ODBC is the host's unixODBC and whose
    // odbc.ini tests/wine/run names), or the registry (Windows).
    QTemporaryDir dir;
    const QString file = makeDatabase(dir);
    // Natively the ini file lives in the temporary folder; under Wine it is the file the host's
    // driver manager already reads.
    QString ini = dir.filePath(u"odbc.ini"_s);
#ifdef Q_OS_WIN
    // Under Wine the test needs ODBCINI, which the run script sets, and writes to that file
    // through its Wine path.
    QVERIFY2(!UnderWine() || qEnvironmentVariableIsSet("ODBCINI"), "tests/wine/run names the host's odbc.ini");
    if (UnderWine())
        ini = PathOfHostFile(qEnvironmentVariable("ODBCINI"));
    // On Windows the data source goes in the current user's registry, and is listed under ODBC
    // Data Sources so the driver manager finds it.
    QSettings source(u"HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\chequetest"_s, QSettings::NativeFormat);
    source.setValue(u"Driver"_s, u"SQLite3 ODBC Driver"_s);
    source.setValue(u"Database"_s, file);
    QSettings(u"HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources"_s, QSettings::NativeFormat)
        .setValue(u"chequetest"_s, u"SQLite3 ODBC Driver"_s);
#else
    const QByteArray before = qgetenv("ODBCINI");
    // The guard puts ODBCINI back, or unsets it when it was unset, however the test ends, a skip
    // or a failure included.
    const auto restore = qScopeGuard([before] { before.isNull() ? qunsetenv("ODBCINI") : qputenv("ODBCINI", before); });
    qputenv("ODBCINI", ini.toUtf8());
#endif
    QFile settings(ini);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // The ini names the driver as unixODBC registers it and gives the database by its host path.
    settings.write("[chequetest]\nDriver=SQLite3\nDatabase=" + HostPath(file).toUtf8() + "\n");
    settings.close();
    Connection con;
    con.setConnectionString(u"Timeout=5;DSN=chequetest"_s);
    try {
        con.open();
    } catch (const DatabaseError &e) {
        QSKIP(qPrintable(u"no SQLite ODBC driver here: "_s + e.message()));
    }
    Query q(con);
    q.add(u"select count(*) as n from t"_s);
    q.open();
    QCOMPARE(q.asInteger(u"n"_s), 4);
}

// QTEST_MAIN defines main, which creates the application object and runs every private slot of
// TestDatabase.
QTEST_MAIN(TestDatabase)
void TestDatabase::passwordsNeverShown_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("password");
    QTest::newRow("a provider this program cannot open")
        << u"Provider=Foo.1;Data Source=srv;User ID=sa;Password=s3cr3t-1"_s << u"s3cr3t-1"_s;
    // The key matches in any case; in the braced form "}}" stands for one "}", so the password is
    // "se;cr}et".
    QTest::newRow("PWD in another case, braced, with a semicolon")
        << u"Provider=Foo.1;pWd={se;cr}}et};UID=u"_s << u"se;cr}et"_s;
    // In the quoted form a doubled quote stands for one quote: "pa'ss-word".
    QTest::newRow("quoted, a quote inside") << u"Provider=Foo.1;PASSWORD='pa''ss-word'"_s << u"pa'ss-word"_s;
    // Port 1 on the loopback address refuses at once, so the connect fails quickly.
    QTest::newRow("FreeTDS to a server that is not there")
        << u"Driver={FreeTDS};Server=127.0.0.1;Port=1;UID=u;PWD=n0-entry;TDS_Version=7.4;"_s << u"n0-entry"_s;
    QTest::newRow("a provider's own password key")
        << u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=acc.mdb;Jet OLEDB:Database Password=Z4rvel"_s << u"Z4rvel"_s;
    QTest::newRow("SQL Server through OLE DB's words")
        << u"Provider=SQLOLEDB.1;Data Source=127.0.0.1,1;User ID=sa;Password=Zarvel#99;Initial Catalog=acc"_s
        << u"Zarvel#99"_s;
}

// A connection that fails, in whatever way: its message holds no password,
// in any of the forms the line may give it.
void TestDatabase::passwordsNeverShown()
{
    QFETCH(QString, line);
    QFETCH(QString, password);
    ConnectionWaits waits;
    // A two-second login wait keeps the rows aimed at absent servers short.
    waits.loginSeconds = 2;
    Connection con;
    con.setWaits(waits);
    con.setConnectionString(line);
    QString said;
    try {
        con.open();
    } catch (const AppError &e) {
        said = e.message();
    }
    // Each row is expected to fail; an empty message means it did not.
    QVERIFY(!said.isEmpty());
    // The password as the line escapes it, quotes and closing braces doubled: "pa'ss-word" becomes
    // "pa''ss-word" and "se;cr}et" becomes "se;cr}}et". Neither form may appear.
    const QString raw = QString(password).replace(u"'"_s, u"''"_s).replace(u"}"_s, u"}}"_s);
    QVERIFY2(!said.contains(password) && !said.contains(raw), qPrintable(said));
    // WithoutPassword must also mask a message that quotes the line, putting "****" where the
    // password was.
    const QString shown = WithoutPassword(u"line: "_s + line, line);
    QVERIFY2(!shown.contains(password) && !shown.contains(raw) && shown.contains(u"****"_s), qPrintable(shown));
}

void TestDatabase::connectFailuresToldApart_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("failure");
    // The failure kinds are stored as ints in the rows and compared as ints.
    const int refused = int(ConnectFailure::LoginRefused), missing = int(ConnectFailure::DatabaseMissing),
              server = int(ConnectFailure::ServerNotFound), driver = int(ConnectFailure::NoDriver);
    // As Microsoft's drivers on Windows say it.
    QTest::newRow("a wrong password") << u"18456"_s
        << u"[Microsoft][ODBC Driver 17 for SQL Server][SQL Server]Login failed for user 'sa'."_s << refused;
    // This message also says the login failed, but with code 4060 it must be told apart as a
    // missing database, not a refused login.
    QTest::newRow("a database the login may not open, which says the login failed") << u"4060"_s
        << u"[Microsoft][ODBC Driver 17 for SQL Server][SQL Server]Cannot open database \"Zarvel\" requested by the login. The login failed."_s
        << missing;
    QTest::newRow("no server by that name") << u"53"_s
        << u"[Microsoft][ODBC Driver 17 for SQL Server]Named Pipes Provider: Could not open a connection to SQL Server [53]. "_s
        << server;
    QTest::newRow("the old driver of every Windows") << u"17"_s
        << u"[Microsoft][ODBC SQL Server Driver][DBNETLIB]SQL Server does not exist or access denied."_s << server;
    QTest::newRow("no such instance") << u"-1"_s
        << u"[Microsoft][ODBC Driver 17 for SQL Server]SQL Server Network Interfaces: Error Locating Server/Instance Specified [xFFFFFFFF]. "_s
        << server;
    // Code 0 with a login timeout counts as a server not found.
    QTest::newRow("a server that does not answer") << u"0"_s
        << u"[Microsoft][ODBC Driver 18 for SQL Server]Login timeout expired"_s << server;
    // Both driver managers' ways of saying the driver is absent count as NoDriver.
    QTest::newRow("no driver, Windows") << u"0"_s
        << u"[Microsoft][ODBC Driver Manager] Data source name not found and no default driver specified"_s << driver;
    QTest::newRow("no driver, unixODBC") << u"0"_s
        << u"[unixODBC][Driver Manager]Can't open lib 'ODBC Driver 17 for SQL Server' : file not found"_s << driver;
    // FreeTDS, and the T-SQL engine's word for a missing database.
    QTest::newRow("FreeTDS, nothing at that port") << u"20009"_s
        << u"[FreeTDS][SQL Server]Unable to connect to data source [FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist"_s
        << server;
    QTest::newRow("FreeTDS, a wrong password") << u"18456"_s
        << u"[FreeTDS][SQL Server]Unable to connect to data source [FreeTDS][SQL Server]Login failed for user \"u\""_s << refused;
    QTest::newRow("FreeTDS, no such database") << u"911"_s
        << u"[FreeTDS][SQL Server]Unable to connect to data source [FreeTDS][SQL Server]database \"x\" does not exist"_s << missing;
    // A message that matches no kind falls to Other, and only the driver's own words are shown.
    QTest::newRow("a certificate not trusted: nothing to say but the driver's words") << u"0"_s
        << u"[Microsoft][ODBC Driver 18 for SQL Server]SSL Provider: The certificate chain was issued by an authority that is not trusted."_s
        << int(ConnectFailure::Other);
}

void TestDatabase::connectFailuresToldApart()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(int, failure);
    QCOMPARE(int(ClassifyConnectFailure(code, text)), failure);
}

void TestDatabase::placeOfALine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("file");
    // A quoted Data Source keeps its semicolon and loses the quotes; the Persian catalog name
    // comes back as written, and a server line has no file.
    QTest::newRow("OLE DB, as the installer writes it")
        << u"Provider=SQLOLEDB.1;Data Source=\"acc;server\\SQLEXPRESS\";Initial Catalog=حسابداری;User ID=sa;Password=x"_s
        << u"acc;server\\SQLEXPRESS"_s << u"حسابداری"_s << QString();
    // An ODBC Server value is kept as written, its "tcp:" prefix and port included.
    QTest::newRow("ODBC") << u"Driver={ODBC Driver 18 for SQL Server};Server=tcp:10.0.0.5,1433;Database=Zarvel;Trusted_Connection=Yes"_s
                          << u"tcp:10.0.0.5,1433"_s << u"Zarvel"_s << QString();
    QTest::newRow("SQLite") << u"Provider=SQLite;Data Source=C:\\Apps\\Cheque\\ZarvelCheque.db"_s << QString() << QString()
                            << u"C:\\Apps\\Cheque\\ZarvelCheque.db"_s;
}

void TestDatabase::placeOfALine()
{
    QFETCH(QString, line);
    QFETCH(QString, server);
    QFETCH(QString, database);
    QFETCH(QString, file);
    // PlaceOf gives the server, the database and the file separately; a SQLite line fills only the
    // file.
    const ConnectionPlace place = PlaceOf(line);
    QCOMPARE(place.server, server);
    QCOMPARE(place.database, database);
    QCOMPARE(place.file, file);
}

#include "tst_database.moc"
