#include "app/application.h"
#include "app/forms.h"
#include "data/platform.h"
#include "domain/cheques/chequelistmodel.h"
#include "domain/cheques/columnlayout.h"
#include "windows/dialogs/frm_chequeimage.h"
#include "windows/dialogs/frm_chequetitle.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/dialogs/frm_splash.h"
#include "windows/frm_chequedesign.h"
#include "windows/frm_designedchequelist.h"
#include "windows/frm_main.h"
#include "windows/frm_printcheque.h"
#include "windows/widgets/maskededit.h"
#include "wording/amounts.h"
#include "wording/conversions.h"
#include "wording/persianorder.h"

#include "common/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTcpServer>
#include <QTextBlock>
#include <QTextDocument>

#include <csignal>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

using namespace Qt::Literals::StringLiterals;

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void connectedAndPrepared();
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void unreachableDatabaseIsSilent_data();
    void unreachableDatabaseIsSilent();
    void emptyFirstLineMeansTheFallback();
    void unreadableSettingsAreReported();
    void foreignDatabaseEndsTheProgram();
    void checkkWithoutAColumnIsReported();
    void columnLayoutRoundTrip();
    void malformedLayoutIsIgnored_data();
    void malformedLayoutIsIgnored();
    void layoutThatCannotBeWrittenBesideGoesToTheUser();
    void layoutThatCannotBeWrittenAnywhereIsReported();
    void layoutThatFailsHalfWayKeepsTheOldFile();
    void lockedFileAtTheStartIsSaidInPersian();
    void growsAndKeepsItsSize();
    void layoutOfSevenColumnsGetsTheNewOnes();
    void countTotalAndPrintedMarks();
    void tabWalksInReadingOrder();
    void accountsOfTheChosenBankFirst();
    void amountsReadWhole_data();
    void amountsReadWhole();
    void longListShowsItsFirstRowsAtOnce();
    void filterTicksEnableTheirFields();
    void clickOnAnUntickedFieldTicksIt_data();
    void clickOnAnUntickedFieldTicksIt();
    void enterInAFilterSearches();
    void oddFiltersSearchAndKeepTheList();
    void typedNameIsNotCompleted();
    void emptyAmountIsAskedFor();
    void filterListsInPersianOrder();
    void errorsInHandlersAreReported();

private:
    void start();
    QStringList m_reports;
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestMainWindow::init()
{
    // A server that never answers and a file another program holds are
    // waited out as the program does, only not for as long.
    ConnectionWaits waits;
    waits.loginSeconds = 1;
    waits.busyMilliseconds = 300;
    Connection::setDefaultWaits(waits);
    m_reports.clear();
    SetErrorReporter([this](const QString &message) { m_reports << message; });
    m_folder = std::make_unique<ProgramFolder>();
}

void TestMainWindow::cleanup()
{
    DestroyForms();
    SetErrorReporter({});
    m_folder.reset();
}

void TestMainWindow::start()
{
    CreateForms({m_folder->exeDir, m_folder->parentDir});
}

void TestMainWindow::connectedAndPrepared()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 40);
    start();

    QVERIFY(frm_main->Con.isOpen());
    QVERIFY(m_reports.isEmpty());
    // All eight windows, each of its class, under its instance name.
    const QList<QPair<QWidget *, QString>> windows{
        {frm_main, u"frm_main"_s}, {frm_Dlg, u"frm_Dlg"_s},
        {frm_ChequeDesign, u"frm_ChequeDesign"_s}, {frm_PrintCheque, u"frm_PrintCheque"_s},
        {frm_ChequeImage, u"frm_ChequeImage"_s}, {frm_ChequeTitle, u"frm_ChequeTitle"_s},
        {frm_DesignedChequeList, u"frm_DesignedChequeList"_s}, {frm_Splash, u"frm_Splash"_s},
    };
    for (const auto &[window, name] : windows) {
        QVERIFY2(window, qPrintable(name));
        QCOMPARE(window->objectName(), name);
        QVERIFY(window->isWindow());
    }
    // The windows the user sees say in Persian what they are, never the
    // program's file name.
    for (QWidget *window : std::initializer_list<QWidget *>{frm_main, frm_DesignedChequeList, frm_ChequeDesign,
                                                           frm_ChequeTitle, frm_ChequeImage}) {
        const QString title = window->windowTitle();
        QVERIFY2(std::any_of(title.cbegin(), title.cend(), [](QChar c) { return c.script() == QChar::Script_Arabic; }),
                 qPrintable(window->objectName()));
    }
    QCOMPARE(frm_ChequeDesign->size(), QSize(839, 669)); // two item rows and the field's row taller
    QCOMPARE(frm_DesignedChequeList->size(), QSize(907, 426));
    QCOMPARE(frm_Splash->size(), QSize(500, 375));

    // The list of all cheques, with the computed amount.
    ChequeListModel *model = frm_main->listModel();
    QCOMPARE(model->rowCount(), 40);
    QCOMPARE(frm_main->Checkk.text(), u"Select * from [Checkk]"_s);
    // The seven columns as designed, then the date and the kind.
    const QStringList titles{u"شماره چک"_s, u"بانک"_s, u"شماره حساب"_s, u"شرح"_s,
                             u"نام شخص"_s, u"وضعیت"_s, u"مبلغ"_s, DefaultGridColumns()[7].title,
                             DefaultGridColumns()[8].title};
    QCOMPARE(DefaultGridColumns()[7].field, u"tarikh"_s);
    QCOMPARE(DefaultGridColumns()[8].field, u"kind"_s);
    const QList<int> widths{64, 85, 91, 156, 85, 70, 150, 84, 56};
    QCOMPARE(model->columnCount(), 9);
    const QList<GridColumn> shownColumns = frm_main->gridColumns();
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(), titles[i]);
        QCOMPARE(shownColumns[i].width, widths[i]);
        QVERIFY(model->headerData(i, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    }
    ChequeList &list = frm_main->Checkk;
    for (int row : {0, 4, 5}) {
        const double amount = list.valueAt(row, list.fieldIndex(u"mablaghch"_s)).toDouble();
        const QString shown = model->index(row, 6).data().toString();
        if (row == 4) // the sample's amount with a fraction: grouped, fraction kept
            QCOMPARE(shown, u"1,500.5"_s);
        else
            QCOMPARE(shown, GroupDigitsText(FloatToText(amount), u','));
    }
    QCOMPARE(model->index(0, 1).data().toString(), list.valueAt(0, list.fieldIndex(u"bank"_s)).toString());

    // The three filter lists hold the distinct values, in Persian order, and
    // show nothing.
    const QString db = m_folder->fallbackDatabase();
    const QList<QPair<QComboBox *, QString>> lists{
        {frm_main->cmb_bank, u"bank"_s}, {frm_main->cmb_shhesab, u"shhesab"_s},
        {frm_main->cmb_esmcode, u"esmcode"_s}};
    for (const auto &[combo, column] : lists) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QStringList distinct;
        for (const QVariant &v : sqliteColumn(db, u"select distinct [%1] from checkk"_s.arg(column)))
            distinct << v.toString();
        std::stable_sort(distinct.begin(), distinct.end(),
                         [](const QString &a, const QString &b) { return PersianLess(a, b); });
        QCOMPARE(items, distinct);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QString());
    }
    // The preparation ran: the four built-in templates are there.
    QCOMPARE(sqliteColumn(db, u"select count(*) from Cheque"_s), QVariantList{4});
}

void TestMainWindow::controlsAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("chk_shoomarehch") << u"chk_shoomarehch"_s << QRect(497, 21, 194, 17) << u"شماره چک"_s << true;
    QTest::newRow("edt_shoomarehch") << u"edt_shoomarehch"_s << QRect(497, 21, 121, 21) << QString() << false;
    QTest::newRow("chk_bank") << u"chk_bank"_s << QRect(497, 48, 163, 17) << u"بانک"_s << true;
    QTest::newRow("cmb_bank") << u"cmb_bank"_s << QRect(497, 48, 121, 21) << QString() << false;
    QTest::newRow("chk_shhesab") << u"chk_shhesab"_s << QRect(497, 75, 208, 17) << u"شماره حساب"_s << true;
    QTest::newRow("cmb_shhesab") << u"cmb_shhesab"_s << QRect(497, 75, 121, 21) << QString() << false;
    QTest::newRow("chk_esmcode") << u"chk_esmcode"_s << QRect(232, 21, 191, 17) << u"نام شخص"_s << true;
    QTest::newRow("cmb_esmcode") << u"cmb_esmcode"_s << QRect(232, 21, 121, 21) << QString() << false;
    QTest::newRow("chk_status") << u"chk_status"_s << QRect(232, 48, 179, 17) << u"وضعیت"_s << true;
    QTest::newRow("cmb_status") << u"cmb_status"_s << QRect(232, 48, 121, 21) << u"پاس نشده"_s << false;
    QTest::newRow("chk_mablaghch") << u"chk_mablaghch"_s << QRect(232, 75, 233, 17) << u"مبلغ"_s << true;
    QTest::newRow("edt_mablaghch") << u"edt_mablaghch"_s << QRect(232, 75, 121, 21) << QString() << false;
    QTest::newRow("cmb_relation") << u"cmb_relation"_s << QRect(353, 75, 70, 21) << u"برابر"_s << false;
    QTest::newRow("chk_sharh") << u"chk_sharh"_s << QRect(252, 102, 413, 17) << u"شرح"_s << true;
    QTest::newRow("edt_sharh") << u"edt_sharh"_s << QRect(232, 102, 386, 21) << QString() << false;
    QTest::newRow("btn_Print") << u"btn_Print"_s << QRect(12, 82, 104, 41) << u"چاپ"_s << true;
    QTest::newRow("BitBtn2") << u"BitBtn2"_s << QRect(122, 81, 104, 41) << u"جستجو"_s << true;
    // The grid's last 16 pixels hold the count and total under it.
    QTest::newRow("DBGrid1") << u"DBGrid1"_s << QRect(12, 153, 695, 232) << QString() << true;
    QTest::newRow("lbl_Count") << u"lbl_Count"_s << QRect(12, 387, 695, 16) << QString() << true;
}

void TestMainWindow::controlsAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);

    start();
    QCOMPARE(frm_main->windowTitle(), u"چاپ چک: ویرایش 7"_s);
    // Designed at its least size; it opens larger (see growsAndKeepsItsSize).
    QCOMPARE(frm_main->minimumSize(), QSize(735, 430));
    frm_main->resize(735, 430);
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    QCOMPARE(frm_main->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(frm_main->GroupBox1->geometry(), QRect(8, 8, 719, 414));
    QCOMPARE(frm_main->GroupBox1->title(), u"لیست چک ها"_s);

    auto *widget = frm_main->GroupBox1->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->isEnabled(), enabled);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), caption);
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && !caption.isEmpty())
        QCOMPARE(combo->currentText(), caption);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        QCOMPARE(edit->text(), QString());
    // Each entry field lies above the check box it shares its place with.
    if (name.startsWith(u"edt_"_s) || name.startsWith(u"cmb_"_s)) {
        QWidget *top = frm_main->GroupBox1->childAt(widget->geometry().center());
        while (top && top->parentWidget() != frm_main->GroupBox1)
            top = top->parentWidget();
        QCOMPARE(top, widget);
    }
}

void TestMainWindow::unreachableDatabaseIsSilent_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("said"); // a part of what went wrong
    const QStringList drivers = InstalledOdbcDrivers();
    const QString notFound = drivers.contains(ChooseSqlServerDriver(drivers), Qt::CaseInsensitive) ? u"پیدا نشد"_s
                                                                                                 : u"نصب نیست"_s;
    QTest::newRow("no settings, no fallback") << QByteArray() << u"پایگاه داده کنار برنامه"_s;
    QTest::newRow("missing SQLite file") << QByteArray("Provider=SQLite;Data Source=/nonexistent/x.db\r\n")
                                         << u"پرونده پایگاه داده «\u2068"_s + QDir::toNativeSeparators(u"/nonexistent/x.db"_s);
    QTest::newRow("Access file") << QByteArray("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\a.mdb")
                                 << u"خط باید برای SQL Server"_s;
    // Where the platform has no driver for SQL Server (Wine), that is said.
    QTest::newRow("SQL Server nobody answers")
        << QByteArray("Provider=SQLOLEDB.1;Data Source=127.0.0.1,1;Initial Catalog=x;User ID=sa;Password=x")
        << notFound;
    // A socket that takes the connection and never says a word: the login
    // timeout must end the wait.
    QTest::newRow("SQL Server that never replies")
        << QByteArray("Provider=SQLOLEDB.1;Data Source=127.0.0.1,SILENT;Initial Catalog=x;User ID=sa;Password=x")
        << notFound;
}

void TestMainWindow::unreachableDatabaseIsSilent()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, said);
    QTcpServer silent;
    if (settings.contains("SILENT")) {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        settings.replace("SILENT", QByteArray::number(silent.serverPort()));
    }
    if (!settings.isEmpty())
        m_folder->writeDatabaseTxt(settings);
    start();
    QVERIFY(!frm_main->Con.isOpen());
    QVERIFY(m_reports.isEmpty());
    QVERIFY(!frm_main->endedAtStartup());
    QCOMPARE(frm_main->listModel()->rowCount(), 0);
    QCOMPARE(frm_main->cmb_bank->count(), 0);
    QVERIFY(!frm_main->Checkk.isOpen());
    QVERIFY(!QFile::exists(m_folder->fallbackDatabase()));
    // No message box, but the empty list says why it is empty, what to do,
    // and which Database.txt was read; the driver's reason follows.
    QVERIFY(!frm_main->lbl_NotConnected->isHidden());
    QTextDocument shown;
    shown.setHtml(frm_main->lbl_NotConnected->text());
    const QStringList paragraphs = shown.toPlainText().split(u'\n');
    QVERIFY2(paragraphs.size() >= 4, qPrintable(shown.toPlainText()));
    QCOMPARE(paragraphs[0], u"پایگاه داده وصل نیست؛ فهرست چک ها خالی است."_s);
    QVERIFY2(shown.toPlainText().contains(said), qPrintable(shown.toPlainText()));
    QVERIFY(shown.toPlainText().contains(QDir::toNativeSeparators(m_folder->parentDir + u"Database.txt"_s)));
    QCOMPARE(shown.lastBlock().textDirection(), Qt::LeftToRight);
}

void TestMainWindow::emptyFirstLineMeansTheFallback()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 12);
    const QString other = m_folder->exeDir + u"other.db"_s;
    WriteSampleDatabase(other, 3);
    m_folder->writeDatabaseTxt("\r\nProvider=SQLite;Data Source=" + other.toUtf8() + "\r\n");
    start();
    QCOMPARE(frm_main->listModel()->rowCount(), 12);
}

void TestMainWindow::unreadableSettingsAreReported()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 5);
    QVERIFY(QDir(m_folder->parentDir).mkdir(u"Database.txt"_s));
    start();
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].contains(u"Database.txt"_s), qPrintable(m_reports[0]));
    // Not even the fallback is tried in this run.
    QVERIFY(!frm_main->Con.isOpen());
    QCOMPARE(frm_main->listModel()->rowCount(), 0);
}

void TestMainWindow::foreignDatabaseEndsTheProgram()
{
    const QString file = m_folder->fallbackDatabase();
    sqliteExec(file, {u"create table Checkk(code int)"_s});
    QString caption, message;
    auto seen = onNextModal([&](QWidget *modal) {
        caption = modal->windowTitle();
        message = modal->findChild<QPlainTextEdit *>(u"mem_message"_s)->toPlainText();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    start();
    QVERIFY(*seen);
    QCOMPARE(caption, u"خطا"_s);
    QCOMPARE(message, u"پایگاه داده مربوط به نرم افزار حسابداری شرکت زرول نمی باشد"_s);
    QVERIFY(frm_main->endedAtStartup());
    QVERIFY(!frm_main->Checkk.isOpen());
    QCOMPARE(sqliteColumn(file, u"select count(*) from sqlite_master"_s), QVariantList{1});
}

void TestMainWindow::checkkWithoutAColumnIsReported()
{
    // A checkk without the account column: the list does not open (its
    // error names the column), and no filter list is filled.
    sqliteExec(m_folder->fallbackDatabase(),
               {u"create table checkk(code integer, bank text, esmcode text, mablaghch real)"_s,
                u"insert into checkk values(1, 'b1', 'p1', 1000)"_s});
    start();
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].contains(u"fakcode"_s), qPrintable(m_reports[0]));
    QVERIFY(!frm_main->Checkk.isOpen());
    QCOMPARE(frm_main->listModel()->rowCount(), 0);
    QCOMPARE(frm_main->cmb_bank->count(), 0);
    QCOMPARE(frm_main->cmb_esmcode->count(), 0);
    QVERIFY(frm_main->isVisible() || !frm_main->endedAtStartup());
}

void TestMainWindow::columnLayoutRoundTrip()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 5);
    start();
    QHeaderView *header = frm_main->DBGrid1->horizontalHeader();
    header->moveSection(6, 0); // the amount first
    header->resizeSection(3, 200);
    header->setSectionHidden(5, true);
    const QList<GridColumn> changed = frm_main->gridColumns();
    QCOMPARE(changed.first().field, u"Amount"_s);
    frm_main->close();
    QVERIFY(m_reports.isEmpty());
    QVERIFY(QFile::exists(m_folder->exeDir + u"Columns.dbg"_s));
    DestroyForms();

    start();
    QCOMPARE(frm_main->gridColumns(), changed);
    QCOMPARE(frm_main->listModel()->index(0, 0).data().toString(),
             AmountCellText(frm_main->Checkk.valueAt(0, frm_main->Checkk.fieldIndex(u"mablaghch"_s))));
}

void TestMainWindow::malformedLayoutIsIgnored_data()
{
    // A part of the written file, and what replaces it; nothing: cut short.
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QByteArray>("damage");
    QTest::newRow("cut short") << QByteArray() << QByteArray();
    QTest::newRow("a shown column of width 0") << QByteArray("\"width\": 300") << QByteArray("\"width\": 0");
    QTest::newRow("a column wider than any screen")
        << QByteArray("\"width\": 300") << QByteArray("\"width\": 30000000");
    // Qt reads the spacing, and writes it back as another number.
    QTest::newRow("a title font spaced by millions")
        << QByteArray("700,0,0,0,0,0,0,0,0,0,0,1\"") << QByteArray("700,0,0,0,0,0,0,0,04444444444444444444,0,0,1\"");
    QTest::newRow("a title font of a thousand points")
        << QByteArray("Tahoma,-1,13,") << QByteArray("Tahoma,1000,-1,");
    QTest::newRow("a window of no height") << QByteArray("\"height\": 430") << QByteArray("\"height\": -5");
    QTest::newRow("a window's size as text") << QByteArray("\"height\": 430") << QByteArray("\"height\": \"430\"");
}

void TestMainWindow::malformedLayoutIsIgnored()
{
    QFETCH(QByteArray, part);
    QFETCH(QByteArray, damage);
    start();
    frm_main->resize(735, 430);
    frm_main->DBGrid1->horizontalHeader()->resizeSection(0, 300);
    frm_main->close();
    DestroyForms();
    QFile file(m_folder->exeDir + u"Columns.dbg"_s);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray whole = file.readAll();
    if (part.isEmpty()) {
        file.resize(whole.size() / 2);
    } else {
        const qsizetype at = whole.indexOf(part);
        QVERIFY2(at >= 0, whole.constData());
        whole.replace(at, part.size(), damage);
        file.resize(0);
        file.write(whole);
    }
    file.close();
    start();
    QCOMPARE(frm_main->gridColumns(), DefaultGridColumns());
    QVERIFY(m_reports.isEmpty());
}

void TestMainWindow::layoutThatCannotBeWrittenBesideGoesToTheUser()
{
    // The program's folder may not be written (a folder in the file's way
    // stands for it, since root may write anywhere).
    QVERIFY(QDir(m_folder->exeDir).mkdir(u"Columns.dbg"_s));
    WriteSampleDatabase(m_folder->fallbackDatabase(), 5);
    start();
    frm_main->show();
    frm_main->DBGrid1->horizontalHeader()->resizeSection(0, 300);
    const QList<GridColumn> changed = frm_main->gridColumns();
    frm_main->close();
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
    QCOMPARE(QFileInfo(UserColumnLayoutFile()).absolutePath(), QDir(UserFilesFolder()).absolutePath());
    QVERIFY(QFileInfo(UserColumnLayoutFile()).isFile());
    DestroyForms();
    start();
    QCOMPARE(frm_main->gridColumns(), changed);
    DestroyForms();

    // Once the program's folder takes it again, the user's copy goes.
    QVERIFY(QDir(m_folder->exeDir).rmdir(u"Columns.dbg"_s));
    start();
    frm_main->show();
    frm_main->close();
    QVERIFY(m_reports.isEmpty());
    QVERIFY(QFileInfo(m_folder->exeDir + u"Columns.dbg"_s).isFile());
    QVERIFY(!QFileInfo::exists(UserColumnLayoutFile()));
}

void TestMainWindow::layoutThatCannotBeWrittenAnywhereIsReported()
{
    QVERIFY(QDir(m_folder->exeDir).mkdir(u"Columns.dbg"_s));
    // A file where the user's settings folder would be made.
    const QString folder = QFileInfo(UserColumnLayoutFile()).path();
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    start();
    frm_main->show();
    frm_main->close();
    QCOMPARE(m_reports.size(), 1);
    QVERIFY(m_reports[0].startsWith(u"چیدمان ستون های فهرست ذخیره نشد.\n"_s));
    QVERIFY2(m_reports[0].contains(u"Columns.dbg"_s) && m_reports[0].contains(QDir::toNativeSeparators(folder)),
             qPrintable(m_reports[0]));
    QVERIFY(!frm_main->isVisible());
}

// A write that fails half way: on Unix a full disk, as a file-size limit
// makes it (every write past a few bytes fails); on Windows the layout file
// held open by another program, with the user's folder blocked too. The
// layout written before stays as it was, and the failure is said.
void TestMainWindow::layoutThatFailsHalfWayKeepsTheOldFile()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 5);
    start();
    frm_main->show();
    frm_main->close();
    DestroyForms();
    QFile file(m_folder->exeDir + u"Columns.dbg"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QVERIFY(before.size() > 200);

    start();
    frm_main->show();
    frm_main->DBGrid1->horizontalHeader()->resizeSection(0, 300);
#ifdef Q_OS_WIN
    const QString folder = QFileInfo(UserColumnLayoutFile()).path();
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const HANDLE held = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(file.fileName()).utf16()),
                                    GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    frm_main->close();
    CloseHandle(held);
#else
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit full{100, limit.rlim_max};
    const auto previous = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed program
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    frm_main->close();
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
#endif

    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].contains(u"Columns.dbg"_s), qPrintable(m_reports[0]));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Nothing half written is left beside it.
    QCOMPARE(QDir(m_folder->exeDir).entryList({u"Columns.dbg*"_s}, QDir::Files), QStringList{u"Columns.dbg"_s});
}

// Another program holds the file locked all through the start: the start
// waits a bounded time, goes on, and says in Persian what could not be read.
void TestMainWindow::lockedFileAtTheStartIsSaidInPersian()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 5);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
        other.setDatabaseName(m_folder->fallbackDatabase());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(u"BEGIN EXCLUSIVE"_s));
        start();
        QVERIFY(lock.exec(u"ROLLBACK"_s));
        other.close();
    }
    QSqlDatabase::removeDatabase(u"other"_s);
    QVERIFY(!frm_main->endedAtStartup());
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].startsWith(u"فهرست چک ها یا فهرست های جستجو باز نشد.\n"_s), qPrintable(m_reports[0]));
    QVERIFY2(m_reports[0].contains(u"locked"_s), qPrintable(m_reports[0]));
    QCOMPARE(frm_main->listModel()->rowCount(), 0);
}

// Larger, the grid takes the room: the filters keep their distance from the
// right edge, where they are read from, the buttons theirs from the left.
void TestMainWindow::growsAndKeepsItsSize()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 60);
    start();
    Tfrm_main *w = frm_main;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // It opens with every column whole where the screen has the room.
    const QSize screen = w->screen()->availableGeometry().size();
    QVERIFY(w->width() <= std::max(735, screen.width()) && w->height() <= std::max(430, screen.height()));
    QHeaderView *header = w->DBGrid1->horizontalHeader();
    const QList<GridColumn> own = w->gridColumns();
    int ownWidth = 0;
    for (const GridColumn &column : own)
        ownWidth += column.width;
    if (screen.width() >= 900) {
        QVERIFY(header->length() >= ownWidth);
        QVERIFY(header->length() <= w->DBGrid1->viewport()->width());
    }
    w->resize(735, 430);
    const auto fromRight = [w](const QWidget *control) { return w->GroupBox1->width() - control->geometry().right(); };
    QList<int> distances;
    const QList<QWidget *> filters{w->chk_shoomarehch, w->edt_shoomarehch, w->cmb_esmcode, w->edt_sharh,
                                   w->cmb_relation, w->Label1};
    for (const QWidget *control : filters)
        distances << fromRight(control);
    const QRect print = w->btn_Print->geometry();
    const int rowsBefore = w->DBGrid1->rowAt(w->DBGrid1->viewport()->height() - 1);

    w->resize(1300, 700);
    QCOMPARE(w->GroupBox1->geometry(), QRect(8, 8, 1284, 684));
    QCOMPARE(w->DBGrid1->geometry(), QRect(12, 153, 1260, 502));
    QCOMPARE(w->lbl_Count->geometry(), QRect(12, 657, 1260, 16));
    // The grid's new room goes to the description and the names, three
    // parts to two, the scroll bar's room kept; the columns' own widths,
    // the ones kept, stay.
    const int room = w->DBGrid1->contentsRect().width()
        - w->DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w->DBGrid1);
    QCOMPARE(header->length(), room);
    const int spare = room - ownWidth;
    for (int i = 0; i < own.size(); ++i) {
        const int extra = own[i].field == u"sharh"_s ? spare - spare * 2 / 5
            : own[i].field == u"esmcode"_s       ? spare * 2 / 5
                                                 : 0;
        QCOMPARE(header->sectionSize(i), own[i].width + extra);
    }
    QCOMPARE(w->gridColumns(), own);
    // A column the user widens keeps what was given to it and what he added;
    // one he narrows below what it was given gives that up first, and is
    // kept no narrower than a column can be (a width of 0 or less would
    // spoil the whole layout file).
    header->resizeSection(3, header->sectionSize(3) + 30);
    QCOMPARE(w->gridColumns()[3].width, own[3].width + 30);
    header->resizeSection(3, 20);
    QCOMPARE(w->gridColumns()[3].width, header->minimumSectionSize());
    QList<GridColumn> read;
    QVERIFY(ParseGridColumns(GridColumnsText(w->gridColumns()), read));
    for (int i = 0; i < filters.size(); ++i)
        QCOMPARE(fromRight(filters[i]), distances[i]);
    QCOMPARE(w->btn_Print->geometry(), print);
    QVERIFY(w->DBGrid1->rowAt(w->DBGrid1->viewport()->height() - 1) > rowsBefore + 10);
    // No smaller than designed; the columns back at their own widths.
    header->resizeSection(3, own[3].width + header->sectionSize(3) - w->gridColumns()[3].width);
    w->resize(500, 300);
    QCOMPARE(w->size(), QSize(735, 430));
    for (int i = 0; i < own.size(); ++i)
        QCOMPARE(header->sectionSize(i), own[i].width);

    // The size is kept with the columns (within the screen), and so is a
    // maximised window.
    const QSize kept = QSize(1100, 640).boundedTo(w->screen()->availableGeometry().size());
    w->resize(kept);
    w->close();
    DestroyForms();
    start();
    QCOMPARE(frm_main->size(), kept);
    QCOMPARE(frm_main->DBGrid1->height(), 232 + kept.height() - 430);
    frm_main->showMaximized();
    QTRY_VERIFY(frm_main->isMaximized());
    QCOMPARE(frm_main->keptWindowState().size, kept);
    frm_main->close();
    DestroyForms();
    start();
    frm_main->show();
    QTRY_VERIFY(frm_main->isMaximized());
    QVERIFY(m_reports.isEmpty());
}

// A layout written before the date and the kind were listed gets them at
// its end, its own columns as they were.
void TestMainWindow::layoutOfSevenColumnsGetsTheNewOnes()
{
    QList<GridColumn> seven = DefaultGridColumns().mid(0, 7);
    std::swap(seven[0], seven[6]);
    seven[3].width = 200;
    QFile file(m_folder->exeDir + u"Columns.dbg"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(GridColumnsText(seven));
    file.close();
    start();
    QCOMPARE(frm_main->gridColumns(), seven + DefaultGridColumns().mid(7));
}

void TestMainWindow::countTotalAndPrintedMarks()
{
    const QString db = m_folder->fallbackDatabase();
    WriteSampleDatabase(db, 12);
    start();
    Tfrm_main *w = frm_main;
    ChequeListModel *model = w->listModel();
    // The label as read: its rich text's words.
    const auto shown = [w] {
        QTextDocument document;
        document.setHtml(w->lbl_Count->text());
        return document.toPlainText().replace(QChar::Nbsp, u' ');
    };
    const auto total = [&db](const QString &where) {
        const QVariantList row = sqliteColumn(db, u"select count(*) || ' ' || total(mablaghch) from checkk "_s + where);
        const QStringList parts = row.value(0).toString().split(u' ');
        return std::pair(parts[0] + u" چک"_s,
                         u"، جمع مبلغ %1 ریال"_s.arg(GroupedForReading(FloatToText(parts[1].toDouble()), u',')));
    };
    QCOMPARE(shown(), total(QString()).first + total(QString()).second);
    QVERIFY(shown().contains(u".5 ریال"_s)); // the sample's fraction, grouped
    for (int row = 0; row < model->rowCount(); ++row) {
        QVERIFY(model->index(row, 0).data(Qt::BackgroundRole).isNull());
        QVERIFY(model->index(row, 0).data(Qt::ToolTipRole).isNull());
    }

    // Cheque 3 is in the register: marked at its number once the list is
    // read again, and only there.
    sqliteExec(db, {u"insert into PrintLog(code,PrintTime) values(3,'2026-12-01T10:00:00')"_s});
    w->chk_bank->setChecked(true);
    const QString bank = sqliteColumn(db, u"select bank from checkk where code=3"_s).value(0).toString();
    w->cmb_bank->setEditText(bank);
    w->BitBtn2Click();
    const auto [count, sum] = total(u"where bank like '%"_s + bank + u"%'"_s);
    QCOMPARE(shown(), count + u" (1 چاپ شده)"_s + sum);
    const int code = w->Checkk.fieldIndex(u"code"_s);
    int marked = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool printed = w->Checkk.valueAt(row, code).toLongLong() == 3;
        for (int column : {0, 6}) {
            QCOMPARE(model->index(row, column).data(Qt::BackgroundRole).value<QColor>(),
                     printed ? PrintedRowColour() : QColor());
            QCOMPARE(!model->index(row, column).data(Qt::ToolTipRole).isNull(), printed);
        }
        marked += printed;
    }
    QCOMPARE(marked, 1);
    QVERIFY(m_reports.isEmpty());
}

// Row by row from the right, the buttons after the filters, the grid last;
// a filter's field joins the walk once its box is ticked. The grid keeps
// the arrows and lets Tab go.
void TestMainWindow::tabWalksInReadingOrder()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 3);
    start();
    Tfrm_main *w = frm_main;
    w->show();
    QCOMPARE(TabWalk(w->chk_shoomarehch),
             (QStringList{u"chk_esmcode"_s, u"chk_bank"_s, u"chk_status"_s, u"chk_shhesab"_s, u"chk_mablaghch"_s,
                          u"chk_sharh"_s, u"BitBtn2"_s, u"btn_Register"_s, u"btn_Print"_s, u"DBGrid1"_s}));
    for (QCheckBox *box : {w->chk_shoomarehch, w->chk_bank, w->chk_shhesab, w->chk_sharh, w->chk_esmcode,
                           w->chk_status, w->chk_mablaghch})
        box->setChecked(true);
    const QStringList all{u"edt_shoomarehch"_s, u"chk_esmcode"_s, u"cmb_esmcode"_s, u"chk_bank"_s, u"cmb_bank"_s,
                          u"chk_status"_s, u"cmb_status"_s, u"chk_shhesab"_s, u"cmb_shhesab"_s,
                          u"chk_mablaghch"_s, u"cmb_relation"_s, u"edt_mablaghch"_s, u"chk_sharh"_s,
                          u"edt_sharh"_s, u"BitBtn2"_s, u"btn_Register"_s, u"btn_Print"_s, u"DBGrid1"_s};
    QCOMPARE(TabWalk(w->chk_shoomarehch), all);
    QStringList back(all.crbegin(), all.crend());
    QCOMPARE(TabWalk(w->chk_shoomarehch, true), back);
}

// A bank chosen, its accounts come first in the account list: an account of
// another bank beside it finds nothing.
void TestMainWindow::accountsOfTheChosenBankFirst()
{
    const QString db = m_folder->fallbackDatabase();
    WriteSampleDatabase(db, 12);
    start();
    Tfrm_main *w = frm_main;
    const auto offered = [w] {
        QStringList items;
        for (int i = 0; i < w->cmb_shhesab->count(); ++i)
            items << w->cmb_shhesab->itemText(i);
        return items;
    };
    const QStringList all = offered();
    const QString bank = sqliteColumn(db, u"select bank from checkk where code=3"_s).value(0).toString();
    QStringList ofBank;
    for (const QVariant &account : sqliteColumn(db, u"select distinct shhesab from checkk where bank='"_s + bank + u"'"_s))
        ofBank << account.toString();
    QVERIFY(!ofBank.isEmpty() && ofBank.size() < all.size());
    w->chk_bank->setChecked(true);
    w->cmb_bank->setEditText(bank);
    const QStringList now = offered();
    QCOMPARE(now.size(), all.size());
    QStringList first = now.mid(0, ofBank.size());
    first.sort();
    ofBank.sort();
    QCOMPARE(first, ofBank);
    QCOMPARE(w->cmb_shhesab->currentText(), QString()); // nothing chosen for the user
    w->chk_bank->setChecked(false);
    QCOMPARE(offered(), all);
}

void TestMainWindow::amountsReadWhole_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fifteen digits") << u"999999999999999"_s << u"999,999,999,999,999"_s;
    QTest::newRow("ten to the fifteenth, never 1E15") << u"1e15"_s << u"1,000,000,000,000,000"_s;
    QTest::newRow("negative") << u"-1500000"_s << u"-1,500,000"_s;
    QTest::newRow("negative, fifteen digits") << u"-999999999999999"_s << u"-999,999,999,999,999"_s;
}

// An amount reads as stored, its sign before it, whole in the column as
// designed: never in exponent form, never cut.
void TestMainWindow::amountsReadWhole()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const QString db = m_folder->fallbackDatabase();
    WriteSampleDatabase(db, 3);
    sqliteExec(db, {u"update checkk set mablaghch="_s + stored + u" where code=2"_s});
    start();
    Tfrm_main *w = frm_main;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const int code = w->Checkk.fieldIndex(u"code"_s);
    int row = 0;
    while (w->Checkk.valueAt(row, code).toLongLong() != 2)
        ++row;
    const QModelIndex cell = w->listModel()->index(row, 6);
    QCOMPARE(cell.data().toString(), shown);
    QVERIFY(cell.data(ChequeListModel::NumberRole).toBool());
    QVERIFY(!w->listModel()->index(row, 3).data(ChequeListModel::NumberRole).toBool());
    // Laid out left to right inside the right-to-left grid, at its right edge.
    QCOMPARE(cell.data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    const int margin = w->DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w->DBGrid1) + 1;
    QVERIFY2(QFontMetrics(w->DBGrid1->font()).horizontalAdvance(shown) <= DefaultGridColumns()[6].width - 2 * margin - 1,
             qPrintable(QString::number(QFontMetrics(w->DBGrid1->font()).horizontalAdvance(shown))));
    QVERIFY(m_reports.isEmpty());
}

// A list longer than its first block shows that block at once, says it is
// still reading, and counts and totals every row once the rest is in; a
// sort meanwhile sorts every row.
void TestMainWindow::longListShowsItsFirstRowsAtOnce()
{
    const QString db = m_folder->fallbackDatabase();
    WriteSampleDatabase(db, 1200);
    start();
    Tfrm_main *w = frm_main;
    ChequeListModel *model = w->listModel();
    // Every window made at start-up has read what it reads, and the list
    // still holds only its first rows: none of them read it whole first.
    QCOMPARE(model->rowCount(), 500);
    QVERIFY(!w->Checkk.isComplete());
    QVERIFY(frm_DesignedChequeList->Cheque.isOpen());
    const QString whole = u"1200 چک"_s;
    QTRY_VERIFY(w->lbl_Count->text().startsWith(whole));

    w->BitBtn2Click(); // the list read again, no filter ticked
    QCOMPARE(model->rowCount(), 500);
    QVERIFY(model->isReading());
    QVERIFY2(w->lbl_Count->text().startsWith(u"500 چک تا کنون"_s), qPrintable(w->lbl_Count->text()));
    QTRY_COMPARE(model->rowCount(), 1200);
    QTRY_VERIFY(w->lbl_Count->text().startsWith(whole));
    const QString counted = w->lbl_Count->text();

    w->BitBtn2Click();
    int amount = 0;
    while (model->columns()[amount].field != u"Amount"_s)
        ++amount;
    w->DBGrid1TitleClick(amount);
    QCOMPARE(model->rowCount(), 1200);
    const double largest = sqliteColumn(db, u"select max(mablaghch) from checkk"_s).value(0).toDouble();
    QCOMPARE(w->Checkk.valueAt(0, w->Checkk.fieldIndex(u"mablaghch"_s)).toDouble(),
             sqliteColumn(db, u"select min(mablaghch) from checkk"_s).value(0).toDouble());
    w->DBGrid1TitleClick(amount);
    QCOMPARE(w->Checkk.valueAt(0, w->Checkk.fieldIndex(u"mablaghch"_s)).toDouble(), largest);
    QTRY_COMPARE(w->lbl_Count->text(), counted);
    QVERIFY(m_reports.isEmpty());
}

void TestMainWindow::filterTicksEnableTheirFields()
{
    start();
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    frm_main->edt_sharh->setText(u"kept"_s);
    frm_main->chk_mablaghch->click();
    QVERIFY(frm_main->edt_mablaghch->isEnabled());
    QVERIFY(frm_main->cmb_relation->isEnabled());
    QCOMPARE(QApplication::focusWidget(), frm_main->edt_mablaghch);
    QTest::keyClicks(frm_main->edt_mablaghch, u"1500000"_s);
    QCOMPARE(frm_main->edt_mablaghch->text(), u"1,500,000"_s);
    frm_main->chk_mablaghch->click();
    QVERIFY(!frm_main->edt_mablaghch->isEnabled());
    QCOMPARE(frm_main->edt_mablaghch->text(), u"1,500,000"_s);
    frm_main->chk_sharh->click();
    QCOMPARE(frm_main->edt_sharh->text(), u"kept"_s);
    QCOMPARE(QApplication::focusWidget(), frm_main->edt_sharh);
}

void TestMainWindow::clickOnAnUntickedFieldTicksIt_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("tick");
    QTest::newRow("number") << u"edt_shoomarehch"_s << u"chk_shoomarehch"_s;
    QTest::newRow("bank") << u"cmb_bank"_s << u"chk_bank"_s;
    QTest::newRow("description") << u"edt_sharh"_s << u"chk_sharh"_s;
    QTest::newRow("amount") << u"edt_mablaghch"_s << u"chk_mablaghch"_s;
    QTest::newRow("amount's relation") << u"cmb_relation"_s << u"chk_mablaghch"_s;
}

// A click on a filter's field that is not ticked ticks it and puts the
// caret there; the list keeps the focus no more, so Enter no longer prints.
void TestMainWindow::clickOnAnUntickedFieldTicksIt()
{
    QFETCH(QString, field);
    QFETCH(QString, tick);
    WriteSampleDatabase(m_folder->fallbackDatabase(), 5);
    start();
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    frm_main->DBGrid1->setFocus();
    auto *target = frm_main->findChild<QWidget *>(field);
    auto *box = frm_main->findChild<QCheckBox *>(tick);
    QVERIFY(target && box && !target->isEnabled() && !box->isChecked());
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(10, target->height() / 2));
    QVERIFY(box->isChecked());
    QVERIFY(target->isEnabled());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus == target || (focus && focus->parentWidget() == target), qPrintable(focus ? focus->objectName() : QString()));
}

// Enter in any filter field searches; Enter and Space on the list still
// open the template list.
void TestMainWindow::enterInAFilterSearches()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 30);
    start();
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    QStringList sent;
    frm_main->Con.setStatementLog([&sent](const QString &text) {
        if (text.startsWith(u"Select * from [checkk]"_s))
            sent << text;
    });
    frm_main->chk_sharh->setChecked(true);
    frm_main->edt_sharh->setText(u"حقوق"_s);
    QTest::keyClick(frm_main->edt_sharh, Qt::Key_Return);
    QCOMPARE(sent.value(0), u"Select * from [checkk]\r\nWhere [sharh] like '%حقوق%'"_s);
    frm_main->chk_bank->setChecked(true);
    frm_main->cmb_bank->setEditText(u"ملت"_s);
    QTest::keyClick(frm_main->cmb_bank->lineEdit(), Qt::Key_Enter);
    QCOMPARE(sent.size(), 2);
    QVERIFY2(sent[1].contains(u"[bank] like '%ملت%'"_s), qPrintable(sent[1]));
    QVERIFY(m_reports.isEmpty());

    int opened = 0;
    onNextModal([&opened](QWidget *) {
        ++opened;
        QTest::mouseClick(frm_DesignedChequeList->btn_Cancel, Qt::LeftButton);
    }, u"frm_DesignedChequeList"_s);
    frm_main->DBGrid1->setFocus();
    QTest::keyClick(frm_main->DBGrid1, Qt::Key_Return);
    QCOMPARE(opened, 1);
}

// A pasted page of text, or a NUL, in a filter: the search runs, finds what
// it finds, and nothing is said of a lost connection; the list had emptied.
void TestMainWindow::oddFiltersSearchAndKeepTheList()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 30);
    sqliteExec(m_folder->fallbackDatabase(), {u"update checkk set sharh = 'a' || char(0) || 'b' where code = 3"_s});
    start();
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    frm_main->chk_sharh->setChecked(true);
    frm_main->edt_sharh->setText(QString(60000, u'ب'));
    QCOMPARE(frm_main->edt_sharh->text().size(), kMostFilterLength);
    QTest::keyClick(frm_main->edt_sharh, Qt::Key_Return);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
    QCOMPARE(frm_main->Checkk.recordCount(), 0);
    frm_main->edt_sharh->setText(u"a"_s + QChar(0) + u"b"_s);
    QTest::keyClick(frm_main->edt_sharh, Qt::Key_Return);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
    QCOMPARE(frm_main->Checkk.recordCount(), 1);
}

// The person's list offers names, and never writes one over what is typed.
void TestMainWindow::typedNameIsNotCompleted()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 5);
    sqliteExec(m_folder->fallbackDatabase(), {u"update checkk set esmcode = 'زهرا حسینی' where code = 1"_s,
                                              u"update checkk set esmcode = 'زهرا کریمی' where code = 2"_s});
    start();
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    frm_main->chk_esmcode->setChecked(true);
    for (const QChar letter : u"زهرا"_s) // typed, so that a completer would act
        QTest::sendKeyEvent(QTest::Click, frm_main->cmb_esmcode->lineEdit(), Qt::Key_unknown, QString(letter), {});
    QCOMPARE(frm_main->cmb_esmcode->currentText(), u"زهرا"_s);
    QTest::keyClick(frm_main->cmb_esmcode->lineEdit(), Qt::Key_Return);
    const int named = sqliteColumn(m_folder->fallbackDatabase(),
                                   u"select count(*) from checkk where esmcode like '%زهرا%'"_s).value(0).toInt();
    QVERIFY(named >= 2);
    QCOMPARE(frm_main->Checkk.recordCount(), named);
}

void TestMainWindow::emptyAmountIsAskedFor()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 5);
    start();
    frm_main->show();
    frm_main->chk_mablaghch->setChecked(true);
    QString said;
    onNextModal([&said](QWidget *dialog) {
        said = dialog->windowTitle() + u'|' + frm_Dlg->mem_message->toPlainText();
        QTest::keyClick(frm_Dlg->btn_ok, Qt::Key_Return);
    }, u"frm_Dlg"_s);
    QTest::mouseClick(frm_main->BitBtn2, Qt::LeftButton);
    QCOMPARE(said, u"خطا|مبلغ را وارد کنید"_s);
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(frm_main->Checkk.recordCount(), 5); // the list as it was
}

// The bank, account and person lists read in Persian order, whatever order
// the database returns.
void TestMainWindow::filterListsInPersianOrder()
{
    WriteSampleDatabase(m_folder->fallbackDatabase(), 40);
    start();
    for (QComboBox *list : {frm_main->cmb_bank, frm_main->cmb_shhesab, frm_main->cmb_esmcode}) {
        QVERIFY(list->count() > 3);
        for (int i = 1; i < list->count(); ++i)
            QVERIFY2(!PersianLess(list->itemText(i), list->itemText(i - 1)),
                     qPrintable(list->itemText(i - 1) + u" / "_s + list->itemText(i)));
    }
}

void TestMainWindow::errorsInHandlersAreReported()
{
    start();
    frm_main->show();
    QPushButton button(u"x"_s, frm_main);
    button.show();
    connect(&button, &QPushButton::clicked, this, [] { throw AppError(u"مبلغ چک باید عددی صحیح و نامنفی باشد"_s); });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(m_reports, QStringList{u"مبلغ چک باید عددی صحیح و نامنفی باشد"_s});
    // The program goes on: the next click is reported again.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(m_reports.size(), 2);
}

int main(int argc, char *argv[])
{
    ChequeApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
