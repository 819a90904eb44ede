#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QTimer;

// The picture that fades in when the program starts: its opacity rises by
// 5 of 255 every 10 ms, it holds for two seconds at full opacity and then
// closes, or closes at once on a character key or a click.
class Tfrm_Splash : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_Splash(QWidget *parent = nullptr);

    QLabel *Image1;
    // Along the picture's foot while start-up connects: where to.
    QLabel *lbl_Connecting;
    QTimer *Timer1; // the fade, 10 ms
    QTimer *Timer2; // the hold, 2000 ms

    // Shows the window modally, once per run; returns when it has closed.
    // Shown already while connecting, it does not fade in again, and holds
    // only for what is left of its usual time.
    void ShowSplash();
    // Shows the window at once, opaque, over a start-up that waits for a
    // server, with `line` saying where it connects. No event loop runs
    // meanwhile: the window is drawn before this returns.
    void ShowConnecting(const QString &line);
    // Hides a splash up over the connection, which would cover a message;
    // it fades in as usual when the main window first shows.
    void MakeWay();
    bool hasBeenShown() const { return m_shown; }
    int alpha() const { return m_alpha; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Timer1Timer();
    void Timer2Timer();
    void FormKeyPress();
    void Image1Click();

    quint8 m_alpha = 0;
    bool m_shown = false;
    QElapsedTimer m_connectingSince;
};

// The one splash window, made at start-up.
extern Tfrm_Splash *frm_Splash;

// Called before a message is shown: a splash up over start-up makes way.
void SplashMakesWay();
