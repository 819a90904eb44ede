#pragma once

#include <QString>

// A payee's national ID as it goes on a cheque: ten digits whose last is the
// check digit of a person's national code (کد ملی), or eleven whose last is
// the check digit of a legal entity's national ID (شناسه ملی). Persian and
// Arabic-Indic digits read as the digits they are; blanks around it are
// dropped. Returns the ID in ASCII digits, or throws AppError saying in
// Persian why it is not one. An empty text is no ID, and is refused too:
// whether a payee needs one is the caller's to decide.
QString CheckedNationalId(const QString &typed);

// The check digit's rules alone, on ASCII digits of the right length.
bool IsValidNationalCode(const QString &tenDigits);
bool IsValidLegalEntityId(const QString &elevenDigits);
