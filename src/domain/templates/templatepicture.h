#pragma once

#include <QByteArray>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class Dialect;
class Query;

// A template's picture is kept in the database, beside the template, so
// that every machine on it shows it; the path it was chosen from is kept
// too, for a template made before and for the user to read.
inline const QString kPictureTable = QStringLiteral("ChequePicture");
QStringList CreateChequePictureTableStatement(const Dialect &dialect);
QString DeleteChequePictureStatement(qint64 chequeId);
QStringList InsertChequePictureStatement(const Dialect &dialect, qint64 chequeId, const QString &fileName,
                                         const QByteArray &bytes);
bool HasPictureTable(Query &q);

// The file name of a picture's path, whichever system's separators it was
// written with.
QString PictureFileName(const QString &path);

// A template's picture as found: its bytes, or none and where it was
// looked for.
struct TemplatePicture
{
    QByteArray bytes;
    QString foundAt; // empty when it came from the database
    QStringList lookedAt; // the files tried, in order
    bool found() const { return !bytes.isEmpty(); }
};

// The picture of the template `chequeId`: the one stored in the database;
// else the file at `imagePath`, then the file of the same name in
// `programFolder` (where the built-in pictures lie on every machine). The
// first machine that finds it stores it, when it can. AppError only when
// the database cannot be read.
TemplatePicture FindTemplatePicture(Query &q, qint64 chequeId, const QString &imagePath,
                                    const QString &programFolder);

// The bytes of a chosen picture as they are kept: untouched, unless they
// are a large scan (over 3 MB), kept re-encoded at no more than 300 dots
// per inch of the template's size. Empty when they are not a picture.
QByteArray KeptPicture(const QByteArray &bytes, const QSizeF &millimetres);

// The size of the leaf a picture was scanned from, in whole millimetres:
// what its recorded resolution makes of it, when that is a cheque's size
// (a screenshot's 72 dots per inch or a resolution of 1 gives none).
std::optional<QSize> ScannedLeafSizeMm(const QByteArray &bytes);

// Says that a template's picture is missing, and where it was looked for.
QString MissingPictureMessage(const TemplatePicture &picture);
