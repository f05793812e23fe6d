#pragma once

// The rules of the note views that tests check: where a moment falls in a smoke, the length of a
// note's text, and the frames of the photo mosaic.

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// Unicode scalars: the unit in which the service limits a note's text.
qsizetype unicodeScalarCount(const QString &text);
// From `from` scalars on, how many are left ("19 characters left") or over the limit ("5
// characters over"); empty below.
QString noteCounterText(const QString &text, qsizetype limit, qsizetype from);

// The frames of n mosaic tiles across a width: one tile shaped by the first photo's aspect, three
// as one large tile beside two, else rows of two or three.
QList<QRectF> mosaicTileFrames(qsizetype count, double width, double aspect, double gap);

} // namespace cinderly
