// «دفتر چاپ» as the accountant uses it: opened from the main window with
// Ctrl+L over the prints the program made, filtered, a spoiled leaf marked
// through its dialog (tinted in the main list, named at the next print),
// and the list saved for the accounts through the file chooser.

#include "app/forms.h"
#include "domain/cheques/chequelistmodel.h"
#include "domain/printing/registerbook.h"
#include "domain/printing/registermodel.h"
#include "domain/printing/printregister.h"
#include "wording/amounts.h"
#include "windows/dialogs/frm_spoiledleaf.h"
#include "windows/frm_designedchequelist.h"
#include "windows/frm_main.h"
#include "windows/frm_printregister.h"
#include "windows/widgets/maskededit.h"

#include "fixtures/listfixture.h"
#include "fixtures/printfixture.h"
#include "fixtures/printingprogram.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

class TestPrintRegister : public QObject, protected PrintingProgram
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void ctrlLOpensThePrintsNewestFirst();
    void filtersNarrowTheRows();
    void wrongDateIsSaidAndChangesNothing();
    void spoiledLeafIsMarkedTintedAndAskedAbout();
    void listIsSavedForTheAccounts();

private:
    // Prints `code` with the fixture template, answering a reprint's question with yes.
    void printOnce(qint64 code);
    // Runs `act` inside the register, opened with Ctrl+L, then closes it with Escape.
    void withRegister(const std::function<void(Tfrm_PrintRegister *)> &act);
    QString cell(int row, const QString &field) const;
    QString printLog() const
    {
        return sqliteColumn(db(), u"select group_concat(LogID||'|'||code||'|'||PrintTime||'|'||PrinterName, ';') "
                                  u"from PrintLog"_s)
            .value(0)
            .toString();
    }
};

void TestPrintRegister::initTestCase()
{
    // The register names who printed; a machine's account may be unnamed.
    qputenv("USERNAME", "sara");
}

void TestPrintRegister::init()
{
    startPrinting();
    AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    frm_DesignedChequeList->RefreshTemplates();
}

void TestPrintRegister::cleanup()
{
    m_program.stop();
}

void TestPrintRegister::printOnce(qint64 code)
{
    DialogAnswers yes(DialogAnswers::Yes);
    PrintWithTemplate(code, u"fixture"_s);
}

void TestPrintRegister::withRegister(const std::function<void(Tfrm_PrintRegister *)> &act)
{
    frm_main->show();
    // The offscreen platform may keep a closed modal window active.
    QApplication::setActiveWindow(frm_main);
    QVERIFY(QTest::qWaitForWindowActive(frm_main));
    const std::shared_ptr<bool> seen = onNextModal([act](QWidget *window) {
        act(static_cast<Tfrm_PrintRegister *>(window));
        QTest::keyClick(window, Qt::Key_Escape);
    }, u"frm_PrintRegister"_s);
    QTest::keyClick(frm_main, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(*seen);
    QVERIFY(!frm_PrintRegister->isVisible());
}

QString TestPrintRegister::cell(int row, const QString &field) const
{
    const RegisterModel *model = frm_PrintRegister->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->columns()[column].field == field)
            return model->index(row, column).data().toString();
    }
    return u"no column "_s + field;
}

// Three pages through the real print: the register shows them newest
// first, the reprint as such, with the template, the printer and the user,
// and their count and sum.
void TestPrintRegister::ctrlLOpensThePrintsNewestFirst()
{
    printOnce(1);
    printOnce(2);
    printOnce(1);
    QCOMPARE(registered(), 3);
    const QString number1 = sqliteColumn(db(), u"select shoomarehch from checkk where code=1"_s).value(0).toString();
    const QString number2 = sqliteColumn(db(), u"select shoomarehch from checkk where code=2"_s).value(0).toString();
    const double sum = sqliteColumn(db(), u"select sum(mablaghch) from PrintLog"_s).value(0).toDouble();

    withRegister([&](Tfrm_PrintRegister *w) {
        QCOMPARE(w->model()->rowCount(), 3);
        QCOMPARE(cell(0, RegisterColumn::Number), number1);
        QCOMPARE(cell(0, RegisterModel::StateField), u"چاپ دوباره"_s);
        QCOMPARE(cell(1, RegisterColumn::Number), number2);
        QCOMPARE(cell(1, RegisterModel::StateField), u"چاپ"_s);
        QCOMPARE(cell(2, RegisterModel::StateField), u"چاپ"_s);
        QCOMPARE(cell(0, RegisterColumn::Template), u"fixture"_s);
        QCOMPARE(cell(0, RegisterColumn::Printer), pdf());
        QCOMPARE(cell(0, RegisterColumn::User), ThisUser());
        QVERIFY(cell(0, RegisterColumn::Time).startsWith(SolarDateText(QDate::currentDate()) + u' '));
        QVERIFY2(w->lbl_Totals->text().contains(u"3 چاپ، جمع %1 ریال"_s.arg(AmountForReading(sum))),
                 qPrintable(w->lbl_Totals->text()));
        // The grid has the keys: the newest print is chosen.
        QCOMPARE(w->DBGrid1->currentIndex().row(), 0);
        QVERIFY(w->btn_Spoil->isEnabled());
    });
}

void TestPrintRegister::filtersNarrowTheRows()
{
    printOnce(1);
    // Another user's print on another machine and printer, yesterday.
    sqliteExec(db(), {u"insert into PrintLog(code,shoomarehch,mablaghch,ChID,Title,PrinterName,PrintTime,MachineName,"
                      u"UserName) values(3,'N-3',2500,2,'ملت 1','HP',"
                      u"strftime('%Y-%m-%dT%H:%M:%S','now','localtime','-1 day'),'ACC-2','مریم')"_s});
    withRegister([&](Tfrm_PrintRegister *w) {
        QCOMPARE(w->model()->rowCount(), 2);
        // Both users, in Persian order after «همه».
        QCOMPARE(w->cmb_User->count(), 3);
        QCOMPARE(w->cmb_User->itemText(0), u"همه"_s);
        QVERIFY(w->cmb_User->findText(u"مریم"_s) > 0);

        w->cmb_User->setCurrentIndex(w->cmb_User->findText(u"مریم"_s));
        w->edt_Number->setFocus();
        QTest::keyClick(w->edt_Number, Qt::Key_Return); // Enter shows
        QCOMPARE(w->model()->rowCount(), 1);
        QCOMPARE(cell(0, RegisterColumn::Machine), u"ACC-2"_s);
        QVERIFY(w->lbl_Totals->text().contains(u"1 چاپ، جمع 2,500 ریال"_s));

        // Today: not hers.
        w->cmb_Period->setCurrentIndex(Tfrm_PrintRegister::Today);
        QTest::mouseClick(w->btn_Show, Qt::LeftButton);
        QCOMPARE(w->model()->rowCount(), 0);
        QVERIFY(!w->btn_Spoil->isEnabled());
        QVERIFY(!w->btn_Csv->isEnabled());

        // Every user today: this one's print.
        w->cmb_User->setCurrentIndex(0);
        QTest::mouseClick(w->btn_Show, Qt::LeftButton);
        QCOMPARE(w->model()->rowCount(), 1);
        QCOMPARE(cell(0, RegisterColumn::User), ThisUser());
        // The period's days are shown in the date fields, not to be typed.
        QCOMPARE(w->edt_From->text(), SolarDateText(QDate::currentDate()));
        QVERIFY(!w->edt_From->isEnabled());
    });
}

void TestPrintRegister::wrongDateIsSaidAndChangesNothing()
{
    printOnce(1);
    withRegister([&](Tfrm_PrintRegister *w) {
        w->cmb_Period->setCurrentIndex(Tfrm_PrintRegister::Days);
        QVERIFY(w->edt_From->isEnabled());
        // Typed in the order it is read: only the year, the rest holes.
        w->edt_From->setFocus();
        w->edt_From->selectAll();
        QTest::keyClicks(w->edt_From, u"1405"_s);
        QCOMPARE(w->edt_From->text(), u"1405/__/__"_s);
        DialogAnswers ok(DialogAnswers::Enter);
        QTest::mouseClick(w->btn_Show, Qt::LeftButton);
        QCOMPARE(ok.seen().size(), 1);
        QVERIFY2(ok.seen().first().message.contains(u"1405/__/__"_s), qPrintable(ok.seen().first().message));
        QCOMPARE(w->model()->rowCount(), 1); // as it was

        // A whole day typed, from today back to last year: the print shows.
        w->edt_From->selectAll();
        QTest::keyClicks(w->edt_From, SolarDateText(QDate::currentDate().addYears(-1)).remove(u'/'));
        w->edt_To->selectAll();
        QTest::keyClicks(w->edt_To, SolarDateText(QDate::currentDate()).remove(u'/'));
        QTest::mouseClick(w->btn_Show, Qt::LeftButton);
        QCOMPARE(ok.seen().size(), 1);
        QCOMPARE(w->model()->rowCount(), 1);
    });
}

// A jammed leaf: marked through its dialog, it stays a row of its own,
// tints the cheque in the main list, and the next print names it.
void TestPrintRegister::spoiledLeafIsMarkedTintedAndAskedAbout()
{
    printOnce(1);
    const QString before = printLog();
    withRegister([&](Tfrm_PrintRegister *w) {
        QVERIFY(w->btn_Spoil->isEnabled());
        onNextModal([](QWidget *dialog) {
            auto *d = static_cast<Tfrm_SpoiledLeaf *>(dialog);
            // The print the leaf went through.
            QVERIFY2(d->lbl_Print->text().contains(u"چک شماره"_s) && d->lbl_Print->text().contains(u"sara"_s),
                     qPrintable(d->lbl_Print->text()));
            QCOMPARE(d->cmb_Reason->currentText(), SpoiledReasons().first());
            d->edt_Serial->setFocus();
            QTest::keyClicks(d->edt_Serial, u"778899"_s);
            QTest::keyClick(d->edt_Serial, Qt::Key_Return);
        }, u"frm_SpoiledLeaf"_s);
        QTest::mouseClick(w->btn_Spoil, Qt::LeftButton);
        QCOMPARE(cell(0, RegisterModel::StateField), u"باطل: "_s + SpoiledReasons().first());
        QCOMPARE(cell(0, RegisterColumn::SpoiledSerial), u"778899"_s);
        QVERIFY(!w->btn_Spoil->isEnabled()); // once
        QVERIFY(w->lbl_Totals->text().contains(u"1 برگهٔ باطل"_s));
    });
    QCOMPARE(printLog(), before);
    QCOMPARE(sqliteColumn(db(), u"select count(*) from SpoiledLeaf"_s).value(0).toInt(), 1);

    // Back in the main list: the cheque waits for a new leaf.
    ChequeListModel *model = frm_main->listModel();
    int row = -1;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (frm_main->Checkk.valueAt(r, frm_main->Checkk.fieldIndex(u"code"_s)).toLongLong() == 1)
            row = r;
    }
    QVERIFY(row >= 0);
    QVERIFY(model->isSpoiled(row));
    QCOMPARE(model->index(row, 0).data(Qt::BackgroundRole).value<QColor>(), SpoiledRowColour());
    QVERIFY(frm_main->lbl_Count->text().contains(u"1 برگهٔ باطل"_s));

    // Its next print asks as a reprint does, naming the spoiled leaf; no
    // prints nothing.
    DialogAnswers no(DialogAnswers::No);
    PrintWithTemplate(1, u"fixture"_s);
    QCOMPARE(no.seen().size(), 1);
    const QString asked = no.seen().first().message;
    QVERIFY2(asked.contains(u"باطل شد (%1، سریال"_s.arg(SpoiledReasons().first())) && asked.contains(u"778899"_s),
             qPrintable(asked));
    QCOMPARE(registered(), 1);
}

void TestPrintRegister::listIsSavedForTheAccounts()
{
    printOnce(1);
    printOnce(2);
    const QString csv = m_program.folder->exeDir + u"accounts"_s; // the suffix is added
    const QString report = m_program.folder->exeDir + u"report"_s;
    withRegister([&](Tfrm_PrintRegister *w) {
        const auto save = [](const QString &chooserName, const QString &file) {
            onNextModal([file](QWidget *chooser) {
                auto *files = static_cast<QFileDialog *>(chooser);
                files->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(file);
                QTRY_VERIFY(!files->selectedFiles().isEmpty());
                static_cast<QDialog *>(files)->done(QDialog::Accepted);
            }, chooserName);
        };
        save(u"RegisterCsvChooser"_s, csv);
        QTest::mouseClick(w->btn_Csv, Qt::LeftButton);
        QVERIFY2(w->lbl_Feedback->text().contains(u"accounts.csv"_s), qPrintable(w->lbl_Feedback->text()));
        save(u"RegisterPdfChooser"_s, report);
        QTest::mouseClick(w->btn_Pdf, Qt::LeftButton);
        QVERIFY2(w->lbl_Feedback->text().contains(u"report.pdf"_s), qPrintable(w->lbl_Feedback->text()));
        // The rows stay chosen as they were.
        QCOMPARE(w->model()->rowCount(), 2);
    });
    QFile file(csv + u".csv"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes).count(u"\r\n"_s), 3);
    const QList<PdfPage> pages = ReadPdf(report + u".pdf"_s);
    QCOMPARE(pages.size(), 1);
}

QTEST_MAIN(TestPrintRegister)
#include "tst_printregister.moc"
