/*
 * Reads the board code out of a grill's Bluetooth name or controller ID, and shortens an ID for
 * display. Recognition tries the known codes first, then a looser rule for names that start with
 * PB, and its flag tells the two apart. Lengths are counted in whole characters, so a character
 * made of several code units is neither miscounted nor cut.
 */
#include "CinderlySetup/DansonsBoard.h"

#include <QtCore/qstringview.h>
#include <QtCore/qtextboundaryfinder.h>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace cinderly::setup::DansonsBoard {

namespace {

// The longer codes come before their prefixes: "PBM2-1" is a PBM2, not a PBM.
constexpr std::array<QStringView, 20> knownBoards{
    u"PBM2", u"PBL2", u"PBL3", u"PBV2", u"PBVA", u"PBC2", u"PBX1", u"PBM", u"PBL", u"PBA",
    u"PBV",  u"PBC",  u"PBD",  u"PBE",  u"PBT",  u"PBG",  u"PBP",  u"PBB", u"LBL", u"LFS"};

// Where each character (grapheme cluster) starts; plain ASCII text needs no boundary search.
QList<qsizetype> characterStarts(QStringView text)
{
    QList<qsizetype> starts;
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        for (qsizetype at = 0; at < text.size(); ++at)
            starts.append(at);
        return starts;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder returns -1 past the last boundary, which ends the loop; the text's end is not a
    // start.
    for (qsizetype at = 0; at >= 0 && at < text.size(); at = finder.toNextBoundary())
        starts.append(at);
    return starts;
}

bool isBoardCharacter(QStringView character)
{
    // The first code point decides, so a letter followed by combining marks still passes.
    const char32_t first = character.toUcs4().value(0);
    return QChar::isLetterOrNumber(first);
}

} // namespace

std::optional<Recognition> recognize(const QString &name)
{
    const QString upper = name.toUpper();
    for (const QStringView code : knownBoards) {
        // The dash must follow the code directly: "PBM21-1" matches nothing here and falls to the
        // looser rule, which gives PBM21.
        if (upper.size() > code.size() && upper.startsWith(code) && upper.at(code.size()) == u'-')
            return Recognition{code.toString(), false};
    }
    const qsizetype dash = upper.indexOf(u'-');
    if (dash < 0 || !upper.startsWith(u"PB"))
        return std::nullopt;
    const QStringView prefix = QStringView(upper).left(dash);
    const QList<qsizetype> starts = characterStarts(prefix);
    // The count includes "PB" itself, leaving one to three characters after it; "PB-1" is
    // rejected.
    if (starts.size() < 3 || starts.size() > 5)
        return std::nullopt;
    for (qsizetype index = 0; index < starts.size(); ++index) {
        const qsizetype end = index + 1 < starts.size() ? starts.at(index + 1) : prefix.size();
        if (!isBoardCharacter(prefix.mid(starts.at(index), end - starts.at(index))))
            return std::nullopt;
    }
    return Recognition{prefix.toString(), true};
}

std::optional<QString> boardCode(const QString &controllerID)
{
    const qsizetype dash = controllerID.indexOf(u'-');
    // A leading dash would give an empty code, so it counts as none.
    if (dash <= 0)
        return std::nullopt;
    return controllerID.left(dash).toUpper();
}

QString maskedControllerID(const QString &controllerID)
{
    const qsizetype dash = controllerID.indexOf(u'-');
    if (dash < 0)
        return u"…"_s;
    const QStringView rest = QStringView(controllerID).mid(dash + 1);
    const QList<qsizetype> starts = characterStarts(rest);
    // Keeps the last three characters after the first dash: "PBL-A1B2C3" becomes "PBL-…2C3", and
    // "PBL-12" becomes "PBL-…12".
    const QStringView tail = starts.size() <= 3 ? rest : rest.mid(starts.at(starts.size() - 3));
    return controllerID.left(dash) + u"-…"_s + tail.toString();
}

} // namespace cinderly::setup::DansonsBoard
