#pragma once

// The live temperature chart of one recording, painted at each change of the cook in the store and
// at each tick of the store's time: nothing is cached between two paints.

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Domain/Date.h"
#include "TesselUI/Following.h"

#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

#include <memory>

namespace cinderly {

class FleetStore;
struct Cook;

class LiveChartPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString cookID READ cookID WRITE setCookID NOTIFY inputChanged)
    // "F" or "C".
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY inputChanged)
    // The smoke's note times, milliseconds since 1970.
    Q_PROPERTY(QVariantList pins READ pins WRITE setPins NOTIFY inputChanged)
    // Seconds before the end; undefined for the whole recording.
    Q_PROPERTY(QVariant window READ window WRITE setWindow NOTIFY inputChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY inputChanged)
    // The labels' pixel size (11 at the standard text size); the plot's margins grow with it.
    Q_PROPERTY(double labelSize READ labelSize WRITE setLabelSize NOTIFY inputChanged)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY inputChanged)
    Q_PROPERTY(QString accessibleValue READ accessibleValue NOTIFY cookChanged)
    // How many paints ran; tests see a redraw by it.
    Q_PROPERTY(int paintCount READ paintCount)

public:
    explicit LiveChartPainter(QQuickItem *parent = nullptr);
    ~LiveChartPainter() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &cookID() const { return m_cookID; }
    void setCookID(const QString &cookID);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);
    const QVariantList &pins() const { return m_pins; }
    void setPins(const QVariantList &pins);
    const QVariant &window() const { return m_window; }
    void setWindow(const QVariant &window);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    const QString &fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);
    double labelSize() const { return m_labelSize; }
    void setLabelSize(double size);
    QString accessibleLabel() const;
    QString accessibleValue() const;
    int paintCount() const { return m_paintCount; }

    // The chart's data as assistive technologies read it: title, axes and series.
    Q_INVOKABLE QVariantMap chartDescriptor() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void storeChanged();
    void inputChanged();
    void cookChanged();

private:
    struct Labels;
    enum class LabelFont { label, regular, strong };

    const Cook *cook() const;
    Date now() const;
    // The label fonts and their measures, made at the first label of a look.
    Labels &labels();
    void drawLabel(QPainter &painter, LabelFont font, const QString &text, const QColor &color,
                   ChartTextAlignment alignment, qreal x, qreal baselineY);

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_cookID;
    QString m_unit = QStringLiteral("F");
    QVariantList m_pins;
    QVariant m_window;
    bool m_dark = false;
    QString m_fontFamily;
    double m_labelSize = 11;
    int m_paintCount = 0;
    std::unique_ptr<Labels> m_labels;
};

} // namespace cinderly
