#pragma once

#include <QtCore/qpointer.h>
#include <QtQuick/qquickpainteditem.h>

namespace cinderly {

class CompareModel;

// The comparison's chart: each compared cook's probe (and grill) over the hours since its aligned
// start, in the colour of its place, with a dashed rule at each mark; hours every 2 h along the
// bottom and temperatures up the leading edge.
class CompareChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::CompareModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY modelChanged)

public:
    explicit CompareChartItem(QQuickItem *parent = nullptr);

    CompareModel *model() const { return m_model.data(); }
    void setModel(CompareModel *model);
    bool dark() const { return m_dark; }
    void setDark(bool dark);

    void paint(QPainter *painter) override;

    // Round values for an axis from `low` to `high`, about `count` of them.
    static QList<double> axisTicks(double low, double high, int count);
    // The hours with a grid line: every second one from 0 to `maxHours`.
    static QList<double> hourTicks(double maxHours);

Q_SIGNALS:
    void modelChanged();

private:
    QPointer<CompareModel> m_model;
    QMetaObject::Connection m_changes;
    bool m_dark = false;
};

} // namespace cinderly
