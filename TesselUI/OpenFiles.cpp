/*
 * Numbers each request for files, hands it to the installed chooser or, without one, to QML
 * through requested(), and passes the picked files on as chosen(). Both ways come back through
 * answer(), which turns file URLs into paths.
 */
#include "TesselUI/OpenFiles.h"

#include <QtCore/qpointer.h>
#include <QtCore/qurl.h>

namespace tessel {

namespace {

// One chooser shared by every OpenFiles object, empty until setChooser() fills it.
OpenFiles::Chooser &installedChooser()
{
    static OpenFiles::Chooser chooser;
    return chooser;
}

} // namespace

void OpenFiles::setChooser(Chooser chooser)
{
    installedChooser() = std::move(chooser);
}

OpenFiles::OpenFiles(QObject *parent) : QObject(parent) {}

int OpenFiles::choose(const QString &title)
{
    return ask({.title = title});
}

int OpenFiles::chooseImages(const QString &title, int room)
{
    return ask({.title = title, .kind = Kind::images, .room = room});
}

int OpenFiles::ask(const Request &asked)
{
    const int request = ++m_lastRequest;
    if (const Chooser &chooser = installedChooser()) {
        // Answered after choose() has returned, so the view knows its request's number.
        chooser(asked, [self = QPointer<OpenFiles>(this), request](const QStringList &files) {
            QMetaObject::invokeMethod(
                self.data(), [self, request, files] { self->answer(request, files); }, Qt::QueuedConnection);
        });
    } else {
        Q_EMIT requested(request, asked.title);
    }
    return request;
}

void OpenFiles::answer(int request, const QStringList &files)
{
    QStringList paths;
    for (const QString &file : files) {
        const QUrl url(file);
        paths.append(url.isLocalFile() ? url.toLocalFile() : file);
    }
    if (!paths.isEmpty())
        Q_EMIT chosen(request, paths);
}

} // namespace tessel

#include "moc_OpenFiles.cpp"
