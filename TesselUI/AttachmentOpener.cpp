/*
 * Decides by a file's content how the desktop is to show it, and falls back step by step. show
 * tries to open a private copy, reveal asks the file manager over D-Bus, and openFolder opens the
 * containing folder if that call fails. The step that ends the chain emits shown with the path it
 * was given, which for a revealed file happens only once the D-Bus answer arrives.
 */
#include "TesselUI/AttachmentOpener.h"

#include "TesselUI/DesktopOpener.h"

#include "Platform/WholeFileWrite.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmimedatabase.h>
#include <QtCore/qpointer.h>
#include <QtCore/quuid.h>
#include <QtDBus/qdbusmessage.h>
#include <QtDBus/qdbuspendingcall.h>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// Types whose usual viewers run nothing the file carries. Exact names: a shell script is a kind of
// text/plain, and must not be opened as one.
constexpr std::array<std::pair<const char *, const char *>, 7> openableTypes{{
    {"image/png", "png"},
    {"image/jpeg", "jpg"},
    {"image/gif", "gif"},
    {"image/webp", "webp"},
    {"image/bmp", "bmp"},
    {"application/pdf", "pdf"},
    {"text/plain", "txt"},
}};

} // namespace

// MatchContent leaves the file's name out of the decision: a PNG named "notes.pdf" gives "png".
std::optional<QString> AttachmentOpener::openableSuffix(const QString &path)
{
    const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent).name();
    for (const auto &[name, suffix] : openableTypes) {
        if (type == QLatin1String(name))
            return QString::fromLatin1(suffix);
    }
    return std::nullopt;
}

AttachmentOpener::AttachmentOpener(QObject *parent) : QObject(parent) {}

void AttachmentOpener::show(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        Q_EMIT shown(path, u"failed"_s);
        return;
    }
    if (const std::optional<QString> suffix = openableSuffix(path)) {
        // A folder of its own beside the download, the copy named only by what its content is.
        QDir folder = file.dir();
        // The fresh UUID keeps repeated openings apart, since the copy inside has the same name
        // for every file of one type.
        const QString name = u"Opened-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        if (folder.mkdir(name) && folder.cd(name)) {
            const QString copy = folder.filePath(u"Attachment."_s + *suffix);
            // The copy must be complete before a viewer gets it. If the folder, the copy or the
            // opening fails, control drops through to reveal, as it does for an unlisted type.
            if (platform::copyWholeFile(path, copy, platform::WholeFileOptions::privateFile()) && DesktopOpener::openUrl(QUrl::fromLocalFile(copy))) {
                Q_EMIT shown(path, u"opened"_s);
                return;
            }
        }
    }
    reveal(path);
}

void AttachmentOpener::reveal(const QString &path)
{
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
                                                       u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    auto *watcher = new QDBusPendingCallWatcher(DesktopOpener::bus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, path] {
        // The watcher is still emitting its signal here, so it is deleted later, from the event
        // loop.
        watcher->deleteLater();
        if (watcher->isError())
            openFolder(path);
        else
            Q_EMIT shown(path, u"revealed"_s);
    });
}

void AttachmentOpener::openFolder(const QString &path)
{
    const bool opened = DesktopOpener::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    Q_EMIT shown(path, opened ? u"folder"_s : u"failed"_s);
}

} // namespace tessel

#include "moc_AttachmentOpener.cpp"
