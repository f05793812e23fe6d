/*
 * Converts setup steps and entry points to and from strings, and keeps the stack of screens
 * together with the smokers added in the current run. Views report a result, and the matching
 * method updates the added list first, then pushes the next step. Grills from the choose screen
 * are named one after another, then come alerts and the ready step. The added list drives this
 * path: naming walks it by index, and the ready step needs it non-empty.
 */
#include "Cinderly/Setup/SetupNavigation.h"

#include <array>
#include <utility>

namespace cinderly {

namespace {

// Both directions of the identity conversion read this table, so a new kind needs a row here or
// its identity comes out empty.
constexpr std::array<std::pair<SetupStep::Kind, const char *>, 8> stepNames{{
    {SetupStep::Kind::name, "name"},
    {SetupStep::Kind::addSmoker, "addSmoker"},
    {SetupStep::Kind::link, "link"},
    {SetupStep::Kind::choose, "choose"},
    {SetupStep::Kind::nearby, "nearby"},
    {SetupStep::Kind::simulator, "simulator"},
    {SetupStep::Kind::alerts, "alerts"},
    {SetupStep::Kind::ready, "ready"},
}};

} // namespace

QString SetupStep::identity() const
{
    for (const auto &[each, name] : stepNames) {
        if (each == kind)
            return kind == Kind::name ? QStringLiteral("name:%1").arg(index) : QString::fromLatin1(name);
    }
    return {};
}

std::optional<SetupStep> SetupStep::fromIdentity(const QString &identity)
{
    // "name:2" gives index 2, while "name:", "name:x" and "name:-1" give nothing.
    if (identity.startsWith(QLatin1String("name:"))) {
        bool ok = false;
        const int index = identity.mid(5).toInt(&ok);
        if (!ok || index < 0)
            return std::nullopt;
        return named(index);
    }
    for (const auto &[kind, name] : stepNames) {
        // A bare "name" is refused, as it doesn't say which smoker is meant.
        if (kind != Kind::name && identity == QLatin1String(name))
            return SetupStep{kind, 0};
    }
    return std::nullopt;
}

std::optional<SetupStart> SetupStart::fromEntry(const QString &entry)
{
    const QLatin1String choosePrefix("chooseGrills:");
    if (entry.startsWith(choosePrefix)) {
        const QString accountID = entry.mid(choosePrefix.size());
        if (accountID.isEmpty())
            return std::nullopt;
        return SetupStart{SetupRoot::choose, accountID, true};
    }
    if (entry == QLatin1String("firstRun"))
        return SetupStart{SetupRoot::units, {}, false};
    if (entry == QLatin1String("addSmoker"))
        return SetupStart{SetupRoot::addSmoker, {}, true};
    if (entry == QLatin1String("linkPitBoss"))
        return SetupStart{SetupRoot::link, {}, true};
    if (entry == QLatin1String("nearby"))
        return SetupStart{SetupRoot::nearby, {}, true};
    return std::nullopt;
}

std::optional<Smoker> SetupNavigation::addedSmoker(int index) const
{
    if (index < 0 || index >= m_added.size())
        return std::nullopt;
    return m_added.at(index);
}

void SetupNavigation::back()
{
    if (!m_path.isEmpty())
        m_path.removeLast();
}

void SetupNavigation::grillsAdded(QList<Smoker> smokers)
{
    m_added = std::move(smokers);
    if (!m_added.isEmpty())
        push(SetupStep::named(0));
}

void SetupNavigation::smokerAdded(Smoker smoker, SetupStep then)
{
    m_added = {std::move(smoker)};
    push(then);
}

void SetupNavigation::nameDone(int index)
{
    // With two smokers added, finishing index 0 opens naming for index 1, and finishing index 1
    // opens alerts.
    if (index + 1 < m_added.size())
        push(SetupStep::named(index + 1));
    else
        push({SetupStep::Kind::alerts, 0});
}

void SetupNavigation::renamed(int index, const QString &name)
{
    if (index >= 0 && index < m_added.size())
        m_added[index].name = name;
}

bool SetupNavigation::alertsDone()
{
    if (m_added.isEmpty())
        return false;
    push({SetupStep::Kind::ready, 0});
    return true;
}

} // namespace cinderly
