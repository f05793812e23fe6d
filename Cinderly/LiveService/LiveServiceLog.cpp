/*
 * Each accessor hands out one logger kept in a function-local static, built on the first call and
 * shared by later ones, so callers can keep the reference.
 */
#include "Cinderly/LiveService/LiveServiceLog.h"

#include "TesselCore/TesselLogger.h"

using namespace Qt::StringLiterals;

namespace cinderly::liveservicelog {

const tessel::TesselLogger &data()
{
    static const tessel::TesselLogger logger(u"data"_s);
    return logger;
}

const tessel::TesselLogger &app()
{
    static const tessel::TesselLogger logger(u"app"_s);
    return logger;
}

const tessel::TesselLogger &push()
{
    static const tessel::TesselLogger logger(u"push"_s);
    return logger;
}

} // namespace cinderly::liveservicelog
