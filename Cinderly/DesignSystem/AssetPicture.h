#pragma once

// A picture of the asset catalogue, stretched to the item, optionally clipped to continuous rounded
// corners and lifted by a soft shadow. The shadow reaches `margin` past each side of the picture,
// so the item is that much larger than the picture it shows.

#include <QtGui/qcolor.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

namespace cinderly {

class AssetPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY lookChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY lookChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY lookChanged)
    Q_PROPERTY(qreal shadowBlur READ shadowBlur WRITE setShadowBlur NOTIFY lookChanged)
    Q_PROPERTY(qreal shadowOffsetY READ shadowOffsetY WRITE setShadowOffsetY NOTIFY lookChanged)
    Q_PROPERTY(qreal margin READ margin NOTIFY lookChanged)
    Q_PROPERTY(bool available READ available NOTIFY lookChanged)
    Q_PROPERTY(QSizeF naturalSize READ naturalSize NOTIFY lookChanged)

public:
    explicit AssetPicture(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &color);
    qreal shadowBlur() const { return m_shadowBlur; }
    void setShadowBlur(qreal blur);
    qreal shadowOffsetY() const { return m_shadowOffsetY; }
    void setShadowOffsetY(qreal offset);
    qreal margin() const;
    bool available() const;
    QSizeF naturalSize() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void lookChanged();

private:
    template<class T>
    void change(T &member, const T &value);

    QString m_name;
    bool m_dark = false;
    qreal m_cornerRadius = 0;
    QColor m_shadowColor = Qt::transparent;
    qreal m_shadowBlur = 0;
    qreal m_shadowOffsetY = 0;
};

} // namespace cinderly
