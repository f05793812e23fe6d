/*
 * Holds the compiled-in tables of Pit Boss boards and models and answers lookups in them. The two
 * tables are joined only by the board code: a row's board is looked up as a key of boards(). The
 * map of boards is built on first use, while the model rows are constant data scanned from start
 * to end on each query. Nothing checks the tables against each other, so a new board code has to
 * be added to both.
 */
#include "CinderlySetup/PitBossCatalog.h"

#include <QtCore/qlist.h>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace cinderly::setup::PitBossCatalog {

namespace {

// Ordered by model code, byte by byte.
constexpr std::array<Model, 147> catalogModels{{
    {u"LG0800BL", u"LBL"},
    {u"LG1000BL", u"LBL"},
    {u"LG1200BL", u"LBL"},
    {u"LG1200FL", u"LFS"},
    {u"LG1200FP", u"LFS"},
    {u"LG300BL", u"LBL"},
    {u"LG800FL", u"LFS"},
    {u"LG800FP", u"LFS"},
    {u"LGV4BL", u"LBL"},
    {u"Lexington Wi-Fi Upgrade", u"PBM"},
    {u"PB0500SP", u"PBC"},
    {u"PB0820SP/SPW", u"PBC"},
    {u"PB1000D3", u"PBC"},
    {u"PB1000NC1", u"PBC"},
    {u"PB1000NXW", u"PBM"},
    {u"PB1000PL", u"PBG"},
    {u"PB1000R1", u"PBV"},
    {u"PB1000R2", u"PBV"},
    {u"PB1000S1", u"PBV"},
    {u"PB1000SC1", u"PBV"},
    {u"PB1000SC2", u"PBC"},
    {u"PB1000SP", u"PBC"},
    {u"PB1000T1", u"PBV"},
    {u"PB1000T2", u"PBV"},
    {u"PB1000T3", u"PBC"},
    {u"PB1000T4", u"PBC"},
    {u"PB1000XL/PB1000SC3", u"PBC"},
    {u"PB1000XLW1 (Austin XL)", u"PBC"},
    {u"PB1020CS2", u"PBM"},
    {u"PB1020DX", u"PBL3"},
    {u"PB1020NXW", u"PBM"},
    {u"PB1100HTC", u"PBE"},
    {u"PB1100PS1", u"PBC"},
    {u"PB1100PSC1", u"PBC"},
    {u"PB1100PSC2", u"PBL"},
    {u"PB1100PSC3", u"PBL"},
    {u"PB1100SP/SPW", u"PBC"},
    {u"PB1100SPW2", u"PBC2"},
    {u"PB1150 PS3", u"PBT"},
    {u"PB1150DX", u"PBL3"},
    {u"PB1150DX", u"PBL2"},
    {u"PB1150G/GW", u"PBC"},
    {u"PB1150PS2", u"PBL"},
    {u"PB1150PS3", u"PBA"},
    {u"PB1230", u"PBC"},
    {u"PB1230CS1", u"PBM"},
    {u"PB1230G/GW", u"PBC"},
    {u"PB1230SP/SPW", u"PBC"},
    {u"PB1250 CS2", u"PBT"},
    {u"PB1250 NX", u"PBT"},
    {u"PB1250 PL", u"PBT"},
    {u"PB1250CS", u"PBM"},
    {u"PB1250CS2", u"PBA"},
    {u"PB1250NX", u"PBA"},
    {u"PB1250PL", u"PBA"},
    {u"PB1285KC", u"PBG"},
    {u"PB1285PC", u"PBG"},
    {u"PB1300 M", u"PBT"},
    {u"PB1300 PS4", u"PBT"},
    {u"PB1300M", u"PBA"},
    {u"PB1300PS4", u"PBA"},
    {u"PB1450CS", u"PBM"},
    {u"PB1500NXW", u"PBM2"},
    {u"PB1500NXW", u"PBM"},
    {u"PB1600 CS", u"PBM2"},
    {u"PB1600 CS2", u"PBT"},
    {u"PB1600 M", u"PBT"},
    {u"PB1600 PSE", u"PBD"},
    {u"PB1600AMB", u"PBT"},
    {u"PB1600CS", u"PBM"},
    {u"PB1600CS2", u"PBA"},
    {u"PB1600CST", u"PBE"},
    {u"PB1600M", u"PBA"},
    {u"PB1600PS1", u"PBL"},
    {u"PB1600PS2", u"PBP"},
    {u"PB1600PS2", u"PBL"},
    {u"PB1600PS3", u"PBA"},
    {u"PB1600PS3_", u"PBT"},
    {u"PB1600PS4", u"PBT"},
    {u"PB1600PSE", u"PBB"},
    {u"PB1600SPW", u"PBM"},
    {u"PB1600SPW2", u"PBM"},
    {u"PB2180LK", u"PBG"},
    {u"PB340", u"PBV"},
    {u"PB340TGW1 (Tailgator)", u"PBC"},
    {u"PB440D", u"PBV"},
    {u"PB440D2", u"PBC"},
    {u"PB440D3/PB456D", u"PBC"},
    {u"PB440TG1", u"PBV"},
    {u"PB440TGNC1", u"PBC"},
    {u"PB440TGR1", u"PBV"},
    {u"PB550G", u"PBC"},
    {u"PB700D", u"PBV"},
    {u"PB700FB", u"PBV"},
    {u"PB700FBM2", u"PBV"},
    {u"PB700FBW2 (Classic)", u"PBC"},
    {u"PB700NC1", u"PBC"},
    {u"PB700R1", u"PBV"},
    {u"PB700R2", u"PBV"},
    {u"PB700S", u"PBV"},
    {u"PB700S1", u"PBV"},
    {u"PB700S2", u"PBV"},
    {u"PB700SC", u"PBV"},
    {u"PB700T1", u"PBV"},
    {u"PB820CS1", u"PBM"},
    {u"PB820D", u"PBV"},
    {u"PB820D2", u"PBC"},
    {u"PB820D3", u"PBC"},
    {u"PB820D4", u"PBC"},
    {u"PB820FB", u"PBV"},
    {u"PB820FBC", u"PBV"},
    {u"PB820PS1", u"PBC"},
    {u"PB820S", u"PBV"},
    {u"PB820SC", u"PBV"},
    {u"PB820T1", u"PBV"},
    {u"PB820XL/PB820ME", u"PBC"},
    {u"PB850AMB", u"PBM"},
    {u"PB850CS1", u"PBM"},
    {u"PB850CS2", u"PBM2"},
    {u"PB850CS2", u"PBM"},
    {u"PB850DX", u"PBL3"},
    {u"PB850DX", u"PBL2"},
    {u"PB850G/GW", u"PBC"},
    {u"PB850M", u"PBM2"},
    {u"PB850M", u"PBM"},
    {u"PB850PS2", u"PBL"},
    {u"PB850SPW2", u"PBC2"},
    {u"PBV3 M", u"PBV2"},
    {u"PBV30DS", u"PBVA"},
    {u"PBV30DX", u"PBVA"},
    {u"PBV3M", u"PBV"},
    {u"PBV3NX", u"PBV2"},
    {u"PBV3NX", u"PBV"},
    {u"PBV4DX", u"PBL3"},
    {u"PBV4NXW", u"PBV"},
    {u"PBV4PS2", u"PBL"},
    {u"PBV5 P2", u"PBV2"},
    {u"PBV5CS", u"PBC"},
    {u"PBV5P2", u"PBV"},
    {u"PBV5PL", u"PBG"},
    {u"PBV6 M", u"PBV2"},
    {u"PBV6 PSE", u"PBD"},
    {u"PBV6M", u"PBV"},
    {u"PBV6PSE", u"PBB"},
    {u"PBV7P2", u"PBV2"},
    {u"PBV7PW1", u"PBC"},
    {u"PBX - test 1", u"PBX1"},
}};

} // namespace

// The reason goes in as two values, so a board without one hashes differently from a board whose
// reason is empty text.
size_t qHash(const Board &board, size_t seed)
{
    return qHashMulti(seed, board.name, board.supported, board.unsupportedReason.has_value(),
                      board.unsupportedReason.value_or(QString()));
}

const std::map<QString, Board> &boards()
{
    // Built once, by the first caller; C++ makes other threads wait for that. The table is never
    // changed afterwards, so references and iterators into it stay valid while the program runs.
    static const std::map<QString, Board> table = [] {
        std::map<QString, Board> built;
        // The supported boards. Each code must be spelled exactly as in the model rows, because
        // isModelOnBoard compares the two without changing case.
        for (const char16_t *code : {u"LBL", u"LFS", u"PBA", u"PBB", u"PBC", u"PBC2", u"PBD", u"PBE", u"PBG", u"PBL", u"PBL2",
                                     u"PBL3", u"PBM", u"PBM2", u"PBP", u"PBT", u"PBV", u"PBV2", u"PBVA"}) {
            const QString name = QString::fromUtf16(code);
            built.emplace(name, Board{name, true, std::nullopt});
        }
        // Kept in the table although it cannot be added, so that a lookup finds it and can give
        // this specific reason instead of treating the board as unknown.
        built.emplace(u"PBX1"_s, Board{u"PBX1"_s, false,
                                       u"Test board (model \"PBX - test 1\") with a binary FE1A frame encoding that the "
                                       "decimal-digit decoder does not read."_s});
        return built;
    }();
    return table;
}

std::span<const Model> models()
{
    // The span and the string views in its rows point at static data, so a caller may keep them
    // without copying.
    return catalogModels;
}

QList<QString> models(QStringView board)
{
    // Codes are stored in upper case, so raising the argument is enough to ignore case: "pbm2"
    // finds the PBM2 rows and gives PB1500NXW, PB1600 CS, PB850CS2 and PB850M.
    const QString wanted = board.toString().toUpper();
    QList<QString> codes;
    for (const Model &model : catalogModels) {
        // The whole code must match, so asking for PBL does not bring in the models of PBL2 or
        // PBL3.
        if (model.board == wanted)
            codes.append(model.modelCode.toString());
    }
    return codes;
}

// Unlike models(board), this does not raise the case of the board; pass the code as stored, such
// as Board::name.
bool isModelOnBoard(QStringView modelCode, QStringView board)
{
    // Both parts are tested on the same row, and the scan goes on past a row with the right model
    // but another board. PB1150DX is listed first for PBL3 and then for PBL2, so both pairs are
    // true. Spaces count: "PB1150 PS3" is on PBT, while "PB1150PS3" is on PBA.
    return std::any_of(catalogModels.begin(), catalogModels.end(),
                       [&](const Model &model) { return model.modelCode == modelCode && model.board == board; });
}

// Ignores the board, which lets the support check tell a model listed elsewhere from one the
// catalog does not hold at all.
bool isKnownModel(QStringView modelCode)
{
    return std::any_of(catalogModels.begin(), catalogModels.end(),
                       [&](const Model &model) { return model.modelCode == modelCode; });
}

} // namespace cinderly::setup::PitBossCatalog
