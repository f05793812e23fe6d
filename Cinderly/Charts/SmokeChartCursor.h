#pragma once

// The layer over the smoke chart while the pointer hovers: a line at the hovered time with a dot
// on every visible line of each device that has a reading within ten minutes, and a card with
// those readings in words beside the line (flipped to its left near the right edge). Two small
// painted items, so moving the pointer redraws only them and never the chart below. It takes no
// pointer input.

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Charts/ChartCursor.h"
#include "Cinderly/Charts/ChartLook.h"
#include "Cinderly/Charts/ChartValues.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickpainteditem.h>

#include <optional>

namespace cinderly {

class SmokeChartSource;

// The card's texts and their sizes.
struct ReadoutCardLayout
{
    struct Line
    {
        QString text;
        QRectF rect;
    };
    struct Row
    {
        ReadoutRow row;
        QRectF swatch;
        QRectF name;
        QRectF value;
    };
    struct Group
    {
        Line time;
        Line device;
        QList<Row> rows;
    };
    QList<Group> groups;
    // The card without its shadow.
    QSizeF size;

    // Clock times in the smoke's zone, with their weekday against a day reference (the model's).
    static ReadoutCardLayout of(const QList<CursorDevice> &devices, const QTimeZone &zone, std::optional<Date> dayReference,
                                const ChartLook &look, const QLocale &locale = QLocale());
    // Every text of the card, a device's joined by commas and the devices by full stops.
    QString text() const;
};

class ChartCursorMarker : public QQuickPaintedItem
{
    Q_OBJECT

public:
    explicit ChartCursorMarker(QQuickItem *parent = nullptr);

    // The line from `top` to `bottom` in the item's middle, and the dots on it.
    void show(qreal top, qreal bottom, const QList<CursorDot> &dots, const ChartLook &look);
    void paint(QPainter *painter) override;

private:
    qreal m_top = 0;
    qreal m_bottom = 0;
    QList<CursorDot> m_dots;
    ChartLook m_look;
};

class ChartReadoutCard : public QQuickPaintedItem
{
    Q_OBJECT

public:
    explicit ChartReadoutCard(QQuickItem *parent = nullptr);

    // The room the shadow takes around the card.
    static constexpr qreal shadowMargin = 16;
    // The card's shadow, a picture of the card and its margins: a large card's is stretched from
    // a small one's, which looks the same as blurring its own.
    static QImage shadow(QSizeF card, bool dark, qreal pixelRatio);
    // The shadow blurred for this card alone.
    static QImage blurredShadow(QSizeF card, bool dark, qreal pixelRatio);

    void show(const ReadoutCardLayout &layout, const ChartLook &look);
    void paint(QPainter *painter) override;

private:
    ReadoutCardLayout m_layout;
    ChartLook m_look;
    KeptPicture m_face;
};

class SmokeChartCursor : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(cinderly::SmokeChartSource *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(cinderly::ChartLayoutType::ChartLayout layout READ layout WRITE setLayout NOTIFY layoutChanged)
    // The hovered time; an invalid date hides the cursor.
    Q_PROPERTY(QDateTime time READ time WRITE setTime NOTIFY timeChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY lookChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY lookChanged)
    // The card in the cursor's coordinates, without its shadow.
    Q_PROPERTY(QRectF cardRect READ cardRect NOTIFY readoutChanged)
    // The x of the line.
    Q_PROPERTY(qreal lineX READ lineX NOTIFY readoutChanged)
    Q_PROPERTY(int deviceCount READ deviceCount NOTIFY readoutChanged)
    Q_PROPERTY(int dotCount READ dotCount NOTIFY readoutChanged)
    // The card in words, for assistive technologies.
    Q_PROPERTY(QString readoutText READ readoutText NOTIFY readoutChanged)

public:
    explicit SmokeChartCursor(QQuickItem *parent = nullptr);

    SmokeChartSource *source() const { return m_source; }
    void setSource(SmokeChartSource *source);
    ChartLayout layout() const { return m_layout; }
    void setLayout(ChartLayout layout);
    QDateTime time() const { return m_time; }
    void setTime(const QDateTime &time);
    bool dark() const { return m_look.dark; }
    void setDark(bool dark);
    QString fontFamily() const { return m_look.fontFamily; }
    void setFontFamily(const QString &family);

    QRectF cardRect() const { return m_cardRect; }
    qreal lineX() const { return m_lineX; }
    int deviceCount() const { return int(m_devices.size()); }
    int dotCount() const { return int(m_dots.size()); }
    QString readoutText() const;

    // The time under a point of the chart, for the hover handling; an invalid date where none.
    Q_INVOKABLE QDateTime timeAt(qreal x, qreal y) const;

Q_SIGNALS:
    void sourceChanged();
    void layoutChanged();
    void timeChanged();
    void lookChanged();
    void readoutChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void rebuild();

    QPointer<SmokeChartSource> m_source;
    ChartLayout m_layout = ChartLayout::SingleColumn;
    QDateTime m_time;
    ChartLook m_look;
    ChartCursorMarker *m_marker = nullptr;
    ChartReadoutCard *m_card = nullptr;
    QList<CursorDevice> m_devices;
    QList<CursorDot> m_dots;
    ReadoutCardLayout m_cardLayout;
    QRectF m_cardRect;
    qreal m_lineX = 0;
};

// Where the card stands: 10 right of the line, or 10 left of it when it would come within 6 of
// the drawing's right edge; its top 6 below the plot's top.
QRectF readoutCardRect(QSizeF card, qreal lineX, qreal plotTop, qreal drawingWidth);

} // namespace cinderly
