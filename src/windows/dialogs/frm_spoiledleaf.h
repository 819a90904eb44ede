#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Why a printed leaf is void, and its serial when the user has it at hand.
class Tfrm_SpoiledLeaf : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_SpoiledLeaf(QWidget *parent = nullptr);

    QLabel *lbl_Print;
    QComboBox *cmb_Reason; // the usual reasons, or one typed
    QLineEdit *edt_Serial;
    QPushButton *btn_Ok;
    QPushButton *btn_Cancel;

    // Asks about the print `print` describes; false when the user cancels.
    bool ask(const QString &print, QString &reason, QString &serial);

private:
    void accept() override;
};
