#pragma once

#include "Cinderly/Domain/PreviousSmoke.h"
#include "Cinderly/Library/PreviousSmokeRowsModel.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include "TesselUI/Following.h"

#include <optional>

namespace cinderly {

class AppModel;
class FleetStore;

// The user's earlier smokes of a smoke's food, as the smoke page's card lists them:
// `PreviousSmokesModel { app: AppModel; store: AppModel.store; smokeID: ... }`. The smoke's first
// food picks the food, its first recording is left out of the list and put first in a comparison.
// The list is asked of the service again when the food or the recording left out changes; a failed
// load hides the card.
class PreviousSmokesModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY inputsChanged)
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY inputsChanged)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY inputsChanged)
    // "F" or "C".
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY inputsChanged)

    // Whether the list has arrived: until then, and after a failed load, the card shows nothing.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(cinderly::PreviousSmokeRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString currentCookID READ currentCookID NOTIFY inputsChanged)

public:
    explicit PreviousSmokesModel(QObject *parent = nullptr);
    ~PreviousSmokesModel() override;

    AppModel *app() const { return m_app.data(); }
    void setApp(AppModel *app);
    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);

    bool loaded() const { return m_items.has_value(); }
    QString heading() const;
    QString countText() const;
    QString emptyText() const;
    PreviousSmokeRowsModel *rows() const { return m_rows; }
    QString currentCookID() const;

    // The food, its name in sentences and the recording left out, from the smoke.
    QString foodType() const;
    QString foodLabel() const;
    // The cooks to compare for a row: the current smoke's first, then the row's.
    Q_INVOKABLE QStringList comparison(const QString &cookID) const;
    // For tests: the list as the service gave it.
    void setItems(std::optional<QList<PreviousSmoke>> items);

Q_SIGNALS:
    void inputsChanged();
    void changed();

private:
    void reload();
    platform::Task<void> load(QString foodType, std::optional<QString> excluding);

    QPointer<AppModel> m_app;
    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_smokeID;
    QString m_unit = QStringLiteral("F");
    QString m_key;
    std::optional<QList<PreviousSmoke>> m_items;
    PreviousSmokeRowsModel *m_rows;
    platform::TaskHandle<void> m_loading;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
