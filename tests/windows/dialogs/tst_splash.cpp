/*
 * Tests the splash form: its picture and transparent frameless start, the fade-in and two-second
 * hold, closing by key or click, showing once before the main window, and its connecting state.
 * ShowSplash returns only once the splash is hidden, so each test acts on it from timers or modal
 * hooks set up before the call. Every test gets a new program folder with a sample database and
 * newly created forms, so splash state such as alpha and hasBeenShown never carries from one test
 * to the next.
 */
#include "app/application.h"
#include "app/forms.h"
#include "windows/dialogs/frm_splash.h"
#include "windows/frm_main.h"

#include "common/testsupport.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class TestSplash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void picture();
    void fadesInThenHoldsTwoSeconds();
    void characterKeysCloseAtOnce_data();
    void characterKeysCloseAtOnce();
    void clickClosesAtOnce();
    void comesBeforeTheMainWindowOnce();
    void upAtOnceWhileConnecting();

private:
    // Owned per test: made in init and released in cleanup.
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestSplash::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    WriteSampleDatabase(m_folder->fallbackDatabase(), 3);
    // The forms read from the new folder's executable and parent directories, so they must be
    // created after the database is written.
    CreateForms({m_folder->exeDir, m_folder->parentDir});
}

void TestSplash::cleanup()
{
    // The forms go first, while the folder they were created from still exists.
    DestroyForms();
    m_folder.reset();
}

void TestSplash::picture()
{
    QCOMPARE(frm_Splash->size(), QSize(500, 375));
    QVERIFY(frm_Splash->windowFlags() & Qt::FramelessWindowHint);
    // Before it is shown the splash is fully transparent; the fade starts from here.
    QCOMPARE(frm_Splash->windowOpacity(), 0.0);
    QCOMPARE(frm_Splash->Image1->geometry(), QRect(0, 0, 500, 375));
    QCOMPARE(frm_Splash->Image1->pixmap().size(), QSize(500, 375));
    QImageReader reader(u":/splash/splash.jpg"_s);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
}

void TestSplash::fadesInThenHoldsTwoSeconds()
{
    // Every opacity the window takes, and when full opacity came.
    QList<int> seen;
    qint64 fullAt = -1;
    QElapsedTimer clock;
    QTimer watch;
    // The timer fires while ShowSplash waits, so ShowSplash must run events during its fade and
    // hold.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!frm_Splash->isVisible())
            return;
        const int alpha = frm_Splash->alpha();
        // Only changes are kept, so seen lists each distinct alpha in the order it appeared.
        if (seen.isEmpty() || seen.last() != alpha)
            seen << alpha;
        // Opacity follows alpha at every sample, e.g. alpha 51 gives 0.2.
        QCOMPARE(frm_Splash->windowOpacity(), alpha / 255.0);
        if (alpha == 255 && fullAt < 0)
            fullAt = clock.elapsed();
    });
    watch.start(1);
    clock.start();
    frm_Splash->ShowSplash();
    const qint64 shown = clock.elapsed();
    watch.stop();

    QVERIFY(!frm_Splash->isVisible());
    QCOMPARE(seen.last(), 255);
    // Each kept alpha is higher than the one before and a multiple of 5: from 0 to 255 that is 51
    // steps, which is where the 500 ms floor comes from.
    for (int i = 1; i < seen.size(); ++i) {
        QVERIFY(seen[i] > seen[i - 1]);
        QCOMPARE(seen[i] % 5, 0);
    }
    QVERIFY2(fullAt >= 500, qPrintable(QString::number(fullAt))); // 51 steps of 10 ms
    // Half a second of fading and two seconds held; the watcher may see
    // full opacity late on a busy machine, never early.
    QVERIFY2(shown >= 2500, qPrintable(QString::number(shown)));
    // Full opacity can only be seen late, which shortens this span, so it is checked against 1800
    // ms rather than the full 2000.
    QVERIFY2(shown - fullAt >= 1800, qPrintable(QString::number(shown - fullAt)));
    QVERIFY(!frm_Splash->Timer1->isActive());
    QVERIFY(!frm_Splash->Timer2->isActive());
}

void TestSplash::characterKeysCloseAtOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    // Keys that carry text close the splash; arrows, F1 and Shift alone carry none and must leave
    // it open.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << u"\x1b"_s << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << u"\r"_s << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << u" "_s << true;
    QTest::newRow("a letter") << int(Qt::Key_A) << u"a"_s << true;
    QTest::newRow("a digit") << int(Qt::Key_5) << u"5"_s << true;
    QTest::newRow("left arrow") << int(Qt::Key_Left) << QString() << false;
    QTest::newRow("down arrow") << int(Qt::Key_Down) << QString() << false;
    QTest::newRow("F1") << int(Qt::Key_F1) << QString() << false;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << QString() << false;
}

void TestSplash::characterKeysCloseAtOnce()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, closes);
    int alphaAtKey = -1;
    bool stillOpen = false;
    QTimer::singleShot(30, [&] {
        alphaAtKey = frm_Splash->alpha();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(frm_Splash, &press);
        // Lets the close caused by the key take effect before visibility is read.
        QApplication::processEvents();
        stillOpen = frm_Splash->isVisible();
        if (stillOpen) // end the test without the two seconds
            QTest::keyClick(frm_Splash, Qt::Key_Escape);
    });
    QElapsedTimer clock;
    clock.start();
    frm_Splash->ShowSplash();
    // A value under 255 shows the key arrived during the fade, not after it.
    QVERIFY(alphaAtKey >= 0 && alphaAtKey < 255); // still almost transparent
    QCOMPARE(stillOpen, !closes);
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(!frm_Splash->Timer1->isActive());
}

void TestSplash::clickClosesAtOnce()
{
    // The click goes to the picture, which covers the whole window.
    QTimer::singleShot(50, [] { QTest::mouseClick(frm_Splash->Image1, Qt::LeftButton); });
    QElapsedTimer clock;
    clock.start();
    frm_Splash->ShowSplash();
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(frm_Splash->alpha() < 255);
}

void TestSplash::comesBeforeTheMainWindowOnce()
{
    frm_main->setSplashOnFirstShow(true);
    bool mainVisible = true;
    // Records whether the main window was already visible when the splash appeared, then closes
    // the splash with Space.
    const auto splashSeen = onNextModal([&mainVisible](QWidget *) {
        mainVisible = frm_main->isVisible();
        QTest::keyClick(frm_Splash, Qt::Key_Space);
    }, u"frm_Splash"_s);
    frm_main->show();
    QVERIFY(*splashSeen);
    QVERIFY(!mainVisible);
    QVERIFY(frm_main->isVisible());
    QVERIFY(frm_Splash->hasBeenShown());

    // Never again in the same run.
    frm_main->hide();
    QElapsedTimer clock;
    clock.start();
    frm_main->show();
    QVERIFY(!frm_Splash->isVisible());
    // Without a splash the second show returns almost at once.
    QVERIFY(clock.elapsed() < 500);
}

// Over a wait for a server the splash is up at once, opaque, saying where
// the program connects; it makes way for a message; shown afterwards it
// does not fade in again and holds only for what is left of its time.
void TestSplash::upAtOnceWhileConnecting()
{
    const QString line = u"اتصال به پایگاه داده «Zarvel» روی سرور «acc-server»…"_s;
    frm_Splash->ShowConnecting(line);
    QVERIFY(frm_Splash->isVisible());
    QCOMPARE(frm_Splash->alpha(), 255);
    QCOMPARE(frm_Splash->lbl_Connecting->text(), line);
    QVERIFY(!frm_Splash->lbl_Connecting->isHidden());
    QVERIFY(frm_Splash->geometry().contains(frm_Splash->lbl_Connecting->geometry().translated(frm_Splash->pos())));

    // Making way hides the splash and resets it, so a later ShowSplash is not counted as already
    // shown.
    SplashMakesWay();
    QVERIFY(!frm_Splash->isVisible());
    QCOMPARE(frm_Splash->alpha(), 0);
    QVERIFY(!frm_Splash->hasBeenShown());

    frm_Splash->ShowConnecting(line);
    QElapsedTimer clock;
    clock.start();
    int least = 255;
    QTimer watch;
    // Tracks the lowest alpha while the splash is visible; 255 throughout means it never faded in
    // again.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (frm_Splash->isVisible())
            least = std::min(least, frm_Splash->alpha());
    });
    watch.start(5);
    QTest::qWait(300); // the connection's wait
    frm_Splash->ShowSplash();
    watch.stop();
    QCOMPARE(least, 255);
    QVERIFY(frm_Splash->lbl_Connecting->isHidden());
    QVERIFY(!frm_Splash->isVisible());
    // The hold counts from when the connecting splash came up, so after a 300 ms wait it ends
    // about two seconds after ShowConnecting.
    QVERIFY2(clock.elapsed() >= 2000 && clock.elapsed() < 3500, qPrintable(QString::number(clock.elapsed())));

    // A wait longer than the splash's time: it closes at once.
    DestroyForms();
    // New forms give a splash with no time used yet.
    CreateForms({m_folder->exeDir, m_folder->parentDir});
    frm_Splash->ShowConnecting(line);
    // A wait longer than the whole fade and hold, so nothing is left to show.
    QTest::qWait(2600);
    clock.restart();
    frm_Splash->ShowSplash();
    QVERIFY(!frm_Splash->isVisible());
    QVERIFY(clock.elapsed() < 500);
}

int main(int argc, char *argv[])
{
    // Without a screen there is no opacity to set; the splash keeps its own.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        // Every other message goes on to Qt's default output unchanged.
        if (!message.contains(u"does not support setting window opacity"_s))
            qt_message_output(type, context, message);
    });
    ChequeApplication app(argc, argv);
    TestSplash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_splash.moc"
