#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/ActiveAlert.h"
#include "Cinderly/Domain/MarkPreset.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class UserDefaults;
struct FileWriteResult;
}

namespace cinderly {

// The user's preferences of the application, kept in user defaults under "Cinderly." keys. Read
// once when made; every assignment writes its key at once, and observers hear of it only when the
// value changed. Three callbacks tell the application model of alert and live-activity changes so
// that it can tell the Cinderly service. A write the store refuses leaves the value as assigned,
// is said once (settingNotSaved) and is made again with the next write of any setting, so the
// screen and the next start agree as soon as the store takes it. Main thread only.
class AppSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application model")
    // "F" or "C"; the application model changes it (it also tells the service).
    Q_PROPERTY(QString unit READ unitText NOTIFY unitChanged)
    // Raw values of the quick-note presets, in the user's order.
    Q_PROPERTY(QStringList quickMarks READ quickMarkTexts WRITE setQuickMarkTexts NOTIFY quickMarksChanged)
    // "everyCook", "thisDevice" or "off".
    Q_PROPERTY(QString liveActivities READ liveActivitiesText WRITE setLiveActivitiesText NOTIFY liveActivitiesChanged)
    Q_PROPERTY(bool alertsOnThisDevice READ alertsOnThisDevice WRITE setAlertsOnThisDevice NOTIFY alertsOnThisDeviceChanged)
    Q_PROPERTY(QStringList mutedSmokers READ mutedSmokerList NOTIFY mutedSmokersChanged)
    Q_PROPERTY(bool showInMenuBar READ showInMenuBar WRITE setShowInMenuBar NOTIFY showInMenuBarChanged)
    // Empty when the menu bar extra follows no chosen smoker.
    Q_PROPERTY(QString menuBarSmokerID READ menuBarSmokerIDText WRITE setMenuBarSmokerIDText NOTIFY menuBarSmokerIDChanged)
    Q_PROPERTY(bool hasCompletedSetup READ hasCompletedSetup WRITE setHasCompletedSetup NOTIFY hasCompletedSetupChanged)
    Q_PROPERTY(QStringList recentSearches READ recentSearches NOTIFY recentSearchesChanged)

public:
    enum class LiveActivityMode { everyCook, thisDevice, off };

    static QString unitKey();
    static QString quickMarksKey();
    static QString liveActivitiesKey();
    static QString alertsOnThisDeviceKey();
    static QString mutedSmokersKey();
    static QString showInMenuBarKey();
    static QString menuBarSmokerKey();
    static QString hasCompletedSetupKey();
    static QString recentSearchesKey();

    static QString rawValue(LiveActivityMode mode);
    static std::optional<LiveActivityMode> liveActivityMode(QStringView raw);
    // Fahrenheit under the United States measurement system, else Celsius.
    static TemperatureUnit localeUnit();

    explicit AppSettings(std::shared_ptr<platform::UserDefaults> defaults, QObject *parent = nullptr);
    ~AppSettings() override;

    platform::UserDefaults &defaults() const { return *m_defaults; }

    // "Cinderly couldn't save that setting: ", followed by the store's reason.
    static QString notSavedText(const QString &reason);
    // One write of a preference, as a setter makes it.
    using Write = std::function<platform::FileWriteResult(platform::UserDefaults &)>;
    // Writes a preference of the application kept outside this object (the larger text) as every
    // setter writes its own.
    void store(const QString &key, Write write);

    TemperatureUnit unit() const { return m_unit; }
    void setUnit(TemperatureUnit unit);
    const QList<MarkPreset> &quickMarks() const { return m_quickMarks; }
    void setQuickMarks(QList<MarkPreset> marks);
    LiveActivityMode liveActivities() const { return m_liveActivities; }
    void setLiveActivities(LiveActivityMode mode);
    bool alertsOnThisDevice() const { return m_alertsOnThisDevice; }
    void setAlertsOnThisDevice(bool enabled);
    const QSet<QString> &mutedSmokers() const { return m_mutedSmokers; }
    void setMutedSmokers(QSet<QString> smokers);
    bool showInMenuBar() const { return m_showInMenuBar; }
    void setShowInMenuBar(bool shown);
    const std::optional<QString> &menuBarSmokerID() const { return m_menuBarSmokerID; }
    void setMenuBarSmokerID(std::optional<QString> id);
    bool hasCompletedSetup() const { return m_hasCompletedSetup; }
    void setHasCompletedSetup(bool completed);
    const QStringList &recentSearches() const { return m_recentSearches; }
    void setRecentSearches(QStringList searches);
    // At sign-out and with a deleted account: what names its smokers or holds what its user searched
    // for goes from the preferences, the recent searches, the muted smokers (told to nobody: the
    // device's registration goes with the account) and the menu bar's smoker.
    void forgetAccountData();
    // Counts forgetAccountData(): work begun before it must not put the account's data back.
    quint64 accountDataGeneration() const { return m_accountDataGeneration; }

    // Set by the application model; each starts empty.
    std::function<void(LiveActivityMode)> liveActivitiesDidChange;
    std::function<void(bool)> alertsOnThisDeviceDidChange;
    // Once per smoker whose mute state changed, with whether it is now muted.
    std::function<void(const QString &, bool)> smokerMuteDidChange;
    // While set, the two alert callbacks stay silent.
    bool quiet = false;

    // The trimmed text first, an entry equal to it but for case replaced, six kept; shorter than
    // three characters changes nothing.
    Q_INVOKABLE void rememberSearch(const QString &text);
    // Alerts off: none; else any alert without a smoker, or of a smoker not muted.
    bool allowsAlert(const ActiveAlert &alert) const;
    // Puts alert settings back without calling the alert callbacks.
    void applyQuietly(std::optional<bool> alertsOnThisDevice, const std::optional<QString> &smokerID, bool muted);
    // Mutes or unmutes one smoker's alerts on this device.
    Q_INVOKABLE void setSmokerMuted(const QString &smokerID, bool muted);

    QString unitText() const;
    QStringList quickMarkTexts() const;
    void setQuickMarkTexts(const QStringList &raw);
    QString liveActivitiesText() const { return rawValue(m_liveActivities); }
    void setLiveActivitiesText(const QString &raw);
    QStringList mutedSmokerList() const;
    QString menuBarSmokerIDText() const { return m_menuBarSmokerID.value_or(QString()); }
    void setMenuBarSmokerIDText(const QString &id);

Q_SIGNALS:
    void unitChanged();
    void quickMarksChanged();
    void liveActivitiesChanged();
    void alertsOnThisDeviceChanged();
    void mutedSmokersChanged();
    void showInMenuBarChanged();
    void menuBarSmokerIDChanged();
    void hasCompletedSetupChanged();
    void recentSearchesChanged();
    // A change the store refused, once for each assignment: notSavedText with the store's reason.
    void settingNotSaved(const QString &text);

private:
    // The writes of one assignment, then each refused earlier for the file's size and not made
    // since; only a refusal of this assignment's own is said.
    void storeAll(const QList<std::pair<QString, Write>> &writes);
    void storeString(const QString &key, const QString &value);
    void storeBool(const QString &key, bool value);
    void storeList(const QString &key, const QStringList &value);

    std::shared_ptr<platform::UserDefaults> m_defaults;
    TemperatureUnit m_unit = TemperatureUnit::fahrenheit;
    QList<MarkPreset> m_quickMarks;
    LiveActivityMode m_liveActivities = LiveActivityMode::everyCook;
    bool m_alertsOnThisDevice = true;
    QSet<QString> m_mutedSmokers;
    bool m_showInMenuBar = true;
    std::optional<QString> m_menuBarSmokerID;
    bool m_hasCompletedSetup = false;
    QStringList m_recentSearches;
    // The latest write of each key the store refused for the file's size, which it did not keep.
    QHash<QString, Write> m_unsaved;
    quint64 m_accountDataGeneration = 0;
};

} // namespace cinderly
