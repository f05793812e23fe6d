#pragma once

// The words of an alert on this computer. The service decides when an alert fires and sends its
// kind, time and values, but no words; these come from fixed English sentences with the values
// and the caller's context filled in.

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/JSONValue.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace cinderly::models::AlertCopy {

// How insistently a notification is presented.
enum class Level { timeSensitive, active, passive };

struct Words
{
    QString title;
    QString body;
    Level level = Level::passive;
    QString symbol;   // a name in the icon catalogue

    bool operator==(const Words &) const = default;
};

inline size_t qHash(const Words &words, size_t seed = 0)
{
    return qHashMulti(seed, words.title, words.body, int(words.level), words.symbol);
}

// What the caller knows and the alert does not. The functions format values in the user's units
// and locale; they are called synchronously and must be callable from any thread.
struct Context
{
    QString smokerName;   // may be empty
    QString smokeTitle;   // may be empty
    std::optional<QString> itemName;   // the food on the probe, when known
    std::optional<Timestamp> autoStopAt;
    // Given the value in the unit the alert names; must accept an absent value too.
    std::function<QString(std::optional<double>, std::optional<TemperatureUnit>)> temperature;
    std::function<QString(Timestamp)> clock;
    std::function<QString(std::int64_t milliseconds)> duration;
    std::function<QString(const QString &code)> grillError;
};

Words words(const AlertKind &kind, const JSONValue::Object &values, Timestamp firedAt, const Context &context);
Level level(const AlertKind &kind, const JSONValue::Object &values);
QString symbol(const AlertKind &kind);

} // namespace cinderly::models::AlertCopy
