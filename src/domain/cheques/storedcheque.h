#pragma once

#include "domain/cheques/chequetexts.h"
#include "domain/cheques/sayadfields.h"

#include <QString>
#include <QVariant>

class Query;

// One cheque of the accounting package as stored, read once for a preview or
// a print: the fields the program reads, NULL where the row has none.
struct StoredCheque
{
    qint64 code = 0;
    bool found = false; // a code that matches no cheque reads as an empty cheque
    // Rows with this code: more than one and the row chosen cannot be told
    // from the others, so none of them is printed.
    int rows = 0;
    QVariant number; // shoomarehch
    QVariant tarikh;
    QVariant mablaghch;
    QVariant sharh;
    QVariant kind;
    QVariant status;
    QVariant esmcode; // the person
    SayadFields sayad; // this program's own fields of it

    // Its texts, and whether it may go to paper (never when its code is
    // not its own).
    ChequeTexts texts() const;
};

// The statement that reads one cheque by its code.
QString ChequeByCodeStatement(qint64 code);

// AppError when the database cannot be read.
StoredCheque ReadCheque(Query &q, qint64 code);

// The national ID and purpose of the cheque under the template list, as
// read, so that only what the user changed is stored.
class SayadFieldsEdit
{
public:
    // Reads the fields of the cheque `code` (none for 0). Empty when they
    // cannot be read: the print reads the cheque again and says what fails.
    void load(Query &q, qint64 code);
    const SayadFields &loaded() const { return m_loaded; }
    qint64 code() const { return m_code; }
    // Stores `typed` when it differs from what was read (an offered ID left
    // as it is needs no row: the print offers it again). AppError when the
    // database refuses it; what was read stays.
    void save(Query &q, const SayadFields &typed);

private:
    qint64 m_code = 0;
    SayadFields m_loaded;
    QVariant m_esmcode; // the cheque's person, for an ID offered later
};

