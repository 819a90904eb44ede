// How fast the cheque list opens from SQL Server, on the real main window,
// beside FreeTDS's own client printing the same rows to nowhere.
//
//   chequeprint-bench-sqlserver ODBC_LINE [COUNT [RUNS]]
//
// ODBC_LINE names a server without a database (scripts/bench starts the
// T-SQL engine of ../shared/tsql-server for it). A database of COUNT sample
// cheques (100,000 unless given) is made there once and kept; every figure
// is the median of RUNS runs (5).

#include "app/application.h"
#include "app/forms.h"
#include "data/database.h"
#include "data/resultreader.h"
#include "domain/cheques/chequelistmodel.h"
#include "tools/sampledata.h"
#include "windows/frm_main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Picks the element at size/2 of the sorted times, the upper middle for an even count. Both
// callers push one time per run, with runs at least 1.
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Finds key at the start or after a ';', case-insensitively, with spaces allowed around '=' and an
// opening brace skipped, and captures up to the next ';' or '}'. "Server=db;Port=1433" with key
// "Port" gives "1433", and "PWD={x}" gives "x"; a missing key gives an empty string. The key is
// placed in the pattern as it stands.
QString ValueOf(const QString &line, const QString &key)
{
    const QRegularExpression pattern(u"(?:^|;)\\s*"_s + key + u"\\s*=\\s*\\{?([^;}]*)"_s,
                                     QRegularExpression::CaseInsensitiveOption);
    return pattern.match(line).captured(1);
}

// Makes the database of `count` sample cheques, unless it is there.
void Fill(const QString &server, const QString &database, int count)
{
    Connection admin;
    admin.setConnectionString(server);
    Query exists(admin);
    exists.add(u"SELECT COUNT(*) AS n FROM sys.databases WHERE name = '"_s + database + u'\'');
    exists.open();
    // An existing database is kept whatever it holds. main names it after count, so each count
    // gets a database of its own.
    if (exists.asInteger(u"n"_s) > 0)
        return;
    std::printf("making %s with %d cheques...\n", qPrintable(database), count);
    Query create(admin);
    create.add(u"CREATE DATABASE ["_s + database + u']');
    create.execSQL();

    // The sample SQLite file exists only while Fill runs; its rows are copied and then it is
    // removed with dir.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"sample.db"_s);
    WriteSampleDatabase(file, count);
    Connection data;
    data.setConnectionString(server + u"Database="_s + database + u';');
    Query table(data);
    table.setText({u"CREATE TABLE [checkk]([code] int IDENTITY(1,1) NOT NULL, [fakcode] int NULL, [faknum] int NULL,"
                   u" [esmcode] nvarchar(60) NULL, [kind] nvarchar(7) NULL, [shoomarehch] nvarchar(30) NULL,"
                   u" [bank] nvarchar(60) NULL, [tarikh] nvarchar(10) NULL, [sharh] nvarchar(60) NULL,"
                   u" [shhesab] nvarchar(30) NULL, [mablaghch] decimal(18,3) NULL, [tarikhvoorod] nvarchar(17) NULL,"
                   u" [bankhesab] nvarchar(60) NULL, [status] nvarchar(18) NULL, [ashkhas_table] nvarchar(8) NULL,"
                   u" [f_ashkhas_table] nvarchar(6) NULL, [kfakcode] int NULL)"_s});
    table.execSQL();
    // code is left out of the column list, so the IDENTITY column numbers the copied rows itself.
    const QString columns = u"fakcode,faknum,esmcode,kind,shoomarehch,bank,tarikh,sharh,shhesab,mablaghch,"
                            u"tarikhvoorod,bankhesab,status,ashkhas_table,f_ashkhas_table,kfakcode"_s;
    const std::unique_ptr<ResultReader> rows = ReadSqliteFile(file, u"select "_s + columns + u" from checkk"_s);
    const Dialect dialect = data.dialect();
    QStringList values;
    // Sends the gathered rows as one multi-row INSERT and empties the list. It does nothing on an
    // empty list, so a count that is a multiple of 1000 adds no empty statement at the end.
    const auto flush = [&] {
        if (values.isEmpty())
            return;
        Query insert(data);
        insert.add(u"INSERT INTO [checkk]("_s + columns + u") VALUES "_s + values.join(u','));
        insert.execSQL();
        values.clear();
    };
    while (rows->next()) {
        QStringList cells;
        for (int i = 0; i < rows->columnCount(); ++i) {
            const QVariant v = rows->value(i);
            // NULL is written as the SQL keyword, strings are quoted through the server's dialect,
            // and other values are written as their text, e.g. a number 1500 as 1500.
            cells << (v.isNull() ? u"NULL"_s
                                 : v.typeId() == QMetaType::QString ? dialect.text(v.toString()) : v.toString());
        }
        values << u'(' + cells.join(u',') + u')';
        // Rows go in batches of 1000; 2,500 cheques make inserts of 1000, 1000 and 500, the last
        // coming from the flush after the loop.
        if (values.size() == 1000) // SQL Server's most rows in one VALUES
            flush();
    }
    flush();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", u"offscreen"_s).toUtf8());
    ChequeApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: chequeprint-bench-sqlserver ODBC_LINE [COUNT [RUNS]]\n");
        return 2;
    }
    QString server = args[1];
    if (!server.endsWith(u';'))
        server += u';';
    // COUNT and RUNS each fall to 1 when they are non-numeric or zero; they default to 100,000 and
    // 5.
    const int count = args.size() > 2 ? std::max(1, args[2].toInt()) : 100000;
    const int runs = args.size() > 3 ? std::max(1, args[3].toInt()) : 5;
    const QString database = u"chequeprint_bench_%1"_s.arg(count);
    try {
        Fill(server, database, count);
    } catch (const AppError &e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 1;
    }

    QTemporaryDir root;
    QDir(root.path()).mkpath(u"Apps/Cheque"_s);
    QFile settings(root.path() + u"/Apps/Database.txt"_s);
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    // The program's settings point at the filled database, so CreateForms opens the cheque list
    // from SQL Server.
    settings.write((server + u"Database="_s + database + u';').toUtf8());
    settings.close();
    SetErrorReporter([](const QString &message) { std::fprintf(stderr, "error: %s\n", qPrintable(message)); });
    CreateForms({root.path() + u"/Apps/Cheque/"_s, root.path() + u"/Apps/"_s});
    if (!frm_main->Checkk.isOpen())
        return 1;
    // Server and port are taken from the ODBC line only to label the output.
    std::printf("%d cheques from %s, median of %d runs\n\n", frm_main->Checkk.recordCount(),
                qPrintable(ValueOf(server, u"Server"_s) + u':' + ValueOf(server, u"Port"_s)), runs);

    // FreeTDS's own client, every row of the same statement to nowhere.
    std::vector<double> client;
    for (int i = 0; i < runs; ++i) {
        QProcess bsqldb;
        bsqldb.setStandardOutputFile(QProcess::nullDevice());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // bsqldb takes its protocol version from the TDSVER environment variable: the line's
        // TDS_Version, or 7.4 when the line has none.
        env.insert(u"TDSVER"_s, ValueOf(server, u"TDS_Version"_s).isEmpty() ? u"7.4"_s : ValueOf(server, u"TDS_Version"_s));
        bsqldb.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        bsqldb.start(u"bsqldb"_s, {u"-S"_s, ValueOf(server, u"Server"_s) + u':' + ValueOf(server, u"Port"_s), u"-U"_s,
                                   ValueOf(server, u"UID"_s), u"-P"_s, ValueOf(server, u"PWD"_s), u"-D"_s, database});
        // The statement goes in on standard input. Closing the channel ends bsqldb's input, so it
        // exits after printing the rows.
        bsqldb.write("Select * from [Checkk]\n");
        bsqldb.closeWriteChannel();
        bsqldb.waitForFinished(-1);
        // The time covers process start-up as well as the query, and it is pushed before the exit
        // code is checked.
        client.push_back(timer.nsecsElapsed() / 1e9);
        if (bsqldb.exitCode() != 0) {
            std::fprintf(stderr, "bsqldb failed: %s\n", bsqldb.readAllStandardError().constData());
            return 1;
        }
    }
    std::vector<double> list;
    for (int i = 0; i < runs; ++i) {
        // Each run starts from a closed list, and the timer then covers setting the statement,
        // opening, reloading the model, drawing the first 30 rows and reading the rest.
        frm_main->Checkk.close();
        QElapsedTimer timer;
        timer.start();
        frm_main->Checkk.setText({Tfrm_main::ListStatement()});
        frm_main->Checkk.open();
        frm_main->listModel()->reload();
        const ChequeListModel *model = frm_main->listModel();
        for (int row = 0; row < std::min(model->rowCount(), 30); ++row) {
            for (int column = 0; column < model->columnCount(); ++column)
                model->index(row, column).data(Qt::DisplayRole);
        }
        frm_main->Checkk.fetchAll(); // the whole list, as bsqldb reads it
        list.push_back(timer.nsecsElapsed() / 1e9);
    }
    const double a = Median(client), b = Median(list);
    std::printf("%-40s %7.3f s\n", "bsqldb, select * > null", a);
    // The list's time over bsqldb's; 0.8 s against 0.4 s prints 2.00.
    std::printf("%-40s %7.3f s  %5.2f x bsqldb\n", "open the whole list from SQL Server", b, b / a);
    DestroyForms();
    return 0;
}
