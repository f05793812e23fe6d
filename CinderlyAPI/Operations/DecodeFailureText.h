#pragma once

#include "Platform/Json/Errors.h"

#include <QtCore/qstring.h>

namespace cinderly::api {

// What failed and where, never the value that failed: answers can carry secrets.
QString decodeFailureText(const platform::json::DecodeError &error);

} // namespace cinderly::api
