/*
 * Decides whether a nearby grill can be added and, if not, gives the reason and a sentence for the
 * user. Checks run in a fixed order and the first that applies settles the answer: the firmware
 * text, then the board found from the controller id, then the model code. DansonsBoard turns the
 * id into a board code, and PitBossCatalog says what is known of that board and its models.
 */
#include "CinderlySetup/GrillSupportCheck.h"

#include "CinderlySetup/DansonsBoard.h"
#include "CinderlySetup/PitBossCatalog.h"

#include <QtCore/qregularexpression.h>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace cinderly::setup::GrillSupportCheck {

namespace {

using models::GrillSupport;

// Models the vendor ships with a Prime Polaris controller whatever their board name says.
constexpr std::array<QStringView, 1> primePolarisModels{u"PB1000D3"};

// Controllers of the Prime Polaris (GrillirG) cloud name themselves in their firmware text.
bool namesPrimePolaris(const QString &firmware)
{
    // Compiled once, on the first call. The word boundaries keep longer names out: "A10 1.2"
    // matches and "A100" does not, while "p7x.5-pro" matches because case is ignored.
    static const std::array<QRegularExpression, 2> patterns{
        QRegularExpression(u"\\bA10\\b"_s, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption),
        QRegularExpression(u"\\bP7X(?:\\.5)?-PRO\\b"_s,
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption)};
    if (firmware.isEmpty())
        return false;
    for (const QRegularExpression &pattern : patterns) {
        if (pattern.match(firmware).hasMatch())
            return true;
    }
    return false;
}

GrillSupport primePolaris()
{
    return {false, GrillSupport::Reason::primePolaris,
            u"This grill's controller uses the Prime Polaris (GrillirG) cloud rather than the Pit Boss relay, so Cinderly "
            "can't connect to it yet."_s};
}

} // namespace

GrillSupport evaluate(const QString &controllerID, const std::optional<QString> &modelCode, const std::optional<QString> &firmware)
{
    // Firmware outranks the board: a controller on a supported board is still refused when its
    // firmware text matches.
    if (namesPrimePolaris(firmware.value_or(QString())))
        return primePolaris();

    const std::optional<QString> code = DansonsBoard::boardCode(controllerID);
    const auto &boards = PitBossCatalog::boards();
    // end() stands both for an id without a board code and for a code the catalog lacks, so one
    // test covers the two.
    const auto found = code ? boards.find(*code) : boards.end();
    if (found != boards.end()) {
        const PitBossCatalog::Board &board = found->second;
        if (!board.supported)
            return {false, GrillSupport::Reason::unsupportedBoard,
                    board.unsupportedReason.value_or(u"Board "_s + board.name + u" is not supported."_s)};
        // A missing model code does not block a supported board; one that is given must be listed
        // on it.
        if (!modelCode || PitBossCatalog::isModelOnBoard(*modelCode, board.name))
            return {true, std::nullopt, std::nullopt};
        // PB850DX on a PBM board ends here, as its rows name PBL3 and PBL2; "pb850dx" would fall
        // through to unknownModel, since codes are compared exactly.
        if (PitBossCatalog::isKnownModel(*modelCode))
            return {false, GrillSupport::Reason::modelNotOnBoard,
                    u"The catalog lists "_s + *modelCode + u", but not on the "_s + board.name + u" board this controller reports."_s};
        return {false, GrillSupport::Reason::unknownModel, *modelCode + u" isn't in Cinderly's Pit Boss catalog yet."_s};
    }

    if (modelCode && std::find(primePolarisModels.begin(), primePolarisModels.end(), *modelCode) != primePolarisModels.end())
        return primePolaris();
    return {false, GrillSupport::Reason::notDansons,
            u"This controller isn't one of the Pit Boss boards Cinderly knows. Grills on the Prime Polaris (GrillirG) cloud "
            "aren't supported yet."_s};
}

std::optional<QString> message(std::optional<models::GrillSupport::Reason> reason)
{
    if (!reason)
        return std::nullopt;
    return GrillSupport::message(*reason);
}

} // namespace cinderly::setup::GrillSupportCheck
