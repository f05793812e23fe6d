#pragma once

// The state of one smoke's page, looked up by id in the fleet store at every change of what it
// reads and at every tick of the page's clock (every 30 seconds while the smoke runs, every 600
// otherwise): whether the smoke is there, the layout for the page's width and text size, the
// status header, the toolbar and More menu, the delete confirmation, the chart. While the page is on screen
// it loads the smoke once and, while the smoke runs, again every 60 seconds.
//
//     SmokeDetailModel { store: ...; smokeID: ...; width: page.width; largeText: ...; active: page.visible }

// moc reads no further than the declarations it needs.
#ifndef Q_MOC_RUN
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"
#endif
#include "TesselUI/Following.h"

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/SmokeDetail/SmokeChartCard.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvariantlist.h>
#include <QtCore/qvariantmap.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly {

class FleetStore;
struct Smoke;
struct SmokeDevice;

class SmokeDetailModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY smokeIDChanged)
    // The page's measured width; 390 until measured.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    // One of the accessibility text sizes.
    Q_PROPERTY(bool largeText READ largeText WRITE setLargeText NOTIFY largeTextChanged)
    // The page's content is on screen: loads run only then.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // "phone", "column" or "wide".
    Q_PROPERTY(QString layout READ layout NOTIFY layoutChanged)
    // The instant of the page's last redraw, milliseconds since 1970.
    Q_PROPERTY(double now READ now NOTIFY nowChanged)
    Q_PROPERTY(bool found READ found NOTIFY pageChanged)
    // The smoke's own status and its schedule's: "planned", "active", "done".
    Q_PROPERTY(QString smokeStatus READ smokeStatus NOTIFY pageChanged)
    Q_PROPERTY(QString status READ status NOTIFY pageChanged)
    // { title, canEdit, canDelete, hasPhases, photoCount, deviceCount, recording, hasRecordings }.
    Q_PROPERTY(QVariantMap smoke READ smoke NOTIFY pageChanged)
    // { capText, capSymbol, facts, rating (undefined: none) }.
    Q_PROPERTY(QVariantMap header READ header NOTIFY pageChanged)
    // The ids of the device chips in device order; the add chip; the photo chip's text.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY pageChanged)
    Q_PROPERTY(bool showsAddDeviceChip READ showsAddDeviceChip NOTIFY pageChanged)
    Q_PROPERTY(QString photoChip READ photoChip NOTIFY pageChanged)
    // The card of earlier smokes of the same food is made.
    Q_PROPERTY(bool showsPreviousSmokes READ showsPreviousSmokes NOTIFY pageChanged)
    // The toolbar's buttons before the More menu, { id, title, symbol, enabled }: "addNote",
    // "photos", "export" (a menu of the export items).
    Q_PROPERTY(QVariantList toolbar READ toolbar NOTIFY pageChanged)
    // The More menu, { id, title, symbol, enabled, destructive }; id "export" is the export submenu
    // and "divider" a separator.
    Q_PROPERTY(QVariantList moreMenu READ moreMenu NOTIFY pageChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY pageChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY pageChanged)
    // The sections (see SmokeSections.h): { first, second } lines on what comes next, the primary
    // action, the next-step block, the finish prompt, the schedule table and section, About.
    Q_PROPERTY(QVariant statusLines READ statusLinesValue NOTIFY pageChanged)
    Q_PROPERTY(QVariant primaryAction READ primaryActionValue NOTIFY pageChanged)
    Q_PROPERTY(QVariant nextStep READ nextStepValue NOTIFY pageChanged)
    Q_PROPERTY(QVariant finishPrompt READ finishPromptValue NOTIFY pageChanged)
    Q_PROPERTY(QVariant scheduleTable READ scheduleTableValue NOTIFY pageChanged)
    Q_PROPERTY(QVariant scheduleSection READ scheduleSectionValue NOTIFY pageChanged)
    Q_PROPERTY(QVariant about READ aboutValue NOTIFY pageChanged)
    // The numbers at the top (see SmokeFacts.h): { status (the facts block), done (a finished
    // smoke's facts row), cells (the summary card), lastTimeNote (empty: none) }.
    Q_PROPERTY(QVariant facts READ factsValue NOTIFY pageChanged)
    // The devices section (see SmokeDevices.h).
    Q_PROPERTY(QVariant devices READ devicesValue NOTIFY pageChanged)
    // "F" or "C": the readings of the device cards.
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)
    // A deletion is under way: the confirmation is not offered again meanwhile.
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)
    // The chart with its window and hidden lines: the page's, so that a new layout's card keeps them.
    Q_PROPERTY(cinderly::SmokeChartCard *chart READ chart CONSTANT)

public:
    explicit SmokeDetailModel(QObject *parent = nullptr);
    ~SmokeDetailModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);
    double width() const { return m_width; }
    void setWidth(double width);
    bool largeText() const { return m_largeText; }
    void setLargeText(bool large);
    bool active() const { return m_active; }
    void setActive(bool active);
    QString layout() const;
    double now() const { return m_now; }
    bool found() const { return m_page.found; }
    const QString &smokeStatus() const { return m_page.smokeStatus; }
    const QString &status() const { return m_page.status; }
    const QVariantMap &smoke() const { return m_page.smoke; }
    const QVariantMap &header() const { return m_page.header; }
    const QVariantList &chips() const { return m_page.chips; }
    bool showsAddDeviceChip() const { return m_page.showsAddDeviceChip; }
    const QString &photoChip() const { return m_page.photoChip; }
    bool showsPreviousSmokes() const { return m_page.showsPreviousSmokes; }
    const QVariantList &toolbar() const { return m_page.toolbar; }
    const QVariantList &moreMenu() const { return m_page.moreMenu; }
    const QString &deleteTitle() const { return m_page.deleteTitle; }
    const QString &deleteMessage() const { return m_page.deleteMessage; }
    bool deleting() const { return m_deleting; }
    SmokeChartCard *chart() { return &m_chart; }
    const QVariantMap &statusLines() const { return m_page.sections[statusLinesSection]; }
    const QVariantMap &primaryAction() const { return m_page.sections[primaryActionSection]; }
    const QVariantMap &nextStep() const { return m_page.sections[nextStepSection]; }
    const QVariantMap &finishPrompt() const { return m_page.sections[finishPromptSection]; }
    const QVariantMap &scheduleTable() const { return m_page.sections[scheduleTableSection]; }
    const QVariantMap &scheduleSection() const { return m_page.sections[scheduleSectionSection]; }
    const QVariantMap &about() const { return m_page.sections[aboutSection]; }
    QVariant statusLinesValue() const { return statusLines(); }
    QVariant primaryActionValue() const { return primaryAction(); }
    QVariant nextStepValue() const { return nextStep(); }
    QVariant finishPromptValue() const { return finishPrompt(); }
    QVariant scheduleTableValue() const { return scheduleTable(); }
    QVariant scheduleSectionValue() const { return scheduleSection(); }
    QVariant aboutValue() const { return about(); }
    const QVariantMap &facts() const { return m_page.sections[factsSection]; }
    QVariant factsValue() const { return facts(); }
    const QVariantMap &devices() const { return m_page.sections[devicesSectionValue]; }
    QVariant devicesValue() const { return devices(); }
    QString unit() const { return m_unit == TemperatureUnit::celsius ? QStringLiteral("C") : QStringLiteral("F"); }
    void setUnit(const QString &unit);

    // The layout for a width and text size: wide from 1000 at a standard text size, column from
    // 600, else phone.
    static QString layoutFor(double width, bool largeText);

    // The identity of a sheet value (see SmokeSheet.h); empty for none.
    Q_INVOKABLE static QString sheetID(const QVariant &sheet);
    // The sheet as a map with its kind, or an empty map.
    Q_INVOKABLE static QVariant sheet(const QVariant &sheet);
    // Deletes the smoke through the store; deleted() once it is gone. Does nothing while a deletion
    // runs.
    Q_INVOKABLE void deleteSmoke();
    // Loads the smoke again; a failure changes nothing. refreshed() when it ends.
    Q_INVOKABLE void refresh();
    // Runs the primary action's step (a phase start or the finish) through the store, whose toasts
    // tell the outcome and offer the undo. A sheet to open is the page's.
    Q_INVOKABLE void runPrimaryAction();
    // The finish prompt's choices: at the expected end, or now.
    Q_INVOKABLE void finishAtExpectedEnd();
    Q_INVOKABLE void finishNow();
    // A device card's choices for a device that did not start.
    Q_INVOKABLE void retryDevice(const QString &deviceID);
    Q_INVOKABLE void stopDevice(const QString &deviceID);
    // A whole number of stars, or null to clear the rating.
    Q_INVOKABLE void setRating(const QVariant &rating);

Q_SIGNALS:
    void storeChanged();
    void smokeIDChanged();
    void widthChanged();
    void largeTextChanged();
    void activeChanged();
    void layoutChanged();
    void nowChanged();
    void pageChanged();
    void deletingChanged();
    void deleted();
    void unitChanged();
    void refreshed();

private:
    using DeviceAction = platform::Task<std::optional<QString>> (FleetStore::*)(QString, SmokeDevice);

    void update();
    // Sends the store's action for one of the smoke's devices, when the user may edit the smoke.
    void sendDevice(const QString &deviceID, DeviceAction action);
    // Lays the page out again when a change of width or text size moved it to another layout.
    void relayout(const QString &before);
    void read(const Smoke &smoke);
    void follow();
    bool recordsCook(const QString &cookID) const;
    void restartTasks();
    platform::Task<void> load();
    platform::Task<void> tick();
    platform::Task<void> remove(QString id);
    platform::Task<void> reload();

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_smokeID;
    double m_width = 390;
    bool m_largeText = false;
    TemperatureUnit m_unit = TemperatureUnit::fahrenheit;
    bool m_active = false;
    double m_now = 0;
    bool m_deleting = false;
    enum Section {
        statusLinesSection, primaryActionSection, nextStepSection, finishPromptSection, scheduleTableSection,
        scheduleSectionSection, aboutSection, devicesSectionValue, factsSection, sectionCount
    };
    // What pageChanged announces. The store changes far more often than the page (a reading of
    // any cook, any smoke), so an update that leaves this as it was tells nobody.
    struct Page
    {
        bool found = false;
        QString smokeStatus;
        QString status;
        QVariantMap smoke;
        QVariantMap header;
        QVariantList chips;
        bool showsAddDeviceChip = false;
        QString photoChip;
        bool showsPreviousSmokes = false;
        QVariantList toolbar;
        QVariantList moreMenu;
        QString deleteTitle;
        QString deleteMessage;
        QVariantMap sections[sectionCount];

        bool operator==(const Page &) const = default;
    };
    Page m_page;
    SmokeChartCard m_chart;
    // What the running tasks were started for.
    QString m_loading;
    QString m_ticking;
    platform::TaskHandle<void> m_load;
    platform::TaskHandle<void> m_tick;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
