// A cheque's stored values, whatever the package's table holds, made into
// its texts and its page on a built-in template: never a crash, and a
// cheque allowed onto paper has every text a cheque needs, a payee that
// shows and stays on one line, a year a cheque can have, and a page that
// refuses nothing.

#include "domain/cheques/chequetexts.h"
#include "domain/printing/chequepage.h"
#include "domain/templates/templatestore.h"
#include "wording/storedtext.h"

#include "fuzzsupport.h"

#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

// Five texts cut from the input at its 0x1F bytes.
QStringList Fields(const uint8_t *data, size_t size)
{
    QStringList fields = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(QChar(0x1F));
    while (fields.size() < 5)
        fields << QString();
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QStringList f = Fields(data + 1, size - 1);
    // The amount as the database gives it: a decimal's text, or a double.
    const QVariant amount = data[0] & 1 ? QVariant(f[1]) : QVariant(f[1].toDouble());
    const QVariant none(QMetaType::fromType<QString>());
    const ChequeTexts texts = MakeChequeTexts(f[0], amount, f[2], data[0] & 2 ? none : QVariant(f[3]),
                                              data[0] & 4 ? none : QVariant(f[4]));
    if (!texts.printable())
        return 0;
    FUZZ_CHECK(!ShowsNothing(texts.payee), texts.payee);
    for (const QChar c : texts.payee) {
        FUZZ_CHECK(c.category() != QChar::Other_Control && c.category() != QChar::Separator_Line
                       && c.category() != QChar::Separator_Paragraph,
                   texts.payee);
    }
    FUZZ_CHECK(!texts.alphaDate.isEmpty() && !texts.digitAmount.isEmpty() && !texts.rialWords.isEmpty()
                   && !texts.tomanWords.isEmpty(),
               texts.digitDate + u' ' + texts.groupedAmount);
    const int year = texts.digitDate.left(4).toInt();
    FUZZ_CHECK(year >= kFirstChequeYear && year <= kLastChequeYear, texts.digitDate);
    // On the blank template every shown text has room, or is refused by name.
    static const TemplateRecord blank = [] {
        TemplateRecord record;
        record.width = 170;
        record.height = 85;
        for (const SeedItem &seed : BuiltInTemplates().first().items) {
            TemplateItem item;
            item.name = seed.name;
            item.left = seed.left;
            item.right = seed.right;
            item.top = seed.top;
            item.bidiMode = seed.bidiMode;
            item.visibility = 1;
            item.fontName = u"Tahoma"_s;
            item.fontSize = 12;
            item.caption = seed.caption;
            item.field = seed.field;
            record.items << item;
        }
        return record;
    }();
    const ChequePage page = MakeChequePage(blank, texts, 96);
    for (const PlacedText &text : page.texts) {
        if (text.visible && text.overflow.isEmpty())
            FUZZ_CHECK(!text.lines.isEmpty(), text.item);
    }
    return 0;
}
