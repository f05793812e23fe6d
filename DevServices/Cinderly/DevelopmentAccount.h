#pragma once

#include <QtCore/qstring.h>

namespace devservices {

class CinderlyDevService;
class TesselDevService;

// The account that running the application against the development services starts with: the
// account a browser sign-in from the given device makes, opened ahead of it, owning two simulated
// smokers: "Backyard", recording a cook that reads every second, and "Patio", idle.
struct DevelopmentAccount
{
    DevelopmentAccount() = delete;

    // The simulated speed that makes a reading a second.
    static constexpr int readingsEverySecond = 5;

    // The account's id.
    static QString seed(TesselDevService &tessel, CinderlyDevService &cinderly, const QString &deviceID);
};

} // namespace devservices
