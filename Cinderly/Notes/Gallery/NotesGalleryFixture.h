#pragma once

// A fleet store with one smoke in progress and notes on it, for the gallery: a wrapped note with
// three photos (one still on this device), a note written offline, and a plain one.

#include "Cinderly/FleetStore/IdleFleetFixture.h"

#include <QtQml/qqmlregistration.h>

namespace cinderly {

class NotesGalleryFixture : public cinderly::IdleFleetFixture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString smokeID READ smokeID CONSTANT)

public:
    explicit NotesGalleryFixture(QObject *parent = nullptr);
    ~NotesGalleryFixture() override;

    static QString smokeID();
};

} // namespace cinderly
