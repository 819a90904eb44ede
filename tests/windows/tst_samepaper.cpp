// The same cheques printed to PDF by two builds (chequeprint-pdf, run by
// scripts/windows-package on Debian and on Windows under Wine) put every
// text at the same place, within 0.05 mm: each word's left and right edge
// as pdftotext reads them, and the top and bottom of its ink as pdftoppm
// draws it (the word boxes' heights follow each system's idea of the font's
// metrics, not where the glyphs are).
//
//   CHEQUEPRINT_PAPER_A=DIR CHEQUEPRINT_PAPER_B=DIR tst_samepaper

#include "fixtures/printfixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kTolerance = 0.05; // millimetres
constexpr int kDpi = 1200;
constexpr double kPxPerMm = kDpi / 25.4;

QImage Render(const QString &pdf, const QString &stem)
{
    if (!RunHostTool(u"pdftoppm"_s, {u"-r"_s, QString::number(kDpi), u"-gray"_s, u"-png"_s, u"-singlefile"_s,
                                     HostPath(pdf), HostPath(stem)}))
        return {};
    return QImage(stem + u".png"_s).convertToFormat(QImage::Format_Grayscale8);
}

// The first and last rows with ink within a part of the page, in
// millimetres; -1 without ink.
std::pair<double, double> InkRows(const QImage &page, const QRectF &mm)
{
    const QRect part = QRectF(mm.x() * kPxPerMm, mm.y() * kPxPerMm, mm.width() * kPxPerMm, mm.height() * kPxPerMm)
                           .toAlignedRect() & page.rect();
    int first = -1, last = -1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const uchar *row = page.constScanLine(y);
        for (int x = part.left(); x <= part.right(); ++x) {
            if (row[x] < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first < 0 ? -1 : first / kPxPerMm, last < 0 ? -1 : (last + 1) / kPxPerMm};
}

} // namespace

class TestSamePaper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsAtTheSamePlaces_data();
    void textsAtTheSamePlaces();
};

void TestSamePaper::textsAtTheSamePlaces_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    const QString first = qEnvironmentVariable("CHEQUEPRINT_PAPER_A");
    const QString second = qEnvironmentVariable("CHEQUEPRINT_PAPER_B");
    if (first.isEmpty() || second.isEmpty())
        QSKIP("compares two folders of PDFs named in CHEQUEPRINT_PAPER_A and CHEQUEPRINT_PAPER_B");
    const QStringList files = QDir(first).entryList({u"*.pdf"_s}, QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), qPrintable(first));
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << QDir(first).filePath(file) << QDir(second).filePath(file);
}

void TestSamePaper::textsAtTheSamePlaces()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    const QList<PdfPage> pagesA = ReadPdf(a), pagesB = ReadPdf(b);
    QCOMPARE(pagesA.size(), 1);
    QCOMPARE(pagesB.size(), 1);
    const PdfPage &pageA = pagesA.first(), &pageB = pagesB.first();
    QVERIFY2(std::abs(pageA.size.width() - pageB.size.width()) / kPointsPerMm < kTolerance
                 && std::abs(pageA.size.height() - pageB.size.height()) / kPointsPerMm < kTolerance,
             qPrintable(u"%1 x %2 / %3 x %4 pt"_s.arg(pageA.size.width()).arg(pageA.size.height())
                            .arg(pageB.size.width()).arg(pageB.size.height())));
    QTemporaryDir dir;
    const QImage inkA = Render(a, dir.filePath(u"a"_s)), inkB = Render(b, dir.filePath(u"b"_s));
    QVERIFY(!inkA.isNull() && !inkB.isNull());
    QCOMPARE(pageA.words.size(), pageB.words.size());
    QVERIFY(!pageA.words.isEmpty());
    double widest = 0; // the largest difference found, in millimetres
    for (qsizetype i = 0; i < pageA.words.size(); ++i) {
        const PdfWord &wordA = pageA.words[i], &wordB = pageB.words[i];
        const QString where = u"word %1 «%2»: "_s.arg(i).arg(wordA.text);
        QCOMPARE(wordB.text, wordA.text);
        const double leftA = wordA.box.left() / kPointsPerMm, leftB = wordB.box.left() / kPointsPerMm;
        const double rightA = wordA.box.right() / kPointsPerMm, rightB = wordB.box.right() / kPointsPerMm;
        QVERIFY2(std::abs(leftA - leftB) < kTolerance && std::abs(rightA - rightB) < kTolerance,
                 qPrintable(where + u"from %1 to %2 mm, and from %3 to %4 mm"_s.arg(leftA).arg(rightA).arg(leftB).arg(rightB)));
        // The ink of the word's columns, within a millimetre of either box.
        const double top = std::min(wordA.box.top(), wordB.box.top()) / kPointsPerMm - 1;
        const double bottom = std::max(wordA.box.bottom(), wordB.box.bottom()) / kPointsPerMm + 1;
        const QRectF columns(std::max(leftA, leftB), top, std::min(rightA, rightB) - std::max(leftA, leftB), bottom - top);
        const auto [topA, bottomA] = InkRows(inkA, columns);
        const auto [topB, bottomB] = InkRows(inkB, columns);
        QVERIFY2(std::abs(topA - topB) < kTolerance && std::abs(bottomA - bottomB) < kTolerance,
                 qPrintable(where + u"ink from %1 to %2 mm, and from %3 to %4 mm"_s.arg(topA).arg(bottomA).arg(topB).arg(bottomB)));
        widest = std::max({widest, std::abs(leftA - leftB), std::abs(rightA - rightB), std::abs(topA - topB),
                           std::abs(bottomA - bottomB)});
    }
    qInfo("%d words, at most %.3f mm apart", int(pageA.words.size()), widest);
}

QTEST_GUILESS_MAIN(TestSamePaper)
#include "tst_samepaper.moc"
