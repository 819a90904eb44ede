// Any printer, many cheques: a printer's offset moves the printed texts and
// nothing on screen; the calibration page shows where the items fall; the
// plain-paper proof and the PDF export; several cheques printed together.

#include "app/application.h"
#include "app/forms.h"
#include "domain/cheques/chequelistmodel.h"
#include "domain/printing/batchprint.h"
#include "domain/printing/chequepage.h"
#include "domain/printing/printerchoice.h"
#include "domain/printing/proofs.h"
#include "domain/templates/templatestore.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/frm_chequedesign.h"
#include "windows/frm_designedchequelist.h"
#include "windows/frm_main.h"
#include "windows/frm_printcheque.h"
#include "windows/widgets/picturebox.h"
#include "windows/widgets/reportlabel.h"
#include "windows/widgets/reportpage.h"
#include "wording/amounts.h"
#include "wording/dates.h"

#include "common/runningprogram.h"
#include "fixtures/listfixture.h"
#include "fixtures/printfixture.h"
#include "fixtures/printingprogram.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QStandardPaths>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTableView>


using namespace Qt::Literals::StringLiterals;

namespace {

// The page rendered at 20 pixels to the millimetre.
constexpr int kDpi = 508;
constexpr double kPxPerMm = kDpi / 25.4;

// Only the part `crop` (in pixels) when one is given: a page with its
// picture takes seconds to render whole.
QImage Render(const QString &pdf, const QString &stem, const QRect &crop = {})
{
    // pdftoppm renders at kDpi and, with -singlefile, writes only the first page to `stem`.png
    // with no page number added, which is the name read back below.
    QStringList arguments{u"-r"_s, QString::number(kDpi), u"-png"_s, u"-singlefile"_s};
    // A null rect renders the whole page; otherwise -x, -y, -W and -H cut out that rectangle, in
    // pixels at kDpi, before any pixel is drawn.
    if (!crop.isNull()) {
        arguments << u"-x"_s << QString::number(crop.x()) << u"-y"_s << QString::number(crop.y()) << u"-W"_s
                  << QString::number(crop.width()) << u"-H"_s << QString::number(crop.height());
    }
    // When the tool cannot run or fails, a null image is returned and callers check isNull before
    // measuring anything.
    if (!RunHostTool(u"pdftoppm"_s, arguments << HostPath(pdf) << HostPath(stem)))
        return {};
    // The file name matches what -singlefile writes, so a crop and a full render of the same stem
    // replace each other.
    return QImage(stem + u".png"_s);
}

// The channel thresholds keep only strongly saturated pixels. Anti-aliased edges blended with
// white have high green and blue, fall outside, and so do not pull the measured centres.
bool IsRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 110 && qBlue(c) < 110; }
bool IsBlue(QRgb c) { return qBlue(c) > 180 && qRed(c) < 110 && qGreen(c) < 110; }

// The centre, in millimetres, of the pixels of `is` colour along one axis
// within a window, weighted by how many there are across the window.
double CentreOf(const QImage &image, QRect window, bool columns, bool (*is)(QRgb))
{
    // The window is taken by value and clipped to the image, so pixel() is never asked for a point
    // outside the page, and the caller's rect is left as it was.
    window &= image.rect();
    double sum = 0, weight = 0;
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            if (is(image.pixel(x, y))) {
                // Adding 0.5 takes the middle of each pixel. A lone matching pixel at x = 40 gives
                // 40.5 px, which is 2.025 mm.
                sum += (columns ? x : y) + 0.5;
                weight += 1;
            }
        }
    }
    // -1 means no pixel of that colour in the window. A real position is never negative, so the
    // callers' tolerance checks fail on it.
    return weight == 0 ? -1 : sum / weight / kPxPerMm;
}

// Returns -1 when the tool cannot run, and otherwise the number of images the PDF embeds.
int PdfImages(const QString &pdf)
{
    // The optional result is empty on failure; on success it holds the tool's listing text.
    const auto list = RunHostTool(u"pdfimages"_s, {u"-list"_s, HostPath(pdf)});
    if (!list)
        return -1;
    // Two heading lines, then one line an image.
    return std::max(0, int(list->trimmed().split('\n').size()) - 2);
}

} // namespace

// Test functions share the running program, its database and its PDF printer through the protected
// PrintingProgram base.
class TestProofs : public QObject, protected PrintingProgram
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before every test function, and before each data row of a data-driven one;
    // cleanup runs after each, so no test relies on another's run.
    void init();
    void cleanup();

    void offsetIsKeptPerPrinter();
    // Each _data function adds named rows of columns that the matching test reads with QFETCH; the
    // test body runs once per row.
    void offsetMovesEveryPrintedText_data();
    void offsetMovesEveryPrintedText();
    void calibrationPageShowsTheAnchors_data();
    void calibrationPageShowsTheAnchors();
    void offsetDialogKeepsOrRestores();
    void proofAndPdfHoldTheirTexts_data();
    void proofAndPdfHoldTheirTexts();
    void pdfExportFromTheTemplateList();
    void pdfNotWrittenIsNeverSaidSaved_data();
    void pdfNotWrittenIsNeverSaidSaved();
    void proofMovesThePictureWithTheTexts();
    void batchPrintsInListOrder();
    void batchCancelledAfterTwoPages();
    void batchLeavesOutWhatDoesNotFit();
    void missingPictureIsSaidAndTheProofRefused();
    void templateWrittenToAFileAndReadBack();
    void batchFromTheMainList();
    void batchAsksBeforeAnyPage_data();
    void batchAsksBeforeAnyPage();

private:
    // A fixture template with the built-in Mellat picture under it.
    qint64 pictureTemplate(int orientation = 0);
    QList<qint64> fiveCheques(); // payees p1 to p5, the third one refused
};

void TestProofs::init()
{
    // Started here and stopped in cleanup, so each function and each data row gets a program of
    // its own.
    startPrinting();
}

void TestProofs::cleanup()
{
    m_program.stop();
}

qint64 TestProofs::pictureTemplate(int orientation)
{
    // A template 120 by 60 millimetres in the given feed orientation, whose ChID is returned for
    // the calls that print with it.
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, orientation);
    // The picture path is the program folder's image file, so proofs and PDFs with the picture can
    // find it.
    sqliteExec(db(), {u"update Cheque set ImagePath='%1' where ChID=%2"_s.arg(m_program.folder->exeDir + u"Mellat1.jpg"_s).arg(id)});
    return id;
}

QList<qint64> TestProofs::fiveCheques()
{
    QList<qint64> codes;
    // For i = 1..5 the date is 1402/01/11..15 and the amount is 1000·i, except i = 3, which gets
    // 1500.5; the batch tests expect that fractional amount to be refused.
    for (int i = 1; i <= 5; ++i) {
        codes << AddCheque(db(), u"1402/01/%1"_s.arg(10 + i), i == 3 ? QVariant(1500.5) : QVariant(1000 * i),
                           u"p%1"_s.arg(i));
        // Cheque numbers n1..n5 are what the batch questions and the register name, so the tests
        // can tell which cheque a message means.
        sqliteExec(db(), {u"update checkk set shoomarehch='n%1' where code=%2"_s.arg(i).arg(codes.last())});
    }
    return codes;
}

void TestProofs::offsetIsKeptPerPrinter()
{
    // Offsets are kept per printer name; the second argument is horizontal then vertical, in
    // millimetres.
    PrinterChoice::setOffset(u"HP/LaserJet"_s, {2.04, -1.46});
    PrinterChoice::setOffset(u"Epson"_s, {-0.5, 0});
    // Stored to a tenth of a millimetre: 2.04 comes back as 2.0 and -1.46 as -1.5.
    QCOMPARE(PrinterChoice::offset(u"HP/LaserJet"_s), QPointF(2.0, -1.5)); // tenths of a millimetre
    QCOMPARE(PrinterChoice::offset(u"Epson"_s), QPointF(-0.5, 0));
    // A printer never given an offset gets the zero point.
    QCOMPARE(PrinterChoice::offset(u"Canon"_s), QPointF());
    // The text shows each axis with its sign and one decimal, horizontal first.
    QCOMPARE(PrinterChoice::OffsetText({2, -1.5}), u"+2.0 افقی، -1.5 عمودی میلیمتر"_s);
}

void TestProofs::offsetMovesEveryPrintedText_data()
{
    QTest::addColumn<int>("orientation");
    // 0 and 1 are the two orientations AddFixtureTemplate takes; the offset must move texts the
    // same way in both.
    QTest::newRow("fed horizontally") << 0;
    QTest::newRow("fed vertically") << 1;
}

void TestProofs::offsetMovesEveryPrintedText()
{
    QFETCH(int, orientation);
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, orientation);
    // A fixed date and amount make both prints carry exactly the same words, so they can be paired
    // by index.
    sqliteExec(db(), {u"update checkk set tarikh='1402/01/15', mablaghch=1500000 where code=1"_s});
    // The first print is made before any offset is set for this printer.
    QVERIFY(PrintChequeWithTemplate(id, 1));
    const QList<PdfPage> before = ReadPdf(pdf());
    QList<QRect> onScreen;
    // Designer label geometries, taken after the first print, to show later that the offset never
    // touches the screen.
    for (const ReportLabel *label : frm_ChequeDesign->DQR->findChildren<ReportLabel *>())
        onScreen << label->geometry();

    const QPointF offset(2.0, -1.5);
    // The offset is keyed by the name the tests' PDF printer goes by, so the next real print picks
    // it up.
    PrinterChoice::setOffset(pdf(), offset);
    QVERIFY(PrintChequeWithTemplate(id, 1));
    const QList<PdfPage> after = ReadPdf(pdf());
    QCOMPARE(before.size(), 1);
    QCOMPARE(after.size(), 1);
    // Same page size: the offset moves what is drawn on the page, not the page itself.
    QCOMPARE(after.first().size, before.first().size);
    QCOMPARE(after.first().words.size(), before.first().words.size());
    // More than six words, so the check covers several items and not only one line.
    QVERIFY(before.first().words.size() > 6);
    // Words are paired by position, which holds only because both pages have identical texts read
    // in the same order.
    for (int i = 0; i < before.first().words.size(); ++i) {
        const PdfWord &a = before.first().words[i], &b = after.first().words[i];
        QCOMPARE(b.text, a.text);
        // Boxes are in PDF points; dividing the shift by kPointsPerMm gives millimetres. A left
        // edge at 100 pt before and about 105.67 pt after is a 2.0 mm shift, within 0.05 mm of the
        // offset's x.
        QVERIFY2(std::abs((b.box.left() - a.box.left()) / kPointsPerMm - offset.x()) < 0.05, qPrintable(a.text));
        QVERIFY2(std::abs((b.box.top() - a.box.top()) / kPointsPerMm - offset.y()) < 0.05, qPrintable(a.text));
    }
    // The designer, and so the preview, did not move.
    QList<QRect> still;
    for (const ReportLabel *label : frm_ChequeDesign->DQR->findChildren<ReportLabel *>())
        still << label->geometry();
    // The designer labels keep the geometry they had before the offset was set.
    QCOMPARE(still, onScreen);
}

void TestProofs::calibrationPageShowsTheAnchors_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPointF>("offset");
    // The first row checks the crosses with no shift; the others move them both ways, in both feed
    // orientations.
    QTest::newRow("no offset") << 0 << QPointF();
    QTest::newRow("moved right and up") << 0 << QPointF(1.2, -0.7);
    QTest::newRow("fed vertically, moved left and down") << 1 << QPointF(-0.8, 1.1);
}

void TestProofs::calibrationPageShowsTheAnchors()
{
    QFETCH(int, orientation);
    QFETCH(QPointF, offset);
    QList<FixtureItem> items = FixtureItems();
    // Six fixture items with one hidden leave five anchors, which is the count checked below.
    items[4].visibility = 0; // Payment: no cross for a hidden item
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, orientation, items);
    PrinterChoice::setOffset(pdf(), offset);
    // Built from the stored template at the report's pixels per inch, so anchor positions come out
    // in millimetres.
    const ChequePage template_ = TemplatePage(*LoadTemplate(frm_PrintCheque->q, id), frm_PrintCheque->QR->ppi());
    // The calibration page goes to the same PDF printer and so carries that printer's offset.
    QVERIFY(PrintCalibrationPage(template_));

    const QList<PdfPage> pages = ReadPdf(pdf());
    QCOMPARE(pages.size(), 1);
    // Page width within half a millimetre of the template's 120 mm.
    QVERIFY(std::abs(pages.first().size.width() / kPointsPerMm - 120) < 0.5);
    QString words;
    for (const PdfWord &word : pages.first().words)
        words += word.text;
    // The printer's name on the page is the PDF file's name, since these tests print to a file.
    QVERIFY2(words.contains(QFileInfo(pdf()).fileName()), qPrintable(words)); // the printer's name
    // The crosses are named as the user knows the items, not by their
    // stored names.
    QVERIFY2(!words.contains(u"Digit"_s) && !words.contains(u"Alpha"_s), qPrintable(words));
    // Each name clear of the scales: none under the top one, none running
    // into the right one (the date stands under the top edge, the words'
    // right edges close to the right one).
    for (const PdfWord &word : pages.first().words) {
        // Words containing Arabic-script letters are the item names the user sees; all other words
        // are numbers or scale labels.
        const bool named = std::any_of(word.text.cbegin(), word.text.cend(),
                                       [](QChar c) { return c.script() == QChar::Script_Arabic; });
        const QRectF mm(word.box.topLeft() / kPointsPerMm, word.box.bottomRight() / kPointsPerMm);
        // Only names in the upper part of the page are checked: anything below 60/2 - 8 = 22 mm is
        // the printer line or lower.
        if (!named || mm.top() > 60 / 2.0 - 8) // the printer's line, mid-page
            continue;
        // The right scale starts at 120 - 10.5 = 109.5 mm, shifted by the offset, so every name
        // must end left of it.
        QVERIFY2(mm.right() <= 120 - 10.5 + offset.x(), qPrintable(u"%1 ends at %2 mm"_s.arg(word.text).arg(mm.right())));
        // Names must start below the top scale, at 7.3 mm plus the vertical offset, with 0.1 mm of
        // slack for font metrics.
        QVERIFY2(mm.top() >= 7.3 + offset.y() - 0.1, qPrintable(u"%1 starts at %2 mm"_s.arg(word.text).arg(mm.top())));
    }
    // The text read before the printer's name must already hold some item name, so names are not
    // all pushed after it.
    const QString beforeName = words.left(words.indexOf(QFileInfo(pdf()).fileName()));
    QVERIFY2(std::any_of(beforeName.cbegin(), beforeName.cend(), [](QChar c) { return c.script() == QChar::Script_Arabic; }),
             qPrintable(words));

    // A whole-page render, needed because the crosses lie anywhere on the page.
    const QImage page = Render(pdf(), m_program.folder->exeDir + u"calibration"_s);
    QVERIFY(!page.isNull());
    const QVector<ItemAnchor> anchors = ItemAnchors(template_);
    QCOMPARE(anchors.size(), 5);
    // Each where the template puts its text: the date's left edge, the
    // words' right edge.
    QCOMPARE(anchors[0].name, u"DigitDate"_s);
    // Item coordinates are pixels at the report's ppi; multiplying by 25.4/ppi gives millimetres.
    // For example, left 96 at 96 ppi is 25.4 mm. The numeric date is anchored at its left edge.
    QVERIFY(std::abs(anchors[0].at.x() - items[0].left * 25.4 / frm_PrintCheque->QR->ppi()) < 0.01);
    QCOMPARE(anchors[1].name, u"AlphaDate"_s);
    // The date in words reads right to left, so its anchor is the item's right edge.
    QVERIFY(std::abs(anchors[1].at.x() - items[1].right * 25.4 / frm_PrintCheque->QR->ppi()) < 0.01);
    for (const ItemAnchor &anchor : anchors) {
        // The printed cross stands at the template's anchor plus the printer's offset.
        const QPointF at = anchor.at + offset;
        // At 20 px/mm an anchor at 12.35 mm falls on pixel 247.
        const int x = int(at.x() * kPxPerMm), y = int(at.y() * kPxPerMm);
        // The vertical arm, away from the horizontal one, gives x; and so on.
        const double crossX = CentreOf(page, QRect(x - 20, y - 55, 41, 30), true, IsRed);
        // The same window turned: columns x-55..x-26, left of the centre, see only the horizontal
        // arm, whose mean row gives y.
        const double crossY = CentreOf(page, QRect(x - 55, y - 20, 30, 41), false, IsRed);
        // A tolerance of 0.1 mm is two pixels at this resolution.
        QVERIFY2(std::abs(crossX - at.x()) < 0.1, qPrintable(u"%1: x %2, not %3"_s.arg(anchor.name).arg(crossX).arg(at.x())));
        QVERIFY2(std::abs(crossY - at.y()) < 0.1, qPrintable(u"%1: y %2, not %3"_s.arg(anchor.name).arg(crossY).arg(at.y())));
    }
    // A mark every millimetre along the top edge, short of the right
    // edge's own scale.
    const int row = int((offset.y() + 1.0) * kPxPerMm);
    QList<double> marks;
    bool inMark = false;
    int start = 0;
    // The scan stops at 110 mm, short of the right edge's scale, so its marks are not counted as
    // the top scale's.
    for (int x = 0; x < int(110 * kPxPerMm); ++x) {
        const bool blue = IsBlue(page.pixel(x, row));
        // A run of blue pixels begins here; its first pixel is kept until the run ends.
        if (blue && !inMark)
            start = x;
        // The mark's centre is the run's middle. A run of pixels 19..21 ends at x = 22, giving
        // 20.5 px, which is 1.025 mm. A run still open at 110 mm is never added.
        if (!blue && inMark)
            marks << (start + x) / 2.0 / kPxPerMm;
        inMark = blue;
    }
    // At least 108 marks in 110 mm, allowing for marks lost at either end when the offset moves
    // the scale.
    QVERIFY2(marks.size() >= 108, qPrintable(QString::number(marks.size())));
    for (int i = 1; i < marks.size(); ++i)
        QVERIFY2(std::abs(marks[i] - marks[i - 1] - 1.0) < 0.1, qPrintable(u"mark %1"_s.arg(i)));
    // The first mark sits at 1 mm plus the horizontal offset; with -0.8 mm it falls at 0.2 mm.
    QVERIFY(std::abs(marks.first() - (1.0 + offset.x())) < 0.1);
}

void TestProofs::offsetDialogKeepsOrRestores()
{
    AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    frm_DesignedChequeList->RefreshTemplates();
    // The offset dialog works on the printer the print window sends to, which these tests make
    // their PDF printer.
    const QString printer = frm_PrintCheque->destination(); // the PDF printer of these tests
    // The first pass leaves the dialog with Cancel and the second with Ok, each starting from a
    // zero offset.
    for (const bool keep : {false, true}) {
        PrinterChoice::setOffset(printer, {});
        QString shown, said, feedback;
        int calibrationPages = 0;
        WithTemplateList(1, [&] {
            // The handler is set before the button is clicked; it runs when the dialog opens and
            // closes it itself.
            onNextModal([&](QWidget *dialog) {
                dialog->findChild<QDoubleSpinBox *>(u"edt_OffsetX"_s)->setValue(1.3);
                dialog->findChild<QDoubleSpinBox *>(u"edt_OffsetY"_s)->setValue(-0.4);
                // Removing the PDF first means the page count read next belongs to the calibration
                // page alone.
                QFile::remove(pdf());
                QTest::mouseClick(dialog->findChild<QPushButton *>(u"btn_Calibrate"_s), Qt::LeftButton);
                // Read right after the click, so the calibration page has been written by the time
                // the click returns.
                calibrationPages = int(ReadPdf(pdf()).size());
                said = dialog->findChild<QLabel *>(u"lbl_Calibrated"_s)->text();
                feedback = frm_DesignedChequeList->lbl_Feedback->text();
                QTest::mouseClick(dialog->findChild<QPushButton *>(keep ? u"btn_Ok"_s : u"btn_Cancel"_s),
                                  Qt::LeftButton);
            }, u"frm_PrinterOffset"_s);
            QTest::mouseClick(frm_DesignedChequeList->btn_Offset, Qt::LeftButton);
            // Taken after the dialog has closed, so the button text shows whatever offset was
            // kept.
            shown = frm_DesignedChequeList->btn_Offset->text();
        });
        QCOMPARE(calibrationPages, 1); // a page of its own, not a cheque
        // Said where the button is and under the preview.
        QVERIFY2(said.startsWith(u"صفحه اندازه‌گیری به چاپگر «"_s) && said.contains(printer), qPrintable(said));
        QVERIFY2(feedback.startsWith(u"صفحه اندازه‌گیری به چاپگر «"_s), qPrintable(feedback));
        // Cancel leaves the offset at zero even though the spin boxes were changed; Ok stores 1.3
        // and -0.4.
        QCOMPARE(PrinterChoice::offset(printer), keep ? QPointF(1.3, -0.4) : QPointF());
        QCOMPARE(shown, u"جابجایی: "_s + PrinterChoice::OffsetText(PrinterChoice::offset(printer)));
    }
    // Calibration pages are never counted as prints.
    QCOMPARE(registered(), 0);
}

void TestProofs::proofAndPdfHoldTheirTexts_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("pictures");
    // The second column is the number of images the resulting PDF must embed.
    QTest::newRow("proof") << u"proof"_s << 1;
    QTest::newRow("PDF with the picture") << u"pdf+"_s << 1;
    QTest::newRow("PDF without the picture") << u"pdf"_s << 0;
}

void TestProofs::proofAndPdfHoldTheirTexts()
{
    QFETCH(QString, way);
    QFETCH(int, pictures);
    const qint64 id = pictureTemplate();
    sqliteExec(db(), {u"update checkk set tarikh='1402/01/15', mablaghch=1500000, sharh='payee' where code=1"_s});
    const QString file = m_program.folder->exeDir + u"cheque.pdf"_s;
    if (way == u"proof"_s) {
        // A zero offset lets the proof's texts be compared straight against the template
        // positions.
        PrinterChoice::setOffset(pdf(), {}); // the proof goes where the cheque would
        QVERIFY(PrintProof(frm_DesignedChequeList->q, id, 1, m_program.folder->exeDir));
        QVERIFY(QFile::copy(pdf(), file));
    } else {
        // The offset is set under the export file's own name; if the export used it, every text
        // would sit 3 mm off and miss the 0.3 mm check.
        PrinterChoice::setOffset(file, {3, 3}); // never applied to a PDF export
        QVERIFY(ExportChequePdf(frm_DesignedChequeList->q, id, 1, file, way == u"pdf+"_s, m_program.folder->exeDir));
    }
    // The proof and the PDF with the picture embed one image; the plain PDF embeds none.
    QCOMPARE(PdfImages(file), pictures);
    const QList<PdfPage> pages = ReadPdf(file);
    QCOMPARE(pages.size(), 1);
    // 1500000 is written grouped as 1,500,000 when building the expected captions.
    const QString grouped = u"1,500,000"_s;
    // The expected texts are in the order of FixtureItems, so texts[i] is the caption of items[i].
    const QStringList texts = {u"1402/01/15"_s, DateToWords(u"1402/01/15"_s), DigitAmountCaption(grouped),
                               AmountToRialWords(grouped), u"payee"_s, AmountToTomanWords(grouped)};
    const QList<FixtureItem> items = FixtureItems();
    for (int i = 0; i < items.size(); ++i) {
        // The line for each item is looked up at the item's top, converted from template pixels to
        // millimetres.
        const QList<PdfWord> line = WordsAt(pages.first(), items[i].top * mmPerPixel());
        QCOMPARE(LineText(line, items[i].bidiMode == 1), WithoutBlanks(texts[i]));
        // Right-to-left items (bidiMode 1) are placed by their right edge, others by their left,
        // each within 0.3 mm.
        if (items[i].bidiMode == 1)
            QVERIFY(std::abs(RightMm(line) - items[i].right * mmPerPixel()) < 0.3);
        else
            QVERIFY(std::abs(LeftMm(line) - items[i].left * mmPerPixel()) < 0.3);
    }
    // Neither a proof nor an export is entered as a print.
    QCOMPARE(registered(), 0); // neither is a cheque
}

// With a printer offset, the proof's picture moves as far as its texts, so
// that the date stays in its box, as on the cheque.
void TestProofs::pdfNotWrittenIsNeverSaidSaved_data()
{
    QTest::addColumn<QString>("file");
    // The last column says whether the file must end up on disk as a whole PDF.
    QTest::addColumn<bool>("full"); // every file written stops at 4 KB, as on a full disk
    QTest::addColumn<bool>("written");
    QTest::newRow("a folder that is there") << u"cheque.pdf"_s << false << true;
    QTest::newRow("a folder that is not") << u"no/such/folder/cheque.pdf"_s << false << false;
#ifdef Q_OS_LINUX
    // The full-disk row only exists on Linux, where FullDisk is built.
    QTest::newRow("a full disk") << u"cheque.pdf"_s << true << false;
#endif
}

// Qt's printer says nothing of a write that failed: on a full disk the file
// was left empty and reported saved. An earlier file of the name is kept.
void TestProofs::pdfNotWrittenIsNeverSaidSaved()
{
    QFETCH(QString, file);
    QFETCH(bool, full);
    QFETCH(bool, written);
    const QString path = m_program.folder->exeDir + file;
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    QString why;
    // Without the full disk, the export's return value alone must match the row; `why` is filled
    // when it fails.
    if (!full) {
        QCOMPARE(ExportChequePdf(frm_DesignedChequeList->q, id, 1, path, false, m_program.folder->exeDir, &why),
                 written);
    } else {
#ifdef Q_OS_LINUX
        // A first, good export gives the path some earlier content to keep.
        QVERIFY(ExportChequePdf(frm_DesignedChequeList->q, id, 1, path, false, m_program.folder->exeDir));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        const QByteArray before = earlier.readAll();
        earlier.close();
        bool said = true;
        {
            // The braces end the 4 KB limit before the earlier file is read back.
            const FullDisk full(4096); // files stop growing at 4 KB
            said = ExportChequePdf(frm_DesignedChequeList->q, id, 1, path, false, m_program.folder->exeDir, &why);
        }
        // The export must report failure instead of saying the truncated file was saved.
        QVERIFY(!said);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        // The file already at the path keeps its earlier bytes, untouched by the failed write.
        QCOMPARE(earlier.readAll(), before);
#endif
    }
    if (written) {
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(IsWholePdf(pdf.readAll()));
    } else {
        // Every failed export gives a reason the user can be told.
        QVERIFY(!why.isEmpty());
    }
    // The check itself must reject a PDF that only has its header and a first object.
    QVERIFY(!IsWholePdf(QByteArray("%PDF-1.4\n1 0 obj")));
    QCOMPARE(registered(), 0);
}

void TestProofs::proofMovesThePictureWithTheTexts()
{
    const qint64 id = pictureTemplate();
    sqliteExec(db(), {u"update checkk set tarikh='1402/01/15', mablaghch=1500000, sharh='payee' where code=1"_s});
    // The picture's left frame, along the middle of the page, and the date's
    // left edge, in millimetres.
    const auto measure = [&](QPointF offset, const QString &stem) -> std::pair<double, double> {
        // Each measurement sets its own offset and removes the old PDF, so a proof that failed
        // cannot leave an earlier page to be read.
        PrinterChoice::setOffset(pdf(), offset);
        QFile::remove(pdf());
        if (!PrintProof(frm_DesignedChequeList->q, id, 1, m_program.folder->exeDir))
            return {-1, -1};
        // The row across the middle of the 60 mm page.
        const int middle = int(30 * kPxPerMm);
        // A strip five pixels high and the page's 2400 pixels wide, centred on that row, so
        // rendering stays fast; its row 2 is the middle one.
        const QImage strip = Render(pdf(), m_program.folder->exeDir + stem, QRect(0, middle - 2, int(120 * kPxPerMm), 5));
        double frame = -1;
        for (int x = 0; x < strip.width() && frame < 0; ++x) {
            // The first dark pixel from the left is taken as the picture's left frame.
            if (qGray(strip.pixel(x, 2)) < 100)
                frame = x / kPxPerMm;
        }
        // The date line is looked up at its template top moved down by the vertical offset.
        const QList<PdfWord> date = WordsAt(ReadPdf(pdf()).value(0), FixtureItems()[0].top * mmPerPixel() + offset.y());
        // -1 stands for a frame or date not found, which the positive check below rejects.
        return {frame, date.isEmpty() ? -1 : LeftMm(date)};
    };
    const auto [frame, text] = measure({}, u"still"_s);
    const auto [movedFrame, movedText] = measure({2.5, 1.5}, u"moved"_s);
    QVERIFY(frame > 0 && text > 0 && movedFrame > 0 && movedText > 0);
    // With an offset of 2.5 mm across, the date's left edge and the picture's frame must both move
    // 2.5 mm, within 0.1 mm.
    QVERIFY2(std::abs(movedText - text - 2.5) < 0.1, qPrintable(QString::number(movedText - text)));
    QVERIFY2(std::abs(movedFrame - frame - 2.5) < 0.1, qPrintable(QString::number(movedFrame - frame)));
}

void TestProofs::pdfExportFromTheTemplateList()
{
    pictureTemplate();
    // Given without a suffix; the saved file is expected with .pdf added.
    const QString file = m_program.folder->exeDir + u"saved"_s; // the suffix is added
    frm_DesignedChequeList->RefreshTemplates();
    QString feedback, offered, offeredIn;
    // The cheque's number and date make up the offered name, cheque-970640-1403-07-15, with the
    // date's slashes as dashes.
    sqliteExec(db(), {u"update checkk set shoomarehch='970640', tarikh='1403/07/15' where code=1"_s});
    WithTemplateList(1, [&] {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(list->DBGrid1->model()->rowCount() - 1, 0));
        // With the picture box ticked, the export must embed one image.
        list->chk_PdfPicture->setChecked(true);
        // The offered name and folder are read before being overwritten, so the defaults can be
        // checked after the window closes.
        onNextModal([&, file](QWidget *chooser) {
            auto *files = static_cast<QFileDialog *>(chooser);
            offered = files->findChild<QLineEdit *>(u"fileNameEdit"_s)->text();
            offeredIn = files->directory().absolutePath();
            files->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(file);
            // Waits until the dialog has taken the typed name before accepting.
            QTRY_VERIFY(!files->selectedFiles().isEmpty());
            // Accepting closes the chooser as if the name had been saved.
            static_cast<QDialog *>(files)->done(QDialog::Accepted);
        }, u"PdfChooser"_s);
        QTest::mouseClick(list->btn_Pdf, Qt::LeftButton);
        feedback = list->lbl_Feedback->text();
    });
    QVERIFY(QFile::exists(file + u".pdf"_s));
    QCOMPARE(PdfImages(file + u".pdf"_s), 1);
    QVERIFY2(feedback.contains(u"saved.pdf"_s), qPrintable(feedback));
    // The path keeps its own order inside the Persian line.
    QVERIFY2(feedback.contains(QChar(0x2068) + QDir::toNativeSeparators(file + u".pdf"_s) + QChar(0x2069)),
             qPrintable(feedback));
    QCOMPARE(registered(), 0);
    // Offered under the cheque's number and date, in the user's documents.
    QCOMPARE(offered, u"cheque-970640-1403-07-15.pdf"_s);
    QCOMPARE(offeredIn, QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath());
}

void TestProofs::batchPrintsInListOrder()
{
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    const QList<qint64> codes = fiveCheques();
    // Yes answers every question; only one is expected, about the refused third cheque.
    DialogAnswers answers(DialogAnswers::Yes); // "print the other four?"
    // An empty progress callback lets the batch run through without stopping.
    const BatchResult result = PrintChequeBatch(id, u"fixture"_s, codes, frm_DesignedChequeList->q, *frm_DesignedChequeList, {});
    // Printed in the order given, without the third, whose amount has a fraction.
    QCOMPARE(result.printed, (QList<qint64>{codes[0], codes[1], codes[3], codes[4]}));
    QCOMPARE(answers.seen().size(), 1);
    // The question names the refused cheque by its number.
    QVERIFY2(answers.seen().first().message.contains(u"n3"_s), qPrintable(answers.seen().first().message));
    const QList<PdfPage> pages = ReadPdf(pdf());
    QCOMPARE(pages.size(), 4);
    // The payee is FixtureItems()[4]; its line on each page shows which cheque that page is.
    const double payeeTop = FixtureItems()[4].top * mmPerPixel();
    QStringList payees;
    for (const PdfPage &page : pages)
        payees << LineText(WordsAt(page, payeeTop), true);
    QCOMPARE(payees, (QStringList{u"p1"_s, u"p2"_s, u"p4"_s, u"p5"_s}));
    // PrintLog rows in LogID order follow the pages' order.
    QCOMPARE(sqliteColumn(db(), u"select shoomarehch from PrintLog order by LogID"_s),
             (QVariantList{u"n1"_s, u"n2"_s, u"n4"_s, u"n5"_s}));

    // Again: now four were printed before. No prints none of them again.
    answers.setAnswer(DialogAnswers::No);
    const BatchResult again = PrintChequeBatch(id, u"fixture"_s, codes, frm_DesignedChequeList->q, *frm_DesignedChequeList, {});
    QVERIFY(again.printed.isEmpty());
    // The second run adds nothing to the four entered prints.
    QCOMPARE(registered(), 4);
}

void TestProofs::batchCancelledAfterTwoPages()
{
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    const QList<qint64> codes = fiveCheques();
    DialogAnswers answers(DialogAnswers::Yes);
    QStringList asked;
    // The callback runs before each page with pages done, the total and the next number; returning
    // false stops the batch. The total is 4, as the third cheque is refused beforehand.
    const BatchResult result = PrintChequeBatch(id, u"fixture"_s, codes, frm_DesignedChequeList->q, *frm_DesignedChequeList,
                                                [&asked](int done, int total, const QString &number) {
                                                    asked << u"%1/%2 %3"_s.arg(done).arg(total).arg(number);
                                                    // 0/4 n1 and 1/4 n2 go on, 2/4 n4 stops, so two
                                                    // pages are printed and entered.
                                                    return done < 2; // the user stops it before the third
                                                });
    QVERIFY(result.cancelled);
    QCOMPARE(asked, (QStringList{u"0/4 n1"_s, u"1/4 n2"_s, u"2/4 n4"_s}));
    QCOMPARE(ReadPdf(pdf()).size(), 2);
    QCOMPARE(registered(), 2);
}

// A cheque whose amount in words does not fit the template is named before
// any page and left out; the others print.
void TestProofs::batchLeavesOutWhatDoesNotFit()
{
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    const QList<qint64> codes = fiveCheques();
    // An amount this long gives the second cheque words that do not fit the template.
    sqliteExec(db(), {u"update checkk set mablaghch=987654321987 where code=%1"_s.arg(codes[1])});
    DialogAnswers answers(DialogAnswers::Yes);
    const BatchResult result = PrintChequeBatch(id, u"fixture"_s, codes, frm_DesignedChequeList->q, *frm_DesignedChequeList, {});
    // Both the cheque that does not fit and the refused third are left out.
    QCOMPARE(result.printed, (QList<qint64>{codes[0], codes[3], codes[4]})); // the third is refused as ever
    QCOMPARE(answers.seen().size(), 1);
    const QString asked = answers.seen().first().message;
    // The one question names the cheque by number and the item that does not fit by its caption,
    // in guillemets.
    QVERIFY2(asked.contains(u"n2"_s) && asked.contains(u"«%1»"_s.arg(ItemCaption(u"AlphaAmount"_s))), qPrintable(asked));
    QCOMPARE(ReadPdf(pdf()).size(), 3);
    QCOMPARE(registered(), 3);
}

// A template whose picture lies nowhere: the line over the preview says
// where it was looked for, the proof cannot be pressed, and neither the proof nor a PDF
// with the picture is made; the cheque itself and a PDF of its texts are.
void TestProofs::missingPictureIsSaidAndTheProofRefused()
{
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    // A stored absolute path that does not exist on the test machine.
    const QString stored = u"C:\\Users\\ali\\Documents\\sayad-scan.png"_s;
    sqliteExec(db(), {u"update Cheque set ImagePath='%1' where ChID=%2"_s.arg(stored).arg(id),
                      u"update checkk set tarikh='1402/01/15', mablaghch=1500000, sharh='payee' where code=1"_s});
    QString notice, tip;
    bool proof = true, print = false;
    frm_DesignedChequeList->RefreshTemplates();
    WithTemplateList(1, [&] {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        const QAbstractItemModel *model = list->DBGrid1->model();
        // The fixture template is picked by its title wherever it stands in the grid.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == u"fixture"_s)
                list->DBGrid1->setCurrentIndex(model->index(row, 0));
        }
        // Empty when the label is hidden, which then fails the check on its text.
        notice = list->lbl_PrintState->isVisible() ? list->lbl_PrintState->text() : QString();
        tip = list->btn_Proof->toolTip();
        proof = list->btn_Proof->isEnabled();
        print = list->btn_Print->isEnabled();
    });
    // The picture is also looked for under its file name in the program folder; the notice names
    // both places.
    const QString beside = QDir::toNativeSeparators(m_program.folder->exeDir + u"sayad-scan.png"_s);
    QVERIFY2(notice.startsWith(u"تصویر این فرم چک پیدا نشد"_s) && notice.contains(QDir::toNativeSeparators(stored))
                 && notice.contains(beside),
             qPrintable(notice));
    // The proof button's tooltip repeats the notice word for word.
    QCOMPARE(tip, notice);
    QVERIFY(!proof);
    // The cheque itself can still be printed, without the picture.
    QVERIFY(print);

    const QString file = m_program.folder->exeDir + u"cheque.pdf"_s;
    // Both outputs that need the picture throw AppError naming where it was looked for.
    for (const bool proofPage : {true, false}) {
        QString refused;
        // If no exception is thrown, `refused` stays empty and the check below fails.
        try {
            if (proofPage)
                PrintProof(frm_DesignedChequeList->q, id, 1, m_program.folder->exeDir);
            else
                ExportChequePdf(frm_DesignedChequeList->q, id, 1, file, true, m_program.folder->exeDir);
        } catch (const AppError &e) {
            refused = e.message();
        }
        QVERIFY2(refused.contains(beside), qPrintable(refused));
    }
    // Neither refused output leaves a file behind.
    QVERIFY(!QFile::exists(pdf()) && !QFile::exists(file));
    // A PDF of the texts alone is still made.
    QVERIFY(ExportChequePdf(frm_DesignedChequeList->q, id, 1, file, false, m_program.folder->exeDir));
    QCOMPARE(ReadPdf(file).size(), 1);
}

// «ذخیره در فایل» writes Mellat 1 with its picture; «خواندن از فایل» reads
// it back, asks for another title since this one is taken, and the copy
// has the same items, fields and picture. A file that is not one is
// refused with its reason.
void TestProofs::templateWrittenToAFileAndReadBack()
{
    const QString file = m_program.folder->exeDir + u"mellat.chqt"_s;
    const QString broken = m_program.folder->exeDir + u"broken.chqt"_s;
    QFile bad(broken);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Cut off in the middle of the title, so the file cannot be read as a template.
    bad.write("{\"format\": \"chequeprint-template\", \"version\": 1, \"title\": ");
    bad.close();
    // Each call serves one file chooser, so it is called anew before every click that opens one.
    const auto choose = [](const QString &path) {
        onNextModal([path](QWidget *chooser) {
            auto *files = static_cast<QFileDialog *>(chooser);
            files->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(path);
            QTRY_VERIFY(!files->selectedFiles().isEmpty());
            static_cast<QDialog *>(files)->done(QDialog::Accepted);
        }, u"TemplateFileChooser"_s);
    };
    QString exported, imported, refused;
    frm_DesignedChequeList->RefreshTemplates();
    WithTemplateList(1, [&] {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(0, 0)); // ملت 1
        choose(file);
        QTest::mouseClick(list->btn_Export, Qt::LeftButton);
        exported = list->lbl_Feedback->text();

        choose(file);
        // The title is taken, so the import asks for another; this handler gives the new one.
        onNextModal([](QWidget *modal) {
            auto *ask = static_cast<QInputDialog *>(modal);
            ask->setTextValue(u"ملت 1 از دفتر مرکزی"_s);
            ask->accept();
        }, u"TemplateTitle"_s);
        QTest::mouseClick(list->btn_Import, Qt::LeftButton);
        imported = list->lbl_Feedback->text();

        choose(broken);
        // The error is shown in frm_Dlg; its text is kept and the dialog dismissed.
        onNextModal([&refused](QWidget *) {
            refused = frm_Dlg->mem_message->toPlainText();
            QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
        }, u"frm_Dlg"_s);
        QTest::mouseClick(list->btn_Import, Qt::LeftButton);
    });
    QVERIFY2(exported.contains(u"ملت 1"_s) && !exported.contains(u"بدون تصویر"_s), qPrintable(exported));
    QVERIFY2(imported.contains(u"ملت 1 از دفتر مرکزی"_s), qPrintable(imported));
    QVERIFY2(refused.startsWith(u"این پرونده فرم چک خوانده نشد"_s), qPrintable(refused));
    // The copy is found by the new title and must exist.
    const qint64 copy = sqliteColumn(db(), u"select ChID from Cheque where Title='ملت 1 از دفتر مرکزی'"_s).value(0).toLongLong();
    QVERIFY(copy > 0);
    const QString rows = u"select ItemName || '|' || ItemLeft || '|' || ItemRight || '|' || ItemTop || '|' || ItemFontSize "
                         u"|| '|' || ItemCaption from ChequeItems where ChID=%1 order by ItemName"_s;
    // The copy's items match, name by name, those of ChID 2, the template the test exports.
    QCOMPARE(sqliteColumn(db(), rows.arg(copy)), sqliteColumn(db(), rows.arg(2)));
    const QString fields = u"select ItemName || '|' || FieldLength || '|' || SecondLine || '|' || FloorPercent "
                           u"from ChequeItemFields where ChID=%1 order by ItemName"_s;
    QCOMPARE(sqliteColumn(db(), fields.arg(copy)), sqliteColumn(db(), fields.arg(2)));
    QFile picture(m_program.folder->exeDir + u"Mellat1.jpg"_s);
    QVERIFY(picture.open(QIODevice::ReadOnly));
    // The stored picture bytes are the picture file's bytes.
    QCOMPARE(sqliteColumn(db(), u"select Picture from ChequePicture where ChID=%1"_s.arg(copy)).value(0).toByteArray(),
             picture.readAll());
    // The count is checked after both imports, so the broken file must have added nothing.
    QCOMPARE(sqliteColumn(db(), u"select count(*) from Cheque"_s).value(0).toInt(), 5);
}

void TestProofs::batchAsksBeforeAnyPage_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("pages");
    QTest::newRow("yes: the one printed before too") << u"yes"_s << 2;
    QTest::newRow("no: the plain one alone") << u"no"_s << 1;
    // Return on the question acts like No and prints only the plain cheque.
    QTest::newRow("Enter is no") << u"enter"_s << 1;
}

// Three cheques printed together from the template list (one printed
// before, one refused, one plain), through the real dialogs: the one
// question comes before the progress window, its answer does what it says,
// and the line under the preview says how many went out.
void TestProofs::batchAsksBeforeAnyPage()
{
    QFETCH(QString, answer);
    QFETCH(int, pages);
    const qint64 id = AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    const QList<qint64> five = fiveCheques();
    // Given out of list order: the first cheque, the refused third, then the second.
    const QList<qint64> codes{five[0], five[2], five[1]}; // printed before, refused, plain
    // The first cheque is printed once beforehand so the batch treats it as a reprint; the PDF is
    // then removed so only the batch's pages are counted.
    const BatchResult first = PrintChequeBatch(id, u"fixture"_s, {five[0]}, frm_DesignedChequeList->q, *frm_DesignedChequeList, {});
    QCOMPARE(first.printed, QList<qint64>{five[0]});
    QFile::remove(pdf());

    QString asked, feedback;
    bool progressOverTheQuestion = true;
    // This handler runs when showForBatch opens the template list; the question's handler is set
    // inside it, before Print is pressed.
    onNextModal([&](QWidget *) {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        const QAbstractItemModel *model = list->DBGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == u"fixture"_s)
                list->DBGrid1->setCurrentIndex(model->index(row, 0));
        }
        onNextModal([&](QWidget *) {
            asked = frm_Dlg->mem_message->toPlainText();
            progressOverTheQuestion = false;
            // Any visible top-level window named BatchProgress at question time sets the flag; a
            // correct run leaves it false.
            for (QWidget *window : QApplication::topLevelWidgets())
                progressOverTheQuestion |= window->objectName() == u"BatchProgress"_s && window->isVisible();
            if (answer == u"yes"_s)
                QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
            else if (answer == u"no"_s)
                QTest::mouseClick(frm_Dlg->btn_cansel, Qt::LeftButton);
            else
                QTest::keyClick(frm_Dlg, Qt::Key_Return);
        }, u"frm_Dlg"_s);
        QTest::mouseClick(list->btn_Print, Qt::LeftButton);
        feedback = list->lbl_Feedback->text();
        QTest::mouseClick(list->btn_Cancel, Qt::LeftButton);
    }, u"frm_DesignedChequeList"_s);
    // Returns once the handler has pressed Cancel on the list.
    frm_DesignedChequeList->showForBatch(codes);

    QVERIFY(!progressOverTheQuestion);
    QVERIFY2(asked.contains(u"n3"_s) && asked.contains(u"n1"_s), qPrintable(asked)); // refused, printed before
    // The question on its first line, above the lists.
    QVERIFY2(asked.section(u'\n', 0, 0).endsWith(u"با «بله» 2 چک و با «خیر» 1 چک چاپ می شود."_s), qPrintable(asked));
    QCOMPARE(ReadPdf(pdf()).size(), pages);
    // Besides the one print made beforehand, each batch page is entered.
    QCOMPARE(registered(), 1 + pages);
    QVERIFY2(feedback.startsWith(u"%1 چک از 3 به چاپگر"_s.arg(pages)), qPrintable(feedback));
}

void TestProofs::batchFromTheMainList()
{
    AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    // Reopening and reloading makes the main grid show the cheques as the database now holds them
    // before rows are clicked.
    frm_main->Checkk.close();
    frm_main->Checkk.open();
    frm_main->listModel()->reload();
    frm_DesignedChequeList->RefreshTemplates();
    // Rows 4, 1 and 2 picked with Ctrl: printed in the list's order.
    QTableView *grid = frm_main->DBGrid1;
    // Clicks the centre of a row's second cell, with the given keys held.
    const auto click = [grid](int row, Qt::KeyboardModifiers keys) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, cell.center());
    };
    // Row 3 first, then rows 0 and 1 with Ctrl; the selection is expected in list order, 0, 1, 3,
    // not in click order.
    click(3, Qt::NoModifier);
    click(0, Qt::ControlModifier);
    click(1, Qt::ControlModifier);
    const QList<qint64> selected = frm_main->selectedCodes();
    const int code = frm_main->Checkk.fieldIndex(u"code"_s);
    QCOMPARE(selected, (QList<qint64>{frm_main->Checkk.valueAt(0, code).toLongLong(),
                                      frm_main->Checkk.valueAt(1, code).toLongLong(),
                                      frm_main->Checkk.valueAt(3, code).toLongLong()}));
    QList<qint64> batch;
    QString state;
    onNextModal([&](QWidget *) {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        batch = list->batch();
        state = list->lbl_PrintState->text();
        // The grid's last template is chosen before printing.
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(list->DBGrid1->model()->rowCount() - 1, 0));
        QTest::mouseClick(list->btn_Print, Qt::LeftButton);
        QTest::mouseClick(list->btn_Cancel, Qt::LeftButton);
    }, u"frm_DesignedChequeList"_s);
    // The main window's Print button opens the template list with the selected cheques as its
    // batch.
    QTest::mouseClick(frm_main->btn_Print, Qt::LeftButton);
    QCOMPARE(batch, selected);
    // The print state line names the three cheques of the batch.
    QVERIFY2(state.contains(u"3 چک"_s), qPrintable(state));
    QCOMPARE(ReadPdf(pdf()).size(), 3);
    QCOMPARE(registered(), 3);
}

// A main of its own, rather than QTEST_MAIN, so the environment is set and ChequeApplication built
// before the tests run.
int main(int argc, char *argv[])
{
    // No real printer, whatever this machine has: the tests print to PDF.
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
    // The program's own application object exists before the test object and the test run.
    ChequeApplication app(argc, argv);
    TestProofs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_proofs.moc"
