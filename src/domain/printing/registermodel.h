#pragma once

#include "domain/cheques/chequelistmodel.h"

// The register list in a grid: the cheque, the print, and its state in
// words; a spoiled leaf and a print never confirmed tinted apart.
class RegisterModel : public ChequeListModel
{
    Q_OBJECT

public:
    explicit RegisterModel(ChequeList &list, QObject *parent = nullptr);

    // The print in the row: 0 for a print never confirmed, which has no
    // leaf of the register's to mark.
    qint64 logId(int row) const;
    qint64 code(int row) const;
    bool isSpoiledLeaf(int row) const;

    QVariant data(const QModelIndex &index, int role) const override;

    // The state's column, which the list does not hold.
    static inline const QString StateField = QStringLiteral("State");
    static QList<GridColumn> Columns();

private:
    QVariant value(int row, const QString &field) const;
};

// The tint of a print never confirmed.
QColor UnconfirmedRowColour();
