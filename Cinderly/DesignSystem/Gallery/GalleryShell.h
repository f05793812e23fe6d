#pragma once

// What the gallery's pages ask of their program: the list of pages, and a change of appearance,
// text size or contrast for every page.

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class Theme;

class GalleryShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The gallery's program makes its one shell.")
    // Page titles, in the order the gallery shows them; pageFile() names each one's QML file.
    Q_PROPERTY(QStringList pages READ pages CONSTANT)

public:
    explicit GalleryShell(Theme &theme, QObject *parent = nullptr);

    static QStringList pages();
    Q_INVOKABLE static QString pageFile(const QString &page);

    Q_INVOKABLE void dark(bool on);
    Q_INVOKABLE void largeText(bool on);
    Q_INVOKABLE void increasedContrast(bool on);

private:
    Theme &m_theme;
};

} // namespace cinderly
