#pragma once

// The live device views' fixture store with more on it, so that the tray's popup shows every kind
// of row: a smoke whose grill went offline, one with phases and no grill yet, one whose grill is in
// alarm, and a planned smoke.

#include "Cinderly/FleetStore/IdleFleetFixture.h"
#include "Cinderly/LiveDevice/Gallery/LiveDeviceFixture.h"

namespace cinderly {

class MenuBarGalleryFixture : public LiveDeviceFixture
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MenuBarGalleryFixture(QObject *parent = nullptr);
};

// A smoke just started: two pork butts on one grill, fresh from the fridge, the first with a
// target of 115°. The lead caption has the width of the lead number, so its long name is cut and
// its target kept.
class MenuBarNewSmokeFixture : public IdleFleetFixture
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MenuBarNewSmokeFixture(QObject *parent = nullptr);
};

} // namespace cinderly
