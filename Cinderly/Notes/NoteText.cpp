/*
 * Stateless helpers for the note views: they measure a note's text, word its counter and lay out
 * photo tiles. The counter measures through unicodeScalarCount(), so both agree on length.
 */
#include "Cinderly/Notes/NoteText.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

qsizetype unicodeScalarCount(const QString &text)
{
    // QString holds UTF-16, where most emoji take two units; as UCS-4 each scalar counts once.
    return text.toUcs4().size();
}

QString noteCounterText(const QString &text, qsizetype limit, qsizetype from)
{
    const qsizetype count = unicodeScalarCount(text);
    if (count < from)
        return {};
    if (count <= limit)
        return u"%1 characters left"_s.arg(limit - count);
    return count - limit == 1 ? u"1 character over"_s : u"%1 characters over"_s.arg(count - limit);
}

QList<QRectF> mosaicTileFrames(qsizetype count, double width, double aspect, double gap)
{
    QList<QRectF> frames;
    if (count <= 0)
        return frames;
    if (count == 1) {
        // The aspect is held between 0.75 and 2: at width 300, 0.5 gives 400 and 3 gives 150. A
        // zero aspect takes the first branch and is not divided by.
        const double height = aspect <= 0.75 ? width / 0.75 : aspect > 2 ? width * 0.5 : width / aspect;
        frames.append({0, 0, width, std::min(440.0, height)});
        return frames;
    }
    if (count == 3) {
        // The side column takes what the rounded large tile leaves: width 308 and gap 8 give 192 +
        // 8 + 108.
        const double large = std::round(0.64 * (width - gap));
        const double tall = std::min(0.62 * width, 400.0);
        const double small = (tall - gap) * 0.5;
        frames.append({0, 0, large, tall});
        frames.append({large + gap, 0, width - gap - large, small});
        frames.append({large + gap, small + gap, width - gap - large, small});
        return frames;
    }
    QList<qsizetype> rows;
    if (count == 2)
        rows = {2};
    else if (count == 4)
        rows = {2, 2};
    else if (count == 5)
        rows = {2, 3};
    else
        rows = {3, count - 3};
    double y = 0;
    for (const qsizetype perRow : rows) {
        const double tile = (width - double(perRow - 1) * gap) / double(perRow);
        // For width 308 and gap 8, a lone pair is 150 square, while two rows of two are 112.5
        // high.
        const double height = perRow == 2 ? std::min(count == 2 ? tile : 0.75 * tile, 300.0) : std::min(0.8 * tile, 200.0);
        for (qsizetype column = 0; column < perRow; ++column)
            frames.append({double(column) * (tile + gap), y, tile, height});
        y += height + gap;
    }
    return frames;
}

} // namespace cinderly
