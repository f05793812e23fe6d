/*
 * Makes four smokers by hand and runs each through CookSnippet::of() once, in the constructor, so
 * the gallery shows cards made by the same code as real ones. The list does not change afterwards,
 * which is what its CONSTANT property promises.
 */
#include "Cinderly/Scenes/Gallery/CookSnippetFixture.h"

#include "Cinderly/Scenes/CookSnippet.h"

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

ProbeSnapshot probe(std::int64_t index, const QString &name, std::optional<double> value, std::optional<double> target)
{
    ProbeSnapshot made;
    made.index = index;
    made.name = name;
    made.value = value;
    // A probe counts as connected exactly when it was given a value.
    made.connected = value.has_value();
    made.target = target;
    return made;
}

SmokerSnapshot smoker(CookState state, std::optional<double> grill, std::optional<double> setpoint, QList<ProbeSnapshot> probes)
{
    SmokerSnapshot made;
    made.id = u"smoker-kettle"_s;
    made.name = u"Kettle"_s;
    made.state = state;
    made.grill = grill;
    made.setpoint = setpoint;
    made.probes = std::move(probes);
    return made;
}

} // namespace

CookSnippetFixture::CookSnippetFixture(QObject *parent) : QObject(parent)
{
    // The live smoker has three probes with the only target on the second, so its card shows both
    // the reordering and the limit of two. The waiting one has no values at all.
    const QList<std::pair<SmokerSnapshot, TemperatureUnit>> smokers{
        {smoker(CookState::live, 226, 225,
                {probe(0, u"Point"_s, 158, std::nullopt), probe(1, u"Brisket flat"_s, 165, 203),
                 probe(2, u"Ambient"_s, 231, std::nullopt)}),
         TemperatureUnit::fahrenheit},
        {smoker(CookState::stale, 219, 250, {probe(0, u"Pork butt"_s, 171, std::nullopt)}), TemperatureUnit::fahrenheit},
        {smoker(CookState::waiting, std::nullopt, std::nullopt, {}), TemperatureUnit::fahrenheit},
        {smoker(CookState::offline, 226, 225, {probe(0, u"Turkey"_s, 150, 165)}), TemperatureUnit::celsius},
    };
    for (const auto &[each, unit] : smokers)
        m_snippets.append(QVariant::fromValue(CookSnippet::of(each, unit)));
}

} // namespace cinderly

#include "moc_CookSnippetFixture.cpp"
