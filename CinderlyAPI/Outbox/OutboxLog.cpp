/*
 * Builds the shared logger on first call and hands out that one instance.
 */
#include "CinderlyAPI/Outbox/OutboxLog.h"

#include "TesselCore/TesselLogger.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

const tessel::TesselLogger &outboxLog()
{
    static const tessel::TesselLogger logger(u"outbox"_s);
    return logger;
}

} // namespace cinderly::api
