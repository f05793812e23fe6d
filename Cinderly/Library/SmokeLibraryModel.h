#pragma once

#include "Cinderly/Analysis/SmokeFilter.h"
#include "Cinderly/Fleet/StoreListModel.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtCore/qvariantlist.h>
#include <QtCore/qvariantmap.h>

namespace platform {
class Clock;
}

namespace cinderly {

class AppModel;
struct Smoke;

// The library of smokes in its sections: `SmokeLibraryModel { store: AppModel.store; app: AppModel;
// section: AppModel.selectedTab; searching: ...; columns: ... }`. It keeps the library's own state
// (the filter with its query, the service's matches for the query, the smokes chosen for comparing)
// across the sections it is shown for, and lists what the section shows as rows: a heading, then
// rows of up to `columns` cards, so that a list view creates only the rows in view.
//
// A query of three characters or more is also sent to the smoke service, 0.3 s after the last
// change; the smokes it finds join those that match on this device.
//
// Roles: `kind` ("heading" or "cards"), `title` (a heading's), `smokes` (a row's `smoke` values),
// `comparable` (per smoke of the row: finished with a recording, so it may be compared).
class SmokeLibraryModel : public StoreListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    // An AppModel.AppTab value.
    Q_PROPERTY(int section READ section WRITE setSection NOTIFY sectionChanged)
    Q_PROPERTY(bool searching READ searching WRITE setSearching NOTIFY searchingChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)

    // The filter.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY filterChanged)
    Q_PROPERTY(QStringList foodTypes READ foodTypes NOTIFY filterChanged)
    // undefined, true or false.
    Q_PROPERTY(QVariant withDevices READ withDevices WRITE setWithDevices NOTIFY filterChanged)
    // undefined or 1 to 5.
    Q_PROPERTY(QVariant minimumRating READ minimumRating WRITE setMinimumRating NOTIFY filterChanged)
    // "any", "month", "quarter", "year" or "range".
    Q_PROPERTY(QString dateKind READ dateKind NOTIFY filterChanged)
    // A range's ends, milliseconds since 1970, or undefined.
    Q_PROPERTY(QVariant dateFrom READ dateFrom NOTIFY filterChanged)
    Q_PROPERTY(QVariant dateTo READ dateTo NOTIFY filterChanged)
    Q_PROPERTY(QString dateRangeLabel READ dateRangeLabel NOTIFY filterChanged)

    // What the library shows, worked out again whenever the store, the filter or the section change.
    // "suggestions", "sections", "empty", "loading" or "problem".
    Q_PROPERTY(QString contentState READ contentState NOTIFY contentChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY contentChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY contentChanged)
    // { symbol, title, message, actionTitle, clearsFilters }.
    Q_PROPERTY(QVariantMap emptyState READ emptyState NOTIFY contentChanged)
    Q_PROPERTY(bool showsClearFilters READ showsClearFilters NOTIFY contentChanged)
    Q_PROPERTY(bool showsQueryHint READ showsQueryHint NOTIFY contentChanged)
    // "all", "upcoming", "now" or "past".
    Q_PROPERTY(QString tabGroup READ tabGroup NOTIFY contentChanged)
    // The status chips: { group, title, count }, in the bar's order.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY contentChanged)
    Q_PROPERTY(bool showsCompare READ showsCompare NOTIFY contentChanged)
    Q_PROPERTY(bool compareEnabled READ compareEnabled NOTIFY contentChanged)
    // The foods of the stored smokes, sorted by id: { id, title, symbol, selected }.
    Q_PROPERTY(QVariantList foods READ foods NOTIFY contentChanged)
    Q_PROPERTY(int serverMatchCount READ serverMatchCount NOTIFY contentChanged)

    // Choosing smokes to compare.
    Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged)
    Q_PROPERTY(QStringList chosen READ chosen NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY selectionChanged)
    // One cook per chosen finished smoke, newest smoke first.
    Q_PROPERTY(QStringList comparedCookIDs READ comparedCookIDs NOTIFY selectionChanged)

    // True from the refresh command until the store has answered.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    static constexpr int maximumChosen = 4;
    static constexpr std::chrono::milliseconds searchDelay{300};

    explicit SmokeLibraryModel(QObject *parent = nullptr);
    ~SmokeLibraryModel() override;

    AppModel *app() const { return m_app.data(); }
    void setApp(AppModel *app);
    int section() const { return m_section; }
    void setSection(int section);
    bool searching() const { return m_searching; }
    void setSearching(bool searching);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    // The clock of the search's wait; the continuous clock by default.
    void setClock(platform::Clock &clock) { m_clock = &clock; }

    const SmokeFilter &filter() const { return m_filter; }
    const QString &query() const { return m_filter.query; }
    void setQuery(const QString &query);
    QStringList foodTypes() const;
    QVariant withDevices() const;
    void setWithDevices(const QVariant &value);
    QVariant minimumRating() const;
    void setMinimumRating(const QVariant &value);
    QString dateKind() const;
    QVariant dateFrom() const;
    QVariant dateTo() const;
    QString dateRangeLabel() const;

    const QString &contentState() const { return m_contentState; }
    int shownCount() const { return int(m_shown.size()); }
    QString countText() const;
    QVariantMap emptyState() const;
    bool showsClearFilters() const;
    bool showsQueryHint() const;
    QString tabGroup() const;
    QVariantList groups() const { return m_groups; }
    bool showsCompare() const;
    bool compareEnabled() const { return m_compareEnabled; }
    QVariantList foods() const;
    int serverMatchCount() const { return int(m_serverMatches.size()); }
    // The ids shown, in order.
    QStringList shownIDs() const;
    // The sections' titles with their smokes' ids, in order.
    QList<std::pair<QString, QStringList>> sectionsShown() const { return m_sections; }

    bool selecting() const { return m_selecting; }
    const QStringList &chosen() const { return m_chosen; }
    QString selectionText() const;
    QStringList comparedCookIDs() const;

    // The default filter again, the query included.
    Q_INVOKABLE void clearFilters();
    // A recent search or a food's title becomes the query; nothing else changes.
    Q_INVOKABLE void useSuggestion(const QString &text);
    Q_INVOKABLE void setFoodSelected(const QString &foodTypeID, bool selected);
    Q_INVOKABLE void clearFoods();
    // A preset: "any", "month", "quarter" or "year".
    Q_INVOKABLE void setDatePreset(const QString &kind);
    // The dates sheet's Apply: both ends absent is any time; ends in the wrong order are swapped.
    Q_INVOKABLE void applyDateRange(const QVariant &from, const QVariant &to);
    // The status chip of a group selects the matching section.
    Q_INVOKABLE void chooseGroup(const QString &group);
    // The search field's submission: the query joins the recent searches.
    Q_INVOKABLE void submitSearch();
    // Opens a smoke, or in selection mode picks or unpicks it.
    Q_INVOKABLE void activate(const QString &smokeID);
    // The compare button of the count row: starts or ends selection mode, with nothing chosen.
    Q_INVOKABLE void toggleSelecting();
    Q_INVOKABLE bool cardEnabled(const QString &smokeID) const;
    // The compare bar's Compare: the cooks to compare; selection mode ends, the choice stays.
    Q_INVOKABLE QStringList compareChosen();
    // The delete confirmation's message: recorded temperatures go too where there are any.
    Q_INVOKABLE QString deleteMessage(const QString &smokeID) const;
    // Deletes the smoke through the store, which says in a toast when nothing was deleted.
    Q_INVOKABLE void deleteSmoke(const QString &smokeID);
    // The Rating menu's option for a minimum.
    Q_INVOKABLE QString ratingTitle(int stars) const;
    // Loads the store's smokes again; a refresh already under way is left to finish.
    Q_INVOKABLE void refresh();
    bool refreshing() const { return m_refreshing; }
    // "Smoke this again": loads the smoke in full so that the copy starts from all of it, then says
    // `againReady`. A load that fails still says it, over the smoke as the store has it.
    Q_INVOKABLE void smokeAgain(const QString &smokeID);

Q_SIGNALS:
    void appChanged();
    void sectionChanged();
    void searchingChanged();
    void columnsChanged();
    void filterChanged();
    void contentChanged();
    void selectionChanged();
    void refreshingChanged();
    // The serve-time sheet may open for the smoke.
    void againReady(const QString &smokeID);

protected:
    void follow(FleetStore &store, QObject *context) override;
    void forget() override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;

private:
    struct Row
    {
        QString kind;
        QString title;
        QVariantList smokes;
        QVariantList comparable;
    };

    // Works everything out again from the store and the filter and updates the rows.
    void update();
    void compute();
    void filterDidChange(bool queryChanged);
    void endSelection();
    void setRefreshing(bool refreshing);
    static platform::Task<void> refreshStore(FleetStore &fleet, QPointer<SmokeLibraryModel> library);
    static platform::Task<void> loadForAgain(FleetStore &fleet, QString smokeID, QPointer<SmokeLibraryModel> library);
    void toggleChosen(const QString &smokeID);
    platform::Task<void> searchServer(QString query);
    const Smoke *storedSmoke(const QString &id) const;
    bool isComparable(const Smoke &smoke) const;
    QString sectionName() const;

    void followAccount();
    bool sessionExpired() const;

    QPointer<AppModel> m_app;
    QMetaObject::Connection m_appConnection;
    QMetaObject::Connection m_accountConnection;
    int m_section = 1;
    bool m_searching = false;
    int m_columns = 1;
    platform::Clock *m_clock;

    SmokeFilter m_filter;
    QSet<QString> m_serverMatches;
    platform::TaskHandle<void> m_search;

    QString m_contentState = QStringLiteral("loading");
    QList<Smoke> m_shown;
    QList<std::pair<QString, QStringList>> m_sections;
    QStringList m_keys;
    QHash<QString, Row> m_rows;
    QVariantList m_groups;
    bool m_compareEnabled = false;
    QStringList m_libraryFoods;

    bool m_selecting = false;
    QStringList m_chosen;
    bool m_refreshing = false;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
