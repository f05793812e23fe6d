#pragma once

#include "Cinderly/Domain/AccountExport.h"
#include "Cinderly/Domain/AccountState.h"
#include "Cinderly/Domain/Date.h"

#include "Platform/Tasks/Task.h"

#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace cinderly {

class FleetStore;

// The Your data pane's state over the live service: the exports the service prepared, a new export
// asked for, the one download at a time (into this user's private temporary folder, with its
// progress) and its copy to where the user saves it, written whole. The downloaded archive is
// removed once it has been saved or the save was cancelled, and when the pane goes, which also ends
// its requests. While an export is being prepared the list is read again every five seconds.
class ExportsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    // "csv" or "json".
    Q_PROPERTY(QString format READ format WRITE setFormat NOTIFY formatChanged)
    // Each { id, caption, detail, state ("preparing", "ready", "failed", "expired") }.
    Q_PROPERTY(QVariantList exports READ exports NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString loadProblem READ loadProblem NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(QString downloadProblem READ downloadProblem NOTIFY changed)
    Q_PROPERTY(bool preparing READ preparing NOTIFY changed)
    // The export being downloaded; empty when none.
    Q_PROPERTY(QString downloading READ downloading NOTIFY changed)
    Q_PROPERTY(double receivedBytes READ receivedBytes NOTIFY changed)
    // The downloaded archive waiting to be saved, and the name the save proposes.
    Q_PROPERTY(QString file READ file NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)

public:
    explicit ExportsModel(QObject *parent = nullptr);
    ~ExportsModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    QString format() const { return m_format; }
    void setFormat(const QString &format);

    QVariantList exports() const;
    bool loaded() const { return m_exports.has_value(); }
    const QString &loadProblem() const { return m_loadProblem; }
    const QString &status() const { return m_status; }
    const QString &problem() const { return m_problem; }
    const QString &downloadProblem() const { return m_downloadProblem; }
    bool preparing() const { return m_preparing; }
    const QString &downloading() const { return m_downloading; }
    double receivedBytes() const { return double(m_received); }
    const QString &file() const { return m_file; }
    QString fileName() const;

    // The parts of a row's detail line, joined by " · ".
    static QString detailLine(const AccountExport &exported, Date now);
    // "All smokes", "One recording", or the smoke's title with ", with photos".
    static QString caption(const AccountExport &exported, const FleetStore *store);

    Q_INVOKABLE void loadExports();
    Q_INVOKABLE void prepareExport();
    Q_INVOKABLE void download(const QString &exportID);
    // Copies the downloaded archive to `path` (a path or a file URL) whole; empty: the user cancelled.
    // Either way the downloaded archive is removed. False when the copy failed.
    Q_INVOKABLE bool save(const QString &path);

    std::function<Date()> now;

Q_SIGNALS:
    void storeChanged();
    void formatChanged();
    void changed();
    // A download finished: the view asks where to save it.
    void downloaded();

private:
    platform::Task<void> runLoad();
    platform::Task<void> runPrepare(ExportFormat format);
    platform::Task<void> runDownload(AccountExport exported);
    void poll();
    void removeDownload();

    QPointer<FleetStore> m_store;
    QString m_format = QStringLiteral("csv");
    std::optional<QList<AccountExport>> m_exports;
    QString m_loadProblem;
    QString m_status;
    QString m_problem;
    QString m_downloadProblem;
    bool m_preparing = false;
    QString m_downloading;
    qint64 m_received = 0;
    QString m_file;
    QTimer m_poll;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
