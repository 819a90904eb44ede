#include "app/application.h"
#include "app/forms.h"
#include "windows/frm_main.h"
#include "windows/frm_printcheque.h"
#include "windows/widgets/reportpage.h"

#include "common/host.h"
#include "fixtures/printfixture.h"

#include <QDateTime>
#include <QDirIterator>
#include <QPrinterInfo>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

// Prints a cheque through the system's default printer. On CI that printer
// is CUPS's PDF printer (scripts/pdf-printer), whose output is read back.
class TestDefaultPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chequeComesOutOfTheDefaultPrinter();
};

namespace {

// Where CUPS-PDF writes a user's pages: ~/PDF of the user's home in the
// password file, which may not be $HOME (root in a CI container), unless
// CUPS_PDF_OUT says otherwise.
QStringList PrinterOutputFolders()
{
    const QString given = qEnvironmentVariable("CUPS_PDF_OUT");
    if (!given.isEmpty())
        return {given};
    QStringList folders{QDir::homePath() + u"/PDF"_s, u"/root/PDF"_s};
    folders.removeDuplicates();
    return folders;
}

QStringList PdfsNewerThan(const QStringList &folders, const QDateTime &since)
{
    QStringList found;
    for (const QString &folder : folders) {
        QDirIterator it(folder, {u"*.pdf"_s}, QDir::Files);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            if (file.lastModified() >= since)
                found << file.absoluteFilePath();
        }
    }
    return found;
}

} // namespace

void TestDefaultPrinter::chequeComesOutOfTheDefaultPrinter()
{
    if (qgetenv("CI") != "true")
        QSKIP("prints on a real printer: runs only with CI=true, where scripts/test makes CUPS's PDF printer the default");
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "CI=true but there is no default printer");

    ProgramFolder folder;
    WriteSampleDatabase(folder.fallbackDatabase(), 5);
    CreateForms({folder.exeDir, folder.parentDir});
    const qint64 id = AddFixtureTemplate(folder.fallbackDatabase(), u"fixture"_s, 120, 60, 0);
    frm_PrintCheque->setOutputFile(QString());

    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    PrintChequeWithTemplate(id, 1);
    QCOMPARE(frm_PrintCheque->pagesPrinted(), 1);
    const double mmPerPixel = 25.4 / frm_PrintCheque->QR->ppi();
    DestroyForms();

    // The scheduler writes the page a moment later, and not all at once.
    QStringList out;
    QList<PdfPage> pages;
    for (int tries = 0; tries < 600 && pages.isEmpty(); ++tries) {
        QThread::msleep(100);
        out = PdfsNewerThan(PrinterOutputFolders(), since);
        if (out.size() == 1)
            pages = ReadPdf(out.first());
    }
    QVERIFY2(out.size() == 1, qPrintable(u"pages in "_s + PrinterOutputFolders().join(u", "_s) + u": "_s + out.join(u", "_s)));
    QCOMPARE(pages.size(), 1);
    const PdfPage &page = pages.first();
    const QString size = u"%1 x %2 pt"_s.arg(page.size.width()).arg(page.size.height());
    if (UnderWine()) {
        // Wine's PostScript driver, between Windows' printing and CUPS,
        // puts a paper size of the user's on its largest paper: the cheque
        // must fit it.
        QVERIFY2(page.size.width() / kPointsPerMm > 119 && page.size.height() / kPointsPerMm > 59, qPrintable(size));
    } else {
        // 120 x 60 mm, to the printer's rounding to whole points.
        QVERIFY2(std::abs(page.size.width() / kPointsPerMm - 120) < 0.7
                     && std::abs(page.size.height() / kPointsPerMm - 60) < 0.7,
                 qPrintable(size));
    }
    // The date's line at its place, measured from the paper's corner: a
    // word's box starts at the top of its line or of its glyphs, as the
    // driver has it, and CUPS-PDF may hand back shapes without letters and
    // drop a glyph or two, so the first word starts at the date's left edge
    // or a little to its right.
    const FixtureItem date = FixtureItems().first();
    const double top = date.top * mmPerPixel, left = date.left * mmPerPixel;
    QVERIFY2(std::any_of(page.words.cbegin(), page.words.cend(),
                         [top, left](const PdfWord &w) {
                             const double x = w.box.left() / kPointsPerMm, y = w.box.top() / kPointsPerMm;
                             return std::abs(y - top) < 1.5 && x > left - 0.5 && x < left + 10;
                         }),
             qPrintable(QString::number(page.words.size()) + u" words"_s));
}

int main(int argc, char *argv[])
{
    ChequeApplication app(argc, argv);
    TestDefaultPrinter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_defaultprinter.moc"
