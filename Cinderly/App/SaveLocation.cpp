/*
 * Matches each request for a save path with its later answer by a number. choose() raises the
 * counter and passes the request on, to the installed chooser if there is one and otherwise to QML
 * through requested(). Both ways end in answer(), which turns a file URL into a path and emits
 * answered() with the same number.
 */
#include "Cinderly/App/SaveLocation.h"

#include <QtCore/qpointer.h>
#include <QtCore/qurl.h>

namespace cinderly {

namespace {

SaveLocation::Chooser &installedChooser()
{
    // One chooser serves the whole process, created empty on first use; an empty one tests false
    // in choose().
    static SaveLocation::Chooser chooser;
    return chooser;
}

} // namespace

void SaveLocation::setChooser(Chooser chooser)
{
    installedChooser() = std::move(chooser);
}

SaveLocation::SaveLocation(QObject *parent) : QObject(parent) {}

int SaveLocation::choose(const QString &title, const QString &suggestedName, const QStringList &filters)
{
    const int request = ++m_lastRequest;
    if (const Chooser &chooser = installedChooser()) {
        // Answered after choose() has returned, so the view knows its request's number.
        chooser(title, suggestedName, filters, [self = QPointer<SaveLocation>(this), request](const QString &file) {
            // The context object drops the queued call if this SaveLocation is destroyed before
            // the event loop delivers it.
            QMetaObject::invokeMethod(
                self.data(), [self, request, file] { self->answer(request, file); }, Qt::QueuedConnection);
        });
    } else {
        Q_EMIT requested(request, title, suggestedName, filters);
    }
    return request;
}

void SaveLocation::answer(int request, const QString &file)
{
    const QUrl url(file);
    Q_EMIT answered(request, url.isLocalFile() ? url.toLocalFile() : file);
}

} // namespace cinderly

#include "moc_SaveLocation.cpp"
