// The program's own road to SQL Server, on a real T-SQL engine: QODBC for
// writes, the ODBC reader for reads, FreeTDS, the statement texts, the
// lock of a save, the register. The server is the one named by
// CHEQUEPRINT_TEST_SQLSERVER, an ODBC line without a database
// (scripts/test starts ../shared/tsql-server's engine and names it; a real
// SQL Server may be named instead). Each run makes a database of its own,
// with a checkk of the accounting package's columns and awkward rows of the
// test's making, and removes it at the end. The same program runs as the
// Windows build under Wine, whose ODBC is the host's FreeTDS.

#include "app/application.h"
#include "app/forms.h"
#include "domain/cheques/chequelist.h"
#include "domain/cheques/sayadfields.h"
#include "domain/cheques/storedcheque.h"
#include "domain/preparation.h"
#include "domain/printing/printclaim.h"
#include "domain/printing/proofs.h"
#include "domain/printing/registerbook.h"
#include "domain/templates/templatepicture.h"
#include "domain/templates/templatestore.h"
#include "windows/dialogs/frm_chequetitle.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/frm_chequedesign.h"
#include "windows/frm_designedchequelist.h"
#include "windows/frm_main.h"
#include "windows/frm_printcheque.h"
#include "windows/itemselection.h"
#include "windows/widgets/maskededit.h"
#include "windows/widgets/picturebox.h"
#include "windows/widgets/reportlabel.h"
#include "windows/widgets/spinedit.h"

#include "common/host.h"
#include "fixtures/designerfixture.h"
#include "fixtures/listfixture.h"
#include "fixtures/otheruser.h"
#include "fixtures/printfixture.h"
#include "fixtures/silentserver.h"

#include "domain/cheques/chequelistmodel.h"
#include "domain/connectionwords.h"
#include "windows/dialogs/frm_splash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace {

const QChar kZwnj(0x200C);

// The text of `count` Persian letters.
QString Letters(int count)
{
    const QString alphabet = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی"_s;
    QString text;
    for (int i = 0; i < count; ++i)
        text += alphabet[i % alphabet.size()];
    return text;
}

// One stored cheque: the columns of checkk but the code, NULL where unset.
using Row = QMap<QString, QVariant>;

const QStringList kTextColumns = {u"esmcode"_s, u"kind"_s, u"shoomarehch"_s, u"bank"_s, u"tarikh"_s, u"sharh"_s,
                                  u"shhesab"_s, u"tarikhvoorod"_s, u"bankhesab"_s, u"status"_s,
                                  u"ashkhas_table"_s, u"f_ashkhas_table"_s};
const QStringList kNumberColumns = {u"fakcode"_s, u"faknum"_s, u"kfakcode"_s, u"mablaghch"_s};

// Awkward rows, each a cheque of its own: texts that fill their declared
// widths, the zero-width non-joiner, Arabic yeh and kaf, a character
// beyond the basic plane, quotes, the empty text and NULL, amounts of 0, with
// a fraction and of fifteen digits, both forms of the date.
QList<Row> AwkwardRows()
{
    const QString smile = QString::fromUcs4(U"\U0001F642");
    return {
        {{u"esmcode"_s, Letters(60)}, {u"kind"_s, u"پرداختی"_s}, {u"shoomarehch"_s, u"123456789012345678901234567890"_s},
         {u"bank"_s, Letters(59) + u"ت"_s}, {u"tarikh"_s, u"1403/07/15"_s}, {u"sharh"_s, u"نوین"_s + kZwnj + u"اندیشان"_s},
         {u"shhesab"_s, u"0123-4567-8901-2345-6789-01234"_s}, {u"status"_s, u"پاس نشده"_s},
         {u"mablaghch"_s, 1500000}, {u"fakcode"_s, 7}, {u"faknum"_s, 70}, {u"kfakcode"_s, 700},
         {u"tarikhvoorod"_s, u"1403/07/15 10:30"_s}, {u"bankhesab"_s, u"ملت"_s}, {u"ashkhas_table"_s, u"ashkhas"_s},
         {u"f_ashkhas_table"_s, u"f_ash"_s}},
        {{u"esmcode"_s, u"علي كريمي"_s}, {u"kind"_s, u"دریافتی"_s}, {u"shoomarehch"_s, u"970640"_s},
         {u"bank"_s, u"ملت"_s}, {u"tarikh"_s, u"1403/7/5"_s}, {u"sharh"_s, u"O'Neil \"سهامی\" "_s + smile},
         {u"shhesab"_s, u"55-1"_s}, {u"status"_s, u"پاس نشده"_s}, {u"mablaghch"_s, 0}},
        {{u"esmcode"_s, QString()}, {u"kind"_s, QString()}, {u"shoomarehch"_s, u""_s}, {u"bank"_s, u""_s},
         {u"sharh"_s, u""_s}, {u"shhesab"_s, QString()}},
        {{u"esmcode"_s, u"زهرا حسینی"_s}, {u"shoomarehch"_s, u"194506"_s}, {u"bank"_s, u"ملت"_s},
         {u"tarikh"_s, u"1402/12/29"_s}, {u"sharh"_s, u"تسویه حساب"_s}, {u"shhesab"_s, u"55-1"_s},
         {u"status"_s, u"پاس نشده"_s}, {u"mablaghch"_s, 1250.5}},
        {{u"esmcode"_s, u"زهرا حسینی"_s}, {u"shoomarehch"_s, u"888357"_s}, {u"bank"_s, u"پاسارگاد"_s},
         {u"tarikh"_s, u"1403/01/01"_s}, {u"sharh"_s, u"حقوق کارکنان"_s}, {u"shhesab"_s, u"12-2"_s},
         {u"status"_s, u"به حساب گذاشته شده"_s}, {u"mablaghch"_s, 999999999999999LL}},
        // Fifteen digits and three decimals: a double makes it 1E15.
        {{u"esmcode"_s, u"مریم قاسمی"_s}, {u"shoomarehch"_s, u"476164"_s}, {u"bank"_s, u"سپه"_s},
         {u"tarikh"_s, u"1403/02/02"_s}, {u"sharh"_s, u"پیش پرداخت"_s}, {u"status"_s, u"حواله"_s},
         {u"mablaghch"_s, u"999999999999999.999"_s}},
    };
}

QString Literal(const Dialect &dialect, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return u"NULL"_s;
    if (value.typeId() == QMetaType::QString && !value.toString().contains(QRegularExpression(u"^[0-9.]+$"_s)))
        return dialect.text(value.toString());
    return value.toString();
}

QString EngineOf(Connection &con)
{
    Query q(con);
    q.add(u"SELECT @@VERSION AS v"_s);
    q.open();
    return q.asString(u"v"_s);
}

} // namespace

class TestSqlServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstStartPreparesSecondChangesNothing();
    void killedFirstStartIsFinishedByTheNext();
    void failedRollbackLeavesNoTransaction();
    void textWithANulStoredWhole();
    void listHoldsWhatWasStored();
    void chequeByCodeHoldsEveryColumn();
    void listReadInBlocksLeavesTheConnectionUsable();
    void nationalIdAndPurposeKeptOnTheServer();
    void filtersFindWhatTheyShould_data();
    void filtersFindWhatTheyShould();
    void templateSavedReloadedMovedDeleted();
    void picturesKeptOnTheServerForEveryMachine();
    void oneNewTitleForTwoUsers();
    void anotherTemplatesTitleAsks();
    void printIsRegisteredOnTheServer();
    void decimalAmountsReadExactly();
    void blockedSaveEndsAndSaysSo();
    void twoUsersOneChequeOnePage();
    void aClaimLeftByADeadProgramAsks();
    void registerOfAHundredThousandPrints();
    void settingsInEveryEncodingConnect_data();
    void settingsInEveryEncodingConnect();
    void failedConnectionsSayWhatToDo_data();
    void failedConnectionsSayWhatToDo();

private:
    QVariantList column(const QString &statement);
    QList<qint64> listedCodes() const;
    void start();
    // A cheque of its own that prints, on the fixture's first template.
    qint64 printableCheque(const QString &payee);
    void printFromTheList(qint64 code);

    QString m_server; // the ODBC line without a database
    QString m_database;
    QString m_line; // the ODBC line of the test's database
    bool m_babelfish = false;
    std::unique_ptr<SilentAfterLogin> m_silent;
    QMap<qint64, Row> m_rows; // by code
    std::unique_ptr<ProgramFolder> m_folder;
    QStringList m_reports;
    QStringList m_statements;
};

// The accounting package's cheque table, as the package makes it.
void CreateCheckk(Connection &con)
{
    con.execute(u"CREATE TABLE [dbo].[checkk]("
                u" [code] [int] IDENTITY(1,1) NOT NULL, [fakcode] [int] NULL, [faknum] [int] NULL,"
                u" [esmcode] [nvarchar](60) NULL, [kind] [nvarchar](7) NULL, [shoomarehch] [nvarchar](30) NULL,"
                u" [bank] [nvarchar](60) NULL, [tarikh] [nvarchar](10) NULL, [sharh] [nvarchar](60) NULL,"
                u" [shhesab] [nvarchar](30) NULL, [mablaghch] [decimal](18, 3) NULL,"
                u" [tarikhvoorod] [nvarchar](17) NULL, [bankhesab] [nvarchar](60) NULL,"
                u" [status] [nvarchar](18) NULL, [ashkhas_table] [nvarchar](8) NULL,"
                u" [f_ashkhas_table] [nvarchar](6) NULL, [kfakcode] [int] NULL)"_s);
}

QVariantList TestSqlServer::column(const QString &statement)
{
    Connection con;
    con.setConnectionString(m_line);
    Query q(con);
    q.add(statement);
    q.open();
    QVariantList values;
    for (q.first(); !q.eof(); q.next())
        values << q.valueAt(q.recNo(), 0);
    return values;
}

QList<qint64> TestSqlServer::listedCodes() const
{
    ChequeList &list = frm_main->Checkk;
    QList<qint64> codes;
    for (int row = 0; row < list.recordCount(); ++row)
        codes << list.valueAt(row, list.fieldIndex(u"code"_s)).toLongLong();
    std::sort(codes.begin(), codes.end());
    return codes;
}

void TestSqlServer::initTestCase()
{
    m_server = qEnvironmentVariable("CHEQUEPRINT_TEST_SQLSERVER");
    if (m_server.isEmpty())
        QSKIP("no SQL Server to test on: CHEQUEPRINT_TEST_SQLSERVER names none (scripts/test starts the T-SQL "
              "engine of ../shared/tsql-server when it is there)");
    if (!m_server.endsWith(u';'))
        m_server += u';';
    Connection admin;
    admin.setConnectionString(m_server);
    admin.open();
    const QString engine = EngineOf(admin);
    m_babelfish = engine.contains(u"Babelfish"_s);
    qInfo("engine: %s", qPrintable(engine.section(u'\n', 0, 0)));
    m_database = u"chequeprint_test_%1_%2"_s.arg(QCoreApplication::applicationPid())
                     .arg(QDateTime::currentMSecsSinceEpoch());
    Query q(admin);
    q.add(u"CREATE DATABASE ["_s + m_database + u']');
    q.execSQL();
    m_line = m_server + u"Database="_s + m_database + u';';

    Connection data;
    data.setConnectionString(m_line);
    CreateCheckk(data);
    const Dialect dialect = data.dialect();
    const QStringList columns = kTextColumns + kNumberColumns;
    qint64 code = 0;
    for (const Row &row : AwkwardRows()) {
        QStringList values;
        for (const QString &name : columns)
            values << Literal(dialect, row.value(name));
        Query insert(data);
        insert.add(u"INSERT INTO [checkk]("_s + columns.join(u',') + u") VALUES("_s + values.join(u',') + u')');
        insert.execSQL();
        m_rows.insert(++code, row);
    }
}

void TestSqlServer::cleanupTestCase()
{
    m_silent.reset(); // its sessions on the engine end with it
    if (m_database.isEmpty())
        return;
    Connection admin;
    admin.setConnectionString(m_server);
    Query q(admin);
    q.add(u"DROP DATABASE ["_s + m_database + u']');
    q.execSQL();
}

void TestSqlServer::start()
{
    CreateForms({m_folder->exeDir, m_folder->parentDir});
    QVERIFY2(frm_main->Con.isOpen(), qPrintable(m_reports.join(u'\n')));
    frm_main->Con.setStatementLog([this](const QString &text) { m_statements << text; });
}

void TestSqlServer::init()
{
    m_reports.clear();
    m_statements.clear();
    SetErrorReporter([this](const QString &message) { m_reports << message; });
    m_folder = std::make_unique<ProgramFolder>();
    m_folder->writeDatabaseTxt(m_line.toUtf8() + "\r\n");
    start();
    frm_PrintCheque->setOutputFile(m_folder->exeDir + u"out.pdf"_s);
}

void TestSqlServer::cleanup()
{
    DestroyForms();
    SetErrorReporter({});
    m_folder.reset();
}

// The first start made the program's tables, with their built-in rows; a
// second start sends what the catalogue asks for and changes nothing.
void TestSqlServer::firstStartPreparesSecondChangesNothing()
{
    QCOMPARE(column(u"SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME IN "
                    u"('Cheque', 'ChequeItems', 'PrintLog')"_s),
             QVariantList{3});
    QCOMPARE(column(u"SELECT COUNT(*) FROM [Cheque]"_s), QVariantList{4});
    QCOMPARE(column(u"SELECT COUNT(*) FROM [ChequeItems]"_s), QVariantList{24});
    QCOMPARE(column(u"SELECT [Title] FROM [Cheque] ORDER BY [ChID]"_s),
             (QVariantList{u"جدید"_s, u"ملت 1"_s, u"ملت 2"_s, u"پاسارگاد"_s}));
    const QString everything = u"SELECT CONCAT(c.[ChID], '|', c.[Title], '|', c.[ImagePath], '|', c.[ShowOrder], '|',"
                               u" i.[ItemName], '|', i.[ItemLeft], '|', i.[ItemTop], '|', i.[ItemCaption])"
                               u" FROM [Cheque] c JOIN [ChequeItems] i ON i.[ChID] = c.[ChID] ORDER BY i.[ItemID]"_s;
    const QVariantList before = column(everything);
    QCOMPARE(before.size(), 24);

    // A second start's preparation, its statements seen.
    QStringList sent;
    {
        Connection con;
        con.setConnectionString(m_line);
        con.setStatementLog([&sent](const QString &text) { sent << text; });
        Query q(con);
        QCOMPARE(int(PrepareDatabase(q, m_folder->exeDir)), int(PrepareOutcome::Done));
    }
    QCOMPARE(column(everything), before);
    // This engine's catalogue names the tables in lower case; they are
    // found all the same.
    const bool created = std::any_of(sent.cbegin(), sent.cend(), [](const QString &s) {
        return s.startsWith(u"CREATE TABLE"_s);
    });
    QVERIFY2(!created, qPrintable(sent.join(u'\n')));
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
}

// A first start killed after the templates were made and before the
// register: the next start makes the rest, commits it, and leaves no
// transaction open behind it (one left open held other users' prints and
// lost the tables when the program closed).
void TestSqlServer::killedFirstStartIsFinishedByTheNext()
{
    DestroyForms();
    const QStringList later{u"PrintLog"_s, u"PrintClaim"_s, u"ChequeSayad"_s};
    {
        Connection con;
        con.setConnectionString(m_line);
        Query q(con);
        for (const QString &table : later)
            q.run({u"DROP TABLE ["_s + table + u']'});
    }
    const QString count = u"SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME IN "
                          u"('PrintLog', 'PrintClaim', 'ChequeSayad')"_s;
    QCOMPARE(column(count), QVariantList{0});
    for (int start = 0; start < 2; ++start) {
        Connection con;
        con.setConnectionString(m_line);
        Query q(con);
        QCOMPARE(int(PrepareDatabase(q, m_folder->exeDir)), int(PrepareOutcome::Done));
        q.select({u"SELECT @@TRANCOUNT AS [open]"_s});
        QCOMPARE(q.asInteger(u"open"_s), 0);
        QCOMPARE(column(count), QVariantList{3}); // seen from another session
    }
    QCOMPARE(column(count), QVariantList{3}); // and kept when it closed
    start();
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
}

// A NUL in a value (a person's name) had ended the statement's text for the
// driver.
void TestSqlServer::textWithANulStoredWhole()
{
    Connection con;
    con.setConnectionString(m_line);
    Query q(con);
    q.run({u"CREATE TABLE [WithNul]([name] nvarchar(60))"_s});
    const QString value = u"علی\0 O'Neil\0"_s;
    q.run({u"INSERT INTO [WithNul]([name]) VALUES("_s + con.dialect().text(value) + u')'});
    q.select({u"SELECT [name] FROM [WithNul]"_s});
    QCOMPARE(q.recordCount(), 1);
    // This engine keeps its texts as C strings, cut at the first NUL;
    // SQL Server keeps the value whole.
    if (!m_babelfish)
        QCOMPARE(q.asString(u"name"_s), value);
}

// A rollback the server refuses (there is nothing left to roll back) must not
// leave the session in a transaction of its own for every later statement.
void TestSqlServer::failedRollbackLeavesNoTransaction()
{
    Connection con;
    con.setConnectionString(m_line);
    con.beginTrans();
    Query q(con);
    q.run({u"ROLLBACK TRANSACTION"_s}); // the server ends it under the driver's feet
    try {
        con.rollbackTrans();
    } catch (const AppError &) {
    }
    q.run({u"CREATE TABLE [AfterRollback]([n] int)"_s});
    q.select({u"SELECT @@TRANCOUNT AS [open]"_s});
    QCOMPARE(q.asInteger(u"open"_s), 0);
    con.close();
    QCOMPARE(column(u"SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'AfterRollback'"_s),
             QVariantList{1});
}

// The list, every row value for value, the Persian texts whole.
void TestSqlServer::listHoldsWhatWasStored()
{
    ChequeList &list = frm_main->Checkk;
    QCOMPARE(list.recordCount(), m_rows.size());
    for (int row = 0; row < list.recordCount(); ++row) {
        const qint64 code = list.valueAt(row, list.fieldIndex(u"code"_s)).toLongLong();
        QVERIFY(m_rows.contains(code));
        const Row &stored = m_rows[code];
        for (const QString &field : list.fieldNames()) {
            if (field == u"code"_s || !(kTextColumns + kNumberColumns).contains(field))
                continue;
            const QVariant got = list.valueAt(row, list.fieldIndex(field));
            const QVariant want = stored.value(field);
            const QString where = u"code %1, %2: «%3» / «%4»"_s.arg(code).arg(field, got.toString(), want.toString());
            QVERIFY2(got.isNull() == (want.isNull() || !want.isValid()), qPrintable(where));
            if (kNumberColumns.contains(field))
                QVERIFY2(got.isNull() || got.toDouble() == want.toDouble(), qPrintable(where));
            else
                QVERIFY2(got.toString() == want.toString(), qPrintable(where));
        }
    }
}

// The cheque the preview and the print read, by its code: all of it.
void TestSqlServer::chequeByCodeHoldsEveryColumn()
{
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        Query q(frm_main->Con);
        q.add(u"Select * from [checkk] where [checkk].[code]="_s + QString::number(it.key()));
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asInteger(u"code"_s), it.key());
        for (const QString &field : kTextColumns + kNumberColumns) {
            const QVariant got = q.value(field), want = it->value(field);
            const QString where = u"code %1, %2: «%3» / «%4»"_s.arg(it.key()).arg(field, got.toString(), want.toString());
            QVERIFY2(got.isNull() == (want.isNull() || !want.isValid()), qPrintable(where));
            if (got.isNull())
                continue;
            if (field == u"mablaghch"_s) {
                // decimal(18,3), exact: as its text, to the last decimal
                const QString exact = want.typeId() == QMetaType::QString ? want.toString()
                                                                          : QString::number(want.toDouble(), 'f', 3);
                QVERIFY2(got.toString() == exact, qPrintable(where));
            } else if (kNumberColumns.contains(field)) {
                QVERIFY2(got.toLongLong() == want.toLongLong(), qPrintable(where));
            } else {
                QVERIFY2(got.toString() == want.toString(), qPrintable(where));
            }
        }
    }
}

// An ODBC connection serves one result at a time: with the list's result
// still open, a print's look-up would be refused as "busy". The look-up
// reads the list to its end first.
void TestSqlServer::listReadInBlocksLeavesTheConnectionUsable()
{
    ChequeList list(frm_main->Con);
    list.setKeptFields({u"code"_s});
    list.setText({u"Select * from [Checkk]"_s});
    list.setFirstBlock(1);
    list.open();
    QCOMPARE(list.rowsRead(), 1);
    QVERIFY(!list.isComplete());

    const qint64 code = m_rows.firstKey();
    Query q(frm_main->Con);
    q.select({u"Select * from [checkk] where [checkk].[code]="_s + QString::number(code)});
    QCOMPARE(q.asInteger(u"code"_s), code);
    QVERIFY(list.isComplete());
    QCOMPARE(list.rowsRead(), m_rows.size());

    // And a list closed halfway gives the connection back at once.
    list.open();
    list.close();
    q.select({u"Select count(*) as n from [checkk]"_s});
    QCOMPARE(q.asInteger(u"n"_s), qint64(m_rows.size()));
}

// The payee's national ID and «بابت» on the server: kept per cheque, the ID
// offered for the same person's other cheque (a Persian name compared on
// the server), the two items saved with a template and saved back untouched.
void TestSqlServer::nationalIdAndPurposeKeptOnTheServer()
{
    QCOMPARE(column(u"SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'ChequeSayad'"_s),
             QVariantList{1});
    QList<qint64> zahra, others;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        (it->value(u"esmcode"_s).toString() == u"زهرا حسینی"_s ? zahra : others) << it.key();
    QCOMPARE(zahra.size(), 2);
    Query q(frm_main->Con);
    SayadFields fields;
    fields.nationalId = u"۱۰۳۸۰۲۸۴۷۹۰"_s;
    fields.purpose = u"اجاره"_s + kZwnj + u"ی دفتر «۱۴۰۳»"_s;
    SaveSayadFields(q, zahra[0], u"زهرا حسینی"_s, fields);
    SaveSayadFields(q, zahra[0], u"زهرا حسینی"_s, fields); // replaced, not doubled
    QCOMPARE(column(u"SELECT COUNT(*) FROM [ChequeSayad]"_s), QVariantList{1});

    const SayadFields own = ReadSayadFields(q, zahra[0], u"زهرا حسینی"_s);
    QCOMPARE(own.nationalId, u"10380284790"_s);
    QCOMPARE(own.purpose, fields.purpose);
    const SayadFields offered = ReadSayadFields(q, zahra[1], u"زهرا حسینی"_s);
    QCOMPARE(offered.nationalId, u"10380284790"_s);
    QVERIFY(offered.idOffered);
    QCOMPARE(offered.purpose, QString());
    QCOMPARE(ReadSayadFields(q, others[0], u"مریم قاسمی"_s).nationalId, QString());
    QCOMPARE(ReadCheque(q, zahra[1]).texts().payeeNationalId, u"10380284790"_s);

    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    d->chk_PayeeNationalId->setChecked(true);
    d->chk_Purpose->setChecked(true);
    // A line of its own: the two stand side by side at first.
    d->lbl_Purpose->move(d->lbl_Purpose->x(), 215);
    answerTitle(u"ملت 1"_s);
    d->SaveCheque();
    const QString rows = u"SELECT CONCAT([ItemName], '|', [ItemLeft], '|', [ItemRight], '|', [ItemTop], '|', "
                         u"[ItemVisibility], '|', [ItemBidiMode], '|', [ItemFontName], '|', [ItemFontSize], '|', "
                         u"[ItemCaption]) FROM [ChequeItems] WHERE [ChID] = 2 ORDER BY [ItemName]"_s;
    const QVariantList saved = column(rows);
    QCOMPARE(saved.size(), 8);
    d->LoadCheque(3);
    d->LoadCheque(2);
    QVERIFY(d->chk_PayeeNationalId->isChecked() && d->chk_Purpose->isChecked());
    answerTitle(u"ملت 1"_s);
    d->SaveCheque();
    QCOMPARE(column(rows), saved);

    // Printed from the server's rows, both on the page.
    const qint64 code = 1;
    fields.nationalId = u"0076229645"_s;
    fields.purpose = u"تسویه"_s;
    SaveSayadFields(q, code, m_rows[code].value(u"esmcode"_s), fields);
    try {
        QVERIFY(PrintChequeWithTemplate(2, code));
    } catch (const AppError &e) {
        QFAIL(qPrintable(e.message()));
    }
    const QList<PdfPage> pages = ReadPdf(frm_PrintCheque->outputFile());
    QCOMPARE(pages.size(), 1);
    QMap<int, QList<PdfWord>> lines;
    for (const PdfWord &word : pages.first().words)
        lines[qRound(word.box.top() * 10)] << word;
    QStringList printed;
    for (const QList<PdfWord> &line : std::as_const(lines))
        printed << LineText(line, true);
    QVERIFY2(printed.contains(u"0076229645"_s) && printed.contains(u"تسویه"_s), qPrintable(printed.join(u" | "_s)));

    // What the later tests find: the template, the register and the table as they were.
    q.run({u"DELETE FROM [ChequeItems] WHERE [ChID] = 2 AND [ItemName] IN ('PayeeNationalId', 'Purpose')"_s});
    q.run({u"DELETE FROM [PrintLog] WHERE [code] = 1"_s});
    q.run({u"DELETE FROM [ChequeSayad]"_s});
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
}

void TestSqlServer::filtersFindWhatTheyShould_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<qint64>>("codes");
    QTest::newRow("number") << u"number"_s << u"9706"_s << QList<qint64>{2};
    QTest::newRow("bank, on its own and within a longer name") << u"bank"_s << u"ملت"_s << QList<qint64>{2, 4};
    QTest::newRow("account") << u"account"_s << u"55-1"_s << QList<qint64>{2, 4};
    QTest::newRow("description with a zero-width non-joiner")
        << u"description"_s << u"نوین"_s + kZwnj + u"اندی"_s << QList<qint64>{1};
    QTest::newRow("description with a quote") << u"description"_s << u"O'Neil"_s << QList<qint64>{2};
    QTest::newRow("person with the Arabic kaf") << u"person"_s << u"كريمي"_s << QList<qint64>{2};
    QTest::newRow("person, two cheques") << u"person"_s << u"زهرا"_s << QList<qint64>{4, 5};
    QTest::newRow("status") << u"status"_s << u"پاس نشده"_s << QList<qint64>{1, 2, 4};
    QTest::newRow("the longest status word") << u"status"_s << u"به حساب گذاشته شده"_s << QList<qint64>{5};
    QTest::newRow("amount at least") << u"amount"_s << u"1,500,000"_s << QList<qint64>{1, 5, 6};
    QTest::newRow("nothing ticked") << QString() << QString() << QList<qint64>{1, 2, 3, 4, 5, 6};
}

// Each filter of the main window, as the user ticks and fills it, finds on
// the server the cheques whose stored values it names.
void TestSqlServer::filtersFindWhatTheyShould()
{
    QFETCH(QString, filter);
    QFETCH(QString, value);
    QFETCH(QList<qint64>, codes);
    Tfrm_main *w = frm_main;
    const auto text = [&](QCheckBox *tick, QWidget *field) {
        tick->setChecked(true);
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->setText(value);
        else if (auto *combo = qobject_cast<QComboBox *>(field))
            combo->setEditText(value);
    };
    if (filter == u"number"_s)
        text(w->chk_shoomarehch, w->edt_shoomarehch);
    else if (filter == u"bank"_s)
        text(w->chk_bank, w->cmb_bank);
    else if (filter == u"account"_s)
        text(w->chk_shhesab, w->cmb_shhesab);
    else if (filter == u"description"_s)
        text(w->chk_sharh, w->edt_sharh);
    else if (filter == u"person"_s)
        text(w->chk_esmcode, w->cmb_esmcode);
    else if (filter == u"status"_s) {
        w->chk_status->setChecked(true);
        w->cmb_status->setCurrentIndex(w->cmb_status->findText(value));
        QCOMPARE(w->cmb_status->currentText(), value);
    } else if (filter == u"amount"_s) {
        w->chk_mablaghch->setChecked(true);
        w->cmb_relation->setCurrentIndex(1);
        const QString digits = QString(value).remove(u',');
        for (const QChar digit : digits)
            QTest::keyClick(w->edt_mablaghch, digit.toLatin1());
        QCOMPARE(w->edt_mablaghch->text(), value);
    }
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
    QCOMPARE(listedCodes(), codes);
}

// A new template saved from the designer, read back, moved in the list and
// deleted, each on the server.
void TestSqlServer::templateSavedReloadedMovedDeleted()
{
    const QString title = u"صادرات "_s + kZwnj + u"آزمایشی"_s;
    frm_ChequeDesign->LoadCheque(1);
    frm_ChequeDesign->edt_Width->setCurrentValue(160);
    frm_ChequeDesign->lbl_Payment->move(123, 145);
    frm_ChequeDesign->selection->select(3); // the amount in words, on one line
    frm_ChequeDesign->selection->chk_SecondLine->setChecked(false);
    const auto said = answerTitle(title);
    frm_ChequeDesign->SaveCheque();
    QCOMPARE(*said, u"اطلاعات|ثبت انجام شد"_s);
    const QVariantList ids = column(u"SELECT [ChID] FROM [Cheque] WHERE [Title] = N'"_s + title + u'\'');
    QCOMPARE(ids.size(), 1);
    const qint64 id = ids.first().toLongLong();
    QCOMPARE(column(u"SELECT [ImageWidth] FROM [Cheque] WHERE [ChID] = "_s + QString::number(id)), QVariantList{160});
    QCOMPARE(column(u"SELECT COUNT(*) FROM [ChequeItems] WHERE [ChID] = "_s + QString::number(id)), QVariantList{6});
    // The blank template's fields went with it, the one changed as changed.
    const QString fields = u"SELECT CONCAT([ItemName], '|', [FieldLength], '|', [SecondLine], '|', [FloorPercent]) "
                           u"FROM [ChequeItemFields] WHERE [ChID] = %1 ORDER BY [ItemName]"_s;
    QVariantList expected;
    for (const SeedItem &item : BuiltInTemplates()[0].items) {
        const int second = item.name == u"AlphaAmount"_s ? 0 : item.field.secondLine;
        expected << u"%1|%2|%3|%4"_s.arg(item.name).arg(item.field.length).arg(second).arg(item.field.floorPercent);
    }
    std::sort(expected.begin(), expected.end(), [](const QVariant &a, const QVariant &b) {
        return a.toString().section(u'|', 0, 0) < b.toString().section(u'|', 0, 0);
    });
    QCOMPARE(column(fields.arg(id)), expected);

    frm_ChequeDesign->LoadCheque(2);
    frm_ChequeDesign->LoadCheque(id);
    QCOMPARE(frm_ChequeDesign->edt_Width->currentValue(), 160);
    QCOMPARE(frm_ChequeDesign->lbl_Payment->geometry().topLeft(), QPoint(123, 145));
    QCOMPARE(frm_ChequeDesign->itemField(u"AlphaAmount"_s).secondLine, 0);
    QCOMPARE(frm_ChequeDesign->itemField(u"Payment"_s), BuiltInTemplates()[0].items[5].field);

    // Last in the list; one step up takes the place of the template above.
    const QString order = u"SELECT [ShowOrder] FROM [Cheque] WHERE [ChID] = "_s;
    const QVariant last = column(order + QString::number(id)).value(0);
    const QVariant above = column(order + u"4"_s).value(0);
    QVERIFY(last.toInt() > above.toInt());
    WithTemplateList(1, [&] {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        const QAbstractItemModel *model = list->DBGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == title)
                list->DBGrid1->setCurrentIndex(model->index(row, 0));
        }
        QTest::mouseClick(list->btn_GoUp, Qt::LeftButton);
        QCOMPARE(column(order + QString::number(id)).value(0), above);
        QCOMPARE(column(order + u"4"_s).value(0), last);
        QCOMPARE(list->DBGrid1->currentIndex().data().toString(), title);
        DialogAnswers yes(DialogAnswers::Yes);
        QTest::mouseClick(list->btn_Del, Qt::LeftButton);
        QCOMPARE(yes.seen().size(), 1);
    });
    QCOMPARE(column(u"SELECT COUNT(*) FROM [Cheque] WHERE [ChID] = "_s + QString::number(id)), QVariantList{0});
    QCOMPARE(column(u"SELECT COUNT(*) FROM [ChequeItems] WHERE [ChID] = "_s + QString::number(id)), QVariantList{0});
    QCOMPARE(column(u"SELECT COUNT(*) FROM [ChequeItemFields] WHERE [ChID] = "_s + QString::number(id)), QVariantList{0});
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
}

// A built-in template whose program lies elsewhere on this machine finds
// its picture beside this one and keeps it on the server; a scan chosen on
// one machine shows on another once its file is gone.
void TestSqlServer::picturesKeptOnTheServerForEveryMachine()
{
    QCOMPARE(column(u"SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'ChequePicture'"_s),
             QVariantList{1});
    Query q(frm_main->Con);
    q.run({u"UPDATE [Cheque] SET [ImagePath] = N'C:\\Program Files\\chequeprint\\cheque\\Mellat1.jpg' "
          u"WHERE [ChID] = 2"_s});
    q.run({u"DELETE FROM [ChequePicture]"_s});
    ExtractBankImages(m_folder->exeDir); // as the installer puts them
    frm_ChequeDesign->setProgramFolder(m_folder->exeDir);
    frm_ChequeDesign->LoadCheque(2);
    QCOMPARE(frm_ChequeDesign->Img_Cheque->notice(), QString());
    QCOMPARE(frm_ChequeDesign->Img_Cheque->image().size(), QSize(1944, 954));
    QCOMPARE(column(u"SELECT [FileName] FROM [ChequePicture] WHERE [ChID] = 2"_s), QVariantList{u"Mellat1.jpg"_s});

    // A scan of the first machine, kept with its template.
    QTemporaryDir first, second;
    QImage scan(300, 150, QImage::Format_RGB32);
    scan.fill(Qt::darkCyan);
    const QString path = first.filePath(u"sayad-scan.png"_s);
    QVERIFY(scan.save(path));
    q.run({u"UPDATE [Cheque] SET [ImagePath] = N'%1' WHERE [ChID] = 3"_s.arg(path)});
    QVERIFY(FindTemplatePicture(q, 3, path, first.path()).found());
    QVERIFY(QFile::remove(path));
    // The second machine, its program in another folder.
    frm_ChequeDesign->setProgramFolder(second.path());
    frm_ChequeDesign->LoadCheque(3);
    QCOMPARE(frm_ChequeDesign->Img_Cheque->notice(), QString());
    QCOMPARE(frm_ChequeDesign->Img_Cheque->image().size(), QSize(300, 150));
    // The proof of the first machine's scan prints on the second.
    const qint64 code = m_rows.firstKey();
    SaveSayadFields(q, code, m_rows[code].value(u"esmcode"_s), {});
    const QString pdf = second.filePath(u"proof.pdf"_s);
    QVERIFY(ExportChequePdf(q, 3, code, pdf, true, second.path()));
    QVERIFY(QFile::exists(pdf));
    frm_ChequeDesign->setProgramFolder(m_folder->exeDir);
}

// Another user saves a new title and holds the save's lock: this save waits
// a bounded time, is told, and writes nothing; one template has the title.
void TestSqlServer::oneNewTitleForTwoUsers()
{
    const QString title = u"همزمان"_s;
    Connection other;
    other.setConnectionString(m_line);
    other.beginWriteTrans();
    Query insert(other);
    insert.setText({u"Insert into [Cheque]([Title],[ImagePath],[ImageWidth],[ImageHeight],[Orientation],[ShowOrder])"_s,
                    u"values(N'"_s + title + u"',N'',170,85,0,99)"_s});
    insert.execSQL();

    frm_ChequeDesign->LoadCheque(1);
    const auto said = answerTitle(title);
    frm_ChequeDesign->SaveCheque();
    QVERIFY2(said->startsWith(u"خطا|"_s) && said->contains(u"ذخیره نشد"_s), qPrintable(*said));
    QVERIFY2(said->contains(u"another user"_s), qPrintable(*said));
    other.commitTrans();
    QCOMPARE(column(u"SELECT COUNT(*) FROM [Cheque] WHERE [Title] = N'"_s + title + u'\''), QVariantList{1});
    QCOMPARE(column(u"SELECT [ShowOrder] FROM [Cheque] WHERE [Title] = N'"_s + title + u'\''), QVariantList{99});
    // The program's connection is good for the next save.
    frm_ChequeDesign->LoadCheque(1);
    const auto again = answerTitle(title + u" ۲"_s);
    frm_ChequeDesign->SaveCheque();
    QCOMPARE(*again, u"اطلاعات|ثبت انجام شد"_s);
}

// A new design saved under another template's title: asked, and No keeps
// that template as it is on the server.
void TestSqlServer::anotherTemplatesTitleAsks()
{
    const QString items = u"SELECT CONCAT(i.[ItemName], '|', i.[ItemLeft]) FROM [ChequeItems] i"
                          u" WHERE i.[ChID] = 3 ORDER BY i.[ItemID]"_s;
    const QVariantList before = column(items);
    frm_ChequeDesign->LoadCheque(1);
    frm_ChequeDesign->show();
    frm_ChequeDesign->lbl_Payment->move(7, 7);
    QString asked;
    onNextModal([&](QWidget *) {
        onNextModal([&](QWidget *dialog) {
            asked = dialog->windowTitle() + u'|' + frm_Dlg->mem_message->toPlainText();
            onNextModal([](QWidget *) { QTest::mouseClick(frm_ChequeTitle->BitBtn2, Qt::LeftButton); },
                        u"frm_ChequeTitle"_s);
            QTest::keyClick(frm_Dlg, Qt::Key_Return); // the default: No
        }, u"frm_Dlg"_s);
        frm_ChequeTitle->edt_Title->setText(u"ملت 2"_s);
        QTest::mouseClick(frm_ChequeTitle->BitBtn1, Qt::LeftButton);
    }, u"frm_ChequeTitle"_s);
    frm_ChequeDesign->SaveCheque();
    QCOMPARE(asked, u"سؤال|فرم چکی با عنوان «ملت 2» وجود دارد. جایگزین شود؟"_s);
    QCOMPARE(column(items), before);
}

// A cheque read from the server and printed from the template list: the
// page, its row in the register on the server, and the question the second
// time.
void TestSqlServer::printIsRegisteredOnTheServer()
{
    const QString pdf = frm_PrintCheque->outputFile();
    const qint64 code = 1;
    const auto registered = [&] {
        return column(u"SELECT COUNT(*) FROM [PrintLog] WHERE [code] = "_s + QString::number(code)).value(0).toInt();
    };
    const int before = registered();
    DialogAnswers no(DialogAnswers::No);
    WithTemplateList(code, [&] {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        const QAbstractItemModel *model = list->DBGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == u"ملت 1"_s)
                list->DBGrid1->setCurrentIndex(model->index(row, 0));
        }
        QVERIFY2(list->btn_Print->isEnabled(), qPrintable(list->lbl_PrintState->text()));
        QTest::mouseClick(list->btn_Print, Qt::LeftButton);
        QCOMPARE(frm_PrintCheque->pagesPrinted(), 1);
        QTest::mouseClick(list->btn_Print, Qt::LeftButton); // printed before: asked, and No
        QCOMPARE(frm_PrintCheque->pagesPrinted(), 1);
    });
    QCOMPARE(registered(), before + 1);
    QCOMPARE(column(u"SELECT [shoomarehch] FROM [PrintLog] WHERE [code] = "_s + QString::number(code)).value(0),
             m_rows[code].value(u"shoomarehch"_s));
    QCOMPARE(no.seen().size(), 1);
    QCOMPARE(no.seen().first().kind, 4);
    QVERIFY2(no.seen().first().message.contains(pdf), qPrintable(no.seen().first().message));

    const QList<PdfPage> pages = ReadPdf(pdf);
    QCOMPARE(pages.size(), 1);
    // The payee's line as stored, read from the right.
    QMap<int, QList<PdfWord>> lines; // by the words' top, to a tenth of a point
    for (const PdfWord &word : pages.first().words)
        lines[qRound(word.box.top() * 10)] << word;
    QStringList printed;
    for (const QList<PdfWord> &line : std::as_const(lines))
        printed << LineText(line, true);
    QVERIFY2(printed.contains(WithoutBlanks(m_rows[code].value(u"sharh"_s).toString().remove(kZwnj))),
             qPrintable(printed.join(u" | "_s)));
}

// A decimal of fifteen digits and three decimals comes back to its last
// digit, and the cheque is refused for its fraction, not for a sixteenth
// digit a double would have given it.
void TestSqlServer::decimalAmountsReadExactly()
{
    const qint64 code = 6;
    QCOMPARE(m_rows[code].value(u"mablaghch"_s).toString(), u"999999999999999.999"_s);
    Query q(frm_main->Con);
    q.add(u"Select * from [checkk] where [checkk].[code]="_s + QString::number(code));
    q.open();
    QCOMPARE(q.value(u"mablaghch"_s).toString(), u"999999999999999.999"_s);
    q.close();
    q.clear();
    q.add(u"Select * from [checkk] where [checkk].[code]=1"_s);
    q.open();
    QCOMPARE(q.value(u"mablaghch"_s).toString(), u"1500000.000"_s);
    WithTemplateList(code, [&] {
        const QString said = frm_DesignedChequeList->lbl_PrintState->text();
        QVERIFY2(said.contains(u"«999,999,999,999,999.999»"_s) && said.contains(u"صحیح"_s), qPrintable(said));
        QVERIFY(!frm_DesignedChequeList->btn_Print->isEnabled());
    });
}

// Another user keeps a template's items locked in an open transaction: a
// save of that template waits as long as the connection's lock wait, says
// so in Persian, and leaves the template as it was.
void TestSqlServer::blockedSaveEndsAndSaysSo()
{
    const QString everything = u"SELECT CONCAT(c.[ImageWidth], '|', i.[ItemName], '|', i.[ItemLeft])"
                               u" FROM [Cheque] c JOIN [ChequeItems] i ON i.[ChID] = c.[ChID]"
                               u" WHERE c.[ChID] = 3 ORDER BY i.[ItemID]"_s;
    const QVariantList before = column(everything);
    QCOMPARE(before.size(), 6);
    ConnectionWaits shorter;
    shorter.lockMilliseconds = 2000;
    frm_main->Con.close();
    frm_main->Con.setWaits(shorter);
    frm_ChequeDesign->LoadCheque(3); // read before the rows are locked
    frm_ChequeDesign->show();
    frm_ChequeDesign->edt_Width->setCurrentValue(171);
    frm_ChequeDesign->lbl_DigitDate->move(2, 2);

    Connection other;
    other.setConnectionString(m_line);
    other.beginTrans();
    Query hold(other);
    hold.add(u"UPDATE [ChequeItems] SET [ItemLeft] = [ItemLeft] WHERE [ChID] = 3"_s);
    hold.execSQL();
    const auto said = answerTitle(u"ملت 2"_s);
    frm_ChequeDesign->SaveCheque();
    other.rollbackTrans();

    QVERIFY2(said->startsWith(u"خطا|فرم چک «ملت 2» ذخیره نشد؛ الگوی ذخیره شده همان است که بود."_s),
             qPrintable(*said));
    QVERIFY(frm_ChequeDesign->isVisible());
    QCOMPARE(column(everything), before);
    QVERIFY(std::any_of(m_statements.cbegin(), m_statements.cend(),
                        [](const QString &s) { return s == u"SET LOCK_TIMEOUT 2000"_s; }));
}

qint64 TestSqlServer::printableCheque(const QString &payee)
{
    Connection data;
    data.setConnectionString(m_line);
    Query insert(data);
    insert.add(u"INSERT INTO [checkk]([esmcode],[kind],[shoomarehch],[tarikh],[sharh],[mablaghch],[status])"
               u" VALUES(N'x',N'پرداختی',N'claim',N'1403/07/15',"_s + data.dialect().text(payee)
               + u",1500000,N'پاس نشده')"_s);
    insert.execSQL();
    return column(u"SELECT MAX([code]) FROM [checkk]"_s).value(0).toLongLong();
}

void TestSqlServer::printFromTheList(qint64 code)
{
    WithTemplateList(code, [] {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        const QAbstractItemModel *model = list->DBGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == u"ملت 1"_s)
                list->DBGrid1->setCurrentIndex(model->index(row, 0));
        }
        QTest::mouseClick(list->btn_Print, Qt::LeftButton);
    });
}

// Two users press print on one cheque: the one whose claim the server
// took first prints; the other is told who is printing it and prints
// nothing. Two programs claiming at the same moment: one of them wins.
void TestSqlServer::twoUsersOneChequeOnePage()
{
    const qint64 code = printableCheque(u"گیرنده یکم"_s);
    const QString pdf = frm_PrintCheque->outputFile();
    QFile::remove(pdf);
    const auto count = [&](const QString &table) {
        return column(u"SELECT COUNT(*) FROM [%1] WHERE [code] = %2"_s.arg(table).arg(code)).value(0).toInt();
    };
    {
        OtherUser first(m_line, code), second(m_line, code);
        QCOMPARE(first.say(u"ready"_s), u"ready"_s);
        QCOMPARE(second.say(u"ready"_s), u"ready"_s);
        first.send(u"claim 0"_s);
        second.send(u"claim 0"_s);
        const QString firstSaid = first.answer(), secondSaid = second.answer();
        QStringList outcomes{firstSaid, secondSaid};
        outcomes.sort();
        QCOMPARE(outcomes, (QStringList{u"claimed"_s, u"elsewhere"_s}));
        QCOMPARE(count(u"PrintClaim"_s), 1);

        DialogAnswers answers(DialogAnswers::Yes);
        printFromTheList(code);
        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(answers.seen().first().kind, 0);
        QCOMPARE(answers.seen().first().message, PrintingElsewhereMessage({ThisMachine(), ThisUser(), {}}));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(count(u"PrintLog"_s), 0);
        // The one the server let claim it prints: its claim becomes one row.
        OtherUser &winner = firstSaid == u"claimed"_s ? first : second;
        QCOMPARE(winner.say(u"confirm"_s), u"confirmed"_s);
    }
    QCOMPARE(count(u"PrintLog"_s), 1);
    QCOMPARE(count(u"PrintClaim"_s), 0);
}

// A claim whose program died is, once old, a print never confirmed: the
// next print asks, and a yes prints it and puts it on record.
void TestSqlServer::aClaimLeftByADeadProgramAsks()
{
    const qint64 code = printableCheque(u"گیرنده دوم"_s);
    {
        OtherUser other(m_line, code);
        QCOMPARE(other.say(u"claim 0"_s), u"claimed"_s);
        other.kill();
    }
    ConnectionWaits waits = frm_main->Con.waits();
    waits.claimSeconds = 0;
    frm_main->Con.setWaits(waits);
    DialogAnswers answers(DialogAnswers::Yes);
    printFromTheList(code);
    QCOMPARE(answers.seen().size(), 1);
    QCOMPARE(answers.seen().first().kind, 4);
    QVERIFY2(answers.seen().first().message.contains(u"هرگز تأیید نشد"_s), qPrintable(answers.seen().first().message));
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 1);
    QCOMPARE(column(u"SELECT COUNT(*) FROM [PrintLog] WHERE [code] = "_s + QString::number(code)).value(0).toInt(), 1);
    QCOMPARE(column(u"SELECT COUNT(*) FROM [PrintClaim] WHERE [code] = "_s + QString::number(code)).value(0).toInt(), 0);
}

// The register as the accounts read it, on the server: 100,000 prints of a
// year before and a few round midnight; the filters, the count and the sum
// as the server computes them, the list in blocks, and one spoiled mark for
// two users, beside a register left as it was.
void TestSqlServer::registerOfAHundredThousandPrints()
{
    // A database of its own, its register filled before the engine first
    // looks at the table: SQL Server keeps a table's statistics up to date
    // as it grows, the engine of the tests only now and then, and until
    // then it plans for the few rows the register held.
    const QString name = m_database + u"_register"_s;
    Connection admin;
    admin.setConnectionString(m_server);
    admin.execute(u"CREATE DATABASE ["_s + name + u']');
    const QString line = m_server + u"Database="_s + name + u';';
    struct Drop
    {
        Connection &admin;
        QString name;
        ~Drop()
        {
            try {
                admin.execute(u"DROP DATABASE ["_s + name + u']');
            } catch (const AppError &) {
            }
        }
    } drop{admin, name}; // after the connections below have closed
    Connection data;
    data.setConnectionString(line);
    data.open();
    CreateCheckk(data);
    Query prepare(data);
    QCOMPARE(PrepareDatabase(prepare, m_folder->exeDir), PrepareOutcome::Done);
    const QString digits = u"(VALUES(0),(1),(2),(3),(4),(5),(6),(7),(8),(9))"_s;
    // Ten thousand cheques printed ten times each, alike but for their
    // code: what the engine writes fastest.
    data.execute(u"INSERT INTO [PrintLog]([code],[shoomarehch],[mablaghch],[ChID],[Title],[PrinterName],[PrintTime],"
                 u"[MachineName],[UserName]) SELECT 1000 + a.d + 10 * b.d + 100 * c.d + 1000 * e.d, 'b', 1, 2, N'ملت 1', "
                 u"N'bulk-printer', "
                 u"'2025-01-01T00:00:00', "
                 u"N'pc-b', N'bulk' FROM %1 a(d) CROSS JOIN %1 b(d) CROSS JOIN %1 c(d) CROSS JOIN %1 e(d) "
                 u"CROSS JOIN %1 f(d)"_s.arg(digits));
    struct Edge { qint64 code; const char16_t *number, *time, *user, *printer, *amount; };
    const Edge edges[] = {
        {1, u"100-1", u"2030-12-12T23:59:59", u"sara", u"HP", u"1000"},
        {1, u"100-1", u"2030-12-13T00:00:00", u"مریم", u"HP", u"123456789012345"},
        {2, u"55%1", u"2030-12-13T23:59:59", u"مریم", u"PDF", u"7"},
        {2, u"55%1", u"2030-12-14T00:00:00", u"sara", u"PDF", u"9"},
    };
    const Dialect d = data.dialect();
    for (const Edge &e : edges) {
        data.execute(u"INSERT INTO [PrintLog]([code],[shoomarehch],[mablaghch],[ChID],[Title],[PrinterName],"
                     u"[PrintTime],[MachineName],[UserName]) VALUES(%1,%2,%3,2,N'ملت 1',%4,'%5',N'pc-1',%6)"_s
                         .arg(e.code).arg(d.text(QString::fromUtf16(e.number)), QString::fromUtf16(e.amount),
                                          d.text(QString::fromUtf16(e.printer)), QString::fromUtf16(e.time),
                                          d.text(QString::fromUtf16(e.user))));
    }
    const QDate today(2030, 12, 13);
    const auto column = [&line](const QString &statement) {
        Connection con;
        con.setConnectionString(line);
        Query q(con);
        q.select({statement});
        QVariantList values;
        for (q.first(); !q.eof(); q.next())
            values << q.valueAt(q.recNo(), 0);
        return values;
    };
    Query q(data);
    const auto times = [&](const RegisterFilter &filter) {
        ChequeList list(data);
        SetRegisterList(list, filter);
        list.open();
        list.fetchAll();
        QStringList read;
        for (int row = 0; row < list.rowsRead(); ++row)
            read << ReadStoredTime(list.valueAt(row, list.fieldIndex(RegisterColumn::Time))).toString(Qt::ISODate);
        return read;
    };
    // Midnight in the printing machine's clock starts and ends the day.
    const RegisterFilter day = RegisterFilter::forPeriod(RegisterFilter::Period::Today, today);
    QCOMPARE(times(day), (QStringList{u"2030-12-13T23:59:59"_s, u"2030-12-13T00:00:00"_s}));
    QCOMPARE(ReadRegisterTotals(q, day).amount, 123456789012352.0);
    RegisterFilter maryam;
    maryam.user = u"مریم"_s;
    QCOMPARE(times(maryam), (QStringList{u"2030-12-13T23:59:59"_s, u"2030-12-13T00:00:00"_s}));
    RegisterFilter pdf;
    pdf.printer = u"PDF"_s;
    pdf.chequeNumber = u"5%"_s;
    QCOMPARE(times(pdf), (QStringList{u"2030-12-14T00:00:00"_s, u"2030-12-13T23:59:59"_s}));
    // Everything, as the server counts it.
    const RegisterTotals all = ReadRegisterTotals(q, {});
    const QString claims = u"FROM [PrintClaim] C LEFT JOIN [checkk] K ON K.[code] = C.[code] "
                           u"WHERE DATEDIFF(second, C.[ClaimTime], GETDATE()) >= 120"_s;
    QCOMPARE(all.rows, column(u"SELECT (SELECT COUNT(*) FROM [PrintLog]) + (SELECT COUNT(*) "_s + claims + u')')
                           .value(0).toLongLong());
    QVERIFY(all.rows >= 100004);
    QCOMPARE(all.amount, column(u"SELECT (SELECT SUM([mablaghch]) FROM [PrintLog]) + (SELECT COALESCE(SUM(K.[mablaghch]), 0) "_s
                                + claims + u')').value(0).toDouble());

    // Newest first, the rest read later; the connection serves meanwhile.
    {
        ChequeList list(data);
        SetRegisterList(list, {});
        list.open();
        QVERIFY(!list.isComplete());
        QCOMPARE(list.valueAt(0, list.fieldIndex(RegisterColumn::Reprint)).toInt(), 1);
        QCOMPARE(list.valueAt(0, list.fieldIndex(RegisterColumn::Number)).toString(), u"55%1"_s);
        QCOMPARE(ReadRegisterTotals(q, day).rows, 2);
        QCOMPARE(list.rowsRead(), all.rows);
    }

    // Two users mark one leaf: one mark, the register untouched.
    const QString sum = u"SELECT CONCAT(COUNT(*), '|', SUM(CAST([LogID] AS bigint)), '|', SUM([mablaghch])) FROM [PrintLog]"_s;
    const QVariant before = column(sum).value(0);
    const qint64 logId = column(u"SELECT MAX([LogID]) FROM [PrintLog] WHERE [code] = 1"_s).value(0).toLongLong();
    QCOMPARE(MarkLeafSpoiled(q, logId, u"گیر کردن کاغذ"_s, u"123"_s).outcome, SpoilResult::Marked);
    Connection other;
    other.setConnectionString(line);
    Query otherQuery(other);
    const SpoilResult second = MarkLeafSpoiled(otherQuery, logId, u"کج رفتن برگه"_s, QString());
    QCOMPARE(second.outcome, SpoilResult::AlreadyMarked);
    QCOMPARE(second.mark.reason, u"گیر کردن کاغذ"_s);
    QCOMPARE(column(u"SELECT COUNT(*) FROM [SpoiledLeaf]"_s), QVariantList{1});
    QCOMPARE(column(sum).value(0), before);
    QCOMPARE(SpoiledCodes(q), QSet<qint64>{1});
    QCOMPARE(ReadRegisterTotals(q, day).spoiled, 1);
    const PrintState state = FindPrintState(q, 1);
    QVERIFY(state.lastSpoiled);
    QVERIFY(PrintedBeforeText(state).contains(u"گیر کردن کاغذ"_s));
}

int main(int argc, char *argv[])
{
    if (IsOtherUser(argc, argv))
        return OtherUserMain(argc, argv);
    QApplication app(argc, argv);
    TestSqlServer test;
    return QTest::qExec(&test, argc, argv);
}
void TestSqlServer::settingsInEveryEncodingConnect_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString line = m_line + u"\r\nthe second line is no settings\r\n"_s;
    QByteArray little, big;
    for (const QChar c : line) {
        little.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    }
    QTest::newRow("UTF-8 with its mark, as the installer writes it") << QByteArray("\xEF\xBB\xBF" + line.toUtf8());
    QTest::newRow("UTF-8 without one") << line.toUtf8();
    QTest::newRow("UTF-16 little-endian, Notepad's Unicode") << QByteArray("\xFF\xFE" + little);
    QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF" + big);
}

// Database.txt as any Windows tool writes it reaches the server; the splash
// is up at once while the program connects, saying to which database.
void TestSqlServer::settingsInEveryEncodingConnect()
{
    QFETCH(QByteArray, bytes);
    DestroyForms();
    m_folder->writeDatabaseTxt(bytes);
    CreateForms({m_folder->exeDir, m_folder->parentDir}, StartShow::WithSplash);
    QVERIFY2(frm_main->Con.isOpen(), qPrintable(m_reports.join(u'\n')));
    QVERIFY(frm_main->listModel()->rowCount() > 0);
    QVERIFY(frm_Splash->isVisible());
    QVERIFY(!frm_Splash->lbl_Connecting->isHidden());
    QVERIFY2(frm_Splash->lbl_Connecting->text().contains(m_database), qPrintable(frm_Splash->lbl_Connecting->text()));
    QVERIFY(m_reports.isEmpty());
}

void TestSqlServer::failedConnectionsSayWhatToDo_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("said"); // a part of the Persian reason
    const QString wrongPassword = QString(m_line).replace(QRegularExpression(u"PWD=[^;]*"_s, QRegularExpression::CaseInsensitiveOption),
                                                          u"PWD=Not-the-0ne"_s);
    QTest::newRow("a wrong password") << wrongPassword << int(ConnectFailure::LoginRefused)
                                      << u"نام کاربر یا رمز عبور را نپذیرفت"_s;
    QTest::newRow("no such database") << m_server + u"Database=no_such_accounts;"_s << int(ConnectFailure::DatabaseMissing)
                                      << u"«\u2068no_such_accounts\u2069»"_s;
    QTest::newRow("no server at that port")
        << QString(m_server).replace(QRegularExpression(u"Port=[0-9]+"_s), u"Port=1"_s) + u"Database=x;"_s
        << int(ConnectFailure::ServerNotFound) << u"پیدا نشد یا پاسخ نداد"_s;
    // Its host and port, from the line the engine gave.
    const QRegularExpressionMatch host = QRegularExpression(u"Server=([^;,]*)"_s, QRegularExpression::CaseInsensitiveOption).match(m_line);
    const QRegularExpressionMatch port = QRegularExpression(u"Port=([0-9]+)"_s, QRegularExpression::CaseInsensitiveOption).match(m_line);
    if (host.hasMatch() && port.hasMatch()) {
        m_silent = std::make_unique<SilentAfterLogin>(host.captured(1), quint16(port.captured(1).toUInt()));
        QTest::newRow("a server that takes the login and then says nothing")
            << QString(m_line).replace(port.capturedStart(1), port.capturedLength(1), QString::number(m_silent->port()))
            << int(ConnectFailure::ServerNotFound) << u"پیدا نشد یا پاسخ نداد"_s;
    }
    QTest::newRow("a driver not installed")
        << QString(m_line).replace(QRegularExpression(u"Driver=\\{?[^;}]*\\}?"_s), u"Driver={ODBC Driver 99 for SQL Server}"_s)
        << int(ConnectFailure::NoDriver) << u"«\u2068ODBC Driver 99 for SQL Server\u2069» روی این رایانه نصب نیست"_s;
}

// A start that cannot connect says, over the empty list, what went wrong in
// words a user can act on, which Database.txt it read, and the driver's own
// words apart; never the password.
void TestSqlServer::failedConnectionsSayWhatToDo()
{
    QFETCH(QString, line);
    QFETCH(int, failure);
    QFETCH(QString, said);
    // A silent server is waited for a few seconds here, not half a minute.
    const ConnectionWaits before = Connection::defaultWaits();
    ConnectionWaits waits = before;
    waits.statementSeconds = 3;
    Connection::setDefaultWaits(waits);
    const auto restore = qScopeGuard([&before] { Connection::setDefaultWaits(before); });
    Connection con;
    con.setConnectionString(line);
    try {
        con.open();
        QFAIL("connected");
    } catch (const ConnectionError &e) {
        QVERIFY2(int(e.failure()) == failure, qPrintable(e.message()));
    }

    DestroyForms();
    m_folder->writeDatabaseTxt(line.toUtf8() + "\r\n");
    CreateForms({m_folder->exeDir, m_folder->parentDir});
    QVERIFY(!frm_main->Con.isOpen());
    QTextDocument shown;
    shown.setHtml(frm_main->lbl_NotConnected->text());
    const QString text = shown.toPlainText();
    QVERIFY2(text.startsWith(u"پایگاه داده وصل نیست"_s), qPrintable(text));
    QVERIFY2(text.contains(said), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(m_folder->parentDir + u"Database.txt"_s)), qPrintable(text));
    const QString password = QRegularExpression(u"PWD=([^;]*)"_s, QRegularExpression::CaseInsensitiveOption).match(line).captured(1);
    QVERIFY(!password.isEmpty());
    QVERIFY2(!text.contains(password), qPrintable(text));
    // The driver's words, left to right, last.
    const QTextBlock last = shown.lastBlock();
    QCOMPARE(last.textDirection(), Qt::LeftToRight);
    QVERIFY(!last.text().isEmpty());
    QVERIFY(m_reports.isEmpty());
}

#include "tst_sqlserver.moc"
