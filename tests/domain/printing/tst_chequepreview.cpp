// What the template list shows of a cheque before paper, without the list:
// the page the print would make, why it will not print, what is worth
// knowing when it will, and nothing of a cheque that cannot be read.

#include "domain/cheques/storedcheque.h"
#include "domain/printing/chequepreview.h"
#include "domain/printing/printclaim.h"
#include "domain/printing/printregister.h"
#include "domain/templates/templatestore.h"

#include "common/prepareddatabase.h"

#include <QGuiApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each test gets a fresh database: init makes it and cleanup drops it, so claims and register rows
// written by one test never reach the next.
class TestChequePreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pageIsThePrintsPage();
    void linesOverThePreview_data();
    void linesOverThePreview();
    void unreadableChequeShowsNothing();
    void pdfNameHoldsWhatFilesMay();

private:
    PreparedDatabase m_db;
    // Dereferences the query owned by m_db, so q() is usable only between init and cleanup.
    Query &q() const { return *m_db.q; }
};

void TestChequePreview::init()
{
    m_db.make();
    // Gives every cheque row the same date, amount and number. The expected PDF name below is
    // built from these values: number 970640 and the date with its slashes turned to dashes give
    // cheque-970640-1402-01-15.pdf.
    sqliteExec(m_db.file, {u"update checkk set tarikh='1402/01/15', mablaghch=1500000, shoomarehch='970640'"_s});
}

void TestChequePreview::cleanup()
{
    m_db.drop();
}

void TestChequePreview::pageIsThePrintsPage()
{
    const std::optional<TemplateRecord> record = LoadTemplate(q(), 2);
    QVERIFY(record);
    // The arguments are the cheque code, the template, 96 for the resolution, no fourth value, and
    // an empty text where linesOverThePreview passes its picture-missing message.
    const ChequePreview preview = PreviewCheque(q(), 2, record, 96, std::nullopt, QString());
    QVERIFY(preview.read);
    QVERIFY2(preview.refusal.isEmpty(), qPrintable(preview.refusal));
    QVERIFY(preview.page);
    // Builds the reference page the way the print does, reading the cheque again at the same 96.
    // Any difference in the texts then means the preview lays out otherwise than the print.
    const ChequePage printed = ChequePageFor(q(), 2, ReadCheque(q(), 2), 96);
    QCOMPARE(preview.page->texts.size(), printed.texts.size());
    // Texts are matched by their item, not by their position, so the check does not depend on
    // their order.
    for (const PlacedText &text : printed.texts) {
        const PlacedText *shown = preview.page->text(text.item);
        QVERIFY(shown);
        QCOMPARE(shown->lines, text.lines);
        QCOMPARE(shown->lineBoxes, text.lineBoxes);
        QCOMPARE(shown->visible, text.visible);
    }
    QCOMPARE(preview.pdfName, u"cheque-970640-1402-01-15.pdf"_s);
    // Without a template there is no page; the cheque is read all the same.
    const ChequePreview bare = PreviewCheque(q(), 2, std::nullopt, 96, std::nullopt, QString());
    QVERIFY(bare.read && !bare.page);
}

void TestChequePreview::linesOverThePreview_data()
{
    QTest::addColumn<QString>("change"); // a statement, or empty
    QTest::addColumn<bool>("printedBefore");
    QTest::addColumn<QString>("pictureMissing");
    QTest::addColumn<int>("together");
    QTest::addColumn<QString>("refused"); // what the refusal holds, or empty
    QTest::addColumn<QStringList>("said"); // what the line holds

    // An empty list of expected parts means the state line itself must be empty.
    QTest::newRow("may print, nothing to say") << QString() << false << QString() << 1 << QString() << QStringList();
    QTest::newRow("printed before") << QString() << true << QString() << 1 << QString()
                                    << QStringList{u"این چک پیش از این چاپ شده است"_s, u"pdf"_s};
    // A picture-missing message appears in the line next to the printed-before part.
    QTest::newRow("picture missing, printed before") << QString() << true << u"تصویر پیدا نشد."_s << 1 << QString()
                                                     << QStringList{u"تصویر پیدا نشد."_s, u"پیش از این چاپ شده"_s};
    // Printed-before and picture-missing are both set here, yet the line must hold only the
    // refusal, since a refusal silences every other notice.
    QTest::newRow("a date that cannot be written out")
        << u"update checkk set tarikh='1402/13/40' where code=2"_s << true << u"تصویر پیدا نشد."_s << 1
        << u"چاپ نمی شود"_s << QStringList{u"چاپ نمی شود"_s};
    QTest::newRow("deleted after the list was read")
        << u"delete from checkk where code=2"_s << true << u"تصویر پیدا نشد."_s << 1
        << u"دیگر در پایگاه داده نیست"_s << QStringList{u"دیگر در پایگاه داده نیست"_s};
    // With three cheques together, the line names the count as well as the printed-before part.
    QTest::newRow("three together, the first printed before")
        << QString() << true << QString() << 3 << QString()
        << QStringList{u"3 چک با هم چاپ می شوند؛ پیش نمایش، چک اول است."_s, u"پیش از این چاپ شده"_s};
}

void TestChequePreview::linesOverThePreview()
{
    QFETCH(QString, change);
    QFETCH(bool, printedBefore);
    QFETCH(QString, pictureMissing);
    QFETCH(int, together);
    QFETCH(QString, refused);
    QFETCH(QStringList, said);
    // The change runs before any claim, so the claim and the confirmation are made against the
    // changed row.
    if (!change.isEmpty())
        sqliteExec(m_db.file, {change});
    if (printedBefore) {
        // The fresh database has no prints, so a claim that knows of 0 prints must be granted.
        // ConfirmClaim then writes the register row that makes the preview say the cheque was
        // printed before.
        QCOMPARE(ClaimCheque(q(), 2, 0, u"pdf"_s).outcome, ClaimResult::Claimed);
        ConfirmClaim(q(), NewPrintRecord(2, u"970640"_s, 1500000, 2, u"t"_s, u"pdf"_s));
    }
    const ChequePreview preview = PreviewCheque(q(), 2, LoadTemplate(q(), 2), 96, std::nullopt, pictureMissing);
    QVERIFY(preview.read);
    QVERIFY(preview.page);
    if (refused.isEmpty()) {
        QVERIFY2(preview.refusal.isEmpty(), qPrintable(preview.refusal));
    } else {
        QVERIFY2(preview.refusal.contains(refused), qPrintable(preview.refusal));
        // Nothing else is said over a refusal.
        QVERIFY(preview.notice.isEmpty());
    }
    const QString line = preview.stateLine(together);
    // Expected parts are checked as substrings, so the line may hold more text than the table
    // lists.
    if (said.isEmpty())
        QVERIFY2(line.isEmpty(), qPrintable(line));
    for (const QString &part : std::as_const(said))
        QVERIFY2(line.contains(part), qPrintable(line));
    // Guards every row: the together phrase may appear only when more than one cheque is printed.
    QVERIFY(together > 1 || !line.contains(u"با هم"_s));
}

// A cheque the database does not give: refused, with no page and no name,
// so that nothing of another cheque is shown or printed.
void TestChequePreview::unreadableChequeShowsNothing()
{
    const std::optional<TemplateRecord> record = LoadTemplate(q(), 2);
    // The template is loaded before the rename. The preview therefore gets a template but finds no
    // cheque table to read.
    sqliteExec(m_db.file, {u"alter table checkk rename to checkk_away"_s});
    // A picture-missing text "x" is passed, so the empty notice below shows that the refusal
    // suppresses it.
    const ChequePreview preview = PreviewCheque(q(), 2, record, 96, std::nullopt, u"x"_s);
    QVERIFY(!preview.read);
    QVERIFY(!preview.page);
    QVERIFY(preview.pdfName.isEmpty());
    QVERIFY(preview.notice.isEmpty());
    QVERIFY2(preview.refusal.startsWith(u"چاپ نمی شود — چک از پایگاه داده خوانده نشد: "_s), qPrintable(preview.refusal));
}

void TestChequePreview::pdfNameHoldsWhatFilesMay()
{
    // Surrounding spaces are trimmed and slashes become dashes, with no padding added: " 12/34 "
    // gives 12-34, and 1403/7/5 gives 1403-7-5.
    QCOMPARE(PdfFileName(u" 12/34 "_s, u"1403/7/5"_s), u"cheque-12-34-1403-7-5.pdf"_s);
    // An empty cheque number drops its part and its dash, leaving only the date.
    QCOMPARE(PdfFileName(QString(), u"1403/07/15"_s), u"cheque-1403-07-15.pdf"_s);
}

int main(int argc, char *argv[])
{
    // Set before QGuiApplication is built, so the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestChequePreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chequepreview.moc"
