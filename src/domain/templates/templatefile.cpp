/*
 * Writes a template and its picture as one indented JSON document, and reads such a document back
 * into a TemplateRecord, refusing anything it cannot use. Reading checks in order: size and
 * emptiness, JSON syntax, the format tag and version, then each header value, the optional picture
 * and every item. Each value goes through Whole or Text with its own range or length. Every
 * refusal goes through Refuse, which throws an AppError with the same Persian prefix, so a caller
 * gets either a complete record or an exception, never a partly filled one.
 */
#include "domain/templates/templatefile.h"

#include "data/apperror.h"
#include "domain/templates/templatepicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Written into every file and required unchanged on reading; a file with any other format value is
// refused.
const QString kFormat = u"chequeprint-template"_s;
// No template needs more: a cheque at 600 dpi is some 5,000 pixels across.
constexpr qsizetype kLargestFile = 64 * 1024 * 1024;
// Checked against each side of the picture as its header gives it, not against the file size.
constexpr int kLargestSide = 12000;
// Places and sizes within reason, as a page can hold them.
constexpr int kFarthest = 1000000;

[[noreturn]] void Refuse(const QString &why)
{
    throw AppError(u"این پرونده فرم چک خوانده نشد: "_s + why);
}

int Whole(const QJsonObject &object, const QString &key, int low, int high)
{
    const QJsonValue value = object.value(key);
    const double number = value.toDouble();
    // JSON numbers all arrive as doubles, so a whole number is one that is a double, lies in the
    // range and has no fraction: 3 passes, while 2.5, "3" or a missing key are refused.
    if (!value.isDouble() || !(number >= low && number <= high) || std::floor(number) != number)
        Refuse(u"مقدار «%1» درست نیست."_s.arg(key));
    return int(number);
}

QString Text(const QJsonObject &object, const QString &key, int longest)
{
    const QJsonValue value = object.value(key);
    // A missing or non-string value is refused; the limit counts UTF-16 code units, as
    // QString::size does.
    if (!value.isString() || value.toString().size() > longest)
        Refuse(u"مقدار «%1» درست نیست."_s.arg(key));
    return value.toString();
}

} // namespace

QByteArray TemplateFile(const TemplateRecord &record, const QByteArray &picture)
{
    QJsonObject file{{u"format"_s, kFormat},
                     {u"version"_s, kTemplateFileVersion},
                     {u"title"_s, record.title},
                     {u"width"_s, record.width},
                     {u"height"_s, record.height},
                     {u"orientation"_s, record.orientation},
                     {u"pictureFile"_s, PictureFileName(record.imagePath)}};
    if (!picture.isEmpty())
        file.insert(u"picture"_s, QString::fromLatin1(picture.toBase64()));
    QJsonArray items;
    for (const TemplateItem &item : record.items) {
        QJsonObject row{{u"name"_s, item.name},           {u"left"_s, item.left},
                        {u"right"_s, item.right},         {u"top"_s, item.top},
                        {u"visibility"_s, item.visibility}, {u"alignment"_s, item.alignment},
                        {u"bidiMode"_s, item.bidiMode},   {u"fontName"_s, item.fontName},
                        {u"fontStyle"_s, item.fontStyle}, {u"fontSize"_s, item.fontSize},
                        {u"fontColor"_s, item.fontColor}, {u"caption"_s, item.caption}};
        // The field object is written only for items that keep one; reading then leaves item.field
        // empty for the others.
        if (item.field) {
            row.insert(u"field"_s, QJsonObject{{u"length"_s, item.field->length},
                                               {u"secondLine"_s, item.field->secondLine},
                                               {u"floorPercent"_s, item.field->floorPercent}});
        }
        items.append(row);
    }
    file.insert(u"items"_s, items);
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

TemplateRecord ReadTemplateFile(const QByteArray &bytes)
{
    // A file of only whitespace counts as empty.
    if (bytes.trimmed().isEmpty())
        Refuse(u"پرونده خالی است."_s);
    // The size cap comes before parsing, so an oversized file is never handed to the JSON parser.
    if (bytes.size() > kLargestFile)
        Refuse(u"پرونده بزرگ‌تر از آن است که فرم چکی باشد."_s);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        Refuse(u"پرونده فرم چک این برنامه نیست، یا ناقص است."_s);
    const QJsonObject file = document.object();
    if (file.value(u"format"_s).toString() != kFormat)
        Refuse(u"پرونده فرم چک این برنامه نیست."_s);
    // Any version up to the current one is read the same way; the range only refuses non-numbers
    // and nonsense before the newer-version test.
    const int version = Whole(file, u"version"_s, 1, 1000000);
    if (version > kTemplateFileVersion)
        Refuse(u"پرونده با نسخه تازه‌تری از برنامه ساخته شده است (نسخه %1)؛ برنامه را به‌روز کنید."_s.arg(version));

    TemplateRecord record;
    // The 50-character limit is checked before trimming, so padding counts against it; a title
    // made only of spaces is then refused as empty.
    record.title = Text(file, u"title"_s, 50).trimmed();
    if (record.title.isEmpty())
        Refuse(u"فرم عنوان ندارد."_s);
    record.width = Whole(file, u"width"_s, 1, 10000);
    record.height = Whole(file, u"height"_s, 1, 10000);
    record.orientation = Whole(file, u"orientation"_s, -1, 1000);
    record.imagePath = Text(file, u"pictureFile"_s, 255);
    if (file.contains(u"picture"_s)) {
        const QJsonValue picture = file.value(u"picture"_s);
        // Strict decoding gives a failed result on any base64 error instead of a partial array.
        // The isString test below also catches a non-string value, which toString turns into empty
        // text.
        const auto decoded = QByteArray::fromBase64Encoding(picture.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!picture.isString() || !decoded)
            Refuse(u"تصویر چک در پرونده خراب است."_s);
        QBuffer buffer;
        buffer.setData(*decoded);
        QImageReader reader(&buffer);
        // QImageReader takes the size from the image header, so the side limit is checked before
        // the picture is stored.
        const QSize size = reader.size();
        if (!reader.canRead() || !size.isValid())
            Refuse(u"تصویر چک در پرونده، تصویر نیست."_s);
        if (size.width() > kLargestSide || size.height() > kLargestSide)
            Refuse(u"تصویر چک در پرونده بیش از اندازه بزرگ است (%1 × %2)."_s.arg(size.width()).arg(size.height()));
        record.picture = *decoded;
    }
    const QJsonValue items = file.value(u"items"_s);
    if (!items.isArray())
        Refuse(u"قلم‌های فرم در پرونده نیست."_s);
    for (const QJsonValue &value : items.toArray()) {
        if (!value.isObject())
            Refuse(u"قلم‌های فرم در پرونده خراب است."_s);
        const QJsonObject row = value.toObject();
        TemplateItem item;
        item.name = Text(row, u"name"_s, 50);
        // Only the known item names are taken; any other name refuses the whole file.
        if (!ItemNames().contains(item.name))
            Refuse(u"قلم «%1» شناخته نیست."_s.arg(item.name));
        item.left = Whole(row, u"left"_s, -kFarthest, kFarthest);
        item.right = Whole(row, u"right"_s, -kFarthest, kFarthest);
        item.top = Whole(row, u"top"_s, -kFarthest, kFarthest);
        item.visibility = Whole(row, u"visibility"_s, 0, 1);
        item.alignment = Whole(row, u"alignment"_s, 0, 2);
        item.bidiMode = Whole(row, u"bidiMode"_s, 0, 3);
        item.fontName = Text(row, u"fontName"_s, 50);
        item.fontStyle = Whole(row, u"fontStyle"_s, 0, 255);
        item.fontSize = Whole(row, u"fontSize"_s, 0, 400);
        // Any int is accepted, since the stored colour uses all 32 bits.
        item.fontColor = Whole(row, u"fontColor"_s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        item.caption = Text(row, u"caption"_s, 255);
        if (row.contains(u"field"_s)) {
            // A field value that is not an object becomes an empty object, whose missing length
            // Whole then refuses.
            const QJsonObject field = row.value(u"field"_s).toObject();
            item.field = ItemField{Whole(field, u"length"_s, 0, kFarthest), Whole(field, u"secondLine"_s, 0, kFarthest),
                                   Whole(field, u"floorPercent"_s, 1, 100)};
        }
        // The item's chequeId stays 0, so the record comes back as a new template with no id.
        record.items << item;
    }
    return record;
}
