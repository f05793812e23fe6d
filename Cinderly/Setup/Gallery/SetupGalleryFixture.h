#pragma once

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class SetupFlowModel;

// Puts set-up flows for the gallery where its screens have something to show: a Pit Boss
// account's grills in every state, and a smoker this run added.
class SetupGalleryFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    Q_INVOKABLE void showGrills(cinderly::SetupFlowModel *flow) const;
    Q_INVOKABLE void addSmoker(cinderly::SetupFlowModel *flow) const;
};

} // namespace cinderly
