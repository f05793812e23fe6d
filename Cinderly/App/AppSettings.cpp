/*
 * Mirrors stored preferences in members: the constructor loads each with a fallback, and a setter
 * writes first, then compares, then signals a real change. Those writes all pass through
 * storeAll(), which keeps the ones refused for size in m_unsaved and makes them again on later
 * calls. The text variants convert their argument and hand it to the typed setters.
 * forgetAccountData() is the exception: it clears members itself, so no callback runs.
 */
#include "Cinderly/App/AppSettings.h"

#include "Cinderly/Domain/TextRules.h"

#include "Platform/Json/RawValues.h"
#include "Platform/UserDefaults.h"

#include <QtCore/qlocale.h>

#include <algorithm>

namespace cinderly {

// The constructor and the setters share these names. Changing one leaves the value stored under
// the old name unread, and the setting falls back to its default.
QString AppSettings::unitKey() { return QStringLiteral("Cinderly.unit"); }
QString AppSettings::quickMarksKey() { return QStringLiteral("Cinderly.quickMarks"); }
QString AppSettings::liveActivitiesKey() { return QStringLiteral("Cinderly.liveActivities"); }
QString AppSettings::alertsOnThisDeviceKey() { return QStringLiteral("Cinderly.alertsOnThisDevice"); }
QString AppSettings::mutedSmokersKey() { return QStringLiteral("Cinderly.mutedSmokers"); }
QString AppSettings::showInMenuBarKey() { return QStringLiteral("Cinderly.showInMenuBar"); }
QString AppSettings::menuBarSmokerKey() { return QStringLiteral("Cinderly.menuBarSmoker"); }
QString AppSettings::hasCompletedSetupKey() { return QStringLiteral("Cinderly.hasCompletedSetup"); }
QString AppSettings::recentSearchesKey() { return QStringLiteral("Cinderly.recentSearches"); }

// These words are what the store holds, so they must stay stable between releases. The final
// return covers a value outside the enumerators and matches the constructor's fallback.
QString AppSettings::rawValue(LiveActivityMode mode)
{
    switch (mode) {
    case LiveActivityMode::everyCook:
        return QStringLiteral("everyCook");
    case LiveActivityMode::thisDevice:
        return QStringLiteral("thisDevice");
    case LiveActivityMode::off:
        return QStringLiteral("off");
    }
    return QStringLiteral("everyCook");
}

// Searches by calling rawValue(), so the two directions cannot drift apart. The match is exact:
// "off" gives a mode, "Off" gives nullopt. A new enumerator must join the list below to be
// readable.
std::optional<AppSettings::LiveActivityMode> AppSettings::liveActivityMode(QStringView raw)
{
    for (const LiveActivityMode mode : {LiveActivityMode::everyCook, LiveActivityMode::thisDevice, LiveActivityMode::off}) {
        if (raw == rawValue(mode))
            return mode;
    }
    return std::nullopt;
}

// Only the US imperial system counts; the UK one, which Qt reports separately, gives Celsius.
TemperatureUnit AppSettings::localeUnit()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? TemperatureUnit::fahrenheit
                                                                      : TemperatureUnit::celsius;
}

namespace {

// Drops texts that name no preset and keeps the rest in order, duplicates included, so one unknown
// entry does not cost the user the whole list.
QList<MarkPreset> presetsFrom(const QStringList &raw)
{
    QList<MarkPreset> presets;
    for (const QString &each : raw) {
        if (const auto preset = platform::json::fromRawValue<MarkPreset>(QStringView(each)))
            presets.append(*preset);
    }
    return presets;
}

} // namespace

// Assigns members directly rather than through the setters, so loading writes nothing and emits
// nothing. The defaults pointer must not be null, as it is used at once.
AppSettings::AppSettings(std::shared_ptr<platform::UserDefaults> defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(std::move(defaults))
{
    const std::optional<QString> unit = m_defaults->stringValue(unitKey());
    // A missing and an unrecognized text both fall back to the locale. The fallback is not written
    // back, so the unit follows the locale at each start until setUnit() stores one.
    m_unit = (unit ? platform::json::fromRawValue<TemperatureUnit>(QStringView(*unit)) : std::nullopt).value_or(localeUnit());
    m_quickMarks = presetsFrom(m_defaults->stringListValue(quickMarksKey()).value_or(QStringList()));
    const std::optional<QString> mode = m_defaults->stringValue(liveActivitiesKey());
    m_liveActivities = (mode ? liveActivityMode(*mode) : std::nullopt).value_or(LiveActivityMode::everyCook);
    m_alertsOnThisDevice = m_defaults->boolValue(alertsOnThisDeviceKey()).value_or(true);
    const QStringList muted = m_defaults->stringListValue(mutedSmokersKey()).value_or(QStringList());
    m_mutedSmokers = QSet<QString>(muted.cbegin(), muted.cend());
    m_showInMenuBar = m_defaults->boolValue(showInMenuBarKey()).value_or(true);
    m_menuBarSmokerID = m_defaults->stringValue(menuBarSmokerKey());
    m_hasCompletedSetup = m_defaults->boolValue(hasCompletedSetupKey()).value_or(false);
    m_recentSearches = m_defaults->stringListValue(recentSearchesKey()).value_or(QStringList());
}

AppSettings::~AppSettings() = default;

QString AppSettings::notSavedText(const QString &reason)
{
    return QStringLiteral("Cinderly couldn't save that setting: ") + reason;
}

void AppSettings::store(const QString &key, Write write)
{
    storeAll({{key, std::move(write)}});
}

void AppSettings::storeAll(const QList<std::pair<QString, Write>> &writes)
{
    // Only the first refusal's reason is kept, so an assignment of several writes, such as
    // forgetAccountData(), emits at most one signal.
    std::optional<QString> refused;
    for (const auto &[key, write] : writes) {
        const platform::FileWriteResult saved = write(*m_defaults);
        // A value refused for its size is not kept by the store and is written again below with
        // each later assignment; one the disk refused stays in the store, whose next save takes it
        // to the file without being asked again.
        if (!saved && saved.problem() == platform::FileWriteProblem::tooLarge)
            m_unsaved.insert(key, write);
        else
            m_unsaved.remove(key);
        if (!saved && !refused)
            refused = saved.errorString;
    }
    // Second pass over older refusals. If the quick marks were too large earlier and the unit is
    // now set, the quick marks are tried again here and leave the table on success. A failed retry
    // stays for next time, silently, because it was reported when first refused.
    for (auto it = m_unsaved.begin(); it != m_unsaved.end();) {
        // A key refused a moment ago in the loop above is skipped, as it would only be asked twice
        // in the same call.
        const bool ofThisAssignment =
            std::any_of(writes.cbegin(), writes.cend(), [&](const auto &each) { return each.first == it.key(); });
        if (!ofThisAssignment && it.value()(*m_defaults))
            it = m_unsaved.erase(it);
        else
            ++it;
    }
    if (refused)
        Q_EMIT settingNotSaved(notSavedText(*refused));
}

void AppSettings::storeString(const QString &key, const QString &value)
{
    // Key and value are captured by copy because the closure may wait in m_unsaved and run long
    // after this call has returned. The same holds for the two helpers below.
    store(key, [key, value](platform::UserDefaults &defaults) { return defaults.setString(key, value); });
}

void AppSettings::storeBool(const QString &key, bool value)
{
    store(key, [key, value](platform::UserDefaults &defaults) { return defaults.setBool(key, value); });
}

void AppSettings::storeList(const QString &key, const QStringList &value)
{
    store(key, [key, value](platform::UserDefaults &defaults) { return defaults.setStringList(key, value); });
}

// The write comes before the comparison, so assigning the present value still reaches the store
// and gives waiting writes another try; only the signal depends on a change.
void AppSettings::setUnit(TemperatureUnit unit)
{
    storeString(unitKey(), platform::json::rawValue(unit));
    if (std::exchange(m_unit, unit) != unit)
        Q_EMIT unitChanged();
}

void AppSettings::setQuickMarks(QList<MarkPreset> marks)
{
    QStringList raw;
    for (const MarkPreset preset : marks)
        raw.append(platform::json::rawValue(preset));
    storeList(quickMarksKey(), raw);
    // The comparison respects order, so rearranging the same presets counts as a change. It must
    // come before the move, which empties the argument.
    if (m_quickMarks != marks) {
        m_quickMarks = std::move(marks);
        Q_EMIT quickMarksChanged();
    }
}

void AppSettings::setLiveActivities(LiveActivityMode mode)
{
    storeString(liveActivitiesKey(), rawValue(mode));
    if (std::exchange(m_liveActivities, mode) == mode)
        return;
    // The signal goes out before the callback, and both find the new mode already in the member.
    // Unlike the alert callbacks, this one ignores the quiet flag.
    Q_EMIT liveActivitiesChanged();
    if (liveActivitiesDidChange)
        liveActivitiesDidChange(mode);
}

void AppSettings::setAlertsOnThisDevice(bool enabled)
{
    storeBool(alertsOnThisDeviceKey(), enabled);
    if (std::exchange(m_alertsOnThisDevice, enabled) == enabled)
        return;
    Q_EMIT alertsOnThisDeviceChanged();
    // The quiet flag silences the callback alone; the write and the signal above still happen.
    if (!quiet && alertsOnThisDeviceDidChange)
        alertsOnThisDeviceDidChange(enabled);
}

// Going from muted {a, b} to {b, c} collects a and c, then calls back with (a, false) and (c,
// true); b is untouched and not reported.
void AppSettings::setMutedSmokers(QSet<QString> smokers)
{
    QStringList stored(smokers.cbegin(), smokers.cend());
    // Hash order can differ between runs, so sorting makes equal sets store equal lists.
    stored.sort();
    storeList(mutedSmokersKey(), stored);
    if (m_mutedSmokers == smokers)
        return;
    // Sets have no order of their own; the callbacks follow the ids' order so that they repeat.
    QStringList changed;
    for (const QString &id : std::as_const(smokers)) {
        if (!m_mutedSmokers.contains(id))
            changed.append(id);
    }
    for (const QString &id : std::as_const(m_mutedSmokers)) {
        if (!smokers.contains(id))
            changed.append(id);
    }
    changed.sort();
    // Replaced only after both difference loops, which need the old set, and before the signal, so
    // that observers read the new one.
    m_mutedSmokers = std::move(smokers);
    Q_EMIT mutedSmokersChanged();
    if (quiet || !smokerMuteDidChange)
        return;
    for (const QString &id : std::as_const(changed))
        smokerMuteDidChange(id, m_mutedSmokers.contains(id));
}

void AppSettings::setShowInMenuBar(bool shown)
{
    storeBool(showInMenuBarKey(), shown);
    if (std::exchange(m_showInMenuBar, shown) != shown)
        Q_EMIT showInMenuBarChanged();
}

void AppSettings::setMenuBarSmokerID(std::optional<QString> id)
{
    // No chosen smoker is stored as an absent key, which the constructor reads back as nullopt.
    if (id)
        storeString(menuBarSmokerKey(), *id);
    else
        store(menuBarSmokerKey(), [](platform::UserDefaults &defaults) { return defaults.remove(menuBarSmokerKey()); });
    if (m_menuBarSmokerID != id) {
        m_menuBarSmokerID = std::move(id);
        Q_EMIT menuBarSmokerIDChanged();
    }
}

void AppSettings::setHasCompletedSetup(bool completed)
{
    storeBool(hasCompletedSetupKey(), completed);
    if (std::exchange(m_hasCompletedSetup, completed) != completed)
        Q_EMIT hasCompletedSetupChanged();
}

// Stores the list as given; the limit of six and the removal of duplicates belong to
// rememberSearch().
void AppSettings::setRecentSearches(QStringList searches)
{
    storeList(recentSearchesKey(), searches);
    if (m_recentSearches != searches) {
        m_recentSearches = std::move(searches);
        Q_EMIT recentSearchesChanged();
    }
}

void AppSettings::forgetAccountData()
{
    // Raised before anything is removed or signalled, so an observer that compares generations
    // during the signals below already sees the new count.
    ++m_accountDataGeneration;
    QList<std::pair<QString, Write>> removals;
    for (const QString &key : {mutedSmokersKey(), menuBarSmokerKey(), recentSearchesKey()})
        removals.append({key, [key](platform::UserDefaults &defaults) { return defaults.remove(key); }});
    // For these keys the removal also supersedes any write waiting in m_unsaved; otherwise a later
    // retry could bring the old account's data back.
    storeAll(removals);
    // Bypasses setMutedSmokers() so that smokerMuteDidChange is not called for the smokers
    // dropped. Each signal here is sent only if there was something to clear.
    if (!std::exchange(m_mutedSmokers, {}).isEmpty())
        Q_EMIT mutedSmokersChanged();
    if (std::exchange(m_menuBarSmokerID, std::nullopt))
        Q_EMIT menuBarSmokerIDChanged();
    if (!std::exchange(m_recentSearches, {}).isEmpty())
        Q_EMIT recentSearchesChanged();
}

// With "Brisket" and "ribs" remembered, searching "brisket" gives "brisket", "ribs": the newest
// spelling wins and moves to the front. A new text on a full list makes seven entries, and the cut
// to six drops the oldest.
void AppSettings::rememberSearch(const QString &text)
{
    const QString trimmed = trimmingSpacesAndTabs(text);
    if (characterCount(trimmed) < 3)
        return;
    QStringList searches{trimmed};
    for (const QString &each : std::as_const(m_recentSearches)) {
        if (each.compare(trimmed, Qt::CaseInsensitive) != 0)
            searches.append(each);
    }
    setRecentSearches(searches.mid(0, 6));
}

// The device-wide switch wins over muting. With it on, a muted smoker's alerts are held back while
// those carrying no smoker id still pass.
bool AppSettings::allowsAlert(const ActiveAlert &alert) const
{
    if (!m_alertsOnThisDevice)
        return false;
    return !alert.smokerID || !m_mutedSmokers.contains(*alert.smokerID);
}

// Uses the ordinary setters, so values are stored and signals sent as usual. An absent argument
// leaves its setting alone; without a smoker id, muted is ignored.
void AppSettings::applyQuietly(std::optional<bool> alertsOnThisDevice, const std::optional<QString> &smokerID, bool muted)
{
    quiet = true;
    if (alertsOnThisDevice)
        setAlertsOnThisDevice(*alertsOnThisDevice);
    if (smokerID)
        setSmokerMuted(*smokerID, muted);
    quiet = false;
}

void AppSettings::setSmokerMuted(const QString &smokerID, bool muted)
{
    // Edits a copy, since setMutedSmokers() compares the new set with the member to find what
    // changed.
    QSet<QString> smokers = m_mutedSmokers;
    if (muted)
        smokers.insert(smokerID);
    else
        smokers.remove(smokerID);
    setMutedSmokers(std::move(smokers));
}

QString AppSettings::unitText() const
{
    return platform::json::rawValue(m_unit);
}

QStringList AppSettings::quickMarkTexts() const
{
    QStringList raw;
    for (const MarkPreset preset : m_quickMarks)
        raw.append(platform::json::rawValue(preset));
    return raw;
}

void AppSettings::setQuickMarkTexts(const QStringList &raw)
{
    setQuickMarks(presetsFrom(raw));
}

// An unknown text is ignored: nothing is written or signalled and the mode stays.
void AppSettings::setLiveActivitiesText(const QString &raw)
{
    if (const auto mode = liveActivityMode(raw))
        setLiveActivities(*mode);
}

// Sorted so that the property lists the same set in the same order on each read.
QStringList AppSettings::mutedSmokerList() const
{
    QStringList ids(m_mutedSmokers.cbegin(), m_mutedSmokers.cend());
    ids.sort();
    return ids;
}

// Reverses menuBarSmokerIDText(), which shows no choice as an empty text; an empty id therefore
// removes the stored key.
void AppSettings::setMenuBarSmokerIDText(const QString &id)
{
    setMenuBarSmokerID(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

} // namespace cinderly

#include "moc_AppSettings.cpp"
