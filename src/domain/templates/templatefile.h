#pragma once

#include "domain/templates/templatestore.h"

#include <QByteArray>

// A template as one file, to be carried to another office or database: a
// UTF-8 JSON object
//   {"format": "chequeprint-template", "version": 1, "title", "width",
//    "height", "orientation", "pictureFile", "picture" (base64, or absent),
//    "items": [{"name", "left", "right", "top", "visibility", "alignment",
//               "bidiMode", "fontName", "fontStyle", "fontSize",
//               "fontColor", "caption", "field": {"length", "secondLine",
//               "floorPercent"} or absent}]}
// A later version adds members; one this program does not know is refused.
inline constexpr int kTemplateFileVersion = 1;

// The file of a template and its picture (empty: none).
QByteArray TemplateFile(const TemplateRecord &record, const QByteArray &picture);

// The template a file holds, as a new one (no id), its picture in
// `picture`. Throws AppError with the reason, in Persian, for a file that is
// empty, cut short, not such a file, of a later version, or whose items or
// picture cannot be used.
TemplateRecord ReadTemplateFile(const QByteArray &bytes);
