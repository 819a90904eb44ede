/*
 * Asks a cheque's size in millimetres and, optionally, a picture of the blank cheque for a
 * template. AskChequeImage loads the caller's size into the one start-up dialog, runs it modally
 * and reads back the width, height and file name. The spin edits' changed signals keep the
 * dialog's stored size in step with what they show. A picture is chosen through ChoosePictureFile,
 * whose chooser previews each regular image file at a reduced size. If the scan carries a recorded
 * resolution, its size replaces the typed one before the dialog is accepted.
 */
#include "windows/dialogs/frm_chequeimage.h"

#include "data/paths.h"

#include "domain/templates/templatepicture.h"
#include "windows/dialogs/filechooser.h"
#include "windows/widgets/picturebox.h"

#include "windows/dialogs/frm_dlg.h"
#include "windows/formstyle.h"
#include "windows/widgets/spinedit.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

Tfrm_ChequeImage *frm_ChequeImage = nullptr;

// Fixed at 266 x 136 and placed by absolute coordinates, each row's caption at its right.
Tfrm_ChequeImage::Tfrm_ChequeImage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    SetUpForm(this, u"frm_ChequeImage"_s);
    setWindowTitle(u"اندازه چک"_s);
    setFixedSize(266, 136);

    auto *frame = new QGroupBox(u"اندازه چک"_s, this);
    frame->setGeometry(8, 4, 250, 84);
    // Builds one row: the caption at x 170, the spin edit at 70 and the unit at 8. It returns the
    // spin edit for the caller to keep, starting at `initial` millimetres.
    const auto row = [frame](const QString &caption, int top, int initial, const QString &name) {
        auto *label = new QLabel(caption, frame);
        label->setGeometry(170, top, 72, 21);
        auto *spin = new SpinEdit(frame);
        spin->setObjectName(name);
        spin->setGeometry(70, top, 95, 22);
        spin->setCurrentValue(initial);
        auto *unit = new QLabel(u"میلیمتر"_s, frame);
        unit->setGeometry(8, top, 58, 21);
        return spin;
    };
    // Starts at 60 high and 120 across until AskChequeImage or a scanned picture supplies another
    // size.
    edt_Length = row(u"ارتفاع چک"_s, 22, 60, u"edt_Length"_s);
    edt_Width = row(u"طول چک"_s, 52, 120, u"edt_Width"_s);

    BitBtn1 = new QPushButton(u"انتخاب تصویر"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setGeometry(138, 96, 120, 32);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(u"انصراف"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setGeometry(8, 96, 120, 32);

    // FormCreate: the current size is what the spin edits show.
    m_width = edt_Width->currentValue();
    m_height = edt_Length->currentValue();
    // The stored size follows every change, so currentWidth and currentHeight report the spin
    // edits' last values.
    connect(edt_Width, &SpinEdit::changed, this, [this] { m_width = edt_Width->currentValue(); });
    connect(edt_Length, &SpinEdit::changed, this, [this] { m_height = edt_Length->currentValue(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_ChequeImage::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_ChequeImage::BitBtn2Click);
}

void Tfrm_ChequeImage::BitBtn1Click()
{
    // Cleared first, so a name from an earlier run never survives a run that ends without a
    // picture.
    FName.clear();
    // Any answer other than ok accepts the size with an empty file name; that is the No button,
    // Escape or closing the question.
    if (ShowDlg(4, u"سؤال"_s, u"آیا عکسی برای انتخاب وجود دارد؟"_s) == u"cancel"_s) {
        accept(); // no picture: the size alone
        return;
    }
    const QString chosen = ChoosePictureFile(this);
    // Cancelling the chooser leaves this dialog open, so the user can choose again or cancel.
    if (chosen.isEmpty())
        return; // back to this dialog
    FName = chosen;
    // A leaf scanned at its true size, its resolution recorded, gives a
    // template of its true size.
    if (const std::optional<QSize> scanned =
            ScannedLeafSizeMm(ReadRegularFile(chosen, kMostPictureBytes).value_or(QByteArray()))) {
        // A failed read passes an empty array; the typed size is replaced only when
        // ScannedLeafSizeMm returns a size.
        edt_Width->setCurrentValue(scanned->width());
        edt_Length->setCurrentValue(scanned->height());
    }
    accept();
}

void Tfrm_ChequeImage::BitBtn2Click()
{
    FName.clear();
    reject();
}

// Runs a modal open chooser for one existing picture file. The preview label is a child of the
// chooser and goes with it.
QString ChoosePictureFile(QWidget *parent)
{
    QFileDialog chooser(parent);
    chooser.setObjectName(u"PictureChooser"_s);
    UseSystemsChooser(chooser);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    // The filter's label reuses the second word of the button's caption, so the two read alike.
    const QString picture = u"انتخاب تصویر"_s.section(u' ', 1);
    chooser.setNameFilters({picture + u" (*.jpg *.jpeg *.bmp *.png)"_s, u"JPEG (*.jpg *.jpeg)"_s,
                            u"BMP (*.bmp)"_s, u"PNG (*.png)"_s});

    auto *preview = new QLabel(&chooser);
    preview->setObjectName(u"preview"_s);
    preview->setFixedSize(200, 120);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // The preview joins only a grid layout, in a new column to the right spanning rows 1 to 3;
    // without a grid the chooser has no preview.
    if (auto *grid = qobject_cast<QGridLayout *>(chooser.layout()))
        grid->addWidget(preview, 1, grid->columnCount(), 3, 1);
    QObject::connect(&chooser, &QFileDialog::currentChanged, preview, [preview](const QString &path) {
        // Only a regular file is opened: a pipe would hold the dialog.
        if (!QFileInfo(path).isFile()) {
            preview->clear();
            return;
        }
        QImageReader reader(path);
        const QSize size = reader.size();
        // An invalid size means the reader cannot tell the picture's dimensions, so the preview is
        // cleared instead of decoding the file.
        if (!size.isValid()) {
            preview->clear();
            return;
        }
        // Read at the preview's size: cheque pictures are large.
        reader.setScaledSize(size.scaled(preview->size(), Qt::KeepAspectRatio));
        // For example, a 4000 x 2000 scan scaled into 200 x 120 keeps its 2:1 ratio and is decoded
        // at 200 x 100.
        preview->setPixmap(QPixmap::fromImageReader(&reader));
    });
    // A cancel, or an accept with no file selected, gives an empty text.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return QString();
    // Returned with the platform's own separators, backslashes on Windows.
    return QDir::toNativeSeparators(chooser.selectedFiles().first());
}

// Needs frm_ChequeImage made beforehand. The dialog is reused, so when either size is not above 0
// the spin edits keep what the last run left. On cancel the references are left untouched and
// false is returned.
bool AskChequeImage(QString &path, int &width, int &height)
{
    // A picture without a recorded resolution keeps the size offered: the
    // template's own, not what the dialog last showed.
    if (width > 0 && height > 0) {
        frm_ChequeImage->edt_Width->setCurrentValue(width);
        frm_ChequeImage->edt_Length->setCurrentValue(height);
    }
    if (frm_ChequeImage->exec() != QDialog::Accepted)
        return false;
    width = frm_ChequeImage->currentWidth();
    height = frm_ChequeImage->currentHeight();
    path = frm_ChequeImage->fileName();
    return true;
}

// Centred over the main window at each showing, when there is one.
void Tfrm_ChequeImage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QWidget *main = MainWindow())
        CentreOver(this, main);
}
