#pragma once

// What one widget window shows: the entry of its timeline made into faces for the views, its size,
// and the answer of the last intent its buttons ran. The buttons' requests go out as signals; the
// program runs the intents and hands the answers back.

#include "CinderlyWidgets/SmokerTimeline.h"
#include "CinderlyWidgets/Views/SmokerFace.h"
#include "CinderlyWidgets/WidgetTexts.h"
#include "Cinderly/Scenes/Intents.h"

#include <QtCore/qobject.h>
#include <QtCore/qtimer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly::widgets {

class SmokerWidgetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    // The views' names for the sizes.
    enum Family { Small, Medium, Large, ExtraLarge };
    Q_ENUM(Family)

private:
    Q_PROPERTY(Family family READ family NOTIFY familyChanged)
    Q_PROPERTY(int pixelWidth READ pixelWidth NOTIFY familyChanged)
    Q_PROPERTY(int pixelHeight READ pixelHeight NOTIFY familyChanged)
    // A message stands in for the smoker: signed out, the chosen smoker gone, nothing recording.
    Q_PROPERTY(bool showsMessage READ showsMessage NOTIFY entryChanged)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY entryChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY entryChanged)
    // The entry's smoker; its fields signal one by one, so a new entry redraws only what it changes.
    Q_PROPERTY(cinderly::widgets::SmokerFace *face READ face CONSTANT)
    // The extra-large widget's smokers, each a SmokerFace; the list changes only with their number.
    Q_PROPERTY(QVariantList faces READ faces NOTIFY facesChanged)
    Q_PROPERTY(bool linked READ linked NOTIFY entryChanged)
    // The last intent's sentence, shown for a few seconds; empty when none.
    Q_PROPERTY(QString answer READ answer NOTIFY answerChanged)
    Q_PROPERTY(bool answerFailed READ answerFailed NOTIFY answerChanged)

public:
    explicit SmokerWidgetModel(QObject *parent = nullptr);

    Family family() const { return Family(m_family); }
    WidgetFamily widgetFamily() const { return m_family; }
    void setFamily(WidgetFamily family);
    int pixelWidth() const { return widgetSize(m_family).width; }
    int pixelHeight() const { return widgetSize(m_family).height; }

    // Shows the entry as it stands at `now` (the clock of estimates and days), in the zone.
    void setEntry(const SmokerEntry &entry, Date now, const QTimeZone &zone = QTimeZone::systemTimeZone());
    const std::optional<SmokerEntry> &entry() const { return m_entry; }

    bool showsMessage() const { return m_message.has_value(); }
    QString messageTitle() const { return m_message ? m_message->title : QString(); }
    QString messageText() const { return m_message ? m_message->message : QString(); }
    SmokerFace *face() { return &m_face; }
    QVariantList faces() const;
    bool linked() const { return m_link.has_value(); }
    QString answer() const { return m_answer; }
    bool answerFailed() const { return m_answerFailed; }

    // Shows what an intent answered; a sentence goes again after a few seconds.
    void showAnswer(const IntentAnswer &answer);

    // The placeholder a widget shows before it has data of its own, in a size; without the smoker,
    // what a widget shows over a snapshot that cannot be read.
    Q_INVOKABLE void showSample(cinderly::widgets::SmokerWidgetModel::Family family, bool withSmoker = true);
    // The placeholder as a smoke just started: its probes waiting for their first readings.
    Q_INVOKABLE void showWaitingSample(cinderly::widgets::SmokerWidgetModel::Family family);

    Q_INVOKABLE void stepSetpoint(int steps);
    Q_INVOKABLE void addQuickNote(const QString &kind);
    Q_INVOKABLE void openSmoker();
    // The user asks for the window's settings.
    Q_INVOKABLE void configure();

    // How long an answer stays.
    static constexpr std::chrono::seconds answerShown{4};

Q_SIGNALS:
    void familyChanged();
    void entryChanged();
    void facesChanged();
    void answerChanged();
    void setpointStepRequested(const QString &smokerID, int steps);
    void quickNoteRequested(const QString &smokerID, cinderly::MarkPreset preset);
    void linkOpened(const QString &link);
    void configureRequested();

private:
    void setAnswer(const QString &text, bool failed);
    void setFaces(const QList<WidgetFace> &faces);

    WidgetFamily m_family = WidgetFamily::medium;
    std::optional<SmokerEntry> m_entry;
    Date m_now;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    std::optional<WidgetMessage> m_message;
    SmokerFace m_face;
    // Children of the model, one per smoker of the extra-large widget; one that goes is deleted
    // once the views have let go of it.
    QList<SmokerFace *> m_faces;
    std::optional<QString> m_link;
    QString m_answer;
    bool m_answerFailed = false;
    QTimer m_answerTimer;
};

} // namespace cinderly::widgets
