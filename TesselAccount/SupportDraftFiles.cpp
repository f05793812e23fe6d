/*
 * Copies picked files and diagnostic archives into folders of their own below an owner's folder,
 * and turns a stored file record back into a path. A picked file is inspected and held against the
 * limits before any folder is made, so a refusal leaves nothing behind. Look-ups go the other way:
 * they split the stored path, check its parts and rebuild the location from them. No state is kept
 * between calls; root and owner key come in with each one.
 */
#include "TesselAccount/SupportDraftFiles.h"

#include "TesselAccount/SupportFailure.h"
#include "TesselAccount/SupportLog.h"

#include "TesselCore/DomainError.h"
#include "TesselCore/LogSafeText.h"

#include "Platform/PrivateFiles.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmimedatabase.h>
#include <QtCore/quuid.h>

#include <algorithm>


using namespace Qt::StringLiterals;

namespace tessel::supportfiles {

namespace {

constexpr qsizetype longestName = 255;

// Makes each missing folder from root down with mode 0700. Anything but a real folder of this user
// in the place of one (a file, a pipe, a link) is set aside beside it, so that it does not turn
// every later file away.
void makePrivateFolders(const QString &root, const QStringList &below)
{
    QString path = root;
    // Level -1 is the root itself: with {owner, id} below it, the passes prepare root, root/owner
    // and root/owner/id. The counter has to be signed for that.
    for (qsizetype level = -1; level < below.size(); ++level) {
        if (level >= 0)
            path += u'/' + below.at(level);
        const platform::PrivateFolder folder = platform::preparePrivateFolder(path, QDateTime::currentMSecsSinceEpoch());
        if (folder.setAside)
            supportLogger().warning(u"What stood in the place of a support drafts folder is kept as "_s
                                    + logSafeText(*folder.setAside));
        if (!folder.handle.isOpen())
            throw DomainError::fromErrno(folder.error);
    }
}

SupportPendingFile copiedFile(const QString &source, const QString &root, const QString &ownerKey,
                              const QString &name, qint64 bytes, const QString &contentType)
{
    SupportPendingFile file;
    // The 36 characters are digits, capital letters and hyphens, which isFileID accepts.
    file.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    file.name = name;
    file.bytes = bytes;
    file.contentType = contentType;
    // Relative to root and in exactly the three parts that fileFolder checks later; a change to
    // this form must be made there too.
    file.localPath = ownerKey + u'/' + file.id + u'/' + name;
    file.operationID = newOperationID();
    makePrivateFolders(root, {ownerKey, file.id});
    const QString destination = ownerFolder(root, ownerKey) + u'/' + file.id + u'/' + name;
    QFile input(source);
    // QFile::copy does not overwrite. The folder named by a fresh id keeps two files of the same
    // name apart.
    if (!input.copy(destination))
        throw DomainError(ErrorDomain::file(), input.error() == QFileDevice::OpenError ? fileNoSuchFile : fileWriteUnknown);
    // QFile::copy carries over the source's permissions; this sets the copy to 0600 instead.
    QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file;
}

} // namespace

bool isOwnerKey(const QString &text)
{
    return text.size() == 64
           && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

bool isFileID(const QString &text)
{
    // Spelled out as ASCII ranges, because QChar::isLetterOrNumber also accepts letters and digits
    // of other scripts.
    return !text.isEmpty() && text.size() <= 64 && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-';
    });
}

bool isFileName(const QString &text)
{
    // The length is measured in UTF-8 bytes: 100 characters of three bytes each make 300 and are
    // refused.
    return !text.isEmpty() && text != u"."_s && text != u".."_s && !text.contains(u'/') && !text.contains(QChar(0))
           && text.toUtf8().size() <= longestName;
}

QString ownerFolder(const QString &root, const QString &ownerKey)
{
    // cleanPath drops a trailing "/", so "/a/b/" and key k give "/a/b/k". The key is not checked
    // here.
    return QDir::cleanPath(root) + u'/' + ownerKey;
}

std::optional<QString> fileFolder(const QString &root, const QString &ownerKey, const SupportPendingFile &file)
{
    const QStringList parts = file.localPath.split(u'/');
    // The size test has to come before the at() calls. Empty parts are kept by split: "k//n" has
    // three parts, and isFileID refuses the empty one; a "/" inside the name makes four.
    if (!isOwnerKey(ownerKey) || parts.size() != 3 || parts.at(0) != ownerKey || parts.at(1) != file.id
        || !isFileID(file.id) || !isFileName(parts.at(2)))
        return std::nullopt;
    const QString owner = ownerFolder(root, ownerKey);
    const QString folder = owner + u'/' + file.id;
    // Neither folder may be a link that leads elsewhere.
    if (QFileInfo(owner).isSymLink() || QFileInfo(folder).isSymLink())
        return std::nullopt;
    return folder;
}

std::optional<QString> filePath(const QString &root, const QString &ownerKey, const SupportPendingFile &file)
{
    const std::optional<QString> folder = fileFolder(root, ownerKey, file);
    if (!folder)
        return std::nullopt;
    // Taken from localPath, whose third part has just been checked, and not from file.name, which
    // has not.
    return *folder + u'/' + file.localPath.section(u'/', 2);
}

void removeFolder(const QString &folder)
{
    // A link in the folder's place goes itself: emptying it would empty whatever it leads to.
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
}

void checkLimits(const SupportCapabilities &limits, qint64 bytes, const QList<SupportPendingFile> &files)
{
    if (bytes > limits.maximumFileBytes)
        throw SupportFailure(SupportFailure::Case::fileTooLarge);
    // The list does not yet hold the new file, hence ">=": with a maximum of 3, two existing files
    // pass and three are refused.
    if (files.size() >= limits.maximumFiles)
        throw SupportFailure(SupportFailure::Case::tooManyFiles);
    // Starts with the new file. With a limit of 10, existing sizes 4 and 3 leave room for 3, since
    // a total equal to the limit passes.
    qint64 total = bytes;
    for (const SupportPendingFile &file : files)
        total += file.bytes;
    if (total > limits.maximumReplyBytes)
        throw SupportFailure(SupportFailure::Case::replyTooLarge);
}

SupportPendingFile makePendingFile(const QString &picked, const SupportCapabilities &limits,
                                   const QList<SupportPendingFile> &existing, const QString &root,
                                   const QString &ownerKey)
{
    const QFileInfo info(picked);
    if (!info.exists())
        throw DomainError(ErrorDomain::file(), fileNoSuchFile);
    // QFileInfo follows a symbolic link, so a link to a readable, nonempty regular file is
    // accepted.
    if (!info.isFile() || info.size() <= 0 || !info.isReadable())
        throw SupportFailure(SupportFailure::Case::invalidFile);
    checkLimits(limits, info.size(), existing);
    const QString type = QMimeDatabase().mimeTypeForFile(info).name();
    return copiedFile(picked, root, ownerKey, info.fileName(), info.size(),
                      type.isEmpty() ? u"application/octet-stream"_s : type);
}

SupportPendingFile makeDiagnosticsPendingFile(const QString &ownerKey, const QString &root, const QString &archive,
                                              qint64 bytes)
{
    // The size is recorded as the caller gives it, and no limit is checked here.
    return copiedFile(archive, root, ownerKey, u"diagnostics.zip"_s, bytes, u"application/zip"_s);
}

QString downloadName(const QString &name)
{
    QString last = name.section(u'/', -1);
    // Format characters go as well; U+202E, for one, reverses the text after it and can make an
    // extension look like another.
    last.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Format; });
    // Cuts from the end, so the extension is lost first: 100 characters of three bytes each shrink
    // to 85, which is 255 bytes.
    while (last.toUtf8().size() > longestName)
        last.chop(1);
    // A surrogate pair cut in half would no longer be text.
    if (!last.isEmpty() && last.back().isHighSurrogate())
        last.chop(1);
    // Tested last, because the steps above can produce these names: ".." followed by a control
    // character is ".." by now.
    if (last.isEmpty() || last == u"."_s || last == u".."_s)
        return u"attachment"_s;
    return last;
}

} // namespace tessel::supportfiles
