// The search's condition from whatever is typed or pasted into the filters:
// never a crash; every text stays inside its quoted literal (the statement
// splits into the fixed clauses and nothing else), and an amount that is no
// number is refused before anything is sent.

#include "data/apperror.h"
#include "domain/cheques/search.h"

#include "fuzzsupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The statement with its quoted literals taken out; false when one is not
// closed. A NUL stands outside the quotes as NCHAR(0) or char(0).
bool WithoutLiterals(const QString &text, QString &rest)
{
    bool inside = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\'') {
            if (inside && i + 1 < text.size() && text[i + 1] == u'\'') {
                ++i;
                continue;
            }
            inside = !inside;
            rest += u'#';
            continue;
        }
        if (!inside)
            rest += text[i];
    }
    return !inside;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QStringList f =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2)).split(QChar(0x1F));
    const auto field = [&f, data](int i) -> std::optional<QString> {
        if (!(data[0] & (1 << i)))
            return std::nullopt;
        return f.value(i);
    };
    ChequeSearch search;
    search.number = field(0);
    search.bank = field(1);
    search.account = field(2);
    search.description = field(3);
    search.person = field(4);
    search.status = field(5);
    if (data[0] & 0x40)
        search.amount = std::make_pair(int(data[1] % 4), f.value(6));
    const Dialect dialect(data[0] & 0x80 ? Dialect::SqlServer : Dialect::Sqlite);
    QString condition;
    try {
        condition = SearchCondition(dialect, search);
    } catch (const AppError &) {
        FUZZ_CHECK(search.amount.has_value(), f.value(6));
        return 0;
    }
    QString rest;
    FUZZ_CHECK(WithoutLiterals(condition, rest), condition);
    // What stands outside the literals is the program's own: the clauses'
    // columns and operators, and the joins round a NUL.
    rest.remove(u" + NCHAR(0) + "_s).remove(u" || char(0) || "_s);
    FUZZ_CHECK(!rest.contains(u';') && !rest.contains(u"--"_s) && !rest.contains(u"/*"_s), rest);
    for (const QChar c : rest)
        FUZZ_CHECK(c.unicode() < 128, condition);
    return 0;
}
