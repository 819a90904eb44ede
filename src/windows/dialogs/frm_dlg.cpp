/*
 * Shows the program's modal message box and reports which button closed it. ShowDlg makes the one
 * dialog on demand, and prepare sets its text, caption, buttons and picture. prepare sizes the
 * window through fitTo, which asks messageHeight how tall the wrapped message is at each width it
 * tries. The hidden picture labels only store pixmaps that prepare copies into img_logo. Mouse
 * events on the background and on the pictures feed one drag state, which a window activation
 * resets.
 */
#include "windows/dialogs/frm_dlg.h"

#include "windows/dialogs/frm_splash.h"
#include "windows/formstyle.h"
#include "windows/widgets/bevel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

Tfrm_Dlg *frm_Dlg = nullptr;

namespace {

// A picture label with a transparent background, loaded from a Qt resource.
QLabel *picture(QWidget *parent, const QString &name, const QString &resource, QRect geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setPixmap(QPixmap(resource));
    return label;
}

} // namespace

Tfrm_Dlg::Tfrm_Dlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    SetUpForm(this, u"frm_Dlg"_s);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(226, 242, 254));
    setPalette(background);

    // img_logo is the only picture shown. It starts with the info picture, 2 pixels left of and 1
    // above the stored ones.
    img_logo = picture(this, u"img_logo"_s, u":/dialog/info.png"_s, {280, 16, 89, 89});
    Image_info = picture(this, u"Image_info"_s, u":/dialog/info.png"_s, {282, 17, 89, 89});
    Image_error = picture(this, u"Image_error"_s, u":/dialog/error.png"_s, {282, 17, 89, 89});
    Image_alert = picture(this, u"Image_alert"_s, u":/dialog/alert.png"_s, {282, 17, 89, 89});
    Image_question = picture(this, u"Image_question"_s, u":/dialog/question.png"_s, {282, 17, 89, 89});
    // The four stored pictures stay hidden; prepare copies one pixmap from them.
    for (QLabel *store : {Image_info, Image_error, Image_alert, Image_question})
        store->hide();
    // Filtered so that a press on any picture starts a drag instead of reaching the label.
    for (QLabel *image : {img_logo, Image_info, Image_error, Image_alert, Image_question})
        image->installEventFilter(this);

    mem_message = new QPlainTextEdit(this);
    mem_message->setObjectName(u"mem_message"_s);
    mem_message->setGeometry(16, 16, 249, 89);
    mem_message->setReadOnly(true);
    // A bar only where the message is longer than the box can be made.
    mem_message->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mem_message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mem_message->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mem_message->setFont(PixelFont(u"B Mitra"_s, 19));

    btn_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), u" تائيد"_s, this);
    btn_ok->setObjectName(u"btn_ok"_s);
    btn_ok->setGeometry(96, 112, 89, 41);
    btn_ok->setFont(PixelFont(u"Tahoma"_s, 16, true));
    btn_ok->setDefault(true);
    btn_ok->setAutoDefault(true);
    // No returns 2, distinct from the 0 that Escape and closing the window give, though ShowDlg
    // reports both as cancel.
    connect(btn_ok, &QPushButton::clicked, this, [this] { done(1); });

    btn_cansel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), u" خير"_s, this);
    btn_cansel->setObjectName(u"btn_cansel"_s);
    btn_cansel->setGeometry(192, 112, 89, 41);
    btn_cansel->setFont(btn_ok->font());
    connect(btn_cansel, &QPushButton::clicked, this, [this] { done(2); });

    setTabOrder(btn_ok, btn_cansel);
    setTabOrder(btn_cansel, mem_message);

    m_bevels[0] = new Bevel(Bevel::LeftLine, this);
    m_bevels[1] = new Bevel(Bevel::LeftLine, this);
    m_bevels[2] = new Bevel(Bevel::TopLine, this);
    m_bevels[3] = new Bevel(Bevel::TopLine, this);
    // An empty message lays out the designed 381 x 166 window with one centred button.
    fitTo(QString(), false);
}

// Returns the pixels needed to show `message` whole in a box `boxWidth` wide. The scroll bar's
// width is always subtracted, so the wrapping is the same whether or not a bar appears. Say the
// frame is 1, the margin 4 and the bar 17: a 249-wide box wraps at 249 - 2 - 17 - 8 = 222, and
// three 30-pixel lines need ceil(90 + 8) + 2 + 2 = 102.
int Tfrm_Dlg::messageHeight(const QString &message, int boxWidth) const
{
    // Laid out line by line as the box lays out its paragraphs: its font and
    // wrapping, leading included, inside its margin, frame and scroll bar.
    const QTextDocument *shown = mem_message->document();
    const qreal margin = shown->documentMargin();
    const int frame = 2 * mem_message->frameWidth();
    const qreal lineWidth = boxWidth - frame - mem_message->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
        - 2 * margin;
    QTextOption option = shown->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    qreal height = 0;
    for (const QString &paragraph : message.split(u'\n')) {
        QTextLayout layout(paragraph, mem_message->font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            height += line.height();
        }
        layout.endLayout();
    }
    // Rounded up so that a fractional line height never cuts off the last line.
    return int(std::ceil(height + 2 * margin)) + frame + 2;
}

void Tfrm_Dlg::fitTo(const QString &message, bool twoButtons)
{
    // The designed box is 249 x 89 in a window of 381 x 166; a long message
    // first makes the box taller, up to about half the screen, then wider,
    // then taller again, within most of the screen.
    constexpr int boxWidth = 249;
    constexpr int boxHeight = 89;
    // Used when no screen is known. At 1024 x 768, mostWidth is max(249, 819 - 132) = 687 and
    // mostHeight is max(89, 614 - 77) = 537.
    QRect screen(0, 0, 1024, 768);
    if (const QScreen *on = (MainWindow() ? MainWindow() : this)->screen())
        screen = on->availableGeometry();
    const int mostWidth = std::max(boxWidth, screen.width() * 4 / 5 - (381 - boxWidth));
    const int mostHeight = std::max(boxHeight, screen.height() * 4 / 5 - (166 - boxHeight));
    int width = boxWidth;
    int needed = message.isEmpty() ? boxHeight : messageHeight(message, width);
    // Widens in steps of 120 while the message needs more than half the screen's height or
    // mostHeight, whichever is less. At 1024 x 768 the widths tried are 249, 369, 489, 609 and
    // 687. A message needing 500 at 249 and 340 at 369 stops at 369.
    while (needed > std::min(mostHeight, screen.height() / 2) && width < mostWidth) {
        width = std::min(mostWidth, width + 120);
        needed = messageHeight(message, width);
    }
    // Never shorter than the designed box; a message still too tall at full width gets mostHeight
    // and scrolls. In the example above, 340 high and 369 wide make a 501 x 417 window.
    const int height = std::clamp(needed, boxHeight, mostHeight);
    const int wider = width - boxWidth;
    const int taller = height - boxHeight;

    // Every control keeps its designed place, shifted right by the extra width or down by the
    // extra height.
    setFixedSize(381 + wider, 166 + taller);
    mem_message->setGeometry(16, 16, width, height);
    for (QLabel *image : {Image_info, Image_error, Image_alert, Image_question})
        image->move(282 + wider, 17);
    img_logo->move(280 + wider, 16);
    const int buttonsTop = 112 + taller;
    // Two buttons keep their designed spacing and move right by half the extra width. One button
    // is centred in the window, whose width is already set above.
    if (twoButtons) {
        btn_ok->move(96 + wider / 2, buttonsTop);
    } else {
        btn_ok->move(this->width() / 2 - btn_ok->width() / 2, buttonsTop);
    }
    // Moved even when prepare hides it, so it is in place for the next message with two buttons.
    btn_cansel->move(192 + wider / 2, buttonsTop);
    // The four bevels stretch to frame the enlarged window's edges.
    m_bevels[0]->setGeometry(2, 4, 4, 157 + taller);
    m_bevels[1]->setGeometry(377 + wider, 5, 4, 157 + taller);
    m_bevels[2]->setGeometry(3, 4, 375 + wider, 3);
    m_bevels[3]->setGeometry(3, 160 + taller, 375 + wider, 2);
}

void Tfrm_Dlg::prepare(int kind, const QString &caption, const QString &message, bool cancelFirst)
{
    mem_message->setPlainText(message);
    setWindowTitle(caption);
    // Kinds 2 and 4 have two buttons; every other kind has OK only.
    const bool twoButtons = kind == 2 || kind == 4;
    btn_ok->setText(twoButtons ? u" بله"_s : u" تائيد"_s);
    fitTo(message, twoButtons);
    btn_cansel->setVisible(twoButtons);
    // cancelFirst has no effect with one button, so Enter then always reaches OK.
    m_cancelFirst = twoButtons && cancelFirst;
    btn_ok->setDefault(!m_cancelFirst);
    btn_cansel->setDefault(m_cancelFirst);
    // Kind 0 shows the error picture, 1 info and 2 question; 3, 4 and any other value show the
    // alert picture.
    QLabel *store = kind == 0 ? Image_error : kind == 1 ? Image_info : kind == 2 ? Image_question : Image_alert;
    img_logo->setPixmap(store->pixmap());
}

void Tfrm_Dlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred first; then the focus goes to whichever button is default, so Enter answers as
    // prepare chose.
    FormShow();
    (m_cancelFirst ? btn_cansel : btn_ok)->setFocus();
}

void Tfrm_Dlg::keyPressEvent(QKeyEvent *event)
{
    // Escape closes every kind: a question answered "cancel", No, never
    // Yes; a message with one button, read.
    QDialog::keyPressEvent(event);
}

void Tfrm_Dlg::FormShow()
{
    // Centred over the main window at every showing, wherever it was dragged.
    QWidget *main = MainWindow() ? MainWindow() : parentWidget();
    // Falls back to the parent when there is no main window; with neither, the window stays where
    // the system put it.
    if (main)
        CentreOver(this, main);
}

bool Tfrm_Dlg::event(QEvent *event)
{
    // A fresh activation ends any drag left open by a press whose release this window never saw.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void Tfrm_Dlg::FormActivate()
{
    m_dragging = false;
}

void Tfrm_Dlg::FormMouseDown(const QPointF &globalPos)
{
    // Keeps the cursor's offset from the window's corner. A cursor at 500, 300 over a window at
    // 400, 250 gives 100, 50, so moving the cursor to 520, 310 puts the window at 420, 260.
    xcc = int(globalPos.x()) - x();
    ycc = int(globalPos.y()) - y();
    m_dragging = true;
}

void Tfrm_Dlg::FormMouseMove(const QPointF &globalPos)
{
    // Moves only between a press and its release.
    if (m_dragging)
        move(int(globalPos.x()) - xcc, int(globalPos.y()) - ycc);
}

void Tfrm_Dlg::FormMouseUp()
{
    m_dragging = false;
}

void Tfrm_Dlg::mousePressEvent(QMouseEvent *event)
{
    FormMouseDown(event->globalPosition());
}

void Tfrm_Dlg::mouseMoveEvent(QMouseEvent *event)
{
    FormMouseMove(event->globalPosition());
}

void Tfrm_Dlg::mouseReleaseEvent(QMouseEvent *)
{
    FormMouseUp();
}

bool Tfrm_Dlg::eventFilter(QObject *watched, QEvent *event)
{
    // The pictures drag the window like its background does.
    if (qobject_cast<QLabel *>(watched)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            FormMouseDown(static_cast<QMouseEvent *>(event)->globalPosition());
            return true;
        case QEvent::MouseMove:
            FormMouseMove(static_cast<QMouseEvent *>(event)->globalPosition());
            return true;
        case QEvent::MouseButtonRelease:
            FormMouseUp();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString ShowDlg(int kind, const QString &caption, const QString &message, DefaultAnswer answer)
{
    // Made on first use, with the main window as parent, when start-up has not made it.
    if (!frm_Dlg)
        frm_Dlg = new Tfrm_Dlg(MainWindow());
    frm_Dlg->prepare(kind, caption, message, answer == DefaultAnswer::No);
    SplashMakesWay();
    // Only the OK or Yes button's done(1) yields ok; No, Escape and closing the window all give
    // cancel.
    return frm_Dlg->exec() == 1 ? u"ok"_s : u"cancel"_s;
}
