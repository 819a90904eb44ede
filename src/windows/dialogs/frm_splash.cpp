/*
 * Shows a splash picture that fades in, holds, then closes, or closes early on a typing key or a
 * click on the picture. Timer1 raises the opacity and then starts Timer2, whose single timeout
 * closes the window. ShowConnecting can put the window up earlier, fully opaque, while start-up
 * connects, and it records when it did so in m_connectingSince. ShowSplash then runs the window
 * modally once; if it is already up, it only holds for what is left of the usual time. MakeWay
 * takes the window down again before a message and resets m_alpha and the clock, so the usual fade
 * runs later.
 */
#include "windows/dialogs/frm_splash.h"

#include "windows/formstyle.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

Tfrm_Splash *frm_Splash = nullptr;

Tfrm_Splash::Tfrm_Splash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    SetUpForm(this, u"frm_Splash"_s);
    setFixedSize(500, 375);
    // The window starts invisible. Because m_alpha is still 0, showEvent starts the fade.
    setWindowOpacity(0.0);
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setGeometry(0, 0, 500, 375);
    Image1->setPixmap(QPixmap(u":/splash/splash.jpg"_s));
    // A click on the picture goes to eventFilter, which closes the window.
    Image1->installEventFilter(this);
    lbl_Connecting = new QLabel(this);
    lbl_Connecting->setObjectName(u"lbl_Connecting"_s);
    lbl_Connecting->setGeometry(0, 375 - 28, 500, 28);
    lbl_Connecting->setAlignment(Qt::AlignCenter);
    lbl_Connecting->setAutoFillBackground(true);
    QPalette strip = lbl_Connecting->palette();
    strip.setColor(QPalette::Window, QColor(255, 255, 255, 220));
    strip.setColor(QPalette::WindowText, QColor(32, 32, 32));
    lbl_Connecting->setPalette(strip);
    lbl_Connecting->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(10);
    Timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may fire early
    Timer2 = new QTimer(this);
    Timer2->setObjectName(u"Timer2"_s);
    Timer2->setInterval(2000);
    Timer2->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_Splash::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Tfrm_Splash::Timer2Timer);
}

void Tfrm_Splash::ShowSplash()
{
    if (m_shown)
        return;
    m_shown = true;
    // The window is up from ShowConnecting, so there is no fade. For example, after 900 ms of
    // connecting, 1600 ms of hold are left.
    if (isVisible() && m_connectingSince.isValid()) {
        lbl_Connecting->hide();
        // Its fade and hold, half a second and two, counted from when it
        // came up; a long wait for the server has used them.
        const qint64 left = 2500 - m_connectingSince.elapsed();
        // The connection took the whole 2500 ms, so the window closes without entering exec.
        if (left <= 0) {
            close();
            return;
        }
        // This caps the hold at its usual 2000 ms. For example, 300 ms elapsed gives 2200 left,
        // which is capped to 2000.
        Timer2->setInterval(int(std::min<qint64>(left, 2000)));
        Timer2->start();
    } else if (const QScreen *screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // This returns only when the window has closed. showEvent starts the fade only if
    // ShowConnecting did not already make the window opaque.
    exec();
}

void Tfrm_Splash::ShowConnecting(const QString &line)
{
    lbl_Connecting->setText(line);
    lbl_Connecting->show();
    Timer1->stop();
    // Setting m_alpha to 255 stops showEvent from starting a fade on a window that is already
    // opaque.
    m_alpha = 255;
    setWindowOpacity(1.0);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    m_connectingSince.start();
    // Drawn now: the connection holds the thread until it is made.
    QElapsedTimer waited;
    waited.start();
    // User input is excluded so that no key or click can close the window here. The loop gives up
    // after 500 ms if the window is never exposed.
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    } while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 500);
    repaint();
}

void Tfrm_Splash::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The fade begins with the window, not with any earlier event loop.
    if (m_alpha == 0 && !Timer2->isActive())
        Timer1->start();
}

void Tfrm_Splash::Timer1Timer()
{
    // 255 is 51 steps of 5, so the value lands exactly on 255 after about 510 ms.
    m_alpha = quint8(m_alpha + 5);
    setWindowOpacity(m_alpha / 255.0);
    if (m_alpha == 255) {
        Timer1->stop();
        Timer2->start();
    }
}

void Tfrm_Splash::Timer2Timer()
{
    // Stopping the timer makes the hold fire only once.
    Timer2->stop();
    close();
}

void Tfrm_Splash::FormKeyPress()
{
    // Both timers stop so that neither fires on the closed window.
    Timer1->stop();
    Timer2->stop();
    close();
}

void Tfrm_Splash::Image1Click()
{
    Timer1->stop();
    Timer2->stop();
    close();
}

void Tfrm_Splash::keyPressEvent(QKeyEvent *event)
{
    // Keys that type something (letters, digits, Space, Enter, Escape...)
    // close it; arrows, function keys and modifiers alone do not.
    if (!event->text().isEmpty())
        FormKeyPress();
    else
        event->ignore();
}

bool Tfrm_Splash::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release on the picture counts as a click. Returning true consumes it.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        Image1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_Splash::MakeWay()
{
    // This acts only before ShowSplash has run and while the window is up. Invalidating the clock
    // later sends ShowSplash down the branch that centres the window and fades it.
    if (m_shown || !isVisible())
        return;
    hide();
    lbl_Connecting->hide();
    m_connectingSince.invalidate();
    m_alpha = 0;
    setWindowOpacity(0.0);
}

void SplashMakesWay()
{
    // Before the splash window exists, there is nothing to hide.
    if (frm_Splash)
        frm_Splash->MakeWay();
}
