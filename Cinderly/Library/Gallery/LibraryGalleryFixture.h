#pragma once

// A fleet store of fixture smokes for the gallery and the benchmarks: `count` smokes, the first three
// an upcoming plan, a smoke in progress with a recording and a finished one with its curve, the rest
// finished smokes as the service lists them. `notices` puts the store offline with notes waiting
// and new grills on the Pit Boss account.

#include "Cinderly/FleetStore/IdleFleetFixture.h"
#include "Cinderly/Library/PreviousSmokeRowsModel.h"

#include <QtQml/qqmlregistration.h>

namespace cinderly {

class LibraryGalleryFixture : public cinderly::IdleFleetFixture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(bool notices READ notices WRITE setNotices NOTIFY noticesChanged)

public:
    explicit LibraryGalleryFixture(QObject *parent = nullptr);
    ~LibraryGalleryFixture() override;

    int count() const { return m_count; }
    void setCount(int count);
    bool notices() const { return m_notices; }
    void setNotices(bool notices);

    // The smoke by its place in the fixture: "planned", "active" or "done".
    Q_INVOKABLE QVariant smoke(const QString &which) const;
    // The summary metrics of a recording in Fahrenheit, each as {label, value, symbol}.
    Q_INVOKABLE QVariantList metrics(const QString &cookID) const;
    // Earlier smokes of a food: the finished recording with its curve, one without a title or a
    // smoke of its own, and a long one whose strip sets the common scale.
    Q_INVOKABLE cinderly::PreviousSmokeRowsModel *earlierSmokes();

Q_SIGNALS:
    void countChanged();
    void noticesChanged();

private:
    void fill();

    int m_count = 3;
    bool m_notices = false;
    PreviousSmokeRowsModel *m_earlier = nullptr;
};

} // namespace cinderly
