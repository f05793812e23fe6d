#pragma once

// The widget's painted pictures of a smoker's last hours: the chart of the large widgets and the
// sparkline of the medium one. Each repaints only when what it draws, its size or appearance changes.

#include "CinderlyWidgets/Views/WidgetFace.h"

#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

class QPainter;

namespace cinderly::widgets {

struct GlanceChartLayout;
struct SparklineLayout;

// Draws a laid-out chart into a painter whose origin is the chart's top left.
void paintGlanceChart(QPainter &painter, const GlanceChartLayout &layout, QSizeF size, const QFont &labelFont, bool dark);
// Draws a laid-out sparkline; `nowColor` fills the outer disc of the "now" dot.
void paintGlanceSparkline(QPainter &painter, const SparklineLayout &layout, QSizeF size, bool dimmed, const QColor &nowColor,
                          bool dark);
// Its two parts: the faded curve, which holds while the smoker only ages, and the projection and
// "now" dot over it, which go when the smoker stops being live.
void paintSparklineCurve(QPainter &painter, const SparklineLayout &layout, QSizeF size, bool dimmed);
void paintSparklineMarks(QPainter &painter, const SparklineLayout &layout, const QColor &nowColor, bool dark);
// A painted curve as an offline smoker shows it: at 42 % opacity and 30 % saturation.
QImage dimmedSparkline(const QImage &curve);

class GlancePicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(cinderly::widgets::WidgetFace face READ face WRITE setFace NOTIFY lookChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY lookChanged)
    // How many times it has painted, for tests.
    Q_PROPERTY(int paintCount READ paintCount NOTIFY lookChanged)

public:
    explicit GlancePicture(QQuickItem *parent = nullptr);

    const WidgetFace &face() const { return m_face; }
    void setFace(const WidgetFace &face);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    int paintCount() const { return m_paintCount; }

Q_SIGNALS:
    void lookChanged();

protected:
    // Whether two faces give the same picture: the same smoker in the same unit.
    virtual bool drawsAlike(const WidgetFace &one, const WidgetFace &other) const;
    void countPaint() { ++m_paintCount; }

private:
    WidgetFace m_face;
    bool m_dark = false;
    int m_paintCount = 0;
};

class GlanceChartPainter : public cinderly::widgets::GlancePicture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY lookChanged)

public:
    using GlancePicture::GlancePicture;

    QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &font);

    void paint(QPainter *painter) override;

private:
    QFont m_labelFont;
};

class GlanceSparklinePainter : public cinderly::widgets::GlancePicture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor nowColor READ nowColor WRITE setNowColor NOTIFY lookChanged)
    // How many times its curve has been painted, for tests.
    Q_PROPERTY(int curvePaintCount READ curvePaintCount NOTIFY lookChanged)

public:
    using GlancePicture::GlancePicture;

    QColor nowColor() const { return m_nowColor; }
    void setNowColor(const QColor &color);
    int curvePaintCount() const { return m_curvePaintCount; }

    void paint(QPainter *painter) override;

protected:
    // Only the featured probe's curve, its target and the smoker's state are drawn.
    bool drawsAlike(const WidgetFace &one, const WidgetFace &other) const override;

private:
    // What the kept curve was painted from.
    struct CurveKey
    {
        QList<QPointF> series;
        qreal gradientTop = 0;
        qreal gradientBottom = 0;
        QSizeF size;
        qreal pixelRatio = 0;

        bool operator==(const CurveKey &) const = default;
    };

    QColor m_nowColor;
    CurveKey m_curveKey;
    QImage m_curve;
    int m_curvePaintCount = 0;
};

} // namespace cinderly::widgets
