#pragma once

// The store's own records as views read them: read-only value types with flat properties.
// Instants are milliseconds since 1970 in the user's time zone; an absent value is an invalid
// QVariant, which QML reads as undefined. The Cinderly.Fleet module registers them for QML.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/AccountState.h"
#include "Cinderly/Domain/ActiveAlert.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SyncedSetting.h"
#include "Cinderly/LiveService/FleetStoreInterface.h"

#include "Platform/Json/RawValues.h"

#include <QtCore/qobjectdefs.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include <cstdint>
#include <optional>
#include <type_traits>

namespace cinderly {

// Milliseconds since 1970 as a QML number reads them.
inline double scriptTime(Date date)
{
    return double(millisecondsSince1970(date));
}

inline QVariant scriptValue(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

inline QVariant scriptValue(const std::optional<Date> &date)
{
    return date ? QVariant(scriptTime(*date)) : QVariant();
}

inline QVariant scriptValue(const std::optional<double> &number)
{
    return number ? QVariant(*number) : QVariant();
}

inline QVariant scriptValue(const std::optional<std::int64_t> &number)
{
    return number ? QVariant(double(*number)) : QVariant();
}

inline QVariant scriptValue(const std::optional<bool> &flag)
{
    return flag ? QVariant(*flag) : QVariant();
}

// An enumeration by its raw value ("F", "timeSensitive").
template<class E>
    requires std::is_enum_v<E>
QVariant scriptValue(const std::optional<E> &value)
{
    return value ? QVariant(platform::json::rawValue(*value)) : QVariant();
}

// The toast on screen.
class ToastValue
{
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    // "checkmark.circle", "trash", "icloud.slash", "exclamationmark.triangle", ...
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(bool hasUndo READ hasUndo CONSTANT)
    Q_PROPERTY(bool isFailure READ isFailure CONSTANT)

public:
    ToastValue() = default;
    ToastValue(QString id, QString text, QString symbol, bool hasUndo)
        : m_id(std::move(id)), m_text(std::move(text)), m_symbol(std::move(symbol)), m_hasUndo(hasUndo)
    {
    }

    const QString &id() const { return m_id; }
    const QString &text() const { return m_text; }
    const QString &symbol() const { return m_symbol; }
    bool hasUndo() const { return m_hasUndo; }
    bool isFailure() const { return m_symbol == u"exclamationmark.triangle"; }

    bool operator==(const ToastValue &) const = default;

private:
    QString m_id;
    QString m_text;
    QString m_symbol;
    bool m_hasUndo = false;
};

// An alert that fires, as the alarm banner and the alert lists show it.
class AlertValue
{
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QVariant smokerID READ smokerID CONSTANT)
    Q_PROPERTY(QVariant cookID READ cookID CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString body READ body CONSTANT)
    // "timeSensitive", "active" or "passive".
    Q_PROPERTY(QString level READ level CONSTANT)
    Q_PROPERTY(bool isTimeSensitive READ isTimeSensitive CONSTANT)
    Q_PROPERTY(double firedAt READ firedAt CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)

public:
    AlertValue() = default;
    explicit AlertValue(ActiveAlert alert) : m_alert(std::move(alert)) {}

    const ActiveAlert &record() const { return m_alert; }
    const QString &id() const { return m_alert.id; }
    const QString &kind() const { return m_alert.kind; }
    QVariant smokerID() const { return scriptValue(m_alert.smokerID); }
    QVariant cookID() const { return scriptValue(m_alert.cookID); }
    const QString &title() const { return m_alert.title; }
    const QString &body() const { return m_alert.body; }
    QString level() const { return platform::json::rawValue(m_alert.level); }
    bool isTimeSensitive() const { return m_alert.level == AlertLevel::timeSensitive; }
    double firedAt() const { return scriptTime(m_alert.firedAt); }
    const QString &symbol() const { return m_alert.symbol; }

    bool operator==(const AlertValue &) const = default;

private:
    ActiveAlert m_alert;
};

// Whether the service can be reached.
class ConnectionValue
{
    Q_GADGET
    // "offline", "unreachable", "online" or "reconnecting".
    Q_PROPERTY(QString state READ state CONSTANT)
    Q_PROPERTY(bool isOnline READ isOnline CONSTANT)
    // When the load failed, while offline.
    Q_PROPERTY(QVariant offlineSince READ offlineSince CONSTANT)
    // Seconds, while unreachable.
    Q_PROPERTY(QVariant retryIn READ retryIn CONSTANT)

public:
    using ClientConnection = FleetStoreInterface::ClientConnection;

    ConnectionValue() = default;
    explicit ConnectionValue(ClientConnection connection) : m_connection(std::move(connection)) {}

    QString state() const;
    bool isOnline() const { return m_connection == ClientConnection::online(); }
    QVariant offlineSince() const;
    QVariant retryIn() const;

    bool operator==(const ConnectionValue &) const = default;

private:
    ClientConnection m_connection;
};

// The signed-in account as the last load gave it.
class AccountStateValue
{
    Q_GADGET
    Q_PROPERTY(QString accountID READ accountID CONSTANT)
    // "F" or "C".
    Q_PROPERTY(QString unit READ unit CONSTANT)
    Q_PROPERTY(int defaultAutoStopHours READ defaultAutoStopHours CONSTANT)
    Q_PROPERTY(bool adapterPaused READ adapterPaused CONSTANT)

public:
    AccountStateValue() = default;
    explicit AccountStateValue(AccountState account) : m_account(std::move(account)) {}

    const QString &accountID() const { return m_account.accountID; }
    QString unit() const { return platform::json::rawValue(m_account.settings.unit); }
    int defaultAutoStopHours() const { return int(m_account.settings.defaultAutoStopHours); }
    bool adapterPaused() const { return m_account.adapterPaused; }

    bool operator==(const AccountStateValue &) const = default;

private:
    AccountState m_account;
};

// An account setting shown at once while its change is sent: the unit ("F", "C") or the default
// auto-stop hours. `shown` is undefined while no account is loaded, and the setting is not shown.
class SyncedSettingValue
{
    Q_GADGET
    Q_PROPERTY(QVariant shown READ shown CONSTANT)
    Q_PROPERTY(QVariant account READ account CONSTANT)
    Q_PROPERTY(QVariant sending READ sending CONSTANT)
    Q_PROPERTY(bool isSending READ isSending CONSTANT)

public:
    SyncedSettingValue() = default;
    explicit SyncedSettingValue(const SyncedSetting<TemperatureUnit> &unit)
        : m_account(scriptValue(unit.account)), m_sending(scriptValue(unit.sending))
    {
    }
    explicit SyncedSettingValue(const SyncedSetting<std::int64_t> &hours)
        : m_account(scriptValue(hours.account)), m_sending(scriptValue(hours.sending))
    {
    }

    QVariant shown() const { return m_sending.isValid() ? m_sending : m_account; }
    const QVariant &account() const { return m_account; }
    const QVariant &sending() const { return m_sending; }
    bool isSending() const { return m_sending.isValid(); }

    bool operator==(const SyncedSettingValue &) const = default;

private:
    QVariant m_account;
    QVariant m_sending;
};

} // namespace cinderly
