#pragma once

// A fleet store of fixture smokes for the gallery and the benchmarks: `count` smokes, the first three
// an upcoming plan, a smoke in progress with a recording and a finished one with its curve, the rest
// finished smokes as the service lists them. `notices` puts the store offline with notes waiting
// and new grills on the Pit Boss account.

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cinderly {

class FleetStore;
class IdleFleetService;

class LibraryGalleryFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(bool notices READ notices WRITE setNotices NOTIFY noticesChanged)
    Q_PROPERTY(cinderly::FleetStore *store READ store CONSTANT)

public:
    explicit LibraryGalleryFixture(QObject *parent = nullptr);
    ~LibraryGalleryFixture() override;

    int count() const { return m_count; }
    void setCount(int count);
    bool notices() const { return m_notices; }
    void setNotices(bool notices);
    FleetStore *store() const { return m_store.get(); }

    // The smoke by its place in the fixture: "planned", "active" or "done".
    Q_INVOKABLE QVariant smoke(const QString &which) const;

Q_SIGNALS:
    void countChanged();
    void noticesChanged();

private:
    void fill();

    int m_count = 3;
    bool m_notices = false;
    std::unique_ptr<IdleFleetService> m_service;
    std::unique_ptr<FleetStore> m_store;
};

} // namespace cinderly
