#pragma once

// The live device views' fixture store with more on it, so that the tray's popup shows every kind
// of row: a smoke whose grill went offline, one with phases and no grill yet, one whose grill is in
// alarm, and a planned smoke.

#include "Cinderly/LiveDevice/Gallery/LiveDeviceFixture.h"

namespace cinderly {

class MenuBarGalleryFixture : public LiveDeviceFixture
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MenuBarGalleryFixture(QObject *parent = nullptr);
};

} // namespace cinderly
