#pragma once

#include "Cinderly/DesignSystem/StatusTone.h"
#include "Cinderly/Domain/CookState.h"

#include <QtCore/qobjectdefs.h>
#include <QtCore/qstring.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// What a status badge shows: its word, its symbol and its tone. A view's model makes one and the
// view hands it to `StatusBadge { look: … }`, so the choice of word and tone stays testable here.
struct StatusBadgeLook
{
    Q_GADGET
    QML_VALUE_TYPE(statusBadgeLook)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(cinderly::StatusToneType::StatusTone tone MEMBER tone)

public:
    QString label;
    QString symbol;
    StatusTone tone = StatusTone::Neutral;

    // The badge of a smoker's monitoring state.
    static StatusBadgeLook of(CookState state);

    bool operator==(const StatusBadgeLook &) const = default;
};

} // namespace cinderly
