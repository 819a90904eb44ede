#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

class Query;
struct ChequePage;

// Pages printed to check a printer and a template before a cheque is
// wasted. None of them is a cheque: none is registered.

// Where an item's text is anchored on the page, in millimetres from the top
// left corner: the left edge for the two digit items, the right edge for the
// four word items, at the text's top.
struct ItemAnchor
{
    QString name;
    QPointF at;
};
QVector<ItemAnchor> ItemAnchors(const ChequePage &page);

// On the page's size and orientation: a millimetre scale along the
// top and the right edge, a cross at each shown item's anchor, and the
// printer's name and offset; everything moved by the printer's offset. Goes
// to the printer chosen on this machine. False when nothing was printed;
// AppError, before any paper, for a page of a size no cheque has.
bool PrintCalibrationPage(const ChequePage &page);

// The cheque `code` filled into the template `chequeId` with the cheque's
// picture under its texts, on the chosen printer and with its offset, to be
// held against a real blank cheque. The picture is the one the database
// keeps, or found as `FindTemplatePicture` finds it from `programFolder`.
// Throws AppError for a cheque that must not be printed, and for a template
// whose picture is missing. False when nothing was printed.
bool PrintProof(Query &q, qint64 chequeId, qint64 code, const QString &programFolder);

// The filled cheque as a PDF file of the template's size, its texts where
// the template puts them (no printer's offset), with or without the picture.
// Throws AppError for a cheque that must not be printed, and, with the
// picture, for a template whose picture is missing. False, and why in
// `why` when it is known, when the file could not be written whole; a file
// of the name already there is then left as it was.
bool ExportChequePdf(Query &q, qint64 chequeId, qint64 code, const QString &file, bool withPicture,
                     const QString &programFolder, QString *why = nullptr);

// True for the bytes of a whole PDF file: its header and its end mark.
bool IsWholePdf(const QByteArray &bytes);
