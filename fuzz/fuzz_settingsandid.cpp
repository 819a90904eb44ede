// Database.txt's bytes in any encoding a machine may have written, and a
// national ID as typed or pasted: never a crash; a settings text carries
// no byte-order mark; an ID accepted is ten ASCII digits whose check digit
// holds (a person's) or eleven of a legal entity's.

#include "data/apperror.h"
#include "data/paths.h"
#include "wording/nationalid.h"

#include "fuzzsupport.h"

namespace {

bool CheckDigitHolds(const QString &id)
{
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (id[i].unicode() - u'0') * (10 - i);
    const int rest = sum % 11;
    const int check = id[9].unicode() - u'0';
    return rest < 2 ? check == rest : check == 11 - rest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = SettingsText(bytes);
    FUZZ_CHECK(!text.startsWith(QChar(0xFEFF)), text);

    const QString typed = QString::fromUtf8(bytes);
    QString id;
    try {
        id = CheckedNationalId(typed);
    } catch (const AppError &e) {
        FUZZ_CHECK(!e.message().isEmpty(), typed);
        return 0;
    }
    FUZZ_CHECK(id.size() == 10 || id.size() == 11, id);
    for (const QChar c : id)
        FUZZ_CHECK(c >= u'0' && c <= u'9', id);
    FUZZ_CHECK(id.size() == 10 ? CheckDigitHolds(id) : IsValidLegalEntityId(id), id);
    return 0;
}
