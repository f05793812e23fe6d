#pragma once

#include <QtGui/qimage.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

#include <optional>

namespace tessel {

// The QR code of a text, black on white with no margin, drawn module by module on whole pixels so
// it stays sharp at any size. Its implicit size is the picture's at scale 16.
class QRCodeImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // False when the text cannot be made into a code.
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY textChanged)

public:
    static constexpr int scale = 16;

    explicit QRCodeImage(QQuickItem *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    bool hasImage() const { return m_image.has_value(); }
    // Modules per side; 0 without a picture.
    Q_INVOKABLE int moduleCount() const;
    // Whether the module at (column, row) is dark.
    Q_INVOKABLE bool isDark(int column, int row) const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
    std::optional<QImage> m_image;
};

} // namespace tessel
