/*
 * Pins the built-in catalog of boards and models and the lookups over it. The boards are a map
 * from code to support details, and the models are a sorted table in which a model code has one
 * row for each board it runs on. Board codes are looked up in any letter case when listing models,
 * whereas model codes must match exactly. Adding or moving a catalog row means updating the
 * counts, positions and lists expected here.
 */
#include "CinderlySetup/PitBossCatalog.h"

#include <QtCore/qstringlist.h>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

namespace PitBossCatalog = cinderly::setup::PitBossCatalog;

TEST(PitBossCatalog, TwentyBoardsOfWhichOnlyTheTestBoardIsUnsupported)
{
    const auto &boards = PitBossCatalog::boards();
    EXPECT_EQ(boards.size(), 20u);
    for (const auto &[code, board] : boards) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(board.name, code);
        EXPECT_EQ(board.supported, code != u"PBX1"_s);
        // A reason is present exactly when the board is unsupported, so callers may rely on it in
        // that case.
        EXPECT_EQ(board.unsupportedReason.has_value(), !board.supported);
    }
    // GrillSupportCheck hands this sentence on as its detail, and BoardRecognitionTest expects the
    // same words, so both tests change together.
    EXPECT_EQ(boards.at(u"PBX1"_s).unsupportedReason,
              u"Test board (model \"PBX - test 1\") with a binary FE1A frame encoding that the decimal-digit decoder does not read."_s);
}

TEST(PitBossCatalog, RowsAreInByteOrderAndEveryBoardIsKnown)
{
    const auto models = PitBossCatalog::models();
    // The checks below index into the table, up to row 9, so a wrong size has to end the test
    // here.
    ASSERT_EQ(models.size(), 147u);
    for (std::size_t index = 1; index < models.size(); ++index) {
        // The order is that of the UTF-8 bytes, so a space sorts before digits, and digits before
        // letters. Equal neighbours are allowed because a model on two boards has two rows.
        const QByteArray before = models[index - 1].modelCode.toUtf8();
        const QByteArray after = models[index].modelCode.toUtf8();
        EXPECT_LE(before, after) << after.constData();
    }
    // Comparing neighbours is enough to find repeated codes, since sorting puts them side by side.
    // The set keeps a code once however many rows it has.
    std::set<QString> twice;
    for (std::size_t index = 0; index < models.size(); ++index) {
        EXPECT_TRUE(PitBossCatalog::boards().contains(models[index].board.toString()));
        if (index > 0 && models[index].modelCode == models[index - 1].modelCode)
            twice.insert(models[index].modelCode.toString());
    }
    EXPECT_EQ(twice, (std::set<QString>{u"PB1150DX"_s, u"PB1500NXW"_s, u"PB1600PS2"_s, u"PB850CS2"_s, u"PB850DX"_s,
                                        u"PB850M"_s, u"PBV3NX"_s}));
    // "LGV4BL" sorts before "Lexington…": upper case before lower case byte by byte.
    EXPECT_EQ(models[8].modelCode, u"LGV4BL");
    EXPECT_EQ(models[9].modelCode, u"Lexington Wi-Fi Upgrade");
}

struct BoardModelsCase
{
    const char *name;
    QString board;
    // Empty for a board that is not in the catalog.
    QStringList models;
};

class BoardModels : public ::testing::TestWithParam<BoardModelsCase>
{
};

TEST_P(BoardModels, ListsTheBoardsModelsInTableOrder)
{
    EXPECT_EQ(PitBossCatalog::models(GetParam().board), GetParam().models);
}

// Expected lists follow the table's byte order, not the numeric one: PB1020DX comes before PB850DX
// because 1 sorts before 8.
INSTANTIATE_TEST_SUITE_P(Table, BoardModels, ::testing::Values(
    BoardModelsCase{"anyCase", u"pbvA"_s, {u"PBV30DS"_s, u"PBV30DX"_s}},
    BoardModelsCase{"testBoard", u"PBX1"_s, {u"PBX - test 1"_s}},
    BoardModelsCase{"unknownBoard", u"PBQ9"_s, {}},
    BoardModelsCase{"duplicatesInTheirPairOrder", u"PBL3"_s, {u"PB1020DX"_s, u"PB1150DX"_s, u"PB850DX"_s, u"PBV4DX"_s}},
    BoardModelsCase{"spacedCodesSortBeforeDigits", u"PBM2"_s, {u"PB1500NXW"_s, u"PB1600 CS"_s, u"PB850CS2"_s, u"PB850M"_s}},
    BoardModelsCase{"largest", u"pbc"_s,
                    QStringList{u"PB0500SP"_s, u"PB0820SP/SPW"_s, u"PB1000D3"_s, u"PB1000NC1"_s, u"PB1000SC2"_s, u"PB1000SP"_s,
                                u"PB1000T3"_s, u"PB1000T4"_s, u"PB1000XL/PB1000SC3"_s, u"PB1000XLW1 (Austin XL)"_s, u"PB1100PS1"_s,
                                u"PB1100PSC1"_s, u"PB1100SP/SPW"_s, u"PB1150G/GW"_s, u"PB1230"_s, u"PB1230G/GW"_s, u"PB1230SP/SPW"_s,
                                u"PB340TGW1 (Tailgator)"_s, u"PB440D2"_s, u"PB440D3/PB456D"_s, u"PB440TGNC1"_s, u"PB550G"_s,
                                u"PB700FBW2 (Classic)"_s, u"PB700NC1"_s, u"PB820D2"_s, u"PB820D3"_s, u"PB820D4"_s, u"PB820PS1"_s,
                                u"PB820XL/PB820ME"_s, u"PB850G/GW"_s, u"PBV5CS"_s, u"PBV7PW1"_s}}),
    [](const ::testing::TestParamInfo<BoardModelsCase> &info) { return std::string(info.param.name); });

// Spaces and trailing characters count too: "PB1150 PS3" belongs to PBT, while "PB1150PS3" is a
// different model on PBA. Trimming or normalising codes before the lookup would merge the two.
TEST(PitBossCatalog, ModelCodesAreComparedExactly)
{
    EXPECT_TRUE(PitBossCatalog::isModelOnBoard(u"PB1150DX", u"PBL2"));
    EXPECT_TRUE(PitBossCatalog::isModelOnBoard(u"PB1150DX", u"PBL3"));
    EXPECT_FALSE(PitBossCatalog::isModelOnBoard(u"PB1150DX", u"PBC"));
    EXPECT_TRUE(PitBossCatalog::isModelOnBoard(u"PB1150 PS3", u"PBT"));
    EXPECT_FALSE(PitBossCatalog::isModelOnBoard(u"PB1150 PS3", u"PBA"));
    EXPECT_TRUE(PitBossCatalog::isModelOnBoard(u"PB1150PS3", u"PBA"));
    EXPECT_FALSE(PitBossCatalog::isModelOnBoard(u"PB1600PS3_", u"PBA"));
    EXPECT_FALSE(PitBossCatalog::isKnownModel(u"pb1000d3"));
    EXPECT_FALSE(PitBossCatalog::isKnownModel(u"PB1000 D3"));
    EXPECT_TRUE(PitBossCatalog::isKnownModel(u"PB1000D3"));
}

} // namespace
