/*
 * Takes an export from request to saved copy: exportJSON or exportZip launches run, which awaits
 * the store's file and passes it to offer, and the save location's reply arrives in answered. At
 * most one file is on offer, held by m_offered together with m_request; dropOffered deletes it and
 * resets both. Each kind has its own preparing flag, so a JSON and a zip export can be prepared at
 * the same time.
 */
#include "Cinderly/SmokeDetail/SmokeExporter.h"

#include "Cinderly/App/SaveLocation.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveDevice/ExportDocument.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/WholeFileWrite.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;

namespace cinderly {

SmokeExporter::SmokeExporter(QObject *parent) : QObject(parent) {}

SmokeExporter::~SmokeExporter()
{
    m_tasks.close();
    dropOffered();
}

void SmokeExporter::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    Q_EMIT storeChanged();
}

void SmokeExporter::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    Q_EMIT smokeIDChanged();
}

void SmokeExporter::setSaveLocation(SaveLocation *saveLocation)
{
    if (m_saveLocation == saveLocation)
        return;
    // The old location is disconnected first, or its answers would still arrive here and could be
    // taken for answers to a request made to the new one.
    QObject::disconnect(m_answers);
    m_saveLocation = saveLocation;
    if (saveLocation)
        m_answers = connect(saveLocation, &SaveLocation::answered, this, &SmokeExporter::answered);
    Q_EMIT saveLocationChanged();
}

void SmokeExporter::exportJSON()
{
    if (m_preparingJSON || !m_store)
        return;
    setPreparing(false, true);
    platform::launch(this, run(false));
}

void SmokeExporter::exportZip()
{
    if (m_preparingZip || !m_store)
        return;
    setPreparing(true, true);
    platform::launch(this, run(true));
}

platform::Task<void> SmokeExporter::run(bool zip)
{
    // A destructor lowers the flag, so it falls however the coroutine ends, with or without a
    // file.
    struct Done
    {
        SmokeExporter *exporter;
        bool zip;
        ~Done() { exporter->setPreparing(zip, false); }
    } done{this, zip};
    QPointer<FleetStore> store = m_store;
    std::optional<QString> file;
    if (zip)
        file = co_await store->exportSmokeZip(m_smokeID);
    else
        file = co_await store->exportSmoke(m_smokeID);
    if (file)
        offer(*file);
}

void SmokeExporter::offer(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) {
        if (m_store)
            m_store->showFailure(u"The export didn't finish. Nothing was saved. Try again."_s);
        QFile::remove(file);
        return;
    }
    // The export that finished last is the one offered.
    dropOffered();
    if (!m_saveLocation) {
        QFile::remove(file);
        return;
    }
    m_offered = file;
    Q_EMIT offeringChanged();
    m_request = m_saveLocation->choose(u"Export Smoke"_s, info.fileName(), {ExportDocument::contentTypeForFile(file)});
}

void SmokeExporter::answered(int request, const QString &path)
{
    // Answers to a request that has been replaced, or that come after the offer was dropped, must
    // not copy the current file.
    if (request != m_request || m_offered.isEmpty())
        return;
    const QString source = m_offered;
    if (!path.isEmpty()) {
        const platform::FileWriteResult result = platform::copyWholeFile(source, path);
        if (!result.ok()) {
            if (m_store)
                m_store->showFailure(u"The export wasn't saved. "_s + result.errorString);
        } else {
            Q_EMIT saved(path);
        }
    }
    dropOffered();
}

void SmokeExporter::setPreparing(bool zip, bool preparing)
{
    bool &flag = zip ? m_preparingZip : m_preparingJSON;
    if (flag == preparing)
        return;
    flag = preparing;
    if (zip)
        Q_EMIT preparingZipChanged();
    else
        Q_EMIT preparingJSONChanged();
}

void SmokeExporter::dropOffered()
{
    if (m_offered.isEmpty())
        return;
    // The name is cleared before the signal, so a handler that reads offering already sees false.
    QFile::remove(std::exchange(m_offered, QString()));
    m_request = 0;
    Q_EMIT offeringChanged();
}

} // namespace cinderly

#include "moc_SmokeExporter.cpp"
