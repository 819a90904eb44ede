// How fast «دفتر چاپ» opens over a register of 100,000 prints, on the real
// window: the count and sum, the first block of rows read and the first
// screen of them drawn; on a SQLite file and, when an ODBC line is given,
// on SQL Server.
//
//   chequeprint-bench-register [ODBC_LINE] [RUNS]
//
// ODBC_LINE names a server without a database (scripts/bench starts the
// T-SQL engine of ../shared/tsql-server for it); its database of prints is
// made once and kept. Every figure is the median of RUNS runs (5).

#include "app/application.h"
#include "app/forms.h"
#include "data/database.h"
#include "domain/printing/registermodel.h"
#include "tools/sampledata.h"
#include "windows/frm_main.h"
#include "windows/frm_printregister.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The number of prints both fill statements add, the count below which Run fills the register, and
// the figure shown in each result line.
constexpr int kPrints = 100000;

// Takes the times by value, so sorting leaves the caller's vector as it was, and picks the element
// at size/2; for an even count that is the upper of the two middle values, e.g. four sorted runs
// {1, 2, 3, 4} give 3. OpenRegister calls it only after at least one run has been pushed, so the
// vector is never empty.
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The prints of a year, one every five minutes, of a thousand cheques.
QString FillStatement(const Dialect &dialect)
{
    // SQLite: a recursive CTE counts i from 1 to kPrints. Row i gets code 1+i%1000, so codes cycle
    // through 1..1000, amount i*1000, and a time i*300 seconds after the start, five minutes
    // apart; i=1 gives code 2 and amount 1000. arg fills only the lowest-numbered marker, %1 in
    // "i<%1"; the "%1000" reads as the higher marker %10, so it stays as SQL's modulo.
    if (dialect.kind() == Dialect::Sqlite) {
        return u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
               u"INSERT INTO PrintLog(code,shoomarehch,mablaghch,ChID,Title,PrinterName,PrintTime,MachineName,"
               u"UserName) SELECT 1+i%1000,'n'||i,i*1000,2,'ملت 1','HP LaserJet',"
               u"strftime('%Y-%m-%dT%H:%M:%S','2025-01-01','+'||(i*300)||' seconds'),'ACC-1','sara' FROM n"_s
            .arg(kPrints);
    }
    // A ten-row table of the digits 0 to 9. Five copies cross-joined give n = 1..100,000, e.g. all
    // digits 9 give 99,999 + 1. The row count is set by the number of joins, not by kPrints.
    const QString digits = u"(VALUES(0),(1),(2),(3),(4),(5),(6),(7),(8),(9))"_s;
    // T-SQL gives each n the same values as the SQLite branch, with DATEADD adding n*300 seconds.
    // arg leaves "%%" alone because no digit follows it, and the replace then turns it into
    // T-SQL's modulo operator.
    return u"INSERT INTO [PrintLog]([code],[shoomarehch],[mablaghch],[ChID],[Title],[PrinterName],[PrintTime],"
           u"[MachineName],[UserName]) SELECT 1 + n %% 1000, CONCAT('n', n), n * 1000, 2, N'ملت 1', N'HP LaserJet', "
           u"DATEADD(second, n * 300, '2025-01-01T00:00:00'), N'ACC-1', N'sara' FROM (SELECT a.d + 10 * b.d + "
           u"100 * c.d + 1000 * e.d + 10000 * f.d + 1 AS n FROM %1 a(d) CROSS JOIN %1 b(d) CROSS JOIN %1 c(d) "
           u"CROSS JOIN %1 e(d) CROSS JOIN %1 f(d)) x"_s.arg(digits).replace(u"%%"_s, u"%"_s);
}

// The register opened as the window opens it, `runs` times.
double OpenRegister(int runs)
{
    // Each run closes the register first, so every timed open starts from a closed query rather
    // than reusing the last one.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        frm_PrintRegister->Register.close();
        QElapsedTimer timer;
        timer.start();
        // The timer covers the window's own show action plus the display text of the first screen
        // of rows. A failed show returns -1 at once, and Run reports it as a failure.
        if (!frm_PrintRegister->btn_ShowClick())
            return -1;
        const RegisterModel *model = frm_PrintRegister->model();
        // Up to 30 rows with every column, or fewer when the register is shorter.
        for (int row = 0; row < std::min(model->rowCount(), 30); ++row) {
            for (int column = 0; column < model->columnCount(); ++column)
                model->index(row, column).data(Qt::DisplayRole);
        }
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    // Left closed so that DestroyForms finds the register as it was before the runs.
    frm_PrintRegister->Register.close();
    return Median(times);
}

// Starts the program on `line`, fills its register once, and measures.
bool Run(const QString &what, const QString &line, int runs)
{
    // A throwaway program folder: Apps/Database.txt holds the connection line, and Apps/Cheque/
    // and Apps/ are handed to CreateForms. root removes it when Run returns, after DestroyForms.
    QTemporaryDir root;
    QDir(root.path()).mkpath(u"Apps/Cheque"_s);
    QFile settings(root.path() + u"/Apps/Database.txt"_s);
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write(line.toUtf8());
    settings.close();
    CreateForms({root.path() + u"/Apps/Cheque/"_s, root.path() + u"/Apps/"_s});
    if (!frm_main->Con.isOpen())
        return false;
    Query q(frm_main->Con);
    q.select({u"Select count(*) as [n] from [PrintLog]"_s});
    // The register is filled only when it holds fewer than kPrints rows. The fill adds kPrints
    // rows on top of whatever is already there, so a kept SQL Server database reaches kPrints on
    // its first run and is then left alone.
    if (q.asInteger(u"n"_s) < kPrints) {
        q.close();
        std::printf("filling the register of %s...\n", qPrintable(what));
        frm_main->Con.execute(FillStatement(frm_main->Con.dialect()));
    }
    q.close();
    const double seconds = OpenRegister(runs);
    std::printf("%-44s %7.3f s   target: 0.5 s\n", qPrintable(u"open the register of %1 prints, %2"_s.arg(kPrints).arg(what)),
                seconds);
    DestroyForms();
    // The -1 from a failed open turns into false here, and main then exits with 1.
    return seconds >= 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Keeps a platform already set in the environment, and otherwise uses offscreen so that the
    // windows can be made without a display.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", u"offscreen"_s).toUtf8());
    ChequeApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString server = args.size() > 1 ? args[1] : QString();
    // RUNS defaults to 5; a non-numeric or zero value becomes 1, since toInt gives 0 and max
    // raises it.
    const int runs = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    SetErrorReporter([](const QString &message) { std::fprintf(stderr, "error: %s\n", qPrintable(message)); });
    std::printf("median of %d runs\n\n", runs);

    QTemporaryDir dir;
    const QString file = dir.filePath(u"register.db"_s);
    WriteSampleDatabase(file, 1000);
    if (!Run(u"SQLite"_s, u"Provider=SQLite;Data Source="_s + file, runs))
        return 1;

    // Without a server line only the SQLite file is measured.
    if (server.isEmpty())
        return 0;
    // The trailing ';' lets "Database=…" be appended as a key of its own, both here and in the
    // final Run.
    if (!server.endsWith(u';'))
        server += u';';
    const QString database = u"chequeprint_bench_register"_s;
    try {
        Connection admin;
        admin.setConnectionString(server);
        Query exists(admin);
        exists.add(u"SELECT COUNT(*) AS n FROM sys.databases WHERE name = '"_s + database + u'\'');
        exists.open();
        // The database is made only when sys.databases lacks it; a kept one is reused without
        // changes.
        if (exists.asInteger(u"n"_s) == 0) {
            exists.close();
            admin.execute(u"CREATE DATABASE ["_s + database + u']');
            Connection data;
            data.setConnectionString(server + u"Database="_s + database + u';');
            data.execute(u"CREATE TABLE [checkk]([code] int IDENTITY(1,1) NOT NULL, [fakcode] int NULL, [faknum] int NULL,"
                         u" [esmcode] nvarchar(60) NULL, [kind] nvarchar(7) NULL, [shoomarehch] nvarchar(30) NULL,"
                         u" [bank] nvarchar(60) NULL, [tarikh] nvarchar(10) NULL, [sharh] nvarchar(60) NULL,"
                         u" [shhesab] nvarchar(30) NULL, [mablaghch] decimal(18,3) NULL, [tarikhvoorod] nvarchar(17) NULL,"
                         u" [bankhesab] nvarchar(60) NULL, [status] nvarchar(18) NULL, [ashkhas_table] nvarchar(8) NULL,"
                         u" [f_ashkhas_table] nvarchar(6) NULL, [kfakcode] int NULL)"_s);
            // Three joined digit tables give n = 1..1000, one cheque each, with shoomarehch
            // 'n1'..'n1000' and amount n*1000.
            data.execute(u"INSERT INTO [checkk]([esmcode],[shoomarehch],[tarikh],[sharh],[mablaghch],[status]) "
                         u"SELECT N'شخص', CONCAT('n', n), '1403/05/01', N'در وجه', n * 1000, N'پاس نشده' FROM "
                         u"(SELECT a.d + 10 * b.d + 100 * c.d + 1 AS n FROM (VALUES(0),(1),(2),(3),(4),(5),(6),(7),(8),(9)) "
                         u"a(d) CROSS JOIN (VALUES(0),(1),(2),(3),(4),(5),(6),(7),(8),(9)) b(d) CROSS JOIN "
                         u"(VALUES(0),(1),(2),(3),(4),(5),(6),(7),(8),(9)) c(d)) x"_s);
        }
    } catch (const AppError &e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 1;
    }
    // The exit code is 0 only when the SQL Server run opens its register.
    return Run(u"SQL Server"_s, server + u"Database="_s + database + u';', runs) ? 0 : 1;
}
