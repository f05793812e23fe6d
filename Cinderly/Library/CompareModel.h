#pragma once

#include "Cinderly/Analysis/CompareChart.h"
#include "Cinderly/Domain/Cook.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include "TesselUI/Following.h"

namespace cinderly {

class AppModel;
class FleetStore;

// Two to four recordings side by side: `CompareModel { app: AppModel; store: AppModel.store; ids: [...] }`.
// The cooks the store lacks (or holds without readings) are loaded one after another through the
// live service's shared loads; `loading` belongs to the current load, so a load replaced by a newer
// list never leaves it on. Each shown cook takes the colour of its place; an id whose cook cannot
// be had is left out but counts towards the four.
class CompareModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY inputsChanged)
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY inputsChanged)
    Q_PROPERTY(QStringList ids READ ids WRITE setIDs NOTIFY idsChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY inputsChanged)
    // "onSmoker" or "start".
    Q_PROPERTY(QString alignment READ alignment WRITE setAlignment NOTIFY changed)
    Q_PROPERTY(bool showGrill READ showGrill WRITE setShowGrill NOTIFY changed)
    Q_PROPERTY(bool showAutomatic READ showAutomatic WRITE setShowAutomatic NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

    // "comparing", "waiting" or "tooFew".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    // { cookID, title, date, fromStart, colorIndex }.
    Q_PROPERTY(QVariantList header READ header NOTIFY changed)
    Q_PROPERTY(bool full READ full NOTIFY changed)
    // { cookID, title }: past smokes with a recording that are not compared yet, at most 25.
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY changed)
    // { label, values }.
    Q_PROPERTY(QVariantList table READ table NOTIFY changed)
    Q_PROPERTY(QString chartLabel READ chartLabel NOTIFY changed)

public:
    static constexpr qsizetype maximumCooks = 4;
    static constexpr qsizetype maximumCandidates = 25;

    explicit CompareModel(QObject *parent = nullptr);
    ~CompareModel() override;

    AppModel *app() const { return m_app.data(); }
    void setApp(AppModel *app);
    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QStringList &ids() const { return m_ids; }
    void setIDs(const QStringList &ids);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);
    QString alignment() const;
    void setAlignment(const QString &alignment);
    bool showGrill() const { return m_showGrill; }
    void setShowGrill(bool show);
    bool showAutomatic() const { return m_showAutomatic; }
    void setShowAutomatic(bool show);
    bool loading() const { return m_loading; }

    QList<Cook> cooks() const;
    QString state() const;
    QVariantList header() const;
    bool full() const { return m_ids.size() >= maximumCooks; }
    QVariantList candidates() const;
    QVariantList table() const;
    QString chartLabel() const;
    CompareChart::AlignMode alignMode() const { return m_alignment; }

    Q_INVOKABLE void add(const QString &cookID);
    Q_INVOKABLE void remove(const QString &cookID);

Q_SIGNALS:
    void inputsChanged();
    void idsChanged();
    void changed();

private:
    void loadMissing();
    platform::Task<void> load(QStringList missing, quint64 generation);
    QString displayTitle(const Cook &cook) const;

    QPointer<AppModel> m_app;
    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QStringList m_ids;
    QString m_unit = QStringLiteral("F");
    CompareChart::AlignMode m_alignment = CompareChart::AlignMode::onSmoker;
    bool m_showGrill = false;
    bool m_showAutomatic = false;
    bool m_loading = false;
    quint64 m_generation = 0;
    platform::TaskHandle<void> m_load;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
