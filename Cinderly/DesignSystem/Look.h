#pragma once

// Which of the design system's looks a control takes, attached to a plain control:
//
//     Button { text: "Start smoke"; Look.variant: Look.EmberPrimary }
//
// Every control has its standard look without it. The Cinderly style reads these; a control of
// another style ignores them.

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class Look : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(cinderly::Look)
    QML_UNCREATABLE("Look is set on a control: Look.variant: Look.EmberPrimary")

    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY variantChanged)
    // The least height of an Ember button at the standard text size; none (below 0) leaves the
    // variant's own.
    Q_PROPERTY(qreal minimumHeight READ minimumHeight WRITE setMinimumHeight NOTIFY minimumHeightChanged)
    // A destructive action outside a dialog's button box: the standard button's label takes the
    // alarm colour, where the destructive role would fill the whole button.
    Q_PROPERTY(bool destructive READ destructive WRITE setDestructive NOTIFY destructiveChanged)

public:
    enum Variant {
        // The control's own look; for buttons the Workspace button (`highlighted` for the primary one).
        Standard,
        // Buttons: the filled accent button of a screen's or a sheet's main action.
        EmberPrimary,
        // Buttons: the quiet tinted button of secondary actions.
        EmberFill,
        // Buttons: a whole card that acts as a button; its content item brings its layout.
        Card,
    };
    Q_ENUM(Variant)

    explicit Look(QObject *parent = nullptr);

    static Look *qmlAttachedProperties(QObject *object);

    Variant variant() const { return m_variant; }
    void setVariant(Variant variant);
    qreal minimumHeight() const { return m_minimumHeight; }
    void setMinimumHeight(qreal height);
    bool destructive() const { return m_destructive; }
    void setDestructive(bool destructive);

Q_SIGNALS:
    void variantChanged();
    void minimumHeightChanged();
    void destructiveChanged();

private:
    Variant m_variant = Standard;
    qreal m_minimumHeight = -1;
    bool m_destructive = false;
};

} // namespace cinderly
