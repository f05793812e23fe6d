#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtGui/qfont.h>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tessel {

// The symbols the support views draw by name ("square.and.pencil"). The host owns the symbol font
// and the catalogue of its names and lends them before the first view loads; until then a symbol
// keeps its name and its place and draws nothing.
class SupportSymbols : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString family READ family CONSTANT)

public:
    struct Font
    {
        QString family;
        // The glyph, as text in the family, of a symbol's name.
        std::function<QString(const QString &name)> glyph;
        // How large the glyph is drawn beside text of a pixel size.
        std::function<qreal(qreal textPixelSize)> pixelSize;
    };

    explicit SupportSymbols(QObject *parent = nullptr);

    // An empty font takes the lent one back.
    static void lend(Font font);

    QString family() const;
    Q_INVOKABLE QString glyph(const QString &name) const;
    // The glyph's pixel size beside text in that font.
    Q_INVOKABLE qreal pixelSize(const QFont &textFont) const;
};

} // namespace tessel
