/*
 * Checks the path from a Bluetooth name or controller ID to a verdict on the grill. The text
 * before the first dash gives a board code, which is then judged together with the model code and
 * the firmware text. The two larger tables run as parameterised suites, one test for each row,
 * while masking, short messages and signal bands have tests of their own.
 */
#include "CinderlySetup/DansonsBoard.h"
#include "CinderlySetup/GrillSupportCheck.h"
#include "CinderlySetup/SignalStrength.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

using cinderly::models::GrillSupport;
using Reason = cinderly::models::GrillSupport::Reason;
namespace DansonsBoard = cinderly::setup::DansonsBoard;
namespace GrillSupportCheck = cinderly::setup::GrillSupportCheck;

struct RecognitionCase
{
    // GoogleTest builds the test's name from this, so it must be unique within the table and hold
    // only letters, digits and underscores.
    const char *name;
    QString advertised;
    // Empty when the name is not a Pit Boss controller's.
    QString board;
    // True when the code was accepted for its PB shape although it is not a listed board.
    bool unlisted;
};

class BoardRecognition : public ::testing::TestWithParam<RecognitionCase>
{
};

TEST_P(BoardRecognition, FindsTheBoardInTheAdvertisedName)
{
    const RecognitionCase &row = GetParam();
    const auto recognised = DansonsBoard::recognize(row.advertised);
    if (row.board.isEmpty()) {
        // GoogleTest evaluates the streamed part only when the check fails, which is when
        // recognised holds a value, so the dereference is not reached for an empty result.
        EXPECT_FALSE(recognised) << recognised->board.toStdString();
        return;
    }
    // This has to be an ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(recognised);
    EXPECT_EQ(recognised->board, row.board);
    EXPECT_EQ(recognised->unlisted, row.unlisted);
}

// Listed codes match in any letter case and need not start with PB, as LBL shows. Unlisted ones
// pass with PB and three or four letters or digits in all: PBZ and PBQ9 do, while PB, PBQ99Z and
// PB_Q do not. Without a dash even the listed PBM2 is refused.
INSTANTIATE_TEST_SUITE_P(Table, BoardRecognition, ::testing::Values(
    RecognitionCase{"lowerCaseListed", u"pbl3-00a1b2"_s, u"PBL3"_s, false},
    RecognitionCase{"longerCodeFirst", u"PBM2-1234"_s, u"PBM2"_s, false},
    RecognitionCase{"notOnlyPB", u"LBL-77"_s, u"LBL"_s, false},
    RecognitionCase{"unlistedPB", u"PBQ9-1234"_s, u"PBQ9"_s, true},
    RecognitionCase{"unlistedThreeLong", u"PBZ-1"_s, u"PBZ"_s, true},
    RecognitionCase{"unlistedNonLatinLetters", u"PBÉ9-1"_s, u"PBÉ9"_s, true},
    RecognitionCase{"sixBeforeTheDash", u"PBQ99Z-1"_s, u""_s, false},
    RecognitionCase{"twoBeforeTheDash", u"PB-1"_s, u""_s, false},
    RecognitionCase{"underscore", u"PB_Q-1"_s, u""_s, false},
    RecognitionCase{"noDash", u"PBQ9"_s, u""_s, false},
    RecognitionCase{"knownCodeWithoutDash", u"PBM2"_s, u""_s, false},
    RecognitionCase{"otherMaker", u"XYZ-1"_s, u""_s, false}),
    [](const ::testing::TestParamInfo<RecognitionCase> &info) { return std::string(info.param.name); });

// Unlike recognize, boardCode does not ask whether the code is plausible; it gives no value only
// when there is no dash or nothing before it.
TEST(BoardRecognition, BoardCodeIsTheUpperCasedTextBeforeTheFirstDash)
{
    EXPECT_EQ(DansonsBoard::boardCode(u"pbv-12"_s), u"PBV"_s);
    EXPECT_EQ(DansonsBoard::boardCode(u"PBV2-AB-CD"_s), u"PBV2"_s);
    EXPECT_FALSE(DansonsBoard::boardCode(u"-ABC"_s));
    EXPECT_FALSE(DansonsBoard::boardCode(u"ABC"_s));
}

// The part up to and including the first dash stays as typed, even in lower case. An ID without a
// dash is masked whole, so ABC becomes a lone ellipsis. Characters are counted as a person sees
// them: the flag is four UTF-16 units but counts as one, which leaves 3, 4 and the flag visible.
TEST(BoardRecognition, MasksAllButTheLastThreeCharactersAfterTheFirstDash)
{
    const std::vector<std::pair<QString, QString>> rows{
        {u"PBM2-ABCDEF12"_s, u"PBM2-…F12"_s}, {u"PBL3-AB"_s, u"PBL3-…AB"_s},   {u"PB-"_s, u"PB-…"_s},
        {u"-XYZ123"_s, u"-…123"_s},           {u"ABC"_s, u"…"_s},             {u"PBV2-AB-CD"_s, u"PBV2-…-CD"_s},
        {u"pbv-12"_s, u"pbv-…12"_s},         {u"PBC-1234🇨🇦"_s, u"PBC-…34🇨🇦"_s}};
    for (const auto &[id, masked] : rows)
        EXPECT_EQ(DansonsBoard::maskedControllerID(id), masked) << id.toStdString();
}

struct SupportCase
{
    const char *name;
    QString controllerID;
    std::optional<QString> modelCode;
    std::optional<QString> firmware;
    // The initialisers in the table fill supported, reason and detail in that order; a supported
    // grill has neither reason nor detail.
    GrillSupport expected;
};

class SupportCheck : public ::testing::TestWithParam<SupportCase>
{
};

TEST_P(SupportCheck, JudgesTheGrillFromItsControllerModelAndFirmware)
{
    const SupportCase &row = GetParam();
    const GrillSupport support = GrillSupportCheck::evaluate(row.controllerID, row.modelCode, row.firmware);
    // The fields are compared one at a time so that a failure shows which of them differs.
    EXPECT_EQ(support.supported, row.expected.supported);
    EXPECT_EQ(support.reason, row.expected.reason);
    EXPECT_EQ(support.detail, row.expected.detail);
}

const QString primePolarisDetail =
    u"This grill's controller uses the Prime Polaris (GrillirG) cloud rather than the Pit Boss relay, so Cinderly can't connect to it yet."_s;
const QString notDansonsDetail =
    u"This controller isn't one of the Pit Boss boards Cinderly knows. Grills on the Prime Polaris (GrillirG) cloud aren't supported yet."_s;

// The rows fix an order of precedence. Firmware wins first: A10 turns a good PBC grill into
// primePolaris, and P7X-PRO overrides the unsupported PBX1. Next comes the board, where an unknown
// one gives primePolaris if the model is in the catalog and notDansons if not. The model is
// weighed against the board last. A10 must match as a whole word, since A100 leaves the grill
// supported. PBQ9 counts as notDansons here although recognize accepts it as unlisted.
INSTANTIATE_TEST_SUITE_P(Table, SupportCheck, ::testing::Values(
    SupportCase{"boardAlone", u"PBC-0001"_s, {}, {}, {true, {}, {}}},
    SupportCase{"modelOnTheBoard", u"PBC-0001"_s, u"PB1000D3"_s, {}, {true, {}, {}}},
    SupportCase{"lowerCaseBoard", u"pbc-0001"_s, u"PB1000D3"_s, {}, {true, {}, {}}},
    SupportCase{"modelOnOtherBoards", u"PBC-0001"_s, u"PB1150DX"_s, {},
                {false, Reason::modelNotOnBoard, u"The catalog lists PB1150DX, but not on the PBC board this controller reports."_s}},
    SupportCase{"unknownModel", u"PBC-0001"_s, u"PB9999"_s, {},
                {false, Reason::unknownModel, u"PB9999 isn't in Cinderly's Pit Boss catalog yet."_s}},
    SupportCase{"modelInOtherCase", u"PBC-0001"_s, u"pb1000d3"_s, {},
                {false, Reason::unknownModel, u"pb1000d3 isn't in Cinderly's Pit Boss catalog yet."_s}},
    SupportCase{"unsupportedBoard", u"PBX1-0001"_s, {}, {},
                {false, Reason::unsupportedBoard,
                 u"Test board (model \"PBX - test 1\") with a binary FE1A frame encoding that the decimal-digit decoder does not read."_s}},
    SupportCase{"primePolarisModelElsewhere", u"ZZZ-0001"_s, u"PB1000D3"_s, {}, {false, Reason::primePolaris, primePolarisDetail}},
    SupportCase{"unknownBoard", u"ZZZ-0001"_s, {}, {}, {false, Reason::notDansons, notDansonsDetail}},
    SupportCase{"unlistedPBBoard", u"PBQ9-0001"_s, {}, {}, {false, Reason::notDansons, notDansonsDetail}},
    SupportCase{"noBoardCode", u"-0001"_s, {}, {}, {false, Reason::notDansons, notDansonsDetail}},
    SupportCase{"firmwareA10BeforeTheBoard", u"PBC-0001"_s, u"PB1000D3"_s, u"Board a10 rev 2"_s,
                {false, Reason::primePolaris, primePolarisDetail}},
    SupportCase{"firmwareP7XPro", u"PBX1-0001"_s, {}, u"P7X.5-PRO"_s, {false, Reason::primePolaris, primePolarisDetail}},
    SupportCase{"firmwareP7XProPlain", u"ZZZ-1"_s, {}, u"fw p7x-pro"_s, {false, Reason::primePolaris, primePolarisDetail}},
    SupportCase{"firmwareA100IsNotA10", u"PBC-0001"_s, {}, u"A100"_s, {true, {}, {}}}),
    [](const ::testing::TestParamInfo<SupportCase> &info) { return std::string(info.param.name); });

TEST(SupportCheck, ShortTextsByReason)
{
    // No reason means the grill is supported, so there is no text to show.
    EXPECT_FALSE(GrillSupportCheck::message(std::nullopt));
    EXPECT_EQ(GrillSupportCheck::message(Reason::primePolaris), u"This grill uses a different Wi-Fi service that Cinderly doesn't support."_s);
    for (const Reason reason : {Reason::notDansons, Reason::unsupportedBoard, Reason::modelNotOnBoard})
        EXPECT_EQ(GrillSupportCheck::message(reason), u"Cinderly doesn't support this grill's controller."_s);
    EXPECT_EQ(GrillSupportCheck::message(Reason::unknownModel),
              u"Cinderly doesn't recognize this model yet. It may be supported in a later update."_s);
    EXPECT_EQ(GrillSupportCheck::message(Reason::unrecognized), u"Cinderly doesn't support this grill."_s);
}

// Each band is tested on both sides of its limit: -65 is still strong and -66 is fair, -80 is
// still fair and -81 is weak.
TEST(SignalStrength, BandsAtTheirEdgesAndRawValues)
{
    using cinderly::setup::SignalStrength;
    const std::vector<std::pair<int, SignalStrength>> rows{{-40, SignalStrength::strong}, {-65, SignalStrength::strong},
                                                           {-66, SignalStrength::fair},   {-80, SignalStrength::fair},
                                                           {-81, SignalStrength::weak},   {-100, SignalStrength::weak}};
    for (const auto &[rssi, band] : rows)
        EXPECT_EQ(cinderly::setup::signalStrength(rssi), band) << rssi;
    EXPECT_EQ(platform::json::fromRawValue<SignalStrength>(u"fair"), SignalStrength::fair);
    // Raw values are lower case and matched exactly; the capitalised word is the title, which must
    // not be parsed back.
    EXPECT_FALSE(platform::json::fromRawValue<SignalStrength>(u"Strong"));
    EXPECT_EQ(cinderly::setup::title(SignalStrength::weak), u"Weak"_s);
    EXPECT_EQ(cinderly::setup::title(SignalStrength::strong), u"Strong"_s);
}

} // namespace
