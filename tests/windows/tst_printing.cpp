// Printing as the user meets it in the template list: the preview is the
// paper, a cheque that cannot be written out is refused before any paper,
// every page handed over is registered, and a second print asks first.

#include "app/application.h"
#include "app/forms.h"
#include "data/apperror.h"
#include "domain/cheques/chequetexts.h"
#include "domain/printing/chequeprinting.h"
#include "domain/printing/printerchoice.h"
#include "domain/printing/printquestions.h"
#include "domain/printing/printregister.h"
#include "domain/templates/templatestore.h"
#include "windows/frm_chequedesign.h"
#include "windows/frm_designedchequelist.h"
#include "windows/frm_printcheque.h"
#include "windows/widgets/reportlabel.h"
#include "windows/widgets/reportpage.h"
#include "wording/dates.h"

#include "common/runningprogram.h"
#include "fixtures/listfixture.h"
#include "fixtures/printfixture.h"
#include "fixtures/printingprogram.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

class TestPrinting : public QObject, protected PrintingProgram
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readableDates_data();
    void readableDates();
    void previewIsThePaper_data();
    void previewIsThePaper();
    void refusedChequeNeverReachesPaper_data();
    void refusedChequeNeverReachesPaper();
    void chequeNotItsRowIsRefused_data();
    void chequeNotItsRowIsRefused();
    void printingTwiceAsksFirst();
    void questionsAnsweredInCode();
    void failedRegisterIsReportedAfterThePage();
    void withoutAnyPrinterPrintingSaysSo();
    void designerTestPrintIsNotACheque();
    void textsThatCannotFitAreRefusedBeforePaper();
    void fittedPreviewIsThePaper_data();
    void fittedPreviewIsThePaper();
    void chosenPrinterIsRemembered();

private:
    // Opens the template list for `code` on the template `title` and runs `act`.
    void onTemplate(qint64 code, const QString &title, const std::function<void()> &act);
    static QList<ReportLabel *> previewLabels(); // in the order of FixtureItems()
};

void TestPrinting::init()
{
    startPrinting();
}

void TestPrinting::cleanup()
{
    m_program.stop();
}

void TestPrinting::onTemplate(qint64 code, const QString &title, const std::function<void()> &act)
{
    frm_DesignedChequeList->RefreshTemplates();
    WithTemplateList(code, [&] {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        const QAbstractItemModel *model = list->DBGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == title)
                list->DBGrid1->setCurrentIndex(model->index(row, 0));
        }
        act();
    });
}

QList<ReportLabel *> TestPrinting::previewLabels()
{
    const Tfrm_DesignedChequeList *l = frm_DesignedChequeList;
    return {l->lbl_DigitDate, l->lbl_AlphaDate, l->lbl_DigitAmount, l->lbl_AlphaAmount, l->lbl_Payment,
            l->lbl_AlphaAmountToman};
}

void TestPrinting::readableDates_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("one digit each") << u"1403/7/5"_s << u"1403/07/05"_s;
    QTest::newRow("one-digit month") << u"1403/7/15"_s << u"1403/07/15"_s;
    QTest::newRow("one-digit day") << u"1403/07/5"_s << u"1403/07/05"_s;
    QTest::newRow("date text") << u"1403/07/05"_s << u"1403/07/05"_s;
    QTest::newRow("three-digit day") << u"1403/7/155"_s << u"1403/7/155"_s;
    QTest::newRow("five-digit year") << u"14030/7/5"_s << u"14030/7/5"_s;
    QTest::newRow("trailing blank") << u"1403/7/5 "_s << u"1403/7/5 "_s;
    QTest::newRow("Persian digits") << u"۱۴۰۳/۷/۵"_s << u"۱۴۰۳/۷/۵"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestPrinting::readableDates()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QCOMPARE(ReadableChequeDate(stored), read);
}

void TestPrinting::previewIsThePaper_data()
{
    QTest::addColumn<QVariant>("tarikh");
    QTest::addColumn<int>("hidden"); // the index of a hidden item, or -1
    QTest::newRow("a cheque") << QVariant(u"1402/01/15"_s) << -1;
    QTest::newRow("a date as the package writes it") << QVariant(u"1403/7/5"_s) << -1;
    QTest::newRow("a hidden item") << QVariant(u"1402/01/15"_s) << 3;
}

void TestPrinting::previewIsThePaper()
{
    QFETCH(QVariant, tarikh);
    QFETCH(int, hidden);
    QList<FixtureItem> items = FixtureItems();
    if (hidden >= 0)
        items[hidden].visibility = 0;
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0, items);
    const qint64 code = AddCheque(db(), tarikh, 1500000, u"آقای رضایی"_s);
    sqliteExec(db(), {u"update checkk set shoomarehch='778899' where code=%1"_s.arg(code)});

    QStringList previewed;
    QString state, feedback;
    onTemplate(code, u"fixture"_s, [&] {
        for (ReportLabel *label : previewLabels())
            previewed << (label->isHidden() ? QString() : label->text());
        QTest::mouseClick(frm_DesignedChequeList->btn_Print, Qt::LeftButton);
        feedback = frm_DesignedChequeList->lbl_Feedback->text();
        state = frm_DesignedChequeList->lbl_PrintState->text();
    });
    const QList<PdfPage> pages = ReadPdf(pdf());
    QCOMPARE(pages.size(), 1);
    for (int i = 0; i < items.size(); ++i) {
        const QList<PdfWord> line = WordsAt(pages.first(), items[i].top * mmPerPixel());
        QCOMPARE(LineText(line, items[i].bidiMode == 1), WithoutBlanks(previewed[i]));
        // Never one of the template's placeholders.
        QVERIFY(previewed[i] != items[i].caption);
    }
    QCOMPARE(previewed[0], ReadableChequeDate(tarikh.toString())); // dated in full
    QCOMPARE(previewed[1], DateToWords(ReadableChequeDate(tarikh.toString())));

    // Registered once, and said so in the list.
    QCOMPARE(registered(), 1);
    QCOMPARE(sqliteColumn(db(), u"select code || '|' || shoomarehch || '|' || ChID || '|' || Title || '|' || "
                                u"PrinterName || '|' || mablaghch from PrintLog"_s).value(0).toString(),
             u"%1|778899|%2|fixture|%3|1500000"_s.arg(code).arg(id).arg(pdf()));
    QVERIFY(!sqliteColumn(db(), u"select PrintTime from PrintLog"_s).value(0).toString().isEmpty());
    QVERIFY2(feedback.contains(u"778899"_s) && feedback.contains(pdf()), qPrintable(feedback));
    QVERIFY2(state.contains(u"پیش از این چاپ شده است"_s), qPrintable(state));
    QVERIFY(m_program.reports.isEmpty());
}

void TestPrinting::refusedChequeNeverReachesPaper_data()
{
    QTest::addColumn<QVariant>("tarikh");
    QTest::addColumn<QVariant>("mablaghch");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("emptied"); // the first item left empty
    const QVariant date(u"1402/01/15"_s);
    QTest::newRow("fraction") << date << QVariant(1500.5) << u"مبلغ «1,500.5»"_s << 2;
    QTest::newRow("negative") << date << QVariant(-200) << u"مبلغ «-200»"_s << 2;
    QTest::newRow("sixteen digits") << date << QVariant(1e15) << u"مبلغ"_s << 2;
    QTest::newRow("empty date") << QVariant(u""_s) << QVariant(1000) << u"تاریخ:"_s << 1;
    QTest::newRow("month 13") << QVariant(u"1403/13/01"_s) << QVariant(1000) << u"تاریخ «1403/13/01»"_s << 1;
    QTest::newRow("not a date") << QVariant(u"abc"_s) << QVariant(1000) << u"تاریخ «abc»"_s << 1;
}

void TestPrinting::refusedChequeNeverReachesPaper()
{
    QFETCH(QVariant, tarikh);
    QFETCH(QVariant, mablaghch);
    QFETCH(QString, field);
    QFETCH(int, emptied);
    AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    const qint64 code = AddCheque(db(), tarikh, mablaghch, u"payee"_s);
    DialogAnswers answers(DialogAnswers::Yes);
    QString state, tip, emptiedText;
    bool stateShown = false, printEnabled = true;
    onTemplate(code, u"fixture"_s, [&] {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        state = list->lbl_PrintState->text();
        stateShown = list->lbl_PrintState->isVisible();
        printEnabled = list->btn_Print->isEnabled();
        tip = list->btn_Print->toolTip();
        emptiedText = previewLabels()[emptied]->text();
        QTest::keyClick(list->btn_Print, Qt::Key_Space);
        list->btn_PrintClick();
    });
    QVERIFY(stateShown);
    QVERIFY2(state.startsWith(u"چاپ نمی شود"_s) && state.contains(field), qPrintable(state));
    QCOMPARE(tip, state);
    QVERIFY(!printEnabled);
    QCOMPARE(emptiedText, QString()); // no placeholder stands in for it
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 0);
    QVERIFY(!QFile::exists(pdf()));
    QCOMPARE(registered(), 0);
    QVERIFY(answers.seen().isEmpty());
}

void TestPrinting::chequeNotItsRowIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("why");
    QTest::newRow("two rows share the code") << u"twice"_s << u"2 چک در فهرست این کد را دارند"_s;
    QTest::newRow("deleted after the list was read") << u"deleted"_s << u"این چک دیگر در پایگاه داده نیست"_s;
    // Printed, and then not registered: a claim left and nothing on record.
    QTest::newRow("a number with a NUL") << u"nul"_s << u"نویسه‌ای نادیدنی دارد"_s;
    QTest::newRow("a number longer than the register holds") << u"long"_s << u"بیش از 255 نویسه است"_s;
}

// The package's table need not keep its codes unique: the second of two
// rows, chosen in the list, had previewed and printed the first.
void TestPrinting::chequeNotItsRowIsRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, why);
    const qint64 chequeId = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    const qint64 code = AddCheque(db(), u"1402/01/15"_s, 1000, u"Arya"_s);
    if (change == u"twice"_s) {
        sqliteExec(db(), {u"create table loose as select * from checkk"_s, u"drop table checkk"_s,
                          u"alter table loose rename to checkk"_s,
                          u"insert into checkk(code,tarikh,mablaghch,sharh,status) "
                          u"values(%1,'1402/02/20',999000,'Other','x')"_s.arg(code)});
    } else if (change == u"deleted"_s) {
        sqliteExec(db(), {u"delete from checkk where code=%1"_s.arg(code)});
    } else if (change == u"nul"_s) {
        sqliteExec(db(), {u"update checkk set shoomarehch='970' || char(0) || '640' where code=%1"_s.arg(code)});
    } else {
        sqliteExec(db(), {u"update checkk set shoomarehch='%1' where code=%2"_s.arg(QString(300, u'7')).arg(code)});
    }
    DialogAnswers answers(DialogAnswers::Yes);
    QString state, payee;
    bool printEnabled = true;
    onTemplate(code, u"fixture"_s, [&] {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        state = list->lbl_PrintState->text();
        printEnabled = list->btn_Print->isEnabled();
        payee = list->lbl_Payment->isVisible() ? list->lbl_Payment->text() : QString();
        list->btn_PrintClick();
    });
    // Which of two rows it is cannot be told: neither one's texts are shown.
    if (change == u"twice"_s)
        QCOMPARE(payee, QString());
    QVERIFY2(state.startsWith(u"چاپ نمی شود — "_s) && state.contains(why), qPrintable(state));
    QVERIFY(!printEnabled);
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 0);
    QVERIFY(!QFile::exists(pdf()));
    QCOMPARE(registered(), 0);
    QCOMPARE(sqliteColumn(db(), u"select count(*) from PrintClaim"_s), QVariantList{0});
    // The print job refuses it as well, whatever a window shows.
    try {
        PrintChequeWithTemplate(chequeId, code);
        QFAIL("printed");
    } catch (const AppError &e) {
        QVERIFY2(e.message().contains(why), qPrintable(e.message()));
    }
    QVERIFY(!QFile::exists(pdf()));
    QCOMPARE(registered(), 0);
}

void TestPrinting::printingTwiceAsksFirst()
{
    AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    DialogAnswers answers(DialogAnswers::Enter);
    QList<int> pages;
    QString beforeFirst, declinedLine;
    onTemplate(1, u"fixture"_s, [&] {
        auto *print = frm_DesignedChequeList->btn_Print;
        beforeFirst = frm_DesignedChequeList->lbl_PrintState->text();
        QTest::mouseClick(print, Qt::LeftButton); // the first print asks nothing
        pages << frm_PrintCheque->pagesPrinted();
        QTest::mouseClick(print, Qt::LeftButton); // Enter: the default, No
        pages << frm_PrintCheque->pagesPrinted();
        declinedLine = frm_DesignedChequeList->lbl_Feedback->text();
        answers.setAnswer(DialogAnswers::No);
        QTest::mouseClick(print, Qt::LeftButton);
        pages << frm_PrintCheque->pagesPrinted();
        answers.setAnswer(DialogAnswers::Yes);
        QTest::mouseClick(print, Qt::LeftButton);
        pages << frm_PrintCheque->pagesPrinted();
    });
    QCOMPARE(beforeFirst, QString());
    QCOMPARE(pages, (QList<int>{1, 1, 1, 2}));
    // A reprint declined does not leave the line saying it went out.
    QVERIFY2(declinedLine.endsWith(u"چاپ نشد."_s), qPrintable(declinedLine));
    QCOMPARE(registered(), 2);
    QCOMPARE(answers.seen().size(), 3);
    for (const DialogAnswers::Seen &asked : answers.seen()) {
        QCOMPARE(asked.kind, 4);
        QCOMPARE(asked.caption, u"سؤال"_s);
        QVERIFY(asked.noIsDefault);
        QVERIFY2(asked.message.contains(pdf()), qPrintable(asked.message)); // where it went
    }
    const QString when = SolarDateTimeText(QDateTime::currentDateTime()).left(10);
    QVERIFY2(answers.seen().first().message.contains(when), qPrintable(answers.seen().first().message));
}

// Print logic asks through its interface; answered in code, no dialog opens.
void TestPrinting::questionsAnsweredInCode()
{
    struct Scripted : PrintQuestions
    {
        QList<bool> answers;
        QStringList asked, told;
        bool ask(const QString &question, bool noByDefault) override
        {
            asked << question + (noByDefault ? u" [no]"_s : u" [yes]"_s);
            return answers.takeFirst();
        }
        void warn(const QString &message) override { told << message; }
        void tell(const QString &message) override { told << message; }
    } user;
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    DialogAnswers dialogs(DialogAnswers::Yes);
    Query &q = frm_DesignedChequeList->q;

    QCOMPARE(PrintChequeOnce(id, u"fixture"_s, 1, q, user).outcome, PrintAttempt::Printed);
    QVERIFY(user.asked.isEmpty());
    user.answers = {false};
    QCOMPARE(PrintChequeOnce(id, u"fixture"_s, 1, q, user).outcome, PrintAttempt::Declined);
    user.answers = {true};
    QCOMPARE(PrintChequeOnce(id, u"fixture"_s, 1, q, user).outcome, PrintAttempt::Printed);
    QCOMPARE(user.asked.size(), 2);
    QVERIFY2(user.asked[0].contains(u"دوباره"_s) && user.asked[0].endsWith(u"[no]"_s), qPrintable(user.asked[0]));
    QCOMPARE(registered(), 2);
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 2);

    // A refused cheque is told why, and asks nothing.
    const qint64 zero = AddCheque(db(), u"1403/07/15"_s, 0, u"payee"_s);
    QCOMPARE(PrintChequeOnce(id, u"fixture"_s, zero, q, user).outcome, PrintAttempt::Refused);
    QCOMPARE(user.told.size(), 1);
    QVERIFY2(user.told[0].contains(u"صفر"_s), qPrintable(user.told[0]));
    QCOMPARE(user.asked.size(), 2);
    QVERIFY(dialogs.seen().isEmpty());
}

void TestPrinting::failedRegisterIsReportedAfterThePage()
{
    AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    sqliteExec(db(), {u"create trigger full before insert on PrintLog begin select raise(abort, 'register is full'); end"_s});
    DialogAnswers answers(DialogAnswers::Yes);
    onTemplate(1, u"fixture"_s, [&] { QTest::mouseClick(frm_DesignedChequeList->btn_Print, Qt::LeftButton); });
    QCOMPARE(ReadPdf(pdf()).size(), 1); // the cheque is on paper
    QCOMPARE(registered(), 0);
    QCOMPARE(answers.seen().size(), 1);
    const DialogAnswers::Seen &said = answers.seen().first();
    QCOMPARE(said.caption, u"خطا"_s);
    QVERIFY2(said.message.contains(u"ثبت نشد"_s) && said.message.contains(u"register is full"_s),
             qPrintable(said.message));
    // Its claim stays: the cheque counts as printed, and never confirmed.
    QCOMPARE(sqliteColumn(db(), u"select count(*) from PrintClaim where code=1"_s), QVariantList{1});
}

void TestPrinting::withoutAnyPrinterPrintingSaysSo()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty() || !QPrinterInfo::defaultPrinterName().isEmpty())
        QSKIP("this machine has a printer; the test runs where there is none");
    AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    frm_PrintCheque->setOutputFile(QString());
    DialogAnswers answers(DialogAnswers::Yes);
    QString printer;
    bool choosable = true;
    onTemplate(1, u"fixture"_s, [&] {
        printer = frm_DesignedChequeList->cmb_Printer->currentText();
        choosable = frm_DesignedChequeList->cmb_Printer->isEnabled();
        QTest::mouseClick(frm_DesignedChequeList->btn_Print, Qt::LeftButton);
    });
    QCOMPARE(printer, u"هیچ چاپگری نصب نیست"_s);
    QVERIFY(!choosable);
    QCOMPARE(answers.seen().size(), 1);
    QVERIFY2(answers.seen().first().message.contains(u"هیچ چاپگری"_s), qPrintable(answers.seen().first().message));
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 0);
    QCOMPARE(registered(), 0);
}

void TestPrinting::designerTestPrintIsNotACheque()
{
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    frm_ChequeDesign->LoadCheque(id);
    DialogAnswers answers(DialogAnswers::Yes);
    QTest::mouseClick(frm_ChequeDesign->BitBtn9, Qt::LeftButton);
    QTest::mouseClick(frm_ChequeDesign->BitBtn9, Qt::LeftButton);
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 2);
    QCOMPARE(registered(), 0);
    QVERIFY(answers.seen().isEmpty());
}

// A text off the cheque, or too long for its field at its smallest, shows
// the reason over the preview and nothing can be pressed to print it.
void TestPrinting::textsThatCannotFitAreRefusedBeforePaper()
{
    QList<FixtureItem> items = FixtureItems();
    items[0].left = 2000; // the date in digits, far to the right of a 120 mm page
    items[4].left = 400; // the payee: a field of 30 pixels
    AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0, items);
    DialogAnswers answers(DialogAnswers::Yes);
    QString state;
    bool printable = true, proof = true, pdf = true;
    onTemplate(1, u"fixture"_s, [&] {
        state = frm_DesignedChequeList->lbl_PrintState->text();
        printable = frm_DesignedChequeList->btn_Print->isEnabled();
        proof = frm_DesignedChequeList->btn_Proof->isEnabled();
        pdf = frm_DesignedChequeList->btn_Pdf->isEnabled();
        QTest::mouseClick(frm_DesignedChequeList->btn_Print, Qt::LeftButton);
    });
    QVERIFY2(state.contains(u"«تاریخ به عدد» بیرون از چک است."_s), qPrintable(state));
    QVERIFY2(state.contains(u"«%1» در جای خود روی چک جا نمی‌شود"_s.arg(ItemCaption(u"Payment"_s))), qPrintable(state));
    QVERIFY(!printable && !proof && !pdf);
    QVERIFY(answers.seen().isEmpty());
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 0);
    QCOMPARE(registered(), 0);
}

void TestPrinting::fittedPreviewIsThePaper_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("orientation");
    for (const BuiltInTemplate &cheque : BuiltInTemplates().mid(1)) {
        QTest::addRow("%s, fed horizontally", qPrintable(cheque.pictureFile)) << cheque.title << 0;
        QTest::addRow("%s, fed vertically", qPrintable(cheque.pictureFile)) << cheque.title << 1;
    }
}

// Texts set smaller and on two lines: each line of the preview is a line
// of the paper, the same words, ending (or starting) at the same place.
void TestPrinting::fittedPreviewIsThePaper()
{
    QFETCH(QString, title);
    QFETCH(int, orientation);
    sqliteExec(db(), {u"update Cheque set Orientation=%1 where Title='%2'"_s.arg(orientation).arg(title)});
    const qint64 code = AddCheque(db(), u"1403/08/27"_s, 987654321987.0,
                                  u"شرکت تولیدی و بازرگانی صنایع غذایی نوین پارس خاورمیانه سهامی"_s);
    struct Line
    {
        QString text;
        QRect box;
        bool rightToLeft;
    };
    QList<Line> previewed;
    bool printable = false;
    DialogAnswers answers(DialogAnswers::Yes);
    onTemplate(code, title, [&] {
        printable = frm_DesignedChequeList->btn_Print->isEnabled();
        for (ReportLabel *label : previewLabels()) {
            const QList<QRect> boxes = label->lineBoxes();
            for (int i = 0; i < boxes.size(); ++i)
                previewed.append({label->lines()[i], boxes[i], label->readsRightToLeft()});
        }
        QTest::mouseClick(frm_DesignedChequeList->btn_Print, Qt::LeftButton);
    });
    QVERIFY2(printable, qPrintable(title));
    QVERIFY(std::count_if(previewed.cbegin(), previewed.cend(), [](const Line &l) { return l.text.isEmpty(); }) == 0);
    // The amount in words on two lines where the form has them.
    QVERIFY(title == BuiltInTemplates()[3].title ? previewed.size() == 6 : previewed.size() > 6);
    const QList<PdfPage> pages = ReadPdf(pdf());
    QCOMPARE(pages.size(), 1);
    const double mm = mmPerPixel();
    int words = 0;
    for (const Line &line : std::as_const(previewed)) {
        // The words whose middle lies in the line's box: a font's glyphs
        // need not start at the top of its line.
        QList<PdfWord> printed;
        for (const PdfWord &word : pages.first().words) {
            const double middle = word.box.center().y() / kPointsPerMm;
            if (middle > line.box.top() * mm && middle < (line.box.bottom() + 1) * mm)
                printed << word;
        }
        QCOMPARE(LineText(printed, line.rightToLeft), WithoutBlanks(line.text));
        if (line.rightToLeft)
            QVERIFY2(std::abs(RightMm(printed) - (line.box.right() + 1) * mm) < 0.3, qPrintable(line.text));
        else
            QVERIFY2(std::abs(LeftMm(printed) - line.box.left() * mm) < 0.3, qPrintable(line.text));
        words += int(printed.size());
    }
    QCOMPARE(words, int(pages.first().words.size()));
}

void TestPrinting::chosenPrinterIsRemembered()
{
    QCOMPARE(PrinterChoice::chosen(), QString());
    PrinterChoice::setChosen(u"Office"_s);
    QCOMPARE(PrinterChoice::chosen(), u"Office"_s);
    // Not installed here: the page goes to the system's default instead.
    if (!QPrinterInfo::availablePrinterNames().contains(u"Office"_s))
        QCOMPARE(PrinterChoice::effective(), PrinterChoice::systemDefault());
    PrinterChoice::setChosen(QString());
    QCOMPARE(PrinterChoice::chosen(), QString());
}

int main(int argc, char *argv[])
{
    // No real printer, whatever this machine has: the tests print to PDF.
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
    ChequeApplication app(argc, argv);
    TestPrinting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printing.moc"
