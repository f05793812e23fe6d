/*
 * Turns the smokes of a fleet store into headings, card rows, counts and state names for a library
 * view. Setters ignore equal values, then lead to update(), which has compute() rebuild the
 * derived members, hands the keys to the base list and emits contentChanged. Filter changes pass
 * through filterDidChange(), which restarts the delayed service search when the query changed; the
 * service's ids come back in m_serverMatches and cause one more update(). The filter, the matches
 * and the chosen smokes are inputs that compute() leaves alone. Deleting and loading run as tasks
 * on the store and show here through its signals.
 */
#include "Cinderly/Library/SmokeLibraryModel.h"

#include "Cinderly/Analysis/SmokeCollection.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/App/AppModel.h"
#include "Cinderly/App/AppSettings.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/Fleet/SmokeValues.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Library/LibraryText.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "TesselAccount/AccountModel.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskErrors.h"

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

using Tab = AppModel::AppTab;

// Search texts count from three characters on.
bool searches(const QString &query)
{
    // The service search, the "suggestions" state and the clear button share this threshold: "ri"
    // stays below it, "rib" reaches it.
    return characterCount(query) >= 3;
}

// An absent date becomes an invalid QVariant, which QML sees as undefined; a present one goes out
// as a double, JavaScript's number type.
QVariant optionalValue(const std::optional<Date> &date)
{
    return date ? QVariant(double(millisecondsSince1970(*date))) : QVariant();
}

// Undefined, null and values that don't convert to a number all mean no date. Fractions of a
// millisecond are cut off: 1500.7 becomes 1500.
std::optional<Date> dateValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double milliseconds = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return Date(std::chrono::milliseconds(qint64(milliseconds)));
}

} // namespace

// The role names stand in the order in which rowValues() returns its values; a new role needs its
// value at the same place there.
SmokeLibraryModel::SmokeLibraryModel(QObject *parent)
    : StoreListModel({"kind", "title", "smokes", "comparable"}, parent)
    , m_clock(&platform::ContinuousClock::shared())
{
}

SmokeLibraryModel::~SmokeLibraryModel() = default;

void SmokeLibraryModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // Without this the former app would go on calling followAccount(). Before the first app the
    // connection is empty and disconnecting it does nothing.
    QObject::disconnect(m_appConnection);
    m_app = app;
    if (app)
        m_appConnection = QObject::connect(app, &AppModel::accountChanged, this, [this] { followAccount(); });
    // Runs for a null app too, so that the old account's connection is dropped and the content is
    // worked out without it.
    followAccount();
    Q_EMIT appChanged();
}

// Two signals of the same name are chained: the app's leads here, where the connection moves to
// the account the app holds now; that account's own leads straight to update(), which reads
// sessionExpired() again.
void SmokeLibraryModel::followAccount()
{
    QObject::disconnect(m_accountConnection);
    if (tessel::AccountModel *account = m_app ? m_app->account() : nullptr)
        m_accountConnection = QObject::connect(account, &tessel::AccountModel::accountChanged, this, [this] { update(); });
    update();
}

bool SmokeLibraryModel::sessionExpired() const
{
    const tessel::AccountModel *account = m_app ? m_app->account() : nullptr;
    return account && account->sessionExpired();
}

void SmokeLibraryModel::setSection(int section)
{
    if (m_section == section)
        return;
    // tabGroup() reads m_section, so the old group has to be taken before the assignment. Moving
    // from smokes to search stays within "all" and keeps the selection; moving from smokes to past
    // ends it.
    const QString groupBefore = tabGroup();
    m_section = section;
    if (tabGroup() != groupBefore)
        endSelection();
    // The content is worked out before sectionChanged goes out, so its handlers already read the
    // new section's rows.
    update();
    Q_EMIT sectionChanged();
}

void SmokeLibraryModel::setSearching(bool searching)
{
    if (m_searching == searching)
        return;
    m_searching = searching;
    // Search starts afresh; leaving it keeps the query, which then filters the list.
    if (searching) {
        // Has to be read before the reset empties the query; otherwise the old query's search
        // would run on and its matches would stay.
        const bool queryChanged = !m_filter.query.isEmpty();
        m_filter = SmokeFilter();
        endSelection();
        filterDidChange(queryChanged);
    } else {
        // The other branch gets its update() from filterDidChange().
        update();
    }
    Q_EMIT searchingChanged();
}

void SmokeLibraryModel::setColumns(int columns)
{
    // With 0 columns the card loop in compute() would never advance and the row key would divide
    // by zero. Clamping before the comparison also makes a change from 1 to 0 no change at all.
    columns = std::max(1, columns);
    if (m_columns == columns)
        return;
    m_columns = columns;
    update();
    Q_EMIT columnsChanged();
}

void SmokeLibraryModel::setQuery(const QString &query)
{
    if (m_filter.query == query)
        return;
    m_filter.query = query;
    filterDidChange(true);
}

QStringList SmokeLibraryModel::foodTypes() const
{
    QStringList ids(m_filter.foodTypes.begin(), m_filter.foodTypes.end());
    // A QSet has no fixed order; sorting gives the same choice the same list each time.
    ids.sort();
    return ids;
}

QVariant SmokeLibraryModel::withDevices() const
{
    return m_filter.withDevices ? QVariant(*m_filter.withDevices) : QVariant();
}

void SmokeLibraryModel::setWithDevices(const QVariant &value)
{
    // False is a condition of its own; undefined and null are what lift it.
    const std::optional<bool> devices = value.isValid() && !value.isNull() ? std::optional(value.toBool()) : std::nullopt;
    if (m_filter.withDevices == devices)
        return;
    m_filter.withDevices = devices;
    filterDidChange(false);
}

QVariant SmokeLibraryModel::minimumRating() const
{
    return m_filter.minimumRating ? QVariant(int(*m_filter.minimumRating)) : QVariant();
}

void SmokeLibraryModel::setMinimumRating(const QVariant &value)
{
    const std::optional<std::int64_t> rating
        = value.isValid() && !value.isNull() ? std::optional<std::int64_t>(value.toInt()) : std::nullopt;
    if (m_filter.minimumRating == rating)
        return;
    m_filter.minimumRating = rating;
    filterDidChange(false);
}

QString SmokeLibraryModel::dateKind() const
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a kind is added.
    switch (m_filter.dates.kind) {
    case DateFilter::Kind::month:
        return u"month"_s;
    case DateFilter::Kind::quarter:
        return u"quarter"_s;
    case DateFilter::Kind::year:
        return u"year"_s;
    case DateFilter::Kind::range:
        return u"range"_s;
    case DateFilter::Kind::any:
        break;
    }
    return u"any"_s;
}

QVariant SmokeLibraryModel::dateFrom() const
{
    // The presets report no ends. Within a range, an open end is undefined as well.
    return m_filter.dates.kind == DateFilter::Kind::range ? optionalValue(m_filter.dates.from) : QVariant();
}

QVariant SmokeLibraryModel::dateTo() const
{
    return m_filter.dates.kind == DateFilter::Kind::range ? optionalValue(m_filter.dates.to) : QVariant();
}

QString SmokeLibraryModel::dateRangeLabel() const
{
    // The namespace is spelled out because the plain name would find this member function, which
    // takes no arguments.
    if (m_filter.dates.kind != DateFilter::Kind::range)
        return cinderly::dateRangeLabel(std::nullopt, std::nullopt);
    return cinderly::dateRangeLabel(m_filter.dates.from, m_filter.dates.to);
}

QString SmokeLibraryModel::countText() const
{
    return smokeCountText(m_shown.size());
}

bool SmokeLibraryModel::showsClearFilters() const
{
    // The query is taken out of the copy and judged by its length instead: "ri" alone gives false,
    // "rib" alone gives true, and one selected food gives true with or without a query.
    SmokeFilter conditions = m_filter;
    conditions.query.clear();
    return conditions != SmokeFilter() || searches(m_filter.query);
}

QVariantMap SmokeLibraryModel::emptyState() const
{
    const LibraryEmptyState state = libraryEmptyState(sectionName(), showsClearFilters());
    return {{u"symbol"_s, state.symbol},
            {u"title"_s, state.title},
            {u"message"_s, state.message},
            {u"actionTitle"_s, state.actionTitle},
            {u"clearsFilters"_s, state.clearsFilters}};
}

bool SmokeLibraryModel::showsQueryHint() const
{
    return !m_filter.query.isEmpty();
}

QString SmokeLibraryModel::sectionName() const
{
    // Unlike tabGroup(), this keeps search apart, so that the empty state can have a text of its
    // own for it.
    switch (Tab(m_section)) {
    case Tab::upcoming:
        return u"upcoming"_s;
    case Tab::now:
        return u"now"_s;
    case Tab::past:
        return u"past"_s;
    case Tab::search:
        return u"search"_s;
    case Tab::dashboard:
    case Tab::smokes:
    case Tab::settings:
        break;
    }
    return u"smokes"_s;
}

QString SmokeLibraryModel::tabGroup() const
{
    // These names are also the chips' groups, and compute() picks its status condition by them.
    // Search, dashboard and settings count as "all", which sets no such condition.
    switch (Tab(m_section)) {
    case Tab::upcoming:
        return u"upcoming"_s;
    case Tab::now:
        return u"now"_s;
    case Tab::past:
        return u"past"_s;
    default:
        break;
    }
    return u"all"_s;
}

bool SmokeLibraryModel::showsCompare() const
{
    // Upcoming and Now list no finished smokes, so nothing there could be compared.
    return Tab(m_section) == Tab::smokes || Tab(m_section) == Tab::past;
}

QVariantList SmokeLibraryModel::foods() const
{
    QVariantList foods;
    for (const QString &id : m_libraryFoods) {
        // The ids date from the last compute(), while `selected` is read from the filter now;
        // filterDidChange() ends in contentChanged, so the marks are read again.
        foods.append(QVariantMap{{u"id"_s, id},
                                 {u"title"_s, foodTitle(id)},
                                 {u"symbol"_s, foodSymbolName(id)},
                                 {u"selected"_s, m_filter.foodTypes.contains(id)}});
    }
    return foods;
}

QStringList SmokeLibraryModel::shownIDs() const
{
    QStringList ids;
    for (const Smoke &smoke : m_shown)
        ids.append(smoke.id);
    return ids;
}

QString SmokeLibraryModel::selectionText() const
{
    // The 4 in the text is maximumChosen; the two have to change together.
    return u"%1 of 4 selected"_s.arg(m_chosen.size());
}

QStringList SmokeLibraryModel::comparedCookIDs() const
{
    QStringList ids;
    if (!store())
        return ids;
    // Going over the store's list rather than m_chosen gives the store's order, not the order of
    // picking. A chosen smoke that is no longer there adds nothing, so the result can be shorter
    // than the choice.
    for (const Smoke &smoke : store()->pastSmokes()) {
        if (!m_chosen.contains(smoke.id))
            continue;
        // One cook stands for a smoke recorded on several devices: the one of the first device
        // that has a cook.
        const QList<SmokeDevice> devices = smoke.devicesWithCooks();
        if (!devices.isEmpty() && devices.first().cookID)
            ids.append(*devices.first().cookID);
    }
    return ids;
}

void SmokeLibraryModel::clearFilters()
{
    if (m_filter == SmokeFilter())
        return;
    const bool queryChanged = !m_filter.query.isEmpty();
    m_filter = SmokeFilter();
    filterDidChange(queryChanged);
}

void SmokeLibraryModel::useSuggestion(const QString &text)
{
    setQuery(text);
}

void SmokeLibraryModel::setFoodSelected(const QString &foodTypeID, bool selected)
{
    if (m_filter.foodTypes.contains(foodTypeID) == selected)
        return;
    if (selected)
        m_filter.foodTypes.insert(foodTypeID);
    else
        m_filter.foodTypes.remove(foodTypeID);
    filterDidChange(false);
}

void SmokeLibraryModel::clearFoods()
{
    if (m_filter.foodTypes.isEmpty())
        return;
    m_filter.foodTypes.clear();
    filterDidChange(false);
}

void SmokeLibraryModel::setDatePreset(const QString &kind)
{
    // Starting from the default filter makes "any", like an unknown name, lift the date condition,
    // and drops the ends of an earlier range.
    DateFilter dates;
    if (kind == u"month")
        dates.kind = DateFilter::Kind::month;
    else if (kind == u"quarter")
        dates.kind = DateFilter::Kind::quarter;
    else if (kind == u"year")
        dates.kind = DateFilter::Kind::year;
    if (m_filter.dates == dates)
        return;
    m_filter.dates = dates;
    filterDidChange(false);
}

void SmokeLibraryModel::applyDateRange(const QVariant &from, const QVariant &to)
{
    std::optional<Date> start = dateValue(from);
    std::optional<Date> end = dateValue(to);
    // Ends can only be in the wrong order when both are given: 9000 to 4000 becomes 4000 to 9000,
    // while a single end stays on its side.
    if (start && end && *start > *end)
        std::swap(start, end);
    const DateFilter dates = start || end ? DateFilter::range(start, end) : DateFilter();
    if (m_filter.dates == dates)
        return;
    m_filter.dates = dates;
    filterDidChange(false);
}

void SmokeLibraryModel::chooseGroup(const QString &group)
{
    if (!m_app)
        return;
    // The tab is set on the app, not in m_section; the section follows through the view's binding.
    // "all" and unknown names lead to smokes.
    const Tab tab = group == u"upcoming" ? Tab::upcoming : group == u"now" ? Tab::now : group == u"past" ? Tab::past : Tab::smokes;
    if (m_app->selectedTab() != tab)
        m_app->setSelectedTab(tab);
}

void SmokeLibraryModel::submitSearch()
{
    if (m_app)
        m_app->settings()->rememberSearch(m_filter.query);
}

void SmokeLibraryModel::activate(const QString &smokeID)
{
    // In selection mode a card never opens, not even one that can't be chosen.
    if (m_selecting) {
        if (cardEnabled(smokeID))
            toggleChosen(smokeID);
        return;
    }
    if (!m_app)
        return;
    // Opening a result remembers the query just as submitting it does.
    m_app->settings()->rememberSearch(m_filter.query);
    m_app->openSmoke(smokeID);
}

void SmokeLibraryModel::toggleSelecting()
{
    m_selecting = !m_selecting;
    // Cleared when starting as well, because compareChosen() leaves its choice behind.
    m_chosen.clear();
    Q_EMIT selectionChanged();
}

bool SmokeLibraryModel::cardEnabled(const QString &smokeID) const
{
    if (!m_selecting)
        return true;
    const Smoke *smoke = storedSmoke(smokeID);
    if (!smoke || !isComparable(*smoke))
        return false;
    // With four chosen, a fifth card is disabled, but the four stay enabled so that they can be
    // unpicked.
    return m_chosen.size() < maximumChosen || m_chosen.contains(smokeID);
}

QStringList SmokeLibraryModel::compareChosen()
{
    // The cooks are counted, not the choice: with three chosen and one deleted since, two remain
    // and comparing goes on; with two chosen and one deleted, the result is empty and selection
    // mode stays on.
    const QStringList ids = comparedCookIDs();
    if (ids.size() < 2)
        return {};
    // The rings of the chosen cards stay until selection starts again.
    m_selecting = false;
    Q_EMIT selectionChanged();
    return ids;
}

QString SmokeLibraryModel::deleteMessage(const QString &smokeID) const
{
    const Smoke *smoke = storedSmoke(smokeID);
    if (smoke && !smoke->devicesWithCooks().isEmpty())
        return u"Its notes, photos, and recorded temperatures are deleted. It can't be undone."_s;
    return u"Its notes and photos are deleted. It can't be undone."_s;
}

void SmokeLibraryModel::deleteSmoke(const QString &smokeID)
{
    // Nothing is removed here; the card goes when the store's smokesChanged leads to update().
    if (FleetStore *fleet = store())
        platform::launch(fleet, fleet->deleteSmoke(smokeID));
}

QString SmokeLibraryModel::ratingTitle(int stars) const
{
    return minimumRatingTitle(stars);
}

void SmokeLibraryModel::toggleChosen(const QString &smokeID)
{
    // Removing doubles as the test: a count of 0 means the smoke wasn't chosen and is to be added.
    // A full choice returns before the signal, since nothing has changed.
    if (m_chosen.removeAll(smokeID) == 0) {
        if (m_chosen.size() >= maximumChosen)
            return;
        m_chosen.append(smokeID);
    }
    Q_EMIT selectionChanged();
}

void SmokeLibraryModel::endSelection()
{
    // Both are tested because compareChosen() ends the mode but keeps the choice, which still has
    // to be cleared here.
    if (!m_selecting && m_chosen.isEmpty())
        return;
    m_selecting = false;
    m_chosen.clear();
    Q_EMIT selectionChanged();
}

// The pointer leads into the store's own container. Use it at once and don't keep it across a
// change of the store or a co_await.
const Smoke *SmokeLibraryModel::storedSmoke(const QString &id) const
{
    if (!store())
        return nullptr;
    const auto found = store()->smokes().constFind(id);
    return found == store()->smokes().cend() ? nullptr : &*found;
}

bool SmokeLibraryModel::isComparable(const Smoke &smoke) const
{
    // A cook alone isn't enough: a smoke still active may have one already.
    return smokeStatus(smoke) == SmokeStatus::done && !smoke.devicesWithCooks().isEmpty();
}

void SmokeLibraryModel::filterDidChange(bool queryChanged)
{
    if (queryChanged) {
        // A newer query replaces the service's answer to the older one.
        m_search.cancel();
        // Emptied now rather than when the next answer arrives: after "rib" becomes "ribs", the
        // update() below must not use the ids found for "rib". Other filter changes skip this
        // block, as the matches still belong to the same query.
        m_serverMatches.clear();
        if (searches(m_filter.query))
            m_search = platform::launch(this, searchServer(m_filter.query));
    }
    Q_EMIT filterChanged();
    update();
}

// The query is taken by value because the coroutine outlives the call; a reference to
// m_filter.query would read whatever has been typed since.
platform::Task<void> SmokeLibraryModel::searchServer(QString query)
{
    // A newer query cancels the task during this wait, so typing "bri" and then "bris" within 300
    // ms sends only "bris".
    co_await m_clock->sleep(searchDelay);
    // Looked up after the wait, since the app may have gone by then, which leaves m_app null.
    SmokeService *smokes = m_app ? m_app->smokeService() : nullptr;
    if (!smokes)
        co_return;
    QList<QString> ids;
    try {
        platform::Task<QList<QString>> searching = smokes->smokeIDs(query);
        ids = co_await std::move(searching);
    } catch (const platform::CancellationError &) {
        // Passed on, so that a cancelled search doesn't end like one that merely failed.
        throw;
    } catch (const std::exception &) {
        // Only the local matches show.
        co_return;
    }
    // The ids may name smokes the store doesn't hold. They count in serverMatchCount, but
    // compute() goes over stored smokes only and shows no card for them.
    m_serverMatches = QSet<QString>(ids.begin(), ids.end());
    update();
}

void SmokeLibraryModel::refresh()
{
    FleetStore *fleet = store();
    if (!fleet || m_refreshing)
        return;
    // Raised before the launch, so that the task's end can lower it again; while it is up, further
    // calls return above.
    setRefreshing(true);
    platform::launch(fleet, refreshStore(*fleet, this));
}

void SmokeLibraryModel::setRefreshing(bool refreshing)
{
    // Lets forget() lower the flag without a signal when no refresh was running.
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged();
}

void SmokeLibraryModel::smokeAgain(const QString &smokeID)
{
    if (FleetStore *fleet = store())
        platform::launch(fleet, loadForAgain(*fleet, smokeID, this));
}

// Both run on the store, so that a store that goes away takes them along; the library may be gone
// by the time they end.
platform::Task<void> SmokeLibraryModel::refreshStore(FleetStore &fleet, QPointer<SmokeLibraryModel> library)
{
    platform::Task<std::optional<QString>> reloading = fleet.reloadSmokes();
    // A failure shows as the store's load problem.
    [[maybe_unused]] const std::optional<QString> problem = co_await std::move(reloading);
    if (library)
        library->setRefreshing(false);
}

// The id is copied into the coroutine, as the caller's string may be gone before the load ends.
platform::Task<void> SmokeLibraryModel::loadForAgain(FleetStore &fleet, QString smokeID,
                                                     QPointer<SmokeLibraryModel> library)
{
    try {
        platform::Task<void> loading = fleet.service().loadSmoke(smokeID);
        co_await std::move(loading);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (const std::exception &) {
        // The copy starts from the smoke as the store holds it.
    }
    if (library)
        Q_EMIT library->againReady(smokeID);
}

void SmokeLibraryModel::forget()
{
    // A refresh of the store that went away is over.
    setRefreshing(false);
}

void SmokeLibraryModel::follow(FleetStore &store, QObject *context)
{
    // The connections belong to `context` and end when it is destroyed, so nothing here
    // disconnects them. The loaded flag and the load problem are followed too, because they decide
    // the content state even when no smoke has changed.
    QObject::connect(&store, &FleetStore::smokesChanged, context, [this] { update(); });
    QObject::connect(&store, &FleetStore::smokesLoadedChanged, context, [this] { update(); });
    QObject::connect(&store, &FleetStore::loadProblemChanged, context, [this] { update(); });
}

QStringList SmokeLibraryModel::currentKeys() const
{
    // The cast is needed because compute() fills members from this const method. compute() emits
    // nothing, so asking for the keys can't set off another update, and m_rows matches the keys
    // returned.
    const_cast<SmokeLibraryModel *>(this)->compute();
    return m_keys;
}

QVariantList SmokeLibraryModel::rowValues(const QString &key) const
{
    // A key that isn't there gives an empty Row instead of failing.
    const Row row = m_rows.value(key);
    return {row.kind, row.title, row.smokes, row.comparable};
}

void SmokeLibraryModel::update()
{
    // compute() comes first because rowValues() reads the rows it builds. refreshAll() covers rows
    // that keep their key while their cards change, and contentChanged comes last, when rows and
    // properties agree.
    compute();
    setKeys(m_keys);
    refreshAll();
    Q_EMIT contentChanged();
}

void SmokeLibraryModel::compute()
{
    // Emptied up front because of the early return below: in states other than "sections" there
    // are no keys, rows or sections, while chips, foods and m_shown are still filled.
    m_shown.clear();
    m_sections.clear();
    m_keys.clear();
    m_rows.clear();
    m_groups.clear();
    m_libraryFoods.clear();
    m_compareEnabled = false;
    FleetStore *fleet = store();
    const QList<Smoke> upcoming = fleet ? fleet->upcomingSmokes() : QList<Smoke>();
    const QList<Smoke> active = fleet ? fleet->activeSmokes() : QList<Smoke>();
    const QList<Smoke> past = fleet ? fleet->pastSmokes() : QList<Smoke>();

    // The counts ignore the filter: 2 upcoming, 1 active and 5 past smokes give "All smokes" 8
    // whatever the query.
    const std::tuple<const char *, const char *, qsizetype> chips[] = {
        {"all", "All smokes", upcoming.size() + active.size() + past.size()},
        {"now", "Now", active.size()},
        {"upcoming", "Upcoming", upcoming.size()},
        {"past", "Past", past.size()},
    };
    for (const auto &[name, title, count] : chips) {
        m_groups.append(QVariantMap{{u"group"_s, QLatin1String(name)},
                                    {u"title"_s, QLatin1String(title)},
                                    {u"count"_s, int(count)}});
    }
    // Counted over the whole past list, so a filter that hides finished smokes doesn't disable
    // comparing.
    const qsizetype comparablePast
        = std::count_if(past.begin(), past.end(), [](const Smoke &smoke) { return !smoke.devicesWithCooks().isEmpty(); });
    m_compareEnabled = comparablePast >= 2;

    // Gathered before filtering, so that selecting one food doesn't take the others off the list.
    QSet<QString> foods;
    for (const QList<Smoke> *list : {&upcoming, &active, &past}) {
        for (const Smoke &smoke : *list) {
            for (const QString &food : smoke.foodTypes)
                foods.insert(food);
        }
    }
    m_libraryFoods = QStringList(foods.begin(), foods.end());
    std::sort(m_libraryFoods.begin(), m_libraryFoods.end());

    const QString group = tabGroup();
    // A plain flag and status rather than an optional: GCC's optimiser takes the optional's value
    // for possibly unset here and stops a Release build with warnings as errors.
    const bool oneStatus = group == u"upcoming" || group == u"now" || group == u"past";
    // Only meaningful while oneStatus is true; for "all" it comes out as done and isn't looked at.
    const SmokeStatus only = group == u"upcoming" ? SmokeStatus::planned
        : group == u"now"                          ? SmokeStatus::active
                                                   : SmokeStatus::done;
    // One matcher with one current time serves the whole pass, so all smokes are judged against
    // the same moment.
    const SmokeFilterMatcher matcher = m_filter.matcher(fleet ? fleet->now() : currentDate());
    for (const QList<Smoke> *list : {&upcoming, &active, &past}) {
        for (const Smoke &smoke : *list) {
            if ((!oneStatus || smokeStatus(smoke) == only) && matcher.matches(smoke, m_serverMatches))
                m_shown.append(smoke);
        }
    }

    // While the session has expired nothing of the account loads: no empty state may claim it has none.
    if (sessionExpired())
        m_contentState = u"expired"_s;
    else if (m_searching && !searches(m_filter.query))
        m_contentState = u"suggestions"_s;
    else if (fleet && fleet->smokesLoaded())
        m_contentState = m_shown.isEmpty() ? u"empty"_s : u"sections"_s;
    else if (!fleet || !fleet->loadProblem())
        m_contentState = u"loading"_s;
    else
        m_contentState = u"problem"_s;
    // The states are tested in order, so smokes already loaded outrank a load problem. Past this
    // point the store exists and m_shown isn't empty; the fleet->now() below relies on the store.
    if (m_contentState != u"sections")
        return;

    QList<std::pair<QString, QList<Smoke>>> sections;
    // Picks from m_shown, so the sections keep to the filter and to its order.
    const auto withStatus = [this](SmokeStatus status) {
        QList<Smoke> smokes;
        for (const Smoke &smoke : m_shown) {
            if (smokeStatus(smoke) == status)
                smokes.append(smoke);
        }
        return smokes;
    };
    // Tested before the tabs: while searching, the results form one section whatever tab is set.
    if (m_searching) {
        sections.append({searchResultsTitle(m_shown.size()), m_shown});
    } else if (Tab(m_section) == Tab::past) {
        for (const MonthGroup &month : groupedByMonth(m_shown, fleet->now()))
            sections.append({month.title, month.smokes});
    } else if (Tab(m_section) == Tab::upcoming) {
        sections.append({u"Upcoming"_s, withStatus(SmokeStatus::planned)});
    } else if (Tab(m_section) == Tab::now) {
        sections.append({u"Now"_s, withStatus(SmokeStatus::active)});
    } else {
        // Active smokes come ahead of planned ones here, whereas m_shown begins with the planned.
        sections.append({u"In progress"_s, withStatus(SmokeStatus::active)});
        sections.append({u"Upcoming"_s, withStatus(SmokeStatus::planned)});
        sections.append({u"Past smokes"_s, withStatus(SmokeStatus::done)});
    }

    for (const auto &[title, smokes] : sections) {
        if (smokes.isEmpty())
            continue;
        QStringList ids;
        // Keys are made of titles, not smoke ids, so a row keeps its key when its cards change.
        // Titles therefore have to differ within one list.
        const QString heading = u"heading|"_s + title;
        m_keys.append(heading);
        m_rows.insert(heading, Row{u"heading"_s, title, {}, {}});
        // Seven smokes in three columns give rows starting at 0, 3 and 6, with keys ending in 0, 1
        // and 2; the last row holds one card.
        for (qsizetype first = 0; first < smokes.size(); first += m_columns) {
            Row row{u"cards"_s, title, {}, {}};
            for (qsizetype index = first; index < std::min(smokes.size(), first + m_columns); ++index) {
                // `smokes` and `comparable` grow together, so one index means the same card in
                // both.
                row.smokes.append(QVariant::fromValue(SmokeValue(smokes[index])));
                row.comparable.append(isComparable(smokes[index]));
                ids.append(smokes[index].id);
            }
            const QString key = u"cards|%1|%2"_s.arg(title).arg(first / m_columns);
            m_keys.append(key);
            m_rows.insert(key, row);
        }
        m_sections.append({title, ids});
    }
}

} // namespace cinderly

#include "moc_SmokeLibraryModel.cpp"
