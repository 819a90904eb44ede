// A template file from anywhere (mail, a stick, another version): read or
// refused with a reason, never a crash; a template read makes a page that
// is drawn only when it is of a cheque's size and every shown text is in
// its field on it.

#include "data/apperror.h"
#include "domain/cheques/chequetexts.h"
#include "domain/printing/chequepage.h"
#include "domain/templates/templatefile.h"
#include "domain/templates/templatestore.h"

#include "fuzzsupport.h"

#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TemplateRecord record;
    try {
        record = ReadTemplateFile(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const AppError &e) {
        FUZZ_CHECK(!e.message().isEmpty(), QString());
        return 0;
    }
    for (const TemplateItem &item : std::as_const(record.items))
        FUZZ_CHECK(StoredFont(item).pointSize() <= kMostFontPoints, item.name);
    static const ChequeTexts texts = MakeChequeTexts(u"1403/07/15"_s, 1500000, u"شرکت آریا"_s, QVariant(), QVariant());
    const ChequePage page = MakeChequePage(record, texts, 96);
    if (!page.refusal().isEmpty())
        return 0;
    FUZZ_CHECK(PageSizeRefusal(page.frame).isEmpty(), QString::number(page.frame.width));
    const auto millimetres = [](int pixels) { return pixels * 25.4 / 96; };
    for (const PlacedText &text : page.texts) {
        if (!text.visible)
            continue;
        FUZZ_CHECK(!text.lines.isEmpty(), text.item);
        for (const QRect &box : text.lineBoxes) {
            FUZZ_CHECK(millimetres(box.left()) >= -1 && millimetres(box.right()) <= page.frame.width + 1
                           && millimetres(box.top()) >= -1 && millimetres(box.bottom()) <= page.frame.length + 1,
                       text.item);
        }
    }
    return 0;
}
