#pragma once

#include "Cinderly/DesignSystem/StatusTone.h"
#include "Cinderly/Domain/CommandStatus.h"

#include <QtCore/qobjectdefs.h>
#include <QtCore/qstring.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// What the line that follows a grill command shows: the status text, a symbol by phase and the
// tone it is drawn in. The alarm tone is the not-sent capsule. Made by a view's model and handed
// to `CommandStatusLine { look: … }`.
struct CommandStatusLook
{
    Q_GADGET
    QML_VALUE_TYPE(commandStatusLook)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(cinderly::StatusToneType::StatusTone tone MEMBER tone)

public:
    QString text;
    QString symbol;
    StatusTone tone = StatusTone::Info;

    // The confirmation time is shown in the locale and time zone given; tests pass their own.
    static CommandStatusLook of(const CommandStatus &command, TemperatureUnit unit, const QLocale &locale = QLocale(),
                                const QTimeZone &zone = QTimeZone::systemTimeZone());

    bool operator==(const CommandStatusLook &) const = default;
};

} // namespace cinderly
