#pragma once

// Small service records for the live service's tests.

#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/Smokers/Smoker.h"

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

namespace livetest {

// A smoker whose food channels have these ids, in order, after a pit channel.
cinderly::models::Smoker smokerWithChannels(const QString &id, const QStringList &foodChannels,
                                            cinderly::models::TemperatureUnit unit = cinderly::models::TemperatureUnit::fahrenheit);
cinderly::models::Cook serviceCook(const QString &id, const QString &smokerID,
                                   cinderly::models::CookState state = cinderly::models::CookState::live);
cinderly::models::Command serviceCommand(const QString &id, const QString &smokerID, cinderly::models::CommandRequest request,
                                         cinderly::models::CommandState state);

} // namespace livetest
