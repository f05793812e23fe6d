#include "DevServices/Http/StateFiles.h"

#include "Platform/PrivateFiles.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qthreadpool.h>

#include <cstdio>
#include <exception>

namespace devhttp {

StateFiles::StateFiles(QString folder, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_writer(std::make_unique<QThreadPool>())
    , m_written(std::make_shared<std::vector<QByteArray>>())
{
    // One writer, so that two saves of a file never cross.
    m_writer->setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    m_timer.setInterval(saveDelay);
    connect(&m_timer, &QTimer::timeout, this, &StateFiles::save);
}

StateFiles::~StateFiles()
{
    saveNow();
}

void StateFiles::add(StatePart part)
{
    m_parts.push_back(std::move(part));
    m_written->emplace_back();
}

StateFiles::Restored StateFiles::restore()
{
    std::vector<std::function<void()>> steps;
    bool found = false;
    bool damaged = false;
    for (std::size_t index = 0; index < m_parts.size(); ++index) {
        const QString path = QDir(m_folder).filePath(m_parts[index].name);
        const platform::PrivateFileRead read = platform::readPrivateFile(path, largestFile);
        if (read.status == platform::PrivateFileRead::Status::missing)
            continue;
        found = true;
        if (read.status == platform::PrivateFileRead::Status::failed) {
            std::fprintf(stderr, "cinderly-dev-services: cannot read %s (%s); starting afresh\n", qPrintable(path),
                         qPrintable(read.error));
            damaged = true;
            continue;
        }
        try {
            steps.push_back(m_parts[index].restore(read.bytes));
            (*m_written)[index] = read.bytes;
        } catch (const std::exception &error) {
            QString why;
            const std::optional<QString> aside =
                platform::setAsideUnreadableFile(path, QDateTime::currentMSecsSinceEpoch(), &why);
            std::fprintf(stderr, "cinderly-dev-services: %s is damaged (%s); %s, starting afresh\n", qPrintable(path),
                         error.what(), qPrintable(aside ? QStringLiteral("kept as ") + *aside : QStringLiteral("left in place: ") + why));
            damaged = true;
        }
    }
    if (damaged) {
        // Nothing of a state that is not whole: what is written next starts from the fresh one.
        for (QByteArray &written : *m_written)
            written.clear();
        return Restored::setAside;
    }
    for (const std::function<void()> &step : steps)
        step();
    return found ? Restored::restored : Restored::nothing;
}

void StateFiles::clear()
{
    for (std::size_t index = 0; index < m_parts.size(); ++index) {
        QString why;
        if (!platform::removePrivateFile(QDir(m_folder).filePath(m_parts[index].name), &why))
            std::fprintf(stderr, "cinderly-dev-services: cannot remove %s: %s\n", qPrintable(m_parts[index].name),
                         qPrintable(why));
        (*m_written)[index].clear();
    }
}

void StateFiles::changed()
{
    // Not restarted by later changes: a service that changes every second still saves.
    if (!m_timer.isActive())
        m_timer.start();
}

void StateFiles::saveNow()
{
    m_timer.stop();
    save();
    m_writer->waitForDone();
}

void StateFiles::save()
{
    if (!QDir().mkpath(m_folder)) {
        std::fprintf(stderr, "cinderly-dev-services: cannot make %s; the state is not kept\n", qPrintable(m_folder));
        return;
    }
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::vector<std::pair<QString, std::function<QByteArray()>>> snapshots;
    snapshots.reserve(m_parts.size());
    for (const StatePart &part : m_parts)
        snapshots.emplace_back(QDir(m_folder).filePath(part.name), part.snapshot());
    m_writer->start([snapshots = std::move(snapshots), written = m_written] {
        for (std::size_t index = 0; index < snapshots.size(); ++index) {
            QByteArray bytes;
            try {
                bytes = snapshots[index].second();
            } catch (const std::exception &error) {
                std::fprintf(stderr, "cinderly-dev-services: cannot encode %s: %s\n", qPrintable(snapshots[index].first),
                             error.what());
                continue;
            }
            if (bytes == (*written)[index])
                continue;
            QString why;
            if (platform::writePrivateFile(snapshots[index].first, bytes, &why))
                (*written)[index] = std::move(bytes);
            else
                std::fprintf(stderr, "cinderly-dev-services: cannot save %s: %s\n", qPrintable(snapshots[index].first),
                             qPrintable(why));
        }
    });
}

} // namespace devhttp

#include "moc_StateFiles.cpp"
