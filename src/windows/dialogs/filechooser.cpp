/*
 * Adapts Qt's file and font dialogs to a right-to-left program. On Windows the native file chooser
 * is kept unless native dialogs are turned off. Otherwise Qt's own chooser is used, with a proxy
 * model that keeps detail columns left to right and a left-to-right path box. The font dialog's
 * sample shows Persian text, and ChooseFileToSave builds a save chooser that opens in Documents.
 */
#include "windows/dialogs/filechooser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QIdentityProxyModel>
#include <QStandardPaths>

namespace {

class LeftToRightDetails : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        QVariant value = QIdentityProxyModel::data(index, role);
        // Column 0 is the name, which reads in its own direction.
        if (role == Qt::DisplayRole && index.column() > 0 && value.typeId() == QMetaType::QString)
            return QString(QChar(0x202A) + value.toString() + QChar(0x202C)); // LRE ... PDF
        return value;
    }
};

} // namespace

void MakeReadableRightToLeft(QFileDialog &chooser)
{
    // The proxy is parented to the chooser, so it is deleted with it.
    chooser.setProxyModel(new LeftToRightDetails(&chooser));
    // The path box is found by object name; if Qt has no child of that name, it is left alone.
    if (auto *path = chooser.findChild<QComboBox *>(QStringLiteral("lookInCombo")))
        path->setLayoutDirection(Qt::LeftToRight);
}

void UseSystemsChooser(QFileDialog &chooser)
{
#ifdef Q_OS_WIN
    // On Windows the native chooser is kept unless the application disables native dialogs;
    // elsewhere Qt's own chooser is always used.
    if (!QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs))
        return;
#endif
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    MakeReadableRightToLeft(chooser);
}

void ShowPersianSample(QFontDialog &dialog)
{
    // Qt's dialog has no word for its sample: it is the line edit in the
    // sample's group box, given the writing system's sample again whenever
    // the list of families is read.
    const QString latin = QFontDatabase::writingSystemSample(QFontDatabase::Any);
    const QString persian = QStringLiteral("چاپ چک 1,500");
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        // Only line edits whose parent is a group box are taken as the sample.
        if (!qobject_cast<QGroupBox *>(edit->parentWidget()))
            continue;
        edit->setLayoutDirection(Qt::RightToLeft);
        edit->setAlignment(Qt::AlignCenter);
        edit->setText(persian);
        // When the dialog puts back the Latin sample, it is replaced with the Persian one;
        // anything the user types stays.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, latin, persian](const QString &text) {
            if (text == latin)
                edit->setText(persian);
        });
    }
}

QString ChooseFileToSave(QWidget *parent, const QString &objectName, const QString &title, const QString &filter,
                         const QString &suffix, const QString &name)
{
    QFileDialog chooser(parent);
    chooser.setObjectName(objectName);
    UseSystemsChooser(chooser);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setDefaultSuffix(suffix);
    chooser.setNameFilter(filter);
    chooser.setWindowTitle(title);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath creates Documents if it is missing; if that fails or the path is empty, the dialog's
    // own start folder is used.
    if (!documents.isEmpty() && QDir().mkpath(documents))
        chooser.setDirectory(documents);
    chooser.selectFile(name);
    // A cancelled dialog or one with no selection returns an empty string; otherwise the first
    // selected file is returned.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return QString();
    return chooser.selectedFiles().first();
}
