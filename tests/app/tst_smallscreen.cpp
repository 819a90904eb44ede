// The program on a laptop's screen: 1366 × 768 pixels at 150 % (144 dpi),
// common on laptops, where a window sees 910 × 512 of its own pixels. Qt's
// offscreen platform is given that screen.

#include "windows/frm_chequedesign.h"
#include "windows/frm_main.h"
#include "windows/widgets/reportpage.h"

#include "common/runningprogram.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QFile>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

// Each test starts a fresh program in init and stops it in cleanup, so no window or size carries
// over from one test to the next.
class TestSmallScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_program.start(5); }
    void cleanup() { m_program.stop(); }

    void screenIsALaptops();
    void mainWindowShowsItsColumnsWhole();
    void designerReachesTheWholeCheque_data();
    void designerReachesTheWholeCheque();

private:
    RunningProgram m_program;
};

void TestSmallScreen::screenIsALaptops()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The screen file's logical dpi of 144 over its base of 96 gives the ratio 1.5. 1366 × 768
    // divided by 1.5 is 910.67 × 512, and the geometry is expected to report 911 × 512.
    QCOMPARE(screen->devicePixelRatio(), 1.5);
    QCOMPARE(screen->geometry().size(), QSize(911, 512));
}

void TestSmallScreen::mainWindowShowsItsColumnsWhole()
{
    // A start without a kept size.
    m_program.stop();
    m_program.start(5);
    Tfrm_main *w = frm_main;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The window must fit the screen's available area, not merely its full geometry.
    const QRect screen = w->screen()->availableGeometry();
    QVERIFY2(w->width() <= screen.width() && w->height() <= screen.height(),
             qPrintable(u"%1×%2"_s.arg(w->width()).arg(w->height())));
    // The columns' own widths are summed. The header may stretch the columns to fill the grid but
    // may not squeeze any below its own width. It also may not grow past the viewport, which would
    // bring a horizontal scroll bar.
    int own = 0;
    for (const GridColumn &column : w->gridColumns())
        own += column.width;
    QHeaderView *header = w->DBGrid1->horizontalHeader();
    QVERIFY(header->length() >= own);
    QVERIFY2(header->length() <= w->DBGrid1->viewport()->width(),
             qPrintable(u"%1 > %2"_s.arg(header->length()).arg(w->DBGrid1->viewport()->width())));
}

// The same checks run on the window as it opens and on the window maximised.
void TestSmallScreen::designerReachesTheWholeCheque_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("as it opens") << false;
    QTest::newRow("maximised") << true;
}

// The designer fits the screen, and scrolls, rather than cut, to every
// part of its panel and of the cheque.
void TestSmallScreen::designerReachesTheWholeCheque()
{
    QFETCH(bool, maximised);
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(1);
    if (maximised)
        d->showMaximized();
    else
        d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QRect screen = d->screen()->availableGeometry();
    // The whole frame, title bar included, must stay inside the available area.
    QVERIFY2(screen.contains(d->frameGeometry()), qPrintable(u"%1,%2 %3×%4"_s.arg(d->frameGeometry().x())
                                                                 .arg(d->frameGeometry().y())
                                                                 .arg(d->frameGeometry().width())
                                                                 .arg(d->frameGeometry().height())));
    auto *body = d->findChild<QScrollArea *>(u"scb_Body"_s);
    QVERIFY(body);
    // Each part's top-left corner and bottom-right corner are scrolled to in turn. After the
    // scroll, the corner mapped into the viewport must lie inside it; otherwise that part of the
    // window is cut off.
    for (QWidget *part : std::initializer_list<QWidget *>{d->pnl_Settings, d->DQR}) {
        for (const QPoint corner : {part->rect().topLeft(), part->rect().bottomRight()}) {
            body->ensureVisible(part->mapTo(body->widget(), corner).x(), part->mapTo(body->widget(), corner).y(), 2, 2);
            const QPoint seen = part->mapTo(body->viewport(), corner);
            QVERIFY2(body->viewport()->rect().contains(seen),
                     qPrintable(u"%1 at %2,%3 in %4×%5"_s.arg(part->objectName()).arg(seen.x()).arg(seen.y())
                                    .arg(body->viewport()->width()).arg(body->viewport()->height())));
            // Not hidden by an inner scroll box either.
            QVERIFY2(d->childAt(part->mapTo(d, corner)) != nullptr, qPrintable(part->objectName()));
        }
    }
    // The window is hidden so that the next data row shows it afresh.
    d->hide();
}

// The screen file must exist, and QT_QPA_PLATFORM must be set, before the application is made,
// because the platform plugin is loaded then. The process id in the name keeps runs in parallel
// from sharing one file.
int main(int argc, char *argv[])
{
    // In the working folder, named without its drive: the platform's
    // options are separated by colons.
    const QString name = u"tst_smallscreen-%1.json"_s.arg(QCoreApplication::applicationPid());
    QFile config(name);
    if (!config.open(QIODevice::WriteOnly)) {
        fprintf(stderr, "cannot write %s: %s\n", qPrintable(name), qPrintable(config.errorString()));
        // When the file cannot be written, nothing runs and the exit code is 2.
        return 2;
    }
    config.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                                  "logicalDpi": 144, "logicalBaseDpi": 96}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + name.toLocal8Bit());
    int result = 0;
    {
        ChequeApplication app(argc, argv);
        TestSmallScreen test;
        result = QTest::qExec(&test, argc, argv);
    }
    QFile::remove(name);
    return result;
}

#include "tst_smallscreen.moc"
