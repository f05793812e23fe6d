#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvariantlist.h>
#include <QtCore/qvariantmap.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class FleetStore;

// The texts and rules of the settings panes that depend on state; the views only show them.
class SettingsText final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList autoStopChoices READ autoStopChoices CONSTANT)
    Q_PROPERTY(QVariantList quickMarkChoices READ quickMarkChoices CONSTANT)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString bundleID READ bundleID CONSTANT)
    Q_PROPERTY(QString makerWebsite READ makerWebsite CONSTANT)
    Q_PROPERTY(QString productWebsite READ productWebsite CONSTANT)
    Q_PROPERTY(QString licenseNotice READ licenseNotice CONSTANT)

public:
    explicit SettingsText(QObject *parent = nullptr);

    // "1 smoker", "3 smokers", with " · Pit Boss linked" while an account is linked.
    Q_INVOKABLE static QString devicesSubtitle(int smokerCount, int linkedAccountCount);
    // What signing out throws away; empty when nothing waits.
    Q_INVOKABLE static QString signOutMessage(int unsentCount);
    // The hours offered for the account's default auto-stop.
    static QVariantList autoStopChoices();
    // The hours shown: the value being sent, else the account's; undefined when neither is known.
    Q_INVOKABLE static QVariant shownAutoStop(const QVariant &sending, const QVariant &account);

    // The quick-note choices of a slot: "Default" (kind empty), then every preset but the note,
    // each { kind, label, symbol }.
    static QVariantList quickMarkChoices();
    // The kind a slot shows: the pair's preset at that index, or empty for the default.
    Q_INVOKABLE static QString quickMarkInSlot(const QStringList &stored, int slot);
    // The list to store after choosing `kind` (empty: the default) in a slot.
    Q_INVOKABLE static QStringList choosingQuickMark(const QStringList &stored, int slot, const QString &kind);

    // The result line of a check for new grills: the grills are as the service listed them, each
    // { isNew, status }.
    Q_INVOKABLE static QString newGrillsMessage(const QVariantList &grills);
    // The badge of a linked Pit Boss account: { label, symbol, tone }.
    Q_INVOKABLE static QVariantMap accountBadge(const QVariant &account);

    // Without blanks and tabs at either end; line breaks stay.
    Q_INVOKABLE static QString trimmedSpaces(const QString &text);
    // Shows a message of the store, such as an action's outcome that outlives its view.
    Q_INVOKABLE static void showToast(cinderly::FleetStore *store, const QString &text, const QString &symbol);

    // A typed e-mail address checked: { address } cleaned, or { problem } with the sentence.
    Q_INVOKABLE static QVariantMap checkEmailAddress(const QString &typed);
    // At most six ASCII digits of the typed code.
    Q_INVOKABLE static QString codeDigits(const QString &typed);
    // Why the code cannot be sent, or empty.
    Q_INVOKABLE static QString codeProblem(const QString &code);
    // The devices that get alerts in the order shown: this computer first, then the most recently
    // seen; equal ones keep the service's order.
    Q_INVOKABLE static QVariantList sortedAlertDevices(const QVariantList &devices);

    // The desktop needs no permission to show alerts: turning them on registers this device with
    // the service again, as permission granted does elsewhere. The outcome is not shown.
    Q_INVOKABLE static void turnOnAlerts(cinderly::FleetStore *store);

    static QString appVersion();
    static QString bundleID();
    // The build's web addresses; empty when the build has none.
    static QString makerWebsite();
    static QString productWebsite();
    // About's links, each { title, address }: "Made by Halvo" to the maker's home page, then
    // "Privacy Policy" and the product website's host in lower case. An address that is empty
    // gives no link.
    Q_INVOKABLE static QVariantList aboutLinks(const QString &makerWebsite, const QString &productWebsite);
    static QString licenseNotice();
};

} // namespace cinderly
