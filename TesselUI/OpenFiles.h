#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace tessel {

// How a view asks the user for files to open. The view calls choose() and waits for chosen() with
// its request number; a cancelled or failed choice answers nothing. The application answers, with
// its file dialog (requested() to answer(), from QML) or a chooser set in C++; tests answer with
// paths of their own.
class OpenFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Images start where the user keeps pictures and show only what the photo import reads.
    enum class Kind { files, images };
    struct Request
    {
        // The dialog's title.
        QString title;
        Kind kind = Kind::files;
        // How many more files the asker can take, which the dialog lets the user pick (at least
        // one); none: any number.
        std::optional<int> room;
    };
    // Calls `chosen` with the files picked, or never.
    using Chooser = std::function<void(const Request &request, std::function<void(const QStringList &)> chosen)>;

    // The chooser of every request from now on; none: requested() goes to QML.
    static void setChooser(Chooser chooser);

    explicit OpenFiles(QObject *parent = nullptr);

    // Returns the request's number.
    Q_INVOKABLE int choose(const QString &title);
    Q_INVOKABLE int chooseImages(const QString &title, int room);
    // The files picked for a request (paths or file URLs); an empty list answers nothing.
    Q_INVOKABLE void answer(int request, const QStringList &files);

Q_SIGNALS:
    void requested(int request, const QString &title);
    void chosen(int request, const QStringList &files);

private:
    int ask(const Request &asked);

    int m_lastRequest = 0;
};

} // namespace tessel
