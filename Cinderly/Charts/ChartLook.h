#pragma once

// What every chart painter draws with besides its data: the appearance its colours resolve for and
// the font family of its texts. Texts stand at fixed sizes in points, whatever the user's text
// size, because the chart's geometry is fixed too.

#include "Cinderly/DesignSystem/DynamicColor.h"

#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>

namespace cinderly {

struct ChartLook
{
    bool dark = false;
    // Empty: the application's font.
    QString fontFamily;

    QColor color(const DynamicColor &color) const { return color.resolved(dark); }
    QColor color(const DynamicColor &color, qreal opacity) const;
    QFont font(qreal size, QFont::Weight weight = QFont::Normal) const;

    bool operator==(const ChartLook &) const = default;
};

// The width of one line of text as the charts measure it: in a box of 2000 by 200 points.
qreal chartTextWidth(const QFont &font, const QString &text);

} // namespace cinderly
