#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace cinderly {

// How a view asks the user where to save a file. The view calls choose() with a suggested name and
// the dialog's filters and waits for answered() with its request number: the chosen path, or an
// empty one when the user cancelled. The application answers with its file dialog in save mode
// (requested() to answer(), from QML) or with a chooser set in C++; tests answer with paths of
// their own.
class SaveLocation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Called with the dialog's title, the suggested file name and the filters ("JSON (*.json)");
    // calls `chosen` once, with the path picked or an empty path for a cancel.
    using Chooser = std::function<void(const QString &title, const QString &suggestedName, const QStringList &filters,
                                       std::function<void(const QString &)> chosen)>;

    // The chooser of every request from now on; none: requested() goes to QML.
    static void setChooser(Chooser chooser);

    explicit SaveLocation(QObject *parent = nullptr);

    // Returns the request's number.
    Q_INVOKABLE int choose(const QString &title, const QString &suggestedName, const QStringList &filters);
    // The place picked for a request (a path or a file URL); empty for a cancel.
    Q_INVOKABLE void answer(int request, const QString &file);

Q_SIGNALS:
    void requested(int request, const QString &title, const QString &suggestedName, const QStringList &filters);
    void answered(int request, const QString &path);

private:
    int m_lastRequest = 0;
};

} // namespace cinderly
