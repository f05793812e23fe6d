#pragma once

// The settings of one widget window as its settings window shows them: which smoker it shows (the
// default one, or one of the snapshot's smokers) and its size; and adding or removing a window.

#include "Cinderly/Scenes/IntentEntities.h"
#include "CinderlyWidgets/WidgetTexts.h"

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly::widgets {

class WidgetSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // {label, detail}: first the smoke in progress, then every smoker of the snapshot.
    Q_PROPERTY(QVariantList smokers READ smokers NOTIFY changed)
    Q_PROPERTY(int smokerIndex READ smokerIndex NOTIFY changed)
    Q_PROPERTY(QStringList sizes READ sizes CONSTANT)
    Q_PROPERTY(int sizeIndex READ sizeIndex NOTIFY changed)
    Q_PROPERTY(bool removable READ removable NOTIFY changed)

public:
    explicit WidgetSettingsModel(QObject *parent = nullptr);

    // The choices for a window whose smoker and size these are.
    void present(const QList<SmokerEntity> &smokers, const std::optional<QString> &smoker, WidgetFamily size,
                 bool removable);

    QVariantList smokers() const;
    int smokerIndex() const { return m_smokerIndex; }
    QStringList sizes() const;
    int sizeIndex() const { return int(m_size); }
    bool removable() const { return m_removable; }

    // The gallery's: two smokers of a snapshot, the first of them chosen, a medium widget beside another.
    Q_INVOKABLE void showSample();

    Q_INVOKABLE void chooseSmoker(int index);
    Q_INVOKABLE void chooseSize(int index);
    Q_INVOKABLE void addWidget();
    Q_INVOKABLE void removeWidget();

Q_SIGNALS:
    void changed();
    void smokerChosen(const std::optional<QString> &smokerID);
    void sizeChosen(cinderly::widgets::WidgetFamily size);
    void addRequested();
    void removeRequested();

private:
    QList<SmokerEntity> m_smokers;
    int m_smokerIndex = 0;
    WidgetFamily m_size = WidgetFamily::medium;
    bool m_removable = false;
};

} // namespace cinderly::widgets
