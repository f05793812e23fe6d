#pragma once

#include <QtCore/qhashfunctions.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringview.h>

#include <map>
#include <optional>
#include <span>

namespace cinderly::setup {

// What the set-up knows of Pit Boss grills: the controller boards, whether each can be added, and
// which models are built on which board. Compiled in; nothing refreshes it at run time.
namespace PitBossCatalog {

struct Board
{
    // The board code, upper case, as it is stored under.
    QString name;
    bool supported = false;
    // Why an unsupported board cannot be added; only unsupported boards have one.
    std::optional<QString> unsupportedReason;

    bool operator==(const Board &) const = default;
};

size_t qHash(const Board &board, size_t seed = 0);

// One grill model on one board. A model code is compared exactly: case, spaces and punctuation count.
struct Model
{
    QStringView modelCode;
    QStringView board;
};

// Keyed by the upper-case board code.
const std::map<QString, Board> &boards();
// Every row, ordered by model code byte by byte; a model built on two boards has two rows.
std::span<const Model> models();
// The model codes on a board given in any case, in table order; none for an unknown board.
QList<QString> models(QStringView board);

// Whether some row pairs exactly this model code with exactly this board code.
bool isModelOnBoard(QStringView modelCode, QStringView board);
// Whether any row holds this model code.
bool isKnownModel(QStringView modelCode);

} // namespace PitBossCatalog

} // namespace cinderly::setup
