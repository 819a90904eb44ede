/*
 * Tests the program's start-up work on an accounting database: folder helpers, reading the first
 * line of the connection file in several encodings, filling a combo from a query, the T-SQL text
 * of the setup statements, and PrepareDatabase on SQLite files. Each PrepareDatabase test builds a
 * temporary program folder and a database holding only the package's checkk table, and wraps it in
 * Prepared so that every statement sent is logged in order. It then checks the tables, the rows,
 * the pictures written beside the program and the log. The interruption tests stop at a chosen
 * statement, either by throwing from the log callback or by killing a child copy of this
 * executable started with --prepare-and-die. They then check that neither Cheque nor ChequeItems
 * is left, and that the next start builds everything.
 */
#include "data/paths.h"
#include "domain/cheques/sayadfields.h"
#include "domain/preparation.h"
#include "domain/printing/printclaim.h"
#include "domain/printing/printregister.h"
#include "domain/printing/registerbook.h"
#include "windows/formstyle.h"

#include "common/testsupport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// How the child that stands for a killed program ends where no signal kills it.
constexpr int kKilled = 86;

// A database of the accounting package: a checkk table and the given others.
QString accountingDatabase(const QString &dir, const QStringList &extra = {})
{
    // The name is appended directly, so dir must end with a separator, as exeDir does.
    const QString file = dir + u"acc.db"_s;
    // The table as the package makes it; foreignDatabaseWritesNothing shows that a lone
    // Checkk(code int) table is taken as foreign.
    QStringList statements{CreateCheckkTableStatement()};
    statements << extra;
    sqliteExec(file, statements);
    return file;
}

// q is declared after con, so con is built first and q's reference to it is valid; the log grows
// for as long as the connection sends statements.
struct Prepared
{
    Connection con;
    Query q{con};
    QStringList log;

    explicit Prepared(const QString &file)
    {
        con.setConnectionString(u"Provider=SQLite;Data Source="_s + file);
        // Every statement text sent through con is appended to log; the tests that interrupt a
        // start replace this callback with their own.
        con.setStatementLog([this](const QString &text) { log << text; });
    }
};

} // namespace

class TestPreparation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lastCharPos_data();
    void lastCharPos();
    void folders_data();
    void folders();
    void firstLine();
    void connectionLineEncodings_data();
    void connectionLineEncodings();
    void fillComboFromQuery();

    void sqlServerStatements();
    void firstStartCreatesAndSeeds();
    void printRegisterMadeWhereMissing();
    void secondStartOnlyAsksTheCatalogue();
    void foreignDatabaseWritesNothing();
    void oneTableMissing_data();
    void oneTableMissing();
    void existingPictureIsKept();
    void unwritablePictureLeavesNothingHalfMade();
    void startCutShortLeavesAllOrNothing_data();
    void startCutShortLeavesAllOrNothing();
    void startKilledLeavesAllOrNothing_data();
    void startKilledLeavesAllOrNothing();
    void quoteInThePathIsDoubled();
    void fullDiskSaysNoTemplatesWereMade();
};

void TestPreparation::lastCharPos_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    // Positions count from 1, and 0 means absent: the last backslash of a 15-character text is at
    // 15.
    QTest::newRow("last of several") << u"C:\\Apps\\Cheque\\"_s << 15;
    QTest::newRow("first character only") << u"\\abc"_s << 1;
    QTest::newRow("absent") << u"abc"_s << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestPreparation::lastCharPos()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QCOMPARE(LastCharPos(u'\\', text), position);
}

void TestPreparation::folders_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("exeDir");
    QTest::addColumn<QString>("parentDir");
    // ExeDirOf keeps the trailing separator, and ParentDirOf goes up one level from it; at a root
    // both give the root, and with no separator both give an empty string.
    QTest::newRow("C:\\Apps\\Cheque") << u"C:\\Apps\\Cheque\\prog.exe"_s << QChar(u'\\')
                                      << u"C:\\Apps\\Cheque\\"_s << u"C:\\Apps\\"_s;
    QTest::newRow("drive root") << u"D:\\prog.exe"_s << QChar(u'\\') << u"D:\\"_s << u"D:\\"_s;
    QTest::newRow("no folder") << u"prog.exe"_s << QChar(u'\\') << QString() << QString();
    QTest::newRow("Unix") << u"/opt/cheque/bin/chequeprint"_s << QChar(u'/') << u"/opt/cheque/bin/"_s
                          << u"/opt/cheque/"_s;
    QTest::newRow("Unix root") << u"/chequeprint"_s << QChar(u'/') << u"/"_s << u"/"_s;
}

void TestPreparation::folders()
{
    QFETCH(QString, program);
    QFETCH(QChar, separator);
    QFETCH(QString, exeDir);
    QFETCH(QString, parentDir);
    QCOMPARE(ExeDirOf(program, separator), exeDir);
    QCOMPARE(ParentDirOf(exeDir, separator), parentDir);
    // The files the program looks for follow from the two folders.
    if (program.startsWith(u"C:"_s)) {
        QCOMPARE(ParentDirOf(exeDir, separator) + u"Database.txt"_s, u"C:\\Apps\\Database.txt"_s);
        QCOMPARE(exeDir + u"Columns.dbg"_s, u"C:\\Apps\\Cheque\\Columns.dbg"_s);
    }
}

void TestPreparation::connectionLineEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Read only on Windows, where it decides whether the row is skipped.
    QTest::addColumn<bool>("codePage"); // read in the system's code page
    const QString line = u"Provider=SQLOLEDB.1;Data Source=سرور;User ID=کاربر;Password=رمز"_s;
    // EF BB BF is the UTF-8 byte-order mark, which must be dropped once, or twice when it was
    // saved twice.
    QTest::newRow("UTF-8 with a byte-order mark, as Notepad writes it") << QByteArray("\xEF\xBB\xBF" + line.toUtf8()) << false;
    QTest::newRow("UTF-8 without one") << line.toUtf8() << false;
    QTest::newRow("UTF-8 with the mark saved twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" + line.toUtf8()) << false;
    // Notepad's "Unicode", little-endian as Windows writes it, and
    // big-endian; each line break two bytes.
    const QString lines = line + u"\r\nsecond line\r\n"_s;
    QByteArray little, big;
    for (const QChar c : lines) {
        // Each UTF-16 code unit is split into its low and high byte, in either order; every
        // character here fits in one unit.
        little.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    }
    QTest::newRow("UTF-16, little-endian, with its mark") << QByteArray("\xFF\xFE" + little) << false;
    QTest::newRow("UTF-16, big-endian, with its mark") << QByteArray("\xFE\xFF" + big) << false;
    QTest::newRow("UTF-16 with the mark saved twice") << QByteArray("\xFF\xFE\xFF\xFE" + little) << false;
    QTest::newRow("the code page of a Persian Windows")
        << QByteArray("Provider=SQLOLEDB.1;Data Source=\xd3\xd1\xe6\xd1;User ID=\x98\xc7\xd1\xc8\xd1;Password=\xd1\xe3\xd2")
        << true;
}

// Database.txt as an accountant's machine may hold it: written by Notepad
// in UTF-8 or UTF-16, or by an older tool in the system's code page.
void TestPreparation::connectionLineEncodings()
{
    QFETCH(QByteArray, bytes);
#ifdef Q_OS_WIN
    QFETCH(bool, codePage);
    // Elsewhere the code-page row runs with no skip.
    if (codePage && GetACP() != 1256)
        QSKIP("the system's code page is not the Persian one, 1256: run the tests under a Persian locale");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Database.txt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The line break ends the first line, so any bytes after it are not part of the result.
    file.write(bytes + "\r\n");
    file.close();
    // The file exists, so an empty optional here would throw from value() and fail the test.
    QCOMPARE(ReadFirstLine(path).value(), u"Provider=SQLOLEDB.1;Data Source=سرور;User ID=کاربر;Password=رمز"_s);
}

void TestPreparation::firstLine()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Database.txt"_s);
    // A missing file gives an empty optional, not an exception.
    QVERIFY(!ReadFirstLine(path).has_value());

    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    write("  Provider=SQLite;Data Source=x.db  \r\nsecond line\r\n");
    // Leading and trailing spaces are kept: the line is not trimmed.
    QCOMPARE(ReadFirstLine(path).value(), u"  Provider=SQLite;Data Source=x.db  "_s);
    write("\nProvider=SQLite;Data Source=x.db\n");
    // A leading line break makes the first line empty, even though a later line holds text.
    QCOMPARE(ReadFirstLine(path).value(), QString());
    write("\xEF\xBB\xBFline");
    QCOMPARE(ReadFirstLine(path).value(), u"line"_s);
    write("");
    // An empty file gives an empty string that is present, unlike a missing file.
    QCOMPARE(ReadFirstLine(path).value(), QString());

    // A folder in place of the file: there, but not readable.
    QDir(dir.path()).mkdir(u"Locked.txt"_s);
    // The path exists but cannot be read as a file, so this throws AppError instead of returning
    // an empty optional.
    QVERIFY_THROWS_EXCEPTION(AppError, ReadFirstLine(dir.filePath(u"Locked.txt"_s)));
}

void TestPreparation::fillComboFromQuery()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"c.db"_s);
    sqliteExec(file, {u"create table t(a text)"_s, u"insert into t values('x')"_s,
                      u"insert into t values(null)"_s, u"insert into t values('x')"_s});
    Connection con;
    con.setConnectionString(u"Provider=SQLite;Data Source="_s + file);
    Query q(con);
    QComboBox combo;
    combo.addItem(u"old"_s);
    // Column 0 of the three rows replaces the old entry: the duplicate is kept, the null becomes
    // empty text, and the first entry is selected.
    FillComboFromQuery(q, u"select a from t"_s, 0, &combo);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(1), QString());
    QCOMPARE(combo.currentIndex(), 0);
    // An unknown column makes the query fail, and the DatabaseError reaches the caller.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, FillComboFromQuery(q, u"select nope from t"_s, 0, &combo));
}

void TestPreparation::sqlServerStatements()
{
    const Dialect d(Dialect::SqlServer);
    QCOMPARE(CatalogStatement(d), u"Select [name] from sys.Tables"_s);
    QCOMPARE(InsertBlankTemplateStatement(d),
             (QStringList{u"Insert into [Cheque]([Title],[ImagePath],[ImageWidth],[ImageHeight],[Orientation])"_s, u"values(N'جدید',N'',170,85,0)"_s}));
    QCOMPARE(InsertBankTemplateStatement(d, u"ملت 1"_s, u"C:\\Apps\\Cheque\\Mellat1.jpg"_s, 1),
             (QStringList{u"Insert into [Cheque]([Title],[ImagePath],[ImageWidth],[ImageHeight],[Orientation],[ShowOrder])"_s,
                          u"values(N'ملت 1',N'C:\\Apps\\Cheque\\Mellat1.jpg',170,85,0,1)"_s}));
    QCOMPARE(ChequeIdByTitleStatement(d, u"پاسارگاد"_s),
             u"Select ChID from [Cheque] where [Title]=N'پاسارگاد'"_s);
    const SeedItem &first = BuiltInTemplates().first().items.first();
    // The first item of the first built-in template, written with its seeded place, font and
    // caption.
    QCOMPARE(InsertSeedItemStatement(d, 1, first), (QStringList{u"insert into [ChequeItems](ChID,ItemName,ItemLeft,ItemRight,ItemTop,ItemVisibility,ItemAlignment,ItemBidiMode,ItemFontName,ItemFontStyle,ItemFontSize,ItemFontColor,ItemCaption)"_s, u"Values(1,N'DigitDate',485,549,33,1,0,0,N'Tahoma',0,12,-16777208,N'**/**/**')"_s}));
    const SeedItem &payment = BuiltInTemplates()[3].items.last();
    QCOMPARE(InsertSeedItemStatement(d, 4, payment)[1],
             u"Values(4,N'Payment',276,546,169,1,0,1,N'Tahoma',0,12,-16777208,N'در وجه*************************')"_s);
    QCOMPARE(CreatePrintLogTableStatement(d), (QStringList{
        u"CREATE TABLE [dbo].[PrintLog]("_s,
        u" [LogID] [int] IDENTITY(1,1) NOT NULL ,"_s,
        u" [code] [int] NOT NULL ,"_s,
        u" [shoomarehch] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [mablaghch] [decimal] (18, 3) NULL ,"_s,
        u" [ChID] [int] NULL ,"_s,
        u" [Title] [nvarchar] (50) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [PrinterName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [PrintTime] [datetime] NULL ,"_s,
        u" [MachineName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [UserName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL"_s,
        u") ON [PRIMARY]"_s}));
    QCOMPARE(CreatePrintClaimTableStatement(d), (QStringList{
        u"CREATE TABLE [dbo].[PrintClaim]("_s,
        u" [ClaimID] [int] IDENTITY(1,1) NOT NULL ,"_s,
        u" [code] [int] NOT NULL ,"_s,
        u" [ClaimTime] [datetime] NOT NULL ,"_s,
        u" [MachineName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [UserName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [Session] [nvarchar] (64) COLLATE Arabic_CI_AS NOT NULL ,"_s,
        u" [PrinterName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL"_s,
        u") ON [PRIMARY]"_s}));
    QCOMPARE(CreateChequeSayadTableStatement(d), (QStringList{
        u"CREATE TABLE [dbo].[ChequeSayad]("_s,
        u" [code] [int] NOT NULL ,"_s,
        u" [esmcode] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [NationalId] [nvarchar] (20) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [Purpose] [nvarchar] (255) COLLATE Arabic_CI_AS NULL"_s,
        u") ON [PRIMARY]"_s}));
    QCOMPARE(SayadOfChequeStatement(12), u"Select [NationalId],[Purpose] from [ChequeSayad] where [code]=12"_s);
    QCOMPARE(OfferedNationalIdStatement(d, u"علی"_s),
             u"Select [NationalId] from [ChequeSayad] where [code]=(Select Max([code]) from [ChequeSayad] where [esmcode]=N'علی' and [NationalId]<>'')"_s);
    SayadFields fields;
    fields.nationalId = u"0076229645"_s;
    fields.purpose = u"خرید کاغذ"_s;
    QCOMPARE(InsertSayadStatement(d, 12, u"علی"_s, fields),
             (QStringList{u"Insert into [ChequeSayad]([code],[esmcode],[NationalId],[Purpose])"_s,
                          u"values(12,N'علی',N'0076229645',N'خرید کاغذ')"_s}));
    fields.nationalId.clear(); // none stored as none, so that the person's is offered
    // Only the values line is compared; an empty national ID becomes NULL instead of an empty
    // literal.
    QCOMPARE(InsertSayadStatement(d, 12, u"علی"_s, fields)[1], u"values(12,N'علی',NULL,N'خرید کاغذ')"_s);
}

void TestPreparation::firstStartCreatesAndSeeds()
{
    ProgramFolder folder;
    Prepared db(accountingDatabase(folder.exeDir));
    // The program folder passed in is where the pictures are written and where the image paths
    // point.
    QCOMPARE(PrepareDatabase(db.q, folder.exeDir), PrepareOutcome::Done);

    const QString file = folder.exeDir + u"acc.db"_s;
    QCOMPARE(sqliteColumn(file, u"select ChID from Cheque order by ChID"_s), (QVariantList{1, 2, 3, 4}));
    QCOMPARE(sqliteColumn(file, u"select Title from Cheque order by ChID"_s),
             (QVariantList{u"جدید"_s, u"ملت 1"_s, u"ملت 2"_s, u"پاسارگاد"_s}));
    // The blank template has no ShowOrder; coalesce turns its null into text so it can be
    // compared, and the bank templates take places 1 to 3.
    QCOMPARE(sqliteColumn(file, u"select coalesce(ShowOrder, 'NULL') from Cheque order by ChID"_s),
             (QVariantList{u"NULL"_s, 1, 2, 3}));
    // The stored path is the program folder joined with the picture's file name.
    QCOMPARE(sqliteColumn(file, u"select ImagePath from Cheque where ChID = 2"_s),
             QVariantList{folder.exeDir + u"Mellat1.jpg"_s});
    QCOMPARE(sqliteColumn(file, u"select count(*) from ChequeItems"_s), QVariantList{24});
    // Every seed position landed on its own template.
    for (int id = 1; id <= 4; ++id) {
        const BuiltInTemplate &cheque = BuiltInTemplates()[id - 1];
        for (const SeedItem &item : cheque.items) {
            // The columns are joined with commas so that one comparison covers all five.
            const QVariantList row = sqliteColumn(
                file, u"select ItemLeft || ',' || ItemRight || ',' || ItemTop || ',' || ItemBidiMode "
                      u"|| ',' || ItemCaption from ChequeItems where ChID = %1 and ItemName = '%2'"_s
                          .arg(id).arg(item.name));
            QCOMPARE(row, QVariantList{u"%1,%2,%3,%4,%5"_s.arg(item.left).arg(item.right).arg(item.top)
                                           .arg(item.bidiMode).arg(item.caption)});
        }
    }
    // The pictures written beside the program match the built-in resources byte for byte.
    for (const QString &picture : {u"Mellat1.jpg"_s, u"Mellat2.jpg"_s, u"pasargad.jpg"_s}) {
        QFile written(folder.exeDir + picture);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QFile builtIn(u":/cheques/"_s + picture);
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), builtIn.readAll());
    }
    const QSize sizes[] = {{1944, 954}, {1971, 1000}, {1992, 960}};
    QCOMPARE(QImage(folder.exeDir + u"Mellat1.jpg"_s).size(), sizes[0]);
    QCOMPARE(QImage(folder.exeDir + u"Mellat2.jpg"_s).size(), sizes[1]);
    QCOMPARE(QImage(folder.exeDir + u"pasargad.jpg"_s).size(), sizes[2]);

    // Every built-in template's items have the fields of its picture.
    QCOMPARE(sqliteColumn(file, u"select count(*) from ChequeItemFields"_s), QVariantList{24});
    for (int id = 1; id <= 4; ++id) {
        for (const SeedItem &item : BuiltInTemplates()[id - 1].items) {
            QCOMPARE(sqliteColumn(file, u"select FieldLength || ',' || SecondLine || ',' || FloorPercent "
                                        u"from ChequeItemFields where ChID = %1 and ItemName = '%2'"_s
                                            .arg(id).arg(item.name)),
                     QVariantList{u"%1,%2,%3"_s.arg(item.field.length).arg(item.field.secondLine)
                                      .arg(item.field.floorPercent)});
        }
    }

    // The statements in the order sent: catalogue, two tables, the blank
    // template's items, then each bank template and its items, the items'
    // fields, and last the print register, its claims, the cheques'
    // national IDs and purposes, and the spoiled leaves with the register's
    // index by cheque.
    const qsizetype fields = 1 + 2 + 1 + 7 + 3 * 8;
    QVERIFY(db.log.size() > fields + 6);
    QCOMPARE(db.log[0], CatalogStatement(Dialect(Dialect::Sqlite)));
    QCOMPARE(db.log[4], ChequeIdByTitleStatement(Dialect(Dialect::Sqlite), u"جدید"_s));
    QCOMPARE(db.log[fields], CreateItemFieldsTableStatement(Dialect(Dialect::Sqlite)).join(u"\r\n"_s));
    // The last six statements are four table creates followed by the two index statements compared
    // with mid.
    QCOMPARE(db.log[db.log.size() - 6], CreatePrintLogTableStatement(Dialect(Dialect::Sqlite)).join(u"\r\n"_s));
    QCOMPARE(db.log[db.log.size() - 5], CreatePrintClaimTableStatement(Dialect(Dialect::Sqlite)).join(u"\r\n"_s));
    QCOMPARE(db.log[db.log.size() - 4], CreateChequeSayadTableStatement(Dialect(Dialect::Sqlite)).join(u"\r\n"_s));
    QCOMPARE(db.log[db.log.size() - 3], CreateSpoiledLeafTableStatement(Dialect(Dialect::Sqlite)).join(u"\r\n"_s));
    QCOMPARE(db.log.mid(db.log.size() - 2), CreatePrintLogIndexStatements());
    // Every table made at the end is left empty.
    QCOMPARE(sqliteColumn(file, u"select count(*) from SpoiledLeaf"_s), QVariantList{0});
    QCOMPARE(sqliteColumn(file, u"select count(*) from ChequeSayad"_s), QVariantList{0});
    QCOMPARE(sqliteColumn(file, u"select count(*) from PrintLog"_s), QVariantList{0});
    QCOMPARE(sqliteColumn(file, u"select count(*) from PrintClaim"_s), QVariantList{0});
}

void TestPreparation::printRegisterMadeWhereMissing()
{
    // A database prepared before there was a register gets it, and nothing else.
    ProgramFolder folder;
    const QString file = accountingDatabase(folder.exeDir);
    {
        Prepared first(file);
        PrepareDatabase(first.q, folder.exeDir);
    }
    // Only PrintLog is dropped, so the second start must make that table and nothing else.
    sqliteExec(file, {u"drop table PrintLog"_s});
    Prepared again(file);
    QCOMPARE(PrepareDatabase(again.q, folder.exeDir), PrepareOutcome::Done);
    // The second start sends the catalogue query, then the PrintLog create, and nothing more;
    // Cheque keeps its four rows.
    QCOMPARE(again.log, (QStringList{CatalogStatement(Dialect(Dialect::Sqlite)),
                                     CreatePrintLogTableStatement(Dialect(Dialect::Sqlite)).join(u"\r\n"_s)}));
    QCOMPARE(sqliteColumn(file, u"select count(*) from Cheque"_s), QVariantList{4});
    sqliteExec(file, {u"insert into PrintLog(code, PrinterName, PrintTime) values(7, 'p', '2026-12-10T10:00:00')"_s});
    // The IDENTITY(1,1) column, as created for SQLite, gives the first row 1.
    QCOMPARE(sqliteColumn(file, u"select LogID from PrintLog"_s), QVariantList{1});
}

void TestPreparation::secondStartOnlyAsksTheCatalogue()
{
    ProgramFolder folder;
    const QString file = accountingDatabase(folder.exeDir);
    {
        Prepared first(file);
        PrepareDatabase(first.q, folder.exeDir);
    }
    Prepared second(file);
    QCOMPARE(PrepareDatabase(second.q, folder.exeDir), PrepareOutcome::Done);
    // With every table present, a later start sends only the catalogue query.
    QCOMPARE(second.log, QStringList{CatalogStatement(Dialect(Dialect::Sqlite))});
}

void TestPreparation::foreignDatabaseWritesNothing()
{
    ProgramFolder folder;
    const QString file = folder.exeDir + u"foreign.db"_s;
    sqliteExec(file, {u"create table Checkk(code int)"_s});
    Prepared db(file);
    // A Checkk table of one column is not the package's table, so the file counts as foreign.
    QCOMPARE(PrepareDatabase(db.q, folder.exeDir), PrepareOutcome::ForeignDatabase);
    // Only the catalogue query is sent, the file still holds its one table, and no picture is
    // written.
    QCOMPARE(db.log.size(), 1);
    QCOMPARE(sqliteColumn(file, u"select count(*) from sqlite_master"_s), QVariantList{1});
    QVERIFY(!QFile::exists(folder.exeDir + u"Mellat1.jpg"_s));
}

void TestPreparation::oneTableMissing_data()
{
    QTest::addColumn<bool>("keepCheque");
    QTest::addColumn<int>("cheques");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("pictures");
    // Cheque missing, ChequeItems present: only the blank template is made.
    QTest::newRow("Cheque missing") << false << 1 << 24 << false; // the old items stay
    // ChequeItems missing: the bank templates are inserted again, and the
    // items go to the first row of each title.
    QTest::newRow("ChequeItems missing") << true << 7 << 24 << true;
}

void TestPreparation::oneTableMissing()
{
    QFETCH(bool, keepCheque);
    QFETCH(int, cheques);
    QFETCH(int, items);
    QFETCH(bool, pictures);

    ProgramFolder folder;
    const QString file = accountingDatabase(folder.exeDir);
    {
        Prepared first(file);
        PrepareDatabase(first.q, folder.exeDir);
    }
    // The pictures are removed so that the pictures column can show whether this start wrote them
    // again.
    for (const QString &picture : {u"Mellat1.jpg"_s, u"Mellat2.jpg"_s, u"pasargad.jpg"_s})
        QFile::remove(folder.exeDir + picture);
    sqliteExec(file, {keepCheque ? u"drop table ChequeItems"_s : u"drop table Cheque"_s});

    Prepared again(file);
    PrepareDatabase(again.q, folder.exeDir);
    // With Cheque dropped, one blank row is made and the 24 old items remain; with ChequeItems
    // dropped, the three bank templates are inserted again beside the four kept rows, which makes
    // 7.
    QCOMPARE(sqliteColumn(file, u"select count(*) from Cheque"_s), QVariantList{cheques});
    QCOMPARE(sqliteColumn(file, u"select count(*) from ChequeItems"_s), QVariantList{items});
    QCOMPARE(QFile::exists(folder.exeDir + u"Mellat1.jpg"_s), pictures);
    if (keepCheque) {
        // The items go to ids 1 to 4, the first row of each title, not to the copies inserted
        // again.
        QCOMPARE(sqliteColumn(file, u"select distinct ChID from ChequeItems order by ChID"_s),
                 (QVariantList{1, 2, 3, 4}));
    }
}

void TestPreparation::existingPictureIsKept()
{
    ProgramFolder folder;
    {
        // A file with a built-in picture's name, put there before the first start.
        QFile mine(folder.exeDir + u"Mellat2.jpg"_s);
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("my own picture");
    }
    Prepared db(accountingDatabase(folder.exeDir));
    PrepareDatabase(db.q, folder.exeDir);
    QFile kept(folder.exeDir + u"Mellat2.jpg"_s);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The existing file is not overwritten, and the other pictures are still written.
    QCOMPARE(kept.readAll(), QByteArray("my own picture"));
    QVERIFY(QFile::exists(folder.exeDir + u"Mellat1.jpg"_s));
}

void TestPreparation::unwritablePictureLeavesNothingHalfMade()
{
    ProgramFolder folder;
    const QString file = accountingDatabase(folder.exeDir);
    {
        Prepared db(file);
        // A folder that does not exist cannot take the pictures.
        QCOMPARE(PrepareDatabase(db.q, folder.exeDir + u"missing/"_s), PrepareOutcome::Done);
    }
    const QString tables = u"select name from sqlite_master where type='table' and name in ('Cheque', 'ChequeItems')"_s;
    // Neither table exists even though the outcome was Done, so a failed picture write stops the
    // tables from being made.
    QCOMPARE(sqliteColumn(file, tables), QVariantList());
    // The next start, where the pictures can go, makes everything.
    Prepared again(file);
    PrepareDatabase(again.q, folder.exeDir);
    QCOMPARE(sqliteColumn(file, u"select ChID from Cheque order by ChID"_s), (QVariantList{1, 2, 3, 4}));
    QCOMPARE(sqliteColumn(file, u"select count(*) from ChequeItems"_s), QVariantList{24});
}

void TestPreparation::startCutShortLeavesAllOrNothing_data()
{
    QTest::addColumn<int>("cutAt"); // the statement that never reaches the database, counted from 1
    QTest::newRow("creating Cheque") << 2;
    QTest::newRow("inserting the blank template") << 3;
    QTest::newRow("looking up the blank template") << 5;
    QTest::newRow("first item of Mellat 1") << 14;
    QTest::newRow("last item of all") << 35;
}

void TestPreparation::startCutShortLeavesAllOrNothing()
{
    QFETCH(int, cutAt);
    ProgramFolder folder;
    const QString file = accountingDatabase(folder.exeDir);
    {
        Prepared db(file);
        int sent = 0;
        // Replaces the logging callback; throwing from it stops statement cutAt, counted from 1,
        // before it reaches the database.
        db.con.setStatementLog([&sent, cutAt](const QString &) {
            if (++sent == cutAt)
                throw DatabaseError(u"the program was ended here"_s);
        });
        PrepareDatabase(db.q, folder.exeDir);
    }
    // Whatever the cut point, neither table is left behind.
    QCOMPARE(sqliteColumn(file, u"select count(*) from sqlite_master where name in ('Cheque', 'ChequeItems')"_s),
             QVariantList{0});
    // A normal start afterwards builds the whole set of templates and items.
    Prepared again(file);
    PrepareDatabase(again.q, folder.exeDir);
    QCOMPARE(sqliteColumn(file, u"select Title from Cheque where ChID = 2"_s), QVariantList{u"ملت 1"_s});
    QCOMPARE(sqliteColumn(file, u"select count(*) from ChequeItems where ChID = 2"_s), QVariantList{6});
    QCOMPARE(sqliteColumn(file, u"select count(*) from ChequeItems"_s), QVariantList{24});
}

void TestPreparation::startKilledLeavesAllOrNothing_data()
{
    // The same cut points, this time with the process killed instead of an exception thrown.
    startCutShortLeavesAllOrNothing_data();
}

// The program killed between two statements of its first start, in a child
// process: no rollback of ours runs, only the database's own recovery.
void TestPreparation::startKilledLeavesAllOrNothing()
{
    QFETCH(int, cutAt);
    ProgramFolder folder;
    const QString file = accountingDatabase(folder.exeDir);
    QProcess child;
    // Starts this executable again; main sees the flag and runs PrepareAndDie with the file,
    // folder and cut point.
    child.start(QCoreApplication::applicationFilePath(),
                {u"--prepare-and-die"_s, file, folder.exeDir, QString::number(cutAt)});
    // The wait is capped at 60 seconds.
    QVERIFY(child.waitForFinished(60000));
    // On Unix, SIGKILL gives CrashExit; on Windows, TerminateProcess gives exit code kKilled;
    // either way the standard error output is shown on failure.
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() == kKilled,
             child.readAllStandardError().constData());
    QCOMPARE(sqliteColumn(file, u"select count(*) from sqlite_master where name in ('Cheque', 'ChequeItems')"_s),
             QVariantList{0});
    Prepared again(file);
    PrepareDatabase(again.q, folder.exeDir);
    QCOMPARE(sqliteColumn(file, u"select count(*) from Cheque"_s), QVariantList{4});
    QCOMPARE(sqliteColumn(file, u"select count(*) from ChequeItems"_s), QVariantList{24});
}

void TestPreparation::quoteInThePathIsDoubled()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(u"O'Neil"_s));
    // The folder ends with a native separator, because accountingDatabase and PrepareDatabase
    // append file names to it directly.
    const QString exeDir = QDir::toNativeSeparators(root.path() + u"/O'Neil/"_s);
    const QString file = accountingDatabase(exeDir);
    Prepared db(file);
    PrepareDatabase(db.q, exeDir);
    QCOMPARE(sqliteColumn(file, u"select ImagePath from Cheque where ChID = 4"_s),
             QVariantList{exeDir + u"pasargad.jpg"_s});
    // The apostrophe in the folder name appears doubled inside the statements' literals.
    QVERIFY(db.log.join(u'\n').contains(u"O''Neil"_s));
}

// The child of startKilledLeavesAllOrNothing: prepares the database and
// dies as it is about to send statement `cutAt`.
static int PrepareAndDie(int argc, char *argv[])
{
    // A QCoreApplication is enough for the child, which shows no widgets.
    QCoreApplication app(argc, argv);
    // argv[1] is the flag, then the file, the folder and the cut point, in that order.
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QString exeDir = QString::fromLocal8Bit(argv[3]);
    const int cutAt = std::atoi(argv[4]);
    Prepared db(file);
    int sent = 0;
    db.con.setStatementLog([&sent, cutAt](const QString &) {
        if (++sent == cutAt) {
#ifdef Q_OS_UNIX
            // SIGKILL cannot be caught, so no destructor, rollback or handler runs; the following
            // lines are there only for a system where the call returns.
            std::raise(SIGKILL);
#elif defined(Q_OS_WIN)
            TerminateProcess(GetCurrentProcess(), kKilled);
#endif
            // Ends at once, without destructors or atexit handlers, if the platform call above did
            // not.
            std::_Exit(kKilled);
        }
    });
    PrepareDatabase(db.q, exeDir);
    return 0; // never reached: the test fails on it
}

int main(int argc, char *argv[])
{
    // Checked before any application object is made, so the child builds only its own
    // QCoreApplication.
    if (argc == 5 && qstrcmp(argv[1], "--prepare-and-die") == 0)
        return PrepareAndDie(argc, argv);
    // A QApplication is needed because fillComboFromQuery creates a QComboBox widget.
    QApplication app(argc, argv);
    TestPreparation test;
    return QTest::qExec(&test, argc, argv);
}
// A first start on a full disk (or a read-only file): the tables cannot be
// made, nothing half-made stays, and why is given to be said; the list had
// ended in «no such table: Cheque» with nothing said.
void TestPreparation::fullDiskSaysNoTemplatesWereMade()
{
#ifndef Q_OS_LINUX
    QSKIP("the full disk is made by a file size limit, which this system has not");
#else
    ProgramFolder folder;
    const QString file = accountingDatabase(folder.exeDir);
    // The pictures are there already: only the database cannot grow.
    ExtractBankImages(folder.exeDir);
    QString failure;
    PrepareOutcome outcome;
    {
        Prepared db(file);
        db.con.open();
        // The limit lasts only until the end of this block, so the second start below runs without
        // it.
        const FullDisk full(QFileInfo(file).size()); // the file cannot grow
        // failure receives the reason, while the outcome is still Done.
        outcome = PrepareDatabase(db.q, folder.exeDir, &failure);
    }
    QCOMPARE(outcome, PrepareOutcome::Done);
    QVERIFY(!failure.isEmpty());
    QCOMPARE(sqliteColumn(file, u"select count(*) from sqlite_master where name in ('Cheque', 'ChequeItems')"_s),
             QVariantList{0});
    // Made whole by the next start on a disk with room.
    Prepared again(file);
    // Cleared so that a message left from the first start cannot pass for one from this start.
    failure.clear();
    QCOMPARE(PrepareDatabase(again.q, folder.exeDir, &failure), PrepareOutcome::Done);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(sqliteColumn(file, u"select count(*) from Cheque"_s), QVariantList{4});
#endif
}

#include "tst_preparation.moc"
