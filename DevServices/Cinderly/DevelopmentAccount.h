#pragma once

#include <QtCore/qstring.h>

namespace devservices {

class CinderlyDevService;
class TesselDevService;

// The account that running the application against the development services starts with: the
// account a browser sign-in from the given device makes, opened ahead of it, in the middle of a
// cook. It owns two simulated smokers and one smoke in progress, "Pork butt" (a pork shoulder, four
// phases), preheated half an hour ago and now in its smoke phase. The smoke records on "Backyard",
// whose cook is the smoke's and reads every second; "Patio" is idle.
struct DevelopmentAccount
{
    DevelopmentAccount() = delete;

    // The simulated speed that makes a reading a second.
    static constexpr int readingsEverySecond = 5;

    // The account's id.
    static QString seed(TesselDevService &tessel, CinderlyDevService &cinderly, const QString &deviceID);
};

} // namespace devservices
