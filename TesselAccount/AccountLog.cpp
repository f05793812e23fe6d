#include "TesselAccount/AccountLog.h"

#include "TesselCore/TesselLogger.h"

namespace tessel {

const TesselLogger &accountLogger()
{
    static const TesselLogger logger(QStringLiteral("account"));
    return logger;
}

} // namespace tessel
