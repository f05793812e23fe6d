/*
 * Holds the one logger of the "api" category, built on first use and shared by its callers.
 */
#include "CinderlyAPI/Core/APILog.h"

#include "TesselCore/TesselLogger.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

const tessel::TesselLogger &apiLog()
{
    static const tessel::TesselLogger logger(u"api"_s);
    return logger;
}

} // namespace cinderly::api
