#pragma once

// What the gallery page asks of its program: a change of appearance or text size for the page.

#include <QtCore/qobject.h>

namespace cinderly {

class Theme;

class GalleryShell : public QObject
{
    Q_OBJECT

public:
    explicit GalleryShell(Theme &theme, QObject *parent = nullptr);

    Q_INVOKABLE void dark(bool on);
    Q_INVOKABLE void largeText(bool on);

private:
    Theme &m_theme;
};

} // namespace cinderly
