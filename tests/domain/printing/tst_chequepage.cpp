// The cheque's page as a value: no program, no window, no database.

#include "data/apperror.h"
#include "domain/cheques/chequetexts.h"
#include "domain/cheques/sayadfields.h"
#include "domain/printing/chequepage.h"
#include "domain/printing/chequeprinter.h"
#include "domain/printing/proofs.h"
#include "domain/templates/templatestore.h"
#include "windows/widgets/reportlabel.h"
#include "wording/amounts.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kPpi = 96;

TemplateItem Item(const QString &name, int bidi, int alignment, int left, int right, int top = 20,
                  const QString &caption = u"caption"_s)
{
    TemplateItem item;
    item.name = name;
    item.bidiMode = bidi;
    item.alignment = alignment;
    item.left = left;
    item.right = right;
    item.top = top;
    item.visibility = 1;
    item.fontName = u"DejaVu Sans"_s;
    item.fontSize = 12;
    item.caption = caption;
    return item;
}

TemplateRecord Record(const QList<TemplateItem> &items, int width = 170, int height = 85, int orientation = 0)
{
    TemplateRecord record;
    record.width = width;
    record.height = height;
    record.orientation = orientation;
    record.items = items;
    return record;
}

ChequeTexts Texts()
{
    return MakeChequeTexts(u"1403/07/15"_s, 1500000, u"Payee"_s, QVariant(), QVariant());
}

int Width(const QString &text)
{
    QFont font(u"DejaVu Sans"_s);
    font.setPointSize(12);
    return TextExtent(text, font).width();
}

} // namespace

class TestChequePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsStandAtTheirStoredEdges_data();
    void textsStandAtTheirStoredEdges();
    void onlyTheSixShownItemsPrint();
    void pageSizeAndFeed();
    void itemsOffThePageAreNamed();
    void nationalIdAndPurposeOnThePage_data();
    void nationalIdAndPurposeOnThePage();
    void textsFitTheirFields_data();
    void textsFitTheirFields();
    void fittedTextsKeepTheirAnchorAndBaseline();
    void hugeStoredFontsPrintBounded();
    void pagesNoChequeHasRefused_data();
    void pagesNoChequeHasRefused();
};

void TestChequePage::textsStandAtTheirStoredEdges_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("bidi");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("edge"); // where the text's box must start or end
    QTest::addColumn<bool>("fromRight");
    const QString payee = u"Payee"_s;
    // Stored right to left: the text ends at ItemRight (400).
    QTest::newRow("right to left") << u"Payment"_s << 1 << 0 << u"right 400"_s << true;
    // Right to left, aligned right: the text starts where the caption did.
    QTest::newRow("right to left, aligned right") << u"Payment"_s << 1 << 1 << u"caption"_s << true;
    // Left to right: the text starts at ItemLeft (100).
    QTest::newRow("left to right") << u"DigitDate"_s << 0 << 0 << u"left 100"_s << false;
    // Left to right, aligned right: it ends at ItemRight, whatever came
    // before it.
    QTest::newRow("left to right, aligned right") << u"DigitDate"_s << 0 << 1 << u"right 400"_s << false;
    // Read right to left only, or without alignment: as left to right.
    QTest::newRow("reading only") << u"AlphaAmount"_s << 3 << 0 << u"left 100"_s << true;
    QTest::newRow("no alignment") << u"AlphaAmount"_s << 2 << 0 << u"left 100"_s << true;
    QTest::newRow("direction out of range") << u"DigitAmount"_s << 9 << 0 << u"left 100"_s << false;
}

void TestChequePage::textsStandAtTheirStoredEdges()
{
    QFETCH(QString, item);
    QFETCH(int, bidi);
    QFETCH(int, alignment);
    QFETCH(QString, edge);
    QFETCH(bool, fromRight);
    const ChequePage page = MakeChequePage(Record({Item(item, bidi, alignment, 100, 400)}), Texts(), kPpi);
    QCOMPARE(page.texts.size(), 1);
    const PlacedText &text = page.texts.first();
    QCOMPARE(text.item, item);
    QCOMPARE(text.text, ItemText(Texts(), item));
    QVERIFY(!text.text.isEmpty());
    QCOMPARE(text.box.width(), Width(text.text));
    QCOMPARE(text.box.top(), 20);
    QCOMPARE(text.fromRight, fromRight);
    if (edge == u"right 400"_s)
        QCOMPARE(text.box.x() + text.box.width(), 400);
    else if (edge == u"left 100"_s)
        QCOMPARE(text.box.x(), 100);
    else
        QCOMPARE(text.box.x(), 400 - Width(u"caption"_s));
}

void TestChequePage::onlyTheSixShownItemsPrint()
{
    TemplateItem hidden = Item(u"AlphaDate"_s, 1, 0, 0, 300);
    hidden.visibility = 0;
    const QList<TemplateItem> items = {
        Item(u"DigitDate"_s, 0, 0, 10, 0), hidden, Item(u"SayadId"_s, 1, 0, 0, 300),
        Item(u"Payment"_s, 1, 0, 0, 300, 40), Item(u"Payment"_s, 1, 0, 0, 350, 60), // stored twice: the later row
    };
    const ChequePage page = MakeChequePage(Record(items), Texts(), kPpi);
    QStringList names;
    for (const PlacedText &t : page.texts)
        names << t.item;
    QCOMPARE(names, (QStringList{u"DigitDate"_s, u"AlphaDate"_s, u"Payment"_s}));
    QCOMPARE(page.text(u"Payment"_s)->box.top(), 60);
    QCOMPARE(page.text(u"Payment"_s)->box.right() + 1, 350);
    const QList<ReportText> printed = page.reportTexts();
    QCOMPARE(printed.size(), 2);
    QCOMPARE(printed[0].text, u"1403/07/15"_s);
    QCOMPARE(printed[1].text, u"Payee"_s);
    QVERIFY(printed[1].rightToLeft && printed[1].fromRight);
    // A calibration page marks where the template's own captions stand.
    QCOMPARE(TemplatePage(Record(items), kPpi).text(u"Payment"_s)->text, u"caption"_s);
}

void TestChequePage::pageSizeAndFeed()
{
    const ChequePage upright = MakeChequePage(Record({}, 175, 80, 0), Texts(), kPpi);
    QCOMPARE(upright.frame.width, 175.0);
    QCOMPARE(upright.frame.length, 80.0);
    QCOMPARE(upright.frame.orientation, QPageLayout::Portrait);
    QCOMPARE(MakeChequePage(Record({}, 175, 80, 1), Texts(), kPpi).frame.orientation, QPageLayout::Landscape);
    // Any other stored feed is read as horizontal.
    QCOMPARE(MakeChequePage(Record({}, 175, 80, 5), Texts(), kPpi).frame.orientation, QPageLayout::Portrait);
}

void TestChequePage::itemsOffThePageAreNamed()
{
    // 100 x 50 mm at 96 ppi: 378 x 189 pixels.
    TemplateItem far = Item(u"AlphaAmount"_s, 1, 0, 0, 2000000000, 30);
    TemplateItem hiddenOff = Item(u"Payment"_s, 1, 0, 0, 900, 40);
    hiddenOff.visibility = 0;
    const QList<TemplateItem> items = {Item(u"DigitDate"_s, 0, 0, 10, 0, 10), Item(u"DigitAmount"_s, 0, 0, 370, 0, 30),
                                       far, hiddenOff};
    const ChequePage page = MakeChequePage(Record(items, 100, 50), Texts(), kPpi);
    const QString refusal = page.refusal();
    QVERIFY2(refusal.contains(ItemCaption(u"DigitAmount"_s)) && refusal.contains(ItemCaption(u"AlphaAmount"_s))
                 && !refusal.contains(ItemCaption(u"DigitDate"_s)) && !refusal.contains(ItemCaption(u"Payment"_s)),
             qPrintable(refusal));
    // A place beyond any page is held at the edge of the possible.
    QCOMPARE(page.text(u"AlphaAmount"_s)->box.right() + 1, 1000000);
}

void TestChequePage::nationalIdAndPurposeOnThePage_data()
{
    QTest::addColumn<QString>("typedId");
    QTest::addColumn<QString>("purpose");
    QTest::addColumn<QString>("printedId"); // empty: nothing printed
    QTest::addColumn<QString>("refusal"); // how the refusal begins; empty: printable
    QTest::newRow("national code in Persian digits")
        << u"۰۰۷۶۲۲۹۶۴۵"_s << u"خرید کاغذ"_s << u"0076229645"_s << QString();
    QTest::newRow("legal entity, blanks around") << u" 10380284790 "_s << QString() << u"10380284790"_s << QString();
    QTest::newRow("none: nothing printed, nothing refused") << QString() << u"اجاره"_s << QString() << QString();
    QTest::newRow("check digit wrong") << u"0076229646"_s << u"اجاره"_s << QString()
                                       << ItemCaption(u"PayeeNationalId"_s) + u": "_s;
    QTest::newRow("nine digits") << u"007622964"_s << QString() << QString()
                                 << ItemCaption(u"PayeeNationalId"_s) + u": "_s;
}

// The ID stands where it is stored, left to right in ASCII digits; «بابت»
// ends at its stored right edge; a wrong ID refuses the cheque by name.
void TestChequePage::nationalIdAndPurposeOnThePage()
{
    QFETCH(QString, typedId);
    QFETCH(QString, purpose);
    QFETCH(QString, printedId);
    QFETCH(QString, refusal);
    ChequeTexts texts = Texts();
    SayadFields fields;
    fields.nationalId = typedId;
    fields.purpose = purpose;
    ApplySayadFields(texts, fields);
    QVERIFY2(texts.refusal.startsWith(refusal) && texts.refusal.isEmpty() == refusal.isEmpty(),
             qPrintable(texts.refusal));
    QCOMPARE(texts.payeeNationalId, printedId);
    QCOMPARE(texts.purpose, purpose);

    const ChequePage page = MakeChequePage(
        Record({Item(u"PayeeNationalId"_s, 0, 0, 50, 0, 70), Item(u"Purpose"_s, 1, 0, 0, 300, 90)}), texts, kPpi);
    const PlacedText *id = page.text(u"PayeeNationalId"_s);
    QVERIFY(id && !id->rightToLeft && !id->fromRight);
    QCOMPARE(id->text, printedId);
    QCOMPARE(id->box.topLeft(), QPoint(50, 70));
    const PlacedText *why = page.text(u"Purpose"_s);
    QVERIFY(why && why->rightToLeft && why->fromRight);
    QCOMPARE(why->text, purpose);
    QCOMPARE(why->box.x() + why->box.width(), 300);
    QCOMPARE(why->box.width(), Width(purpose));
    // Empty texts draw nothing on paper.
    QStringList printed;
    for (const ReportText &t : page.reportTexts()) {
        if (!t.text.isEmpty())
            printed << t.text;
    }
    QStringList expected{printedId, purpose};
    expected.removeAll(QString());
    QCOMPARE(printed, expected);
}

void TestChequePage::textsFitTheirFields_data()
{
    QTest::addColumn<double>("room"); // in parts of the text's own width
    QTest::addColumn<int>("secondLine");
    QTest::addColumn<int>("lines"); // as set; 0: does not fit
    QTest::addColumn<bool>("smaller");
    QTest::newRow("room to spare") << 1.01 << 0 << 1 << false;
    QTest::newRow("a little too long: a little smaller") << 0.93 << 0 << 1 << true;
    QTest::newRow("no second line: down to the floor") << 0.75 << 0 << 1 << true;
    QTest::newRow("below the floor: refused") << 0.6 << 0 << 0 << true;
    QTest::newRow("a second line rather than much smaller") << 0.8 << 22 << 2 << false;
    QTest::newRow("two lines, smaller") << 0.45 << 22 << 2 << true;
    QTest::newRow("not even on two lines") << 0.3 << 22 << 0 << true;
}

// Whatever it is set in, nothing of the text is lost, and each line as set
// takes no more than the room.
void TestChequePage::textsFitTheirFields()
{
    QFETCH(double, room);
    QFETCH(int, secondLine);
    QFETCH(int, lines);
    QFETCH(bool, smaller);
    QFont font(u"DejaVu Sans"_s);
    font.setPointSize(12);
    const QString text = OneBlankBetweenWords(AmountToRialWords(u"987,654,321,987"_s));
    const double width = TextLineWidth(text, font);
    const Fitting fit = FitText(text, font, room * width, ItemField{int(room * width), secondLine, 70});
    QCOMPARE(fit.lines.join(u' '), text);
    QCOMPARE(fit.excess > 0, lines == 0);
    QCOMPARE(QFontInfo(fit.font).pixelSize() < QFontInfo(font).pixelSize(), smaller);
    QVERIFY(QFontInfo(fit.font).pixelSize() >= std::lround(QFontInfo(font).pixelSize() * 0.7));
    if (lines == 0)
        return;
    QCOMPARE(fit.lines.size(), lines);
    for (const QString &line : fit.lines)
        QVERIFY2(TextLineWidth(line, fit.font) <= room * width, qPrintable(line));
}

// A text set smaller keeps its anchored edge and its baseline; its second
// line stands the field's gap below; the refusal names the item.
void TestChequePage::fittedTextsKeepTheirAnchorAndBaseline()
{
    const QString words = OneBlankBetweenWords(AmountToRialWords(u"987,654,321,987"_s));
    TemplateItem amount = Item(u"AlphaAmount"_s, 1, 0, 0, 600, 100);
    amount.field = ItemField{int(Width(words) * 0.9), 0, 70};
    ChequeTexts texts = MakeChequeTexts(u"1403/07/15"_s, QVariant(qlonglong(987654321987)), u"Payee"_s, QVariant(), QVariant());
    ChequePage page = MakeChequePage(Record({amount}), texts, kPpi);
    const PlacedText *t = page.text(u"AlphaAmount"_s);
    QVERIFY(t->fitted() && t->overflow.isEmpty() && t->lines.size() == 1);
    QCOMPARE(t->box.right(), 599);
    QCOMPARE(t->field, QRect(600 - amount.field->length, 100, amount.field->length, t->field.height()));
    const auto baseline = [](const PlacedText &p, int line) {
        return p.lineBoxes[line].top() + LineMetricsOf(p.font).ascent;
    };
    QVERIFY(std::abs(baseline(*t, 0) - (100 + LineMetricsOf(t->unfitted).ascent)) <= 1);

    amount.field = ItemField{int(Width(words) * 0.6), 24, 70};
    page = MakeChequePage(Record({amount}), texts, kPpi);
    t = page.text(u"AlphaAmount"_s);
    QCOMPARE(t->lines.size(), 2);
    QCOMPARE(t->lineBoxes[1].top() - t->lineBoxes[0].top(), 24);
    QCOMPARE(t->lineBoxes[0].right(), 599);
    QCOMPARE(t->lineBoxes[1].right(), 599);
    QCOMPARE(page.refusal(), QString());
    QCOMPARE(page.reportTexts().size(), 2);

    amount.field = ItemField{int(Width(words) * 0.2), 24, 70};
    page = MakeChequePage(Record({amount}), texts, kPpi);
    QVERIFY2(page.refusal().startsWith(u"«%1» در جای خود روی چک جا نمی‌شود"_s.arg(ItemCaption(u"AlphaAmount"_s))),
             qPrintable(page.refusal()));
    // Near the cheque's edge the edge is the room, and says so.
    amount.field.reset();
    amount.left = -1000;
    amount.right = 150;
    page = MakeChequePage(Record({amount}), texts, kPpi);
    QVERIFY2(page.refusal().startsWith(u"«%1» از لبه چک بیرون می‌زند"_s.arg(ItemCaption(u"AlphaAmount"_s))),
             qPrintable(page.refusal()));
}

// A stored size of thousands of points had crashed the print and the PDF
// (a claim left, an empty file written): a size is bounded where it is
// read, and the field's fitting takes it from there.
void TestChequePage::hugeStoredFontsPrintBounded()
{
    TemplateItem huge = Item(u"Payment"_s, 1, 0, 0, 500, 40);
    huge.fontSize = 100000;
    const TemplateRecord record = Record({Item(u"DigitDate"_s, 0, 0, 10, 0), huge});
    QCOMPARE(StoredFont(huge).pointSize(), kMostFontPoints);
    const ChequePage page = MakeChequePage(record, Texts(), kPpi);
    QVERIFY(QFontInfo(page.text(u"Payment"_s)->unfitted).pointSize() <= kMostFontPoints);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"huge.pdf"_s);
    ChequePrinter &printer = ChequePrinter::instance();
    printer.startOver();
    printer.setOutputFile(pdf);
    QVERIFY(printer.print(page));
    printer.startOver();
    QVERIFY(QFile(pdf).size() > 0);
}

void TestChequePage::pagesNoChequeHasRefused_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("shown"); // its item shown
    QTest::addColumn<QString>("refusal"); // the start of it; empty when it prints
    const QString size = u"چاپ نمی شود — اندازه فرم چک"_s;
    QTest::newRow("a cheque") << 170 << 85 << true << QString();
    QTest::newRow("the largest") << kMostPageMm << kMostPageMm << true << QString();
    QTest::newRow("fifty kilometres wide") << 50000000 << 85 << true << size;
    QTest::newRow("no height") << 170 << 0 << true << size;
    QTest::newRow("a negative width") << -170 << 85 << true << size;
    QTest::newRow("5 mm") << 5 << 85 << true << size;
    QTest::newRow("every item hidden") << 170 << 85 << false << u"چاپ نمی شود — هیچ قلمی"_s;
}

// A page of a size no cheque has took minutes and gigabytes to draw; a page
// with nothing on it was sent and registered.
void TestChequePage::pagesNoChequeHasRefused()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, shown);
    QFETCH(QString, refusal);
    TemplateItem item = Item(u"DigitDate"_s, 0, 0, 5, 0, 5);
    item.visibility = shown ? 1 : 0;
    const ChequePage page = MakeChequePage(Record({item}, width, height), Texts(), kPpi);
    QVERIFY2(refusal.isEmpty() ? page.refusal().isEmpty() : page.refusal().startsWith(refusal),
             qPrintable(page.refusal()));
    if (refusal != u"چاپ نمی شود — اندازه فرم چک"_s)
        return;
    // Nor is its calibration page drawn.
    QTemporaryDir dir;
    ChequePrinter &printer = ChequePrinter::instance();
    printer.startOver();
    printer.setOutputFile(dir.filePath(u"calibration.pdf"_s));
    QVERIFY_THROWS_EXCEPTION(AppError, PrintCalibrationPage(TemplatePage(Record({item}, width, height), kPpi)));
    printer.startOver();
    QVERIFY(!QFile::exists(dir.filePath(u"calibration.pdf"_s)));
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestChequePage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chequepage.moc"
