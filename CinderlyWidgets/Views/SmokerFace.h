#pragma once

// One smoker as a widget's views bind to it: the fields of its WidgetFace, each with a signal of its
// own that fires only when its value changes. A timeline entry that only ages the smoker touches the
// few bindings that show its age or state; the pictures follow what they draw.

#include "CinderlyWidgets/Views/WidgetFace.h"

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly::widgets {

class SmokerFace : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A widget's model makes its faces.")

    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString device READ device NOTIFY deviceChanged)
    Q_PROPERTY(QString alarmTitle READ alarmTitle NOTIFY alarmTitleChanged)
    Q_PROPERTY(bool hasBadge READ hasBadge NOTIFY hasBadgeChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY badgeChanged)
    Q_PROPERTY(QString badgeSymbol READ badgeSymbol NOTIFY badgeChanged)
    Q_PROPERTY(cinderly::StatusToneType::StatusTone badgeTone READ badgeTone NOTIFY badgeChanged)
    Q_PROPERTY(bool live READ live NOTIFY liveChanged)
    Q_PROPERTY(bool monitoring READ monitoring NOTIFY monitoringChanged)
    Q_PROPERTY(bool dimmed READ dimmed NOTIFY dimmedChanged)
    Q_PROPERTY(bool showsControls READ showsControls NOTIFY showsControlsChanged)
    Q_PROPERTY(bool heroFeaturesProbe READ heroFeaturesProbe NOTIFY heroFeaturesProbeChanged)
    Q_PROPERTY(QString heroCaption READ heroCaption NOTIFY heroCaptionChanged)
    Q_PROPERTY(QString heroValue READ heroValue NOTIFY heroValueChanged)
    Q_PROPERTY(QString heroDetail READ heroDetail NOTIFY heroDetailChanged)
    Q_PROPERTY(QString heroAccessibleName READ heroAccessibleName NOTIFY heroAccessibleNameChanged)
    Q_PROPERTY(QString ageText READ ageText NOTIFY ageTextChanged)
    Q_PROPERTY(QString ageSymbol READ ageSymbol NOTIFY ageSymbolChanged)
    Q_PROPERTY(QString setpointText READ setpointText NOTIFY setpointTextChanged)
    Q_PROPERTY(QString setpointAccessibleName READ setpointAccessibleName NOTIFY setpointAccessibleNameChanged)
    Q_PROPERTY(QVariantList quickMarks READ quickMarks NOTIFY quickMarksChanged)
    Q_PROPERTY(bool hasChart READ hasChart NOTIFY hasChartChanged)
    Q_PROPERTY(bool hasSparkline READ hasSparkline NOTIFY hasSparklineChanged)
    // The other probes, then the grill, as WidgetFace::readings gives them; a view shows the grill
    // and as many of the others as it has room for.
    Q_PROPERTY(QVariantList readings READ readings NOTIFY readingsChanged)
    // What the chart draws; it changes only when the smoker's data or the unit does.
    Q_PROPERTY(cinderly::widgets::WidgetFace picture READ face NOTIFY pictureChanged)

public:
    explicit SmokerFace(QObject *parent = nullptr);

    const WidgetFace &face() const { return m_face; }
    void setFace(const WidgetFace &face);

    bool valid() const { return m_face.valid(); }
    QString title() const { return m_face.title(); }
    QString device() const { return m_face.device(); }
    QString alarmTitle() const { return m_face.alarmTitle(); }
    bool hasBadge() const { return m_face.hasBadge(); }
    QString badgeText() const { return m_face.badgeText(); }
    QString badgeSymbol() const { return m_face.badgeSymbol(); }
    StatusTone badgeTone() const { return m_face.badgeTone(); }
    bool live() const { return m_face.live(); }
    bool monitoring() const { return m_face.monitoring(); }
    bool dimmed() const { return m_face.dimmed(); }
    bool showsControls() const { return m_face.showsControls(); }
    bool heroFeaturesProbe() const { return m_face.heroFeaturesProbe(); }
    QString heroCaption() const { return m_face.heroCaption(); }
    QString heroValue() const { return m_face.heroValue(); }
    QString heroDetail() const { return m_face.heroDetail(); }
    QString heroAccessibleName() const { return m_face.heroAccessibleName(); }
    QString ageText() const { return m_face.ageText(); }
    QString ageSymbol() const { return m_face.ageSymbol(); }
    QString setpointText() const { return m_face.setpointText(); }
    QString setpointAccessibleName() const { return m_face.setpointAccessibleName(); }
    QVariantList quickMarks() const { return m_face.quickMarks(); }
    bool hasChart() const { return m_face.hasChart(); }
    bool hasSparkline() const { return m_face.hasSparkline(); }
    QVariantList readings() const { return m_readings; }

Q_SIGNALS:
    void validChanged();
    void titleChanged();
    void deviceChanged();
    void alarmTitleChanged();
    void hasBadgeChanged();
    void badgeChanged();
    void liveChanged();
    void monitoringChanged();
    void dimmedChanged();
    void showsControlsChanged();
    void heroFeaturesProbeChanged();
    void heroCaptionChanged();
    void heroValueChanged();
    void heroDetailChanged();
    void heroAccessibleNameChanged();
    void ageTextChanged();
    void ageSymbolChanged();
    void setpointTextChanged();
    void setpointAccessibleNameChanged();
    void quickMarksChanged();
    void hasChartChanged();
    void hasSparklineChanged();
    void readingsChanged();
    void pictureChanged();

private:
    WidgetFace m_face;
    QVariantList m_readings;
};

} // namespace cinderly::widgets
