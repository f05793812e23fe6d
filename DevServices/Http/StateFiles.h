#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimer.h>

#include <functional>
#include <memory>
#include <vector>

class QThreadPool;

namespace devhttp {

// One file of a double's kept state.
struct StatePart
{
    // The file's name in the state folder.
    QString name;
    // On the main thread: a copy of the state, encoded later on the writer thread, so that a large
    // state never holds a request up while it is turned into bytes and written.
    std::function<std::function<QByteArray()>()> snapshot;
    // Decodes a saved file into a step that puts it in place. Throws, changing nothing, for a file
    // that does not decode.
    std::function<std::function<void()>(const QByteArray &bytes)> restore;
};

// The state of the development services kept across restarts: one whole file per part in a
// private folder, written a moment after a change (and at the end) by a thread of its own, and
// read back at start. A file that does not decode is set aside and nothing is restored.
class StateFiles final : public QObject
{
    Q_OBJECT

public:
    enum class Restored {
        // No state was kept: a first start, or after a reset.
        nothing,
        restored,
        // A file did not decode and was set aside; the services start afresh.
        setAside,
    };

    // How long after a first change the state is written.
    static constexpr std::chrono::milliseconds saveDelay{2000};
    static constexpr qint64 largestFile = 1024LL * 1024 * 1024;

    explicit StateFiles(QString folder, QObject *parent = nullptr);
    // Writes what changed since the last save and waits for it.
    ~StateFiles() override;

    const QString &folder() const { return m_folder; }
    void add(StatePart part);

    // Reads every part's file; applies them only when every one decodes. Messages go to stderr.
    Restored restore();
    // Removes every part's file (a start afresh).
    void clear();
    // Schedules a save; changes that follow within the delay join it.
    void changed();
    // Writes now and waits until the files are on disk.
    void saveNow();

private:
    void save();

    QString m_folder;
    std::vector<StatePart> m_parts;
    QTimer m_timer;
    std::unique_ptr<QThreadPool> m_writer;
    // What each file last held, read and written on the writer thread only.
    std::shared_ptr<std::vector<QByteArray>> m_written;
};

} // namespace devhttp
