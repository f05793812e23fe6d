#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tessel {

// Shows a downloaded support attachment without handing it to whatever program its name asks for:
// a picture, a PDF or plain text, as its content says, opens from a copy named with the type's own
// extension; anything else is shown in the file manager (org.freedesktop.FileManager1.ShowItems),
// or its folder is opened when no file manager answers.
class AttachmentOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The extension of a type the desktop may open directly, for a file's content; none otherwise.
    static std::optional<QString> openableSuffix(const QString &path);

    explicit AttachmentOpener(QObject *parent = nullptr);

    // Answers with shown(): "opened", "revealed", "folder" or "failed".
    Q_INVOKABLE void show(const QString &path);

Q_SIGNALS:
    void shown(const QString &path, const QString &how);

private:
    void reveal(const QString &path);
    void openFolder(const QString &path);
};

} // namespace tessel
