#pragma once

#include <QtCore/qstring.h>
#include <QtCore/quuid.h>

namespace cinderly {

// A new random UUID in its canonical upper-case form with hyphens, as the store's local ids carry it.
inline QString newUUIDText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace cinderly
