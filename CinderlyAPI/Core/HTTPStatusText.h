#pragma once

#include <QtCore/qstring.h>

namespace cinderly::api {

// The English reason phrase of a status code ("not found"); for a code without one, the phrase of
// its class ("client error").
QString localizedStringForStatusCode(qint64 status);

} // namespace cinderly::api
