/*
 * Builds the wording, symbols and validity checks for the setup screens from plain values passed
 * in. The functions keep no state and need no call order. Both name checks share one limit and one
 * way of counting characters, but differ in whether blanks at the ends count towards it.
 */
#include "Cinderly/Setup/SetupTexts.h"

#include "Cinderly/Domain/TextRules.h"

#include "Platform/Json/RawValues.h"

namespace cinderly::setuptext {

QString addSmokerTitle(int smokerCount)
{
    return smokerCount > 0 ? QStringLiteral("Add a smoker") : QStringLiteral("Add your first smoker");
}

QString readyTitle(const std::optional<QString> &name)
{
    return name.value_or(QStringLiteral("Your smoker")) + QStringLiteral(" is ready");
}

QString readyStartTitle(const std::optional<QString> &name)
{
    return QStringLiteral("Start a Smoke with ") + name.value_or(QStringLiteral("It"));
}

std::optional<QString> nameProblem(const QString &name)
{
    const QString trimmed = trimmingSpacesAndTabs(name);
    if (trimmed.isEmpty())
        return QStringLiteral("Enter a name.");
    // The count is of the trimmed name: 50 letters with a space on each side pass, 51 letters
    // don't.
    if (characterCount(trimmed) > nameLimit)
        return QStringLiteral("Use 50 characters or fewer.");
    return std::nullopt;
}

QString addingText(int chosenCount)
{
    if (chosenCount == 1)
        return QStringLiteral("Adding 1 grill…");
    return QStringLiteral("Adding %1 grills…").arg(chosenCount);
}

QString limitFooter(int remainingSlots, int addableCount)
{
    // With 3 slots left and 5 grills to add, the footer says 3 more; with 5 and 5 nothing has to
    // be left out, so it stays empty.
    if (remainingSlots >= addableCount)
        return {};
    return QStringLiteral("You can add %1 more. An account can have 10 smokers.").arg(remainingSlots);
}

QString partialOutcome(const QList<QString> &addedNames)
{
    if (addedNames.size() == 1)
        return QStringLiteral("Added %1. The others weren't added; the reasons are above.").arg(addedNames.first());
    return QStringLiteral("Added %1 grills. The others weren't added; the reasons are above.").arg(addedNames.size());
}

QString grillSymbol(DiscoveredGrill::Status status, bool chosen)
{
    using enum DiscoveredGrill::Status;
    // Choice wins over status, so a chosen ready grill shows the same filled checkmark as one that
    // was added before.
    if (chosen)
        return QStringLiteral("checkmark.circle.fill");
    switch (status) {
    case ready:
    case onAnotherAccount:
        return QStringLiteral("circle");
    case alreadyAdded:
        return QStringLiteral("checkmark.circle.fill");
    case removedFromAccount:
        return QStringLiteral("minus.circle");
    case notSupported:
        return QStringLiteral("xmark.octagon");
    }
    return QStringLiteral("circle");
}

QString grillHint(bool canAdd, bool chosen)
{
    if (!canAdd)
        return QStringLiteral("Can't be added.");
    return chosen ? QStringLiteral("Chosen. Double-tap to leave it out.") : QStringLiteral("Double-tap to choose it.");
}

QString nearbyTitle(const NearbyGrill &grill)
{
    return QStringLiteral("Pit Boss ") + grill.board + QStringLiteral(" controller");
}

QString nearbyDetail(const NearbyGrill &grill)
{
    return QStringLiteral("Signal ") + platform::json::rawValue(grill.signal) + QStringLiteral(" · ")
           + (grill.wifiConnected ? QStringLiteral("On Wi-Fi") : QStringLiteral("Not on Wi-Fi"));
}

bool simulatorNameFits(const QString &name)
{
    // Trimming serves only the blank check; the length is that of the untrimmed name, so 49
    // letters and two trailing spaces are refused.
    return !name.trimmed().isEmpty() && characterCount(name) <= nameLimit;
}

} // namespace cinderly::setuptext
