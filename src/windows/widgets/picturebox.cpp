#include "windows/widgets/picturebox.h"

#include "data/paths.h"
#include "wording/isolated.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

void PictureBox::setImage(const QImage &image)
{
    m_image = image;
    m_scaled = QPixmap();
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    if (!m_image.isNull()) {
        // A stretched copy is kept while it is of a sensible size; a page of
        // any other size (a template of 20000 mm) is drawn where it shows,
        // so that memory follows the screen, not the stored size.
        constexpr qint64 kCachedPixels = 4096LL * 4096;
        if (qint64(width()) * height() <= kCachedPixels) {
            if (m_scaled.size() != size())
                m_scaled = QPixmap::fromImage(m_image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            painter.drawPixmap(0, 0, m_scaled);
        } else {
            m_scaled = QPixmap();
            const QRect shown = event->rect();
            const double sx = double(m_image.width()) / width(), sy = double(m_image.height()) / height();
            const QRectF source(shown.x() * sx, shown.y() * sy, shown.width() * sx, shown.height() * sy);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(shown), m_image, source);
        }
    }
    if (!m_notice.isEmpty()) {
        // Where it can be read: the middle of what shows of the page.
        const QRect shown = visibleRegion().boundingRect().isEmpty() ? rect() : visibleRegion().boundingRect();
        painter.setPen(QColor(170, 0, 0));
        painter.drawText(shown.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, m_notice);
    }
}

bool PictureBox::showOrBlank(const QByteArray &bytes, const QSize &blank, const QString &missing)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QImage picture = bytes.isEmpty() ? QImage() : reader.read();
    if (!picture.isNull()) {
        m_notice.clear();
        setImage(picture);
        return true;
    }
    m_notice = bytes.isEmpty() ? missing : u"تصویر چک خوانده نمی شود (%1)"_s.arg(Isolated(reader.errorString()));
    QImage white(blank.boundedTo({4096, 4096}).expandedTo({1, 1}), QImage::Format_RGB32);
    white.fill(Qt::white);
    setImage(white);
    return false;
}

bool PictureBox::loadOrBlank(const QString &path, const QSize &blank)
{
    m_notice.clear();
    FileProblem problem = FileProblem::None;
    // Read as bytes, from a regular file only: a pipe would hold the window.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMostPictureBytes, &problem);
    if (problem != FileProblem::Missing) {
        QBuffer buffer;
        buffer.setData(bytes.value_or(QByteArray()));
        QImageReader reader(&buffer);
        const QImage picture = bytes ? reader.read() : QImage();
        if (!picture.isNull()) {
            setImage(picture);
            return true;
        }
        // Not a picture, cut short, too large, or no file at all: say so
        // where the picture would be; the template's items load all the same.
        const QString why = problem == FileProblem::NotAFile ? u"پرونده نیست"_s
            : problem == FileProblem::TooLarge               ? u"بزرگ‌تر از %1 مگابایت"_s.arg(kMostPictureBytes >> 20)
            : problem == FileProblem::Unreadable             ? u"خوانده نمی شود"_s
                                                             : reader.errorString();
        m_notice = u"تصویر چک خوانده نمی شود: %1 (%2)"_s.arg(Isolated(QDir::toNativeSeparators(path)), Isolated(why));
    }
    // White is white at any size: a huge stored size needs no huge bitmap.
    QImage white(blank.boundedTo({4096, 4096}).expandedTo({1, 1}), QImage::Format_RGB32);
    white.fill(Qt::white);
    setImage(white);
    return false;
}
