/*
 * Tests the whole cheque printing path. Each test stores a template and a cheque row, runs
 * PrintChequeWithTemplate (or the designer's print button), reads the PDF back, and checks page
 * size, orientation and where each word landed, in millimetres. Before each test, init calls
 * startPrinting from the PrintingProgram base; after it, cleanup stops m_program. The print helper
 * returns an empty PdfPage for any refusal, so callers check page.size or page.words before
 * trusting the page. Refusal tests instead catch AppError and check its message, the page counter
 * and that no PDF file is left behind.
 */
#include "app/application.h"
#include "app/forms.h"
#include "domain/cheques/sayadfields.h"
#include "domain/templates/templateitem.h"
#include "domain/templates/templatestore.h"
#include "report/reportprinter.h"
#include "windows/frm_chequedesign.h"
#include "windows/frm_main.h"
#include "windows/frm_printcheque.h"
#include "windows/widgets/reportlabel.h"
#include "windows/widgets/reportpage.h"
#include "windows/widgets/spinedit.h"
#include "wording/amounts.h"
#include "wording/dates.h"

#include "common/runningprogram.h"
#include "fixtures/printfixture.h"
#include "fixtures/printingprogram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

// The lines of a page as recorded ("case|x0|y0|x1|y1|word"), top to bottom:
// words whose tops lie within 3 mm of each other are one line; each line
// as its leftmost and rightmost edge, in millimetres.
QList<QLineF> LineExtents(const QStringList &recorded)
{
    // Only recorded lines with exactly six fields become word boxes, so the four-field
    // "key|page|width|height" header is skipped here.
    QList<QRectF> words;
    for (const QString &line : recorded) {
        const QStringList f = line.split(u'|');
        if (f.size() == 6)
            words << QRectF(QPointF(f[1].toDouble(), f[2].toDouble()), QPointF(f[3].toDouble(), f[4].toDouble()));
    }
    // Sorting by top lets one pass group words into lines. The unstable order of words with equal
    // tops does not matter, because only each line's leftmost and rightmost edges are kept.
    std::sort(words.begin(), words.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
    QList<QLineF> lines;
    // Starting far above the page makes the first word always open a new line, for any top above
    // -97 mm.
    double top = -100;
    for (const QRectF &w : words) {
        // The distance is measured from the top of the word that opened the line, not the last one
        // added. For tops 10, 12 and 14 mm, 12 joins the line (2 ≤ 3) but 14 opens a new one (4 >
        // 3).
        if (w.top() - top > 3) {
            // Each line is kept as a QLineF whose y is unused: x1 is its left edge and x2 its
            // right edge, both in mm.
            lines << QLineF(w.left(), 0, w.right(), 0);
            top = w.top();
        } else {
            // Widening keeps the smallest left and the largest right. A line at 20–40 mm joined by
            // a word at 15–22 mm becomes 15–40 mm.
            lines.last().setP1({std::min(lines.last().x1(), w.left()), 0});
            lines.last().setP2({std::max(lines.last().x2(), w.right()), 0});
        }
    }
    // The lines come out top to bottom, and pagesAsRecorded pairs the current and recorded lists
    // by index.
    return lines;
}

// The place a fixture item's text must take on paper, in millimetres.
struct Expected
{
    FixtureItem item;
    QString text;
};

// Derives from PrintingProgram, which supplies m_program and startPrinting. The private slots
// below are run by QTest::qExec, and each _data slot's rows feed the test of the same name once
// per row.
class TestPrintJob : public QObject, protected PrintingProgram
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void printsTheSixTextsAtTheirPlaces_data();
    void printsTheSixTextsAtTheirPlaces();
    void edgesHoldWhateverTheTextsLength();
    void hiddenItemPrintsNothing();
    void nationalIdAndPurposePrintAtTheirPlaces();
    void secondPrintKeepsNothingOfTheFirst();
    void datesAsThePackageWritesThem_data();
    void datesAsThePackageWritesThem();
    void refusedChequePrintsNothing_data();
    void refusedChequePrintsNothing();
    void codeWithoutChequeIsRefused();
    void templateDeletedMeanwhileIsRefused();
    void designerPrintsWhatItShows();
    void withoutPrinterNothingIsPrinted();
    void pagesAsRecorded_data();
    void pagesAsRecorded();
    void builtInTemplatesFitOrRefuse_data();
    void builtInTemplatesFitOrRefuse();

private:
    // Prints and reads the one page back.
    PdfPage print(qint64 chequeId, qint64 code);
    // Checks one item's line: its text, and the edge the item is anchored to.
    void compareLine(const PdfPage &page, const FixtureItem &item, const QString &text);

    // Both references alias lists held by m_program. The tests check m_statements for the SQL the
    // program ran, and expect m_reports to stay empty after a successful job.
    QStringList &m_reports = m_program.reports;
    QStringList &m_statements = m_program.statements;
};

void TestPrintJob::init()
{
    // Runs before every test function, so each test starts from what startPrinting sets up.
    startPrinting();
}

void TestPrintJob::cleanup()
{
    // Runs after every test function, even one that failed.
    m_program.stop();
}

PdfPage TestPrintJob::print(qint64 chequeId, qint64 code)
{
    // Removing the previous PDF keeps a failed job from leaving an older page behind to be read.
    QFile::remove(pdf());
    // Snapshot of the counter: the job counts as printed only if the counter rises by exactly one.
    const int before = frm_PrintCheque->pagesPrinted();
    try {
        // An AppError is a refusal. It is logged and an empty page is returned, so the caller's
        // check on page.size fails.
        PrintChequeWithTemplate(chequeId, code);
    } catch (const AppError &e) {
        qWarning("%s", qPrintable(e.message()));
        return {};
    }
    if (frm_PrintCheque->pagesPrinted() != before + 1)
        return {};
    const QList<PdfPage> pages = ReadPdf(pdf());
    // A file that does not hold exactly one page is also reported as an empty page.
    return pages.size() == 1 ? pages.first() : PdfPage{};
}

void TestPrintJob::compareLine(const PdfPage &page, const FixtureItem &item, const QString &text)
{
    // Item positions are in template pixels; mmPerPixel converts item.top to the millimetre height
    // at which WordsAt looks for the line.
    const QList<PdfWord> line = WordsAt(page, item.top * mmPerPixel());
    // Only bidiMode 1 is treated as right-to-left; every other value is checked as left-to-right.
    const bool rightToLeft = item.bidiMode == 1;
    // The words are joined in the item's reading direction and compared with the expected text
    // after WithoutBlanks.
    QCOMPARE(LineText(line, rightToLeft), WithoutBlanks(text));
    // With nothing expected there is no edge to measure, so only the text comparison above
    // applies.
    if (text.isEmpty())
        return;
    // Left-to-right items keep their left edge, right-to-left ones their right.
    if (rightToLeft)
        QVERIFY2(std::abs(RightMm(line) - item.right * mmPerPixel()) < 0.3, qPrintable(item.name));
    else
        QVERIFY2(std::abs(LeftMm(line) - item.left * mmPerPixel()) < 0.3, qPrintable(item.name));
}

void TestPrintJob::printsTheSixTextsAtTheirPlaces_data()
{
    // orientation is the stored template value, width and length are in mm, and expected is the
    // page orientation the report must take.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("length");
    QTest::addColumn<QPageLayout::Orientation>("expected");
    QTest::newRow("fed horizontally") << 0 << 120 << 60 << QPageLayout::Portrait;
    QTest::newRow("fed vertically") << 1 << 120 << 60 << QPageLayout::Landscape;
    // A stored value other than 0 or 1 is expected to give a portrait page, here on a different
    // paper size.
    QTest::newRow("no entry") << 5 << 130 << 65 << QPageLayout::Portrait;
}

void TestPrintJob::printsTheSixTextsAtTheirPlaces()
{
    QFETCH(int, orientation);
    QFETCH(int, width);
    QFETCH(int, length);
    QFETCH(QPageLayout::Orientation, expected);
    // A new template is stored with the row's paper size and orientation. The cheque with code 1
    // then gets a fixed date and amount, so all six texts can be derived below.
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, width, length, orientation);
    sqliteExec(db(), {u"update checkk set tarikh='1402/01/15', mablaghch=1500000 where code=1"_s});
    // The payee comes from the existing row with code 1. It must not be empty, or its line would
    // pass without printing anything.
    const QString payee = sqliteColumn(db(), u"select sharh from checkk where code=1"_s).value(0).toString();
    QVERIFY(!payee.isEmpty());

    const PdfPage page = print(id, 1);
    QVERIFY(!page.size.isEmpty());
    // Exactly the template's width across and length down, never swapped.
    QVERIFY(std::abs(page.size.width() / kPointsPerMm - width) < 0.5);
    QVERIFY(std::abs(page.size.height() / kPointsPerMm - length) < 0.5);
    QCOMPARE(frm_PrintCheque->QR->orientation(), expected);
    // The layout must also say width × length with zero margins, not just the PDF page.
    const QPageLayout layout = ReportPageLayout(*frm_PrintCheque->QR);
    QCOMPARE(layout.orientation(), expected);
    QCOMPARE(layout.fullRect(QPageLayout::Millimeter).size(), QSizeF(width, length));
    QCOMPARE(layout.margins(), QMarginsF());

    const QString grouped = u"1,500,000"_s;
    const QList<FixtureItem> items = FixtureItems();
    // The texts are in the same order as FixtureItems: digit date, date in words, digit amount,
    // rials in words, payee, tomans in words.
    const QStringList texts = {u"1402/01/15"_s, DateToWords(u"1402/01/15"_s), DigitAmountCaption(grouped),
                               AmountToRialWords(grouped), payee, AmountToTomanWords(grouped)};
    for (int i = 0; i < items.size(); ++i)
        compareLine(page, items[i], texts[i]);
    // The picture is never printed: nothing but the six lines.
    int onLines = 0;
    // Counting the words found on the six item lines. If that equals the page's word count, no
    // word was printed anywhere else.
    for (const FixtureItem &item : items)
        onLines += int(WordsAt(page, item.top * mmPerPixel()).size());
    QCOMPARE(int(page.words.size()), onLines);
    QVERIFY(m_reports.isEmpty());
}

// Texts that fit their fields at their own size, short and long: each
// keeps its anchored edge.
void TestPrintJob::edgesHoldWhateverTheTextsLength()
{
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    const QString payee = sqliteColumn(db(), u"select sharh from checkk where code=1"_s).value(0).toString();
    // Cheque 1 gets short texts and cheque 2 longer ones: a longer amount, and the payee written
    // twice with a space between.
    sqliteExec(db(), {u"update checkk set tarikh='1402/01/15', mablaghch=1000, sharh='%1' where code=1"_s.arg(payee),
                      u"update checkk set tarikh='1399/12/29', mablaghch=654321, sharh='%1' where code=2"_s
                          .arg(payee + u' ' + payee)});
    const PdfPage shortPage = print(id, 1);
    const PdfPage longPage = print(id, 2);
    for (const FixtureItem &item : FixtureItems()) {
        const QList<PdfWord> a = WordsAt(shortPage, item.top * mmPerPixel());
        const QList<PdfWord> b = WordsAt(longPage, item.top * mmPerPixel());
        QVERIFY2(!a.isEmpty() && !b.isEmpty(), qPrintable(item.name));
        // Right-to-left lines must end at the same right edge on both pages, and that edge must be
        // the item's right. Left-to-right lines must start at the same left edge on both.
        if (item.bidiMode == 1) {
            QVERIFY2(std::abs(RightMm(a) - RightMm(b)) < 0.3, qPrintable(item.name));
            QVERIFY2(std::abs(RightMm(a) - item.right * mmPerPixel()) < 0.3, qPrintable(item.name));
        } else {
            QVERIFY2(std::abs(LeftMm(a) - LeftMm(b)) < 0.3, qPrintable(item.name));
        }
    }
    // The longer texts really are longer, grown to the left.
    const double payeeTop = FixtureItems()[4].top * mmPerPixel();
    QVERIFY(LeftMm(WordsAt(longPage, payeeTop)) < LeftMm(WordsAt(shortPage, payeeTop)) - 10);
}

void TestPrintJob::hiddenItemPrintsNothing()
{
    QList<FixtureItem> items = FixtureItems();
    items[3].visibility = 0; // AlphaAmount
    // The changed list replaces the default items when the template is stored.
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0, items);
    const PdfPage page = print(id, 1);
    QVERIFY(!page.size.isEmpty());
    for (int i = 0; i < items.size(); ++i) {
        const QList<PdfWord> line = WordsAt(page, items[i].top * mmPerPixel());
        QCOMPARE(line.isEmpty(), i == 3);
    }
}

// The two later items print what is kept for the cheque, where the template
// puts them, the ID in ASCII digits; a wrong ID puts nothing on paper.
void TestPrintJob::nationalIdAndPurposePrintAtTheirPlaces()
{
    QList<FixtureItem> items = FixtureItems();
    // The two added items follow the six defaults, at indexes 6 and 7, with their own places and
    // captions.
    items << FixtureItem{u"PayeeNationalId"_s, 40, 0, 220, 0, 1, u"id"_s}
          << FixtureItem{u"Purpose"_s, 100, 430, 255, 1, 1, u"purpose"_s};
    const qint64 id = AddFixtureTemplate(db(), u"sayad"_s, 170, 85, 0, items);
    Query q(frm_main->Con);
    SayadFields fields;
    // The ID is stored with Persian digits, and the page must show it as the ASCII digits compared
    // below.
    fields.nationalId = u"۰۰۷۶۲۲۹۶۴۵"_s;
    fields.purpose = u"خرید کاغذ"_s;
    SaveSayadFields(q, 1, QVariant(), fields);

    PdfPage page = print(id, 1);
    QVERIFY(!page.size.isEmpty());
    compareLine(page, items[6], u"0076229645"_s);
    compareLine(page, items[7], u"خرید کاغذ"_s);
    // Without them, their lines stay empty and the rest prints as before.
    SaveSayadFields(q, 1, QVariant(), {});
    page = print(id, 1);
    QVERIFY(WordsAt(page, items[6].top * mmPerPixel()).isEmpty());
    QVERIFY(WordsAt(page, items[7].top * mmPerPixel()).isEmpty());
    QVERIFY(!WordsAt(page, items[4].top * mmPerPixel()).isEmpty());

    // Changing only the last digit makes the program refuse the ID. The message must start with
    // the item's caption, and no page may be counted.
    fields.nationalId = u"0076229646"_s;
    SaveSayadFields(q, 1, QVariant(), fields);
    const int before = frm_PrintCheque->pagesPrinted();
    QString message;
    try {
        PrintChequeWithTemplate(id, 1);
    } catch (const AppError &e) {
        message = e.message();
    }
    QVERIFY2(message.startsWith(ItemCaption(u"PayeeNationalId"_s)), qPrintable(message));
    QCOMPARE(frm_PrintCheque->pagesPrinted(), before);
}

void TestPrintJob::secondPrintKeepsNothingOfTheFirst()
{
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    // Each word becomes text plus its box with one decimal per coordinate, so two pages compare
    // word by word at 0.1-unit precision.
    const auto words = [](const PdfPage &page) {
        QStringList list;
        for (const PdfWord &w : page.words)
            list << u"%1 %2 %3 %4 %5"_s.arg(w.text).arg(w.box.left(), 0, 'f', 1).arg(w.box.top(), 0, 'f', 1)
                        .arg(w.box.right(), 0, 'f', 1).arg(w.box.bottom(), 0, 'f', 1);
        return list;
    };
    const PdfPage first = print(id, 1);
    // The built-in template 2 is larger, with other places and fonts; then
    // an upright one of another size.
    const PdfPage other = print(2, 4);
    QVERIFY(!other.size.isEmpty());
    QVERIFY(other.size != first.size);
    // Template 3 is switched to stored orientation 1, so its report is landscape before the
    // fixture prints again.
    sqliteExec(db(), {u"update Cheque set Orientation=1 where ChID=3"_s});
    QCOMPARE(print(3, 4).words.isEmpty(), false);
    QCOMPARE(frm_PrintCheque->QR->orientation(), QPageLayout::Landscape);

    // Reprinting the fixture must give the same size, the same words at the same places and
    // portrait again: nothing carries over from the two jobs between.
    const PdfPage again = print(id, 1);
    QCOMPARE(again.size, first.size);
    QCOMPARE(words(again), words(first));
    QCOMPARE(frm_PrintCheque->QR->orientation(), QPageLayout::Portrait);
}

void TestPrintJob::datesAsThePackageWritesThem_data()
{
    QTest::addColumn<QString>("tarikh");
    QTest::addColumn<QString>("readAs");
    // A one-digit month or day must come out zero-padded to two digits, both in the digit date and
    // in the date written in words.
    QTest::newRow("one-digit month and day") << u"1403/7/5"_s << u"1403/07/05"_s;
    QTest::newRow("one-digit month") << u"1403/7/15"_s << u"1403/07/15"_s;
    QTest::newRow("one-digit day") << u"1403/07/5"_s << u"1403/07/05"_s;
    QTest::newRow("date text") << u"1402/12/29"_s << u"1402/12/29"_s;
}

void TestPrintJob::datesAsThePackageWritesThem()
{
    QFETCH(QString, tarikh);
    QFETCH(QString, readAs);
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    // AddCheque stores a new row and returns its code, so each data row prints its own cheque.
    const qint64 code = AddCheque(db(), tarikh, 2500000, u"payee"_s);
    const PdfPage page = print(id, code);
    QVERIFY(!page.size.isEmpty());
    const QList<FixtureItem> items = FixtureItems();
    compareLine(page, items[0], readAs); // in full, as a cheque is dated
    compareLine(page, items[1], DateToWords(readAs)); // never the template's placeholder
    compareLine(page, items[2], DigitAmountCaption(u"2,500,000"_s));
    compareLine(page, items[3], AmountToRialWords(u"2,500,000"_s));
    compareLine(page, items[4], u"payee"_s);
}

void TestPrintJob::refusedChequePrintsNothing_data()
{
    // The columns are QVariant so a row can store a number, text or an invalid QVariant for the
    // NULL case. field and why are substrings that must both appear in the refusal message.
    QTest::addColumn<QVariant>("tarikh");
    QTest::addColumn<QVariant>("mablaghch");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("why");
    const QString notWhole = u"مبلغ چک باید عددی صحیح و نامنفی باشد"_s;
    const QString form = u"تاریخ به فرم صحیح نمی باشد"_s;
    const QVariant date(u"1402/01/15"_s);
    QTest::newRow("negative") << date << QVariant(-5000) << u"مبلغ"_s << notWhole;
    QTest::newRow("fraction") << date << QVariant(1500.5) << u"مبلغ"_s << notWhole;
    // 1e15 has sixteen digits, one more than the refusal allows.
    QTest::newRow("sixteen digits") << date << QVariant(1e15) << u"مبلغ"_s << u"پانزده"_s;
    QTest::newRow("amount that is text") << date << QVariant(u"abc"_s) << u"مبلغ"_s << notWhole;
    QTest::newRow("empty date") << QVariant(u""_s) << QVariant(1000) << u"تاریخ"_s << form;
    QTest::newRow("NULL date") << QVariant() << QVariant(1000) << u"تاریخ"_s << form;
    QTest::newRow("month 13") << QVariant(u"1403/13/01"_s) << QVariant(1000) << u"تاریخ"_s
                              << u"ماه اشتباه است"_s;
    QTest::newRow("day 31 of Mehr") << QVariant(u"1403/7/31"_s) << QVariant(1000) << u"تاریخ"_s
                                    << u"روز اشتباه است"_s;
    QTest::newRow("not a date") << QVariant(u"abc"_s) << QVariant(1000) << u"تاریخ"_s << form;
    QTest::newRow("Persian digits") << QVariant(u"۱۴۰۳/۰۷/۱۵"_s) << QVariant(1000) << u"تاریخ"_s << form;
}

void TestPrintJob::refusedChequePrintsNothing()
{
    QFETCH(QVariant, tarikh);
    QFETCH(QVariant, mablaghch);
    QFETCH(QString, field);
    QFETCH(QString, why);
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    const qint64 code = AddCheque(db(), tarikh, mablaghch, u"payee"_s);
    // A marker in the designer's payment field shows whether the job touched the designer before
    // refusing.
    frm_ChequeDesign->edt_payment->setText(u"before"_s);
    QFile::remove(pdf());
    QString message;
    try {
        PrintChequeWithTemplate(id, code);
    } catch (const AppError &e) {
        message = e.message();
    }
    QVERIFY2(message.contains(field) && message.contains(why), qPrintable(message));
    // Compared with 0 directly, because nothing has printed earlier in this test.
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 0);
    QVERIFY(!QFile::exists(pdf()));
    // Refused before the designer's fields change.
    QCOMPARE(frm_ChequeDesign->edt_payment->text(), u"before"_s);
}

void TestPrintJob::codeWithoutChequeIsRefused()
{
    // No row: an empty date, which cannot be printed.
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    // No row has code 99999; the job must throw rather than print from empty values.
    QVERIFY_THROWS_EXCEPTION(AppError, PrintChequeWithTemplate(id, 99999));
    // The statement must match exactly, proving the job asked for that code before refusing.
    QVERIFY(m_statements.contains(u"Select * from [checkk] where [checkk].[code]=99999"_s));
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 0);
}

void TestPrintJob::templateDeletedMeanwhileIsRefused()
{
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    // The items and then the template row are deleted after the id was taken, so the job gets an
    // id with no template behind it.
    sqliteExec(db(), {u"delete from ChequeItems where ChID=%1"_s.arg(id), u"delete from Cheque where ChID=%1"_s.arg(id)});
    QString message;
    try {
        PrintChequeWithTemplate(id, 1);
    } catch (const AppError &e) {
        message = e.message();
    }
    QVERIFY2(message.contains(u"فرم چک"_s), qPrintable(message));
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 0);
    QVERIFY(!QFile::exists(pdf()));
}

void TestPrintJob::designerPrintsWhatItShows()
{
    // The template is stored with orientation 1, but the designer's own settings below decide what
    // prints.
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 1);
    frm_ChequeDesign->LoadCheque(id);
    // Unsaved designer values: 125 × 70 mm, page choice 0 (portrait), and the payment box
    // unchecked, so the payee line prints empty.
    frm_ChequeDesign->edt_Width->setCurrentValue(125);
    frm_ChequeDesign->edt_Length->setCurrentValue(70);
    frm_ChequeDesign->cmb_page->setCurrentIndex(0);
    frm_ChequeDesign->chk_Payment->setChecked(false);
    // Cleared so the final check proves the designer's print ran no SQL at all.
    m_statements.clear();
    QFile::remove(pdf());
    // The designer's print button prints its item captions instead of cheque values, which is what
    // the captions list below expects.
    QTest::mouseClick(frm_ChequeDesign->BitBtn9, Qt::LeftButton);

    const QList<PdfPage> pages = ReadPdf(pdf());
    QCOMPARE(pages.size(), 1);
    const PdfPage &page = pages.first();
    QVERIFY(std::abs(page.size.width() / kPointsPerMm - 125) < 0.5);
    QVERIFY(std::abs(page.size.height() / kPointsPerMm - 70) < 0.5);
    QCOMPARE(frm_PrintCheque->QR->orientation(), QPageLayout::Portrait);
    const QList<FixtureItem> items = FixtureItems();
    const QStringList captions = {u"date"_s, u"alpha-date"_s, u"amount"_s, u"rials"_s, QString(), u"tomans"_s};
    for (int i = 0; i < items.size(); ++i)
        compareLine(page, items[i], captions[i]);
    QVERIFY(m_statements.isEmpty()); // nothing read
}

void TestPrintJob::withoutPrinterNothingIsPrinted()
{
    // main points CUPS_SERVER at a missing socket, so on a CUPS system no default printer is
    // found. Where one is still found, the test cannot run.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer; the test runs where there is none");
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    // With the output file cleared, the job has no PDF to write and must go to a printer, which
    // there is none of.
    frm_PrintCheque->setOutputFile(QString());
    // The job returns false rather than throwing, and counts no page.
    QVERIFY(!PrintChequeWithTemplate(id, 1));
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 0);
    QVERIFY(m_reports.isEmpty());
    // The job ran: the page was made, and only no printer took it.
    QVERIFY(!frm_PrintCheque->qlbl_payment->text().isEmpty());
}

// Every built-in template and a designed one of every stored direction and
// alignment, on both orientations, filled with one cheque: each word where
// it was recorded (data/pagepositions.txt). A change to how a page is made
// must leave each text where it was. CHEQUEPRINT_RECORD_PAGES=FILE writes
// the pages down instead.
void TestPrintJob::builtInTemplatesFitOrRefuse_data()
{
    QTest::addColumn<int>("form"); // the built-in template's place in the list
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("refused"); // the items named; empty: printed
    QTest::addColumn<int>("orientation");
    const QString payee = u"علی محمدی"_s;
    const QString longPayee = u"شرکت تولیدی و بازرگانی صنایع غذایی نوین پارس خاورمیانه سهامی"_s; // 60 letters
    // The fourth: Mellat 1 designed anew, its payee in 14 points bold and
    // its amount in words in 13.
    for (int form = 1; form <= 4; ++form) {
        for (int feed = 0; feed <= 1; ++feed) {
            // Index 0 is empty because form starts at 1, keeping names[form] aligned with the form
            // numbers.
            const char *names[] = {"", "Mellat 1", "Mellat 2", "Pasargad", "designed"};
            const QByteArray name = QByteArray(names[form]) + (feed ? ", fed vertically" : ", fed horizontally");
            QTest::addRow("%s, seven digits", name.data()) << form << u"1234567"_s << payee << QString() << feed;
            QTest::addRow("%s, twelve digits", name.data()) << form << u"987654321987"_s << payee << QString() << feed;
            // The longest words of fifteen digits take two lines; Pasargad's
            // form has room for one.
            QTest::addRow("%s, fifteen digits", name.data())
                << form << u"777777777777777"_s << payee
                << (form == 3 ? ItemCaption(u"AlphaAmount"_s) + u'|' + ItemCaption(u"AlphaAmountToman"_s) : QString())
                << feed;
            QTest::addRow("%s, sixty-letter payee", name.data())
                << form << u"1500000"_s << longPayee << QString() << feed;
        }
    }
}

// The built-in templates and one designed from them, with the amounts and
// payees of daily work: each
// word on paper lies inside the cheque and inside its own item's field, no
// two fields meet; or the cheque is refused, naming what does not fit.
void TestPrintJob::builtInTemplatesFitOrRefuse()
{
    QFETCH(int, form);
    QFETCH(QString, amount);
    QFETCH(QString, payee);
    QFETCH(QString, refused);
    QFETCH(int, orientation);
    // Form 4 starts from built-in template 1; the other forms index the list directly.
    const BuiltInTemplate &cheque = BuiltInTemplates()[form == 4 ? 1 : form];
    // The template's id is found by its title in the Cheque table.
    qint64 id = sqliteColumn(db(), u"select ChID from Cheque where Title='%1'"_s.arg(cheque.title)).value(0).toLongLong();
    if (form == 4) {
        Query q(frm_main->Con);
        TemplateStore store(q);
        // The loaded record is copied with id 0 and a new title, then saved, and the id that save
        // returns is used from then on.
        TemplateRecord designed = *store.load(id);
        designed.id = 0;
        designed.title = u"designed"_s;
        for (TemplateItem &item : designed.items) {
            if (item.name == u"Payment"_s) {
                item.fontSize = 14;
                item.fontStyle = 1; // bold
            } else if (item.name.startsWith(u"AlphaAmount"_s)) {
                item.fontSize = 13;
            }
        }
        id = store.save(designed);
    }
    // Both the stored orientation and the cheque's values are set for this row. The amount goes
    // into SQL as a bare number and the payee as a quoted string.
    sqliteExec(db(), {u"update Cheque set Orientation=%1 where ChID=%2"_s.arg(orientation).arg(id)});
    sqliteExec(db(), {u"update checkk set tarikh='1403/08/27', mablaghch=%1, sharh='%2' where code=1"_s.arg(amount, payee)});
    QString message;
    PdfPage page;
    QFile::remove(pdf());
    // If printing throws, page stays empty and only message is filled; a failed QCOMPARE here
    // leaves the test function at once.
    try {
        PrintChequeWithTemplate(id, 1);
        const QList<PdfPage> pages = ReadPdf(pdf());
        QCOMPARE(pages.size(), 1);
        page = pages.first();
    } catch (const AppError &e) {
        message = e.message();
    }
    if (!refused.isEmpty()) {
        // Each refused item's caption must appear in the message between « and ».
        for (const QString &item : refused.split(u'|'))
            QVERIFY2(message.contains(u"«%1»"_s.arg(item)), qPrintable(message));
        QVERIFY(!QFile::exists(pdf()));
        return;
    }
    // For a printed row, any message means an unexpected refusal.
    QVERIFY2(message.isEmpty(), qPrintable(message));

    // Each field as the picture shows it, on its line and its second, in mm.
    const double mm = mmPerPixel();
    QList<std::pair<QString, QRectF>> fields;
    for (const SeedItem &item : cheque.items) {
        // Digit items are anchored at their left. For every other item, the field reaches
        // field.length pixels leftwards from its right.
        const double left = item.name.startsWith(u"Digit"_s) ? item.left : item.right - item.field.length;
        // A line of 12 points is 21 pixels high; the designed one's larger.
        const int points = form == 4 && item.name == u"Payment"_s ? 14 : form == 4 && item.name.startsWith(u"AlphaAmount"_s) ? 13 : 12;
        fields.append({item.name, QRectF(left * mm, item.top * mm, item.field.length * mm,
                                         (item.field.secondLine + 21.0 * points / 12) * mm)});
    }
    // Every pair of distinct fields must be disjoint; a field is never compared with itself.
    for (const auto &[a, one] : fields) {
        for (const auto &[b, other] : fields)
            QVERIFY2(a == b || !one.intersects(other), qPrintable(a + u" meets "_s + b));
    }
    // The paper in mm, from the PDF page size.
    const QRectF paper(QPointF(0, 0), page.size / kPointsPerMm);
    // More than 20 words are required, so a nearly empty page cannot pass the checks below.
    QVERIFY(page.words.size() > 20);
    for (const PdfWord &word : std::as_const(page.words)) {
        const QRectF box(word.box.topLeft() / kPointsPerMm, word.box.bottomRight() / kPointsPerMm);
        QVERIFY2(paper.contains(box), qPrintable(word.text));
        const auto within = std::find_if(fields.cbegin(), fields.cend(), [&box](const auto &field) {
            // A word may lie up to 0.3 mm past either side of its field and 1.5 mm above it, but
            // not below it.
            return field.second.adjusted(-0.3, -1.5, 0.3, 0).contains(box);
        });
        QVERIFY2(within != fields.cend(),
                 qPrintable(u"%1 at %2,%3 to %4,%5 mm"_s.arg(word.text).arg(box.left()).arg(box.top())
                                .arg(box.right()).arg(box.bottom())));
    }
}

void TestPrintJob::pagesAsRecorded_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("orientation");
    // Four numbered templates and one designed here, each on both feeds, give ten data tags.
    for (const QString &t : {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"designed"_s}) {
        QTest::addRow("%s, fed horizontally", qPrintable(t)) << t << 0;
        QTest::addRow("%s, fed vertically", qPrintable(t)) << t << 1;
    }
}

void TestPrintJob::pagesAsRecorded()
{
    QFETCH(QString, form);
    QFETCH(int, orientation);
    // A numbered form is used directly as ChID. "designed" converts to 0 and is replaced by the id
    // of the row inserted below.
    qint64 id = form.toLongLong();
    if (form == u"designed"_s) {
        // Directions and alignments as stored by the older program, fonts
        // of other sizes, styles and colours, one item hidden.
        sqliteExec(db(), {u"insert into Cheque(Title,ImagePath,ImageWidth,ImageHeight,Orientation,ShowOrder) "
                          "values('designed','',175,80,0,9)"_s});
        id = sqliteColumn(db(), u"select ChID from Cheque where Title='designed'"_s).value(0).toLongLong();
        // One row per item, in the order of the ChequeItems columns inserted below. The caption
        // repeats the item name.
        struct Row { const char *name; int visible, bidi, align, left, top, right; const char *font; int style, size, colour; };
        const Row rows[] = {
            {"DigitDate", 1, 0, 0, 480, 12, 560, "Tahoma", 1, 12, 0},
            {"AlphaDate", 1, 1, 0, 150, 40, 600, "Tahoma", 0, 11, 0x800000},
            {"DigitAmount", 1, 2, 0, 30, 200, 160, "DejaVu Sans", 2, 14, 255},
            {"AlphaAmount", 1, 1, 1, -300, 110, 300, "Tahoma", 0, 10, -16777208},
            {"Payment", 1, 3, 0, 100, 150, 580, "Tahoma", 1, 13, 0},
            {"AlphaAmountToman", 0, 1, 0, 100, 240, 560, "Tahoma", 0, 12, 0},
        };
        QStringList inserts;
        // Every value goes into the SQL text through arg, with the name doubling as the caption.
        for (const Row &r : rows) {
            inserts << u"insert into ChequeItems(ChID,ItemName,ItemVisibility,ItemBidiMode,ItemAlignment,ItemCaption,"
                       "ItemLeft,ItemTop,ItemRight,ItemFontName,ItemFontStyle,ItemFontSize,ItemFontColor) "
                       "values(%1,'%2',%3,%4,%5,'%2',%6,%7,%8,'%9',%10,%11,%12)"_s
                           .arg(id).arg(QLatin1String(r.name)).arg(r.visible).arg(r.bidi).arg(r.align)
                           .arg(r.left).arg(r.top).arg(r.right).arg(QLatin1String(r.font)).arg(r.style)
                           .arg(r.size).arg(r.colour);
        }
        sqliteExec(db(), inserts);
    }
    // Orientation and a fixed cheque are set the same way for every tag, so the pages can be
    // compared with what was recorded.
    sqliteExec(db(), {u"update Cheque set Orientation=%1 where ChID=%2"_s.arg(orientation).arg(id),
                      u"update checkk set tarikh='1403/7/15', mablaghch=1234567000, "
                      "sharh='شرکت بازرگانی نوین‌پارس (سهامی خاص)', kind=null, status=null where code=1"_s});
    const PdfPage page = print(id, 1);
    QVERIFY(!page.words.isEmpty());

    // The data tag prefixes every line, so one file holds the pages of all tags.
    const QString key = QString::fromUtf8(QTest::currentDataTag());
    QStringList lines;
    // The first line holds the page size; each line after it holds one word's box in mm and its
    // text, all to three decimals.
    lines << u"%1|page|%2|%3"_s.arg(key).arg(page.size.width() / kPointsPerMm, 0, 'f', 3)
                 .arg(page.size.height() / kPointsPerMm, 0, 'f', 3);
    for (const PdfWord &w : page.words) {
        const QRectF mm(w.box.topLeft() / kPointsPerMm, w.box.bottomRight() / kPointsPerMm);
        lines << u"%1|%2|%3|%4|%5|%6"_s.arg(key).arg(mm.left(), 0, 'f', 3).arg(mm.top(), 0, 'f', 3)
                     .arg(mm.right(), 0, 'f', 3).arg(mm.bottom(), 0, 'f', 3).arg(w.text);
    }
    // In recording mode, the lines are appended to the named file and nothing is compared, so one
    // run writes every tag's page.
    if (const QString record = qEnvironmentVariable("CHEQUEPRINT_RECORD_PAGES"); !record.isEmpty()) {
        QFile out(record);
        QVERIFY(out.open(QIODevice::Append | QIODevice::Text));
        out.write((lines.join(u'\n') + u'\n').toUtf8());
        return;
    }

    // Recorded with Debian's font metrics: a text's width, and with it the
    // place of an item aligned against its caption, follows each system's
    // metrics. The Windows build's pages are compared with Debian's by
    // tst_samepaper (scripts/windows-package).
    if (UnderWine())
        QSKIP("the places were recorded with Debian's font metrics; tst_samepaper compares Windows' pages with Debian's");
    // The recorded positions are read from the test's resources.
    QFile in(u":/pagepositions.txt"_s);
    QVERIFY(in.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList recorded;
    // Matching the key followed by '|' keeps a tag from also picking up lines of another tag it is
    // a prefix of.
    for (const QString &line : QString::fromUtf8(in.readAll()).split(u'\n'))
        if (line.startsWith(key + u'|'))
            recorded << line;
    QVERIFY(!recorded.isEmpty());
    // The first matching recorded line must be its page line, as recording always writes that
    // first.
    const QStringList pageNow = lines.first().split(u'|'), pageThen = recorded.first().split(u'|');
    QCOMPARE(pageNow.value(1), u"page"_s);
    QCOMPARE(pageThen.value(1), u"page"_s);
    // Both page dimensions must match within 0.01 mm.
    QVERIFY(std::abs(pageNow[2].toDouble() - pageThen[2].toDouble()) <= 0.01
            && std::abs(pageNow[3].toDouble() - pageThen[3].toDouble()) <= 0.01);
    // Each line's left and right edge, then every word.
    const QList<QLineF> now = LineExtents(lines), then = LineExtents(recorded);
    QCOMPARE(now.size(), then.size());
    for (int i = 0; i < now.size(); ++i) {
        QVERIFY2(std::abs(now[i].x1() - then[i].x1()) <= 0.01 && std::abs(now[i].x2() - then[i].x2()) <= 0.01,
                 qPrintable(u"%1, line %2: %3 to %4 mm, recorded %5 to %6 mm"_s.arg(key).arg(i)
                                .arg(now[i].x1()).arg(now[i].x2()).arg(then[i].x1()).arg(then[i].x2())));
    }
    // Here, every word where it was.
    QCOMPARE(lines.size(), recorded.size());
    // Starts at 1 to skip the page line compared above.
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList word = lines[i].split(u'|');
        const QStringList was = recorded[i].split(u'|');
        QCOMPARE(word.size(), 6);
        QCOMPARE(was.size(), 6);
        QCOMPARE(word.last(), was.last());
        // Fields 1 to 4 are the box edges, each within 0.01 mm; the text in field 5 is compared
        // exactly above.
        for (int f = 1; f < 5; ++f) {
            QVERIFY2(std::abs(word[f].toDouble() - was[f].toDouble()) <= 0.01,
                     qPrintable(u"%1 against %2"_s.arg(lines[i], recorded[i])));
        }
    }
}

int main(int argc, char *argv[])
{
    // No real printer, whatever this machine has: the tests print to PDF.
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
    // The application object is created before the test object, and qExec runs every private slot
    // with its data rows.
    ChequeApplication app(argc, argv);
    TestPrintJob test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printjob.moc"
