/*
 * Loads small QML documents against a live FleetStore and checks what script sees of the store and
 * what it may change. The fixture's store is handed to a document under the name store, and
 * bindings in the document flatten its records into strings, so one text comparison covers several
 * fields and the change signals that keep the bindings current. The tests drive the store from C++
 * and read the strings, call from script back into the store, and try to assign to its properties
 * from script.
 */
#include "QmlObject.h"

#include "Records.h"
#include "StoreFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"

using namespace Qt::StringLiterals;

namespace fleettest {
namespace {

using cinderly::AccountState;
using cinderly::AlertLevel;
using cinderly::CookState;
using cinderly::FleetStore;
using cinderly::TemperatureUnit;

class StoreInQml : public StoreFixture
{
protected:
    // The key has to match the property named store that the documents declare. The variant
    // carries a plain pointer, so the fixture keeps ownership and the store must outlive the
    // QmlObject.
    QVariantMap withStore() const { return {{u"store"_s, QVariant::fromValue(store.get())}}; }
};

// An absent record reads as undefined, so the bindings test for that before they touch a field and
// show "(none)" instead. Present fields are joined with bars in a fixed order: a toast gives text,
// symbol, hasUndo, isFailure. The connection adds "@" and a time only while offlineSince has a
// value. The property now is a double because a QML int has 32 bits, too few for milliseconds
// since 1970.
const QString storeTexts = uR"qml(QtObject {
    property FleetStore store
    readonly property string toast: store.toast === undefined ? "(none)"
        : store.toast.text + "|" + store.toast.symbol + "|" + store.toast.hasUndo + "|" + store.toast.isFailure
    readonly property string problem: store.loadProblem === undefined ? "(none)" : store.loadProblem
    readonly property string connection: store.connection.state
        + (store.connection.offlineSince === undefined ? "" : "@" + store.connection.offlineSince)
    readonly property string unit: store.accountUnit.shown === undefined ? "(none)"
        : store.accountUnit.shown + (store.accountUnit.isSending ? " sending" : "")
    readonly property string account: store.account === undefined ? "(none)"
        : store.account.accountID + "|" + store.account.unit + "|" + store.account.defaultAutoStopHours
    readonly property string alarm: store.presentedAlert === undefined ? "(none)"
        : store.presentedAlert.title + "|" + store.presentedAlert.level + "|" + store.presentedAlert.smokerID
    readonly property double now: store.now
    function dismiss() { store.dismissToast() }
    function closeAlarm() { store.clearPresentedAlert() }
})qml"_s;

// The same document is read with nothing in the store and again with records in it, so a binding
// that misses a change signal would still show its first value.
TEST_F(StoreInQml, RecordsReadAsValuesAndAbsentOnesAsUndefined)
{
    QmlObject qml(storeTexts, withStore());
    ASSERT_TRUE(qml.object()) << qml.errors().toStdString();
    EXPECT_EQ(qml.read("toast"), u"(none)"_s);
    EXPECT_EQ(qml.read("problem"), u"(none)"_s);
    EXPECT_EQ(qml.read("connection"), u"online"_s);
    EXPECT_EQ(qml.read("unit"), u"(none)"_s);
    EXPECT_EQ(qml.read("account"), u"(none)"_s);
    EXPECT_EQ(qml.read("alarm"), u"(none)"_s);
    EXPECT_EQ(qml.read("now").toDouble(), double(cinderly::millisecondsSince1970(noon())));

    store->show(FleetStore::Toast{u"t1"_s, u"Started Smoke at 9:00"_s, u"smoke"_s,
                                  cinderly::UndoAction{cinderly::UndoAction::ReopenSmoke{u"sm1"_s}}});
    // Set before the full load, so the later "(none)" shows that the load cleared a problem and
    // not that there was none.
    store->setLoadProblem(u"The server can't be reached."_s);
    store->setConnection(FleetStore::ClientConnection::offline(at(1)));
    AccountState account;
    account.accountID = u"acct"_s;
    account.settings = {TemperatureUnit::celsius, 12};
    store->applyLoaded({}, {}, {}, {}, account);
    // A level that interrupts is needed here: a passive alert would be listed but not presented,
    // and the alarm string would stay "(none)".
    store->receive(alert(u"a1"_s, u"s1"_s, AlertLevel::timeSensitive));
    platform::runPendingTasks();

    EXPECT_EQ(qml.read("toast"), u"Started Smoke at 9:00|smoke|true|false"_s);
    // A full load clears the load problem.
    EXPECT_EQ(qml.read("problem"), u"(none)"_s);
    EXPECT_EQ(qml.read("connection"), u"offline@%1"_s.arg(cinderly::millisecondsSince1970(at(1))));
    EXPECT_EQ(qml.read("unit"), u"C"_s);
    EXPECT_EQ(qml.read("account"), u"acct|C|12"_s);
    EXPECT_EQ(qml.read("alarm"), u"Title a1|timeSensitive|s1"_s);

    // The answer is held back for a second and the clock is not advanced, so the unit is read
    // while the change is still on its way: "C" becomes "F sending".
    service.delay = std::chrono::seconds(1);
    start(store->updateAccountSettings(TemperatureUnit::fahrenheit, std::nullopt));
    EXPECT_EQ(qml.read("unit"), u"F sending"_s);
    store->setLoadProblem(u"The server can't be reached."_s);
    EXPECT_EQ(qml.read("problem"), u"The server can't be reached."_s);
    // Checked again at the end because bindings are evaluated anew with each change; an error
    // raised with records present would not have shown at loading time.
    EXPECT_TRUE(qml.errors().isEmpty()) << qml.errors().toStdString();
}

TEST_F(StoreInQml, ViewsCloseTheToastAndTheAlarmThroughTheStore)
{
    QmlObject qml(storeTexts, withStore());
    ASSERT_TRUE(qml.object()) << qml.errors().toStdString();
    // The caller gives the text alone. The store adds the warning symbol, marks the toast as a
    // failure and offers no undo, which is what the joined string below spells out.
    store->showFailure(u"Nothing was deleted."_s);
    store->receive(alert(u"a1"_s, u"s1"_s));
    EXPECT_EQ(qml.read("toast"), u"Nothing was deleted.|exclamationmark.triangle|false|true"_s);

    qml.call("dismiss");
    qml.call("closeAlarm");
    // The optionals are checked in C++ as well as through the bindings, so a call that changed the
    // store without signalling it, or the reverse, would fail here.
    EXPECT_FALSE(store->toast());
    EXPECT_FALSE(store->presentedAlert());
    EXPECT_EQ(qml.read("toast"), u"(none)"_s);
    EXPECT_EQ(qml.read("alarm"), u"(none)"_s);
    // The alert itself stays listed; only the alarm went.
    EXPECT_EQ(store->alerts().size(), 1);
}

TEST_F(StoreInQml, QmlCannotWriteWhatTheStoreOwns)
{
    // Assigning to a read-only property throws in QML script. The catch turns that into the return
    // value "refused", so the loop below can compare an answer per name.
    QmlObject qml(uR"qml(QtObject {
        property FleetStore store
        function write(name, value) {
            try { store[name] = value } catch (error) { return "refused" }
            return "written"
        }
        function has(name) { return store[name] !== undefined }
    })qml"_s, withStore());
    ASSERT_TRUE(qml.object()) << qml.errors().toStdString();
    // The store gets state that a successful write would visibly change: hasLoaded is true and the
    // table writes false, and a toast is up where the table writes an empty value.
    store->applyLoaded({smoker(u"s1"_s)}, {cook(u"c1"_s, u"s1"_s, CookState::live, at(10))}, {}, {}, std::nullopt);
    store->showFailure(u"Nothing was deleted."_s);

    // An empty QVariant reaches script as undefined, the value an absent record has, so for the
    // toast such a write would amount to closing it.
    const std::vector<std::pair<QString, QVariant>> writes = {
        {u"hasLoaded"_s, false}, {u"smokesLoaded"_s, true}, {u"loadProblem"_s, u"forged"_s},
        {u"toast"_s, QVariant()}, {u"connection"_s, u"offline"_s}, {u"pendingNoteCount"_s, 4},
        {u"now"_s, 0}, {u"accountUnit"_s, u"C"_s}, {u"presentedAlert"_s, QVariant()},
    };
    for (const auto &[name, value] : writes) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(qml.call("write", {name, value}).toString(), u"refused"_s);
    }
    // The lists and maps are no properties of the store at all: views read them through the list
    // models, and what a script puts on its own wrapper never reaches the store.
    for (const QString &name : {u"cooks"_s, u"smokers"_s, u"smokes"_s, u"commands"_s, u"alerts"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(qml.call("has", {name}).toBool());
        // Whether this answers "written" or "refused" does not matter. The sizes checked at the
        // end show that an empty map written to cooks and smokers left the one cook and one smoker
        // in place.
        qml.call("write", {name, QVariantMap()});
    }
    EXPECT_TRUE(store->hasLoaded());
    EXPECT_FALSE(store->smokesLoaded());
    EXPECT_FALSE(store->loadProblem());
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->connection(), FleetStore::ClientConnection::online());
    EXPECT_EQ(store->cooks().size(), 1);
    EXPECT_EQ(store->smokers().size(), 1);
}

} // namespace
} // namespace fleettest
