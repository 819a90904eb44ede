// A template's picture as anything may have stored it (a file renamed, cut
// short, or made to hurt): shown, or a white leaf saying why, never a crash;
// the size proposed from it is a cheque's or none; what is kept of it is a
// picture or nothing.

#include "domain/printing/chequepage.h"
#include "domain/templates/templatepicture.h"
#include "windows/widgets/picturebox.h"

#include "fuzzsupport.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The leaf's size on screen, then the picture.
    const QSize shown(1 + data[0] * 3, 1 + data[1] * 2);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    PictureBox box;
    box.resize(shown);
    const bool read = box.showOrBlank(bytes, shown, u"تصویر ندارد"_s);
    FUZZ_CHECK(!box.image().isNull(), QString());
    FUZZ_CHECK(read == box.notice().isEmpty(), box.notice());
    (void)box.grab(); // painted, stretched to the leaf

    if (const std::optional<QSizeF> recorded = RecordedSizeMm(box.image()); read && recorded) {
        FUZZ_CHECK(std::isfinite(recorded->width()) && recorded->width() > 0, QString::number(recorded->width()));
        FUZZ_CHECK(std::isfinite(recorded->height()) && recorded->height() > 0, QString::number(recorded->height()));
    }
    if (const std::optional<QSize> leaf = ScannedLeafSizeMm(bytes)) {
        FUZZ_CHECK(leaf->width() >= kLeastPageMm && leaf->width() <= kMostPageMm, QString::number(leaf->width()));
        FUZZ_CHECK(leaf->height() >= kLeastPageMm && leaf->height() <= kMostPageMm, QString::number(leaf->height()));
    }

    const QByteArray kept = KeptPicture(bytes, QSizeF(shown) / 4);
    FUZZ_CHECK(kept.isEmpty() || kept == bytes, QString::number(kept.size()));
    if (!kept.isEmpty()) {
        QBuffer buffer;
        buffer.setData(kept);
        FUZZ_CHECK(QImageReader(&buffer).canRead(), QString());
    }
    return 0;
}
