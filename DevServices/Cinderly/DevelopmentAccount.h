#pragma once

#include <QtCore/qstring.h>

namespace devservices {

class CinderlyDevService;
class TesselDevService;

// The account that running the application against the development services starts with: the
// account a browser sign-in from the given device makes, opened ahead of it, in the middle of a
// cook. It owns two simulated smokers and one smoke in progress, "Pork butt" (a pork shoulder, four
// phases), preheated half an hour ago and now in its smoke phase. The smoke records on "Backyard",
// whose cook is the smoke's and reads every second, its two probes in the butt with a target; "Patio"
// is idle.
struct DevelopmentAccount
{
    DevelopmentAccount() = delete;

    // A reading a second, each half a minute of the cook: the butt reaches its target about 25
    // minutes after the start, through a stall from about 8 to 14 minutes in.
    static constexpr int seededSpeed = 30;
    // °F, on both probes.
    static constexpr double porkButtTarget = 203;

    // The account's id.
    static QString seed(TesselDevService &tessel, CinderlyDevService &cinderly, const QString &deviceID);
};

} // namespace devservices
