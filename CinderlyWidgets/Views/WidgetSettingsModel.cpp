/*
 * Keeps the choices of a settings window and reports what the user picks. The owner fills it
 * through present, which emits only changed; the choose methods also emit a signal naming the
 * choice, so refilling the window is not mistaken for a pick. Row 0 of the smoker list is the
 * default choice, which shifts the stored smokers by one.
 */
#include "CinderlyWidgets/Views/WidgetSettingsModel.h"

#include <QtCore/qvariantmap.h>

using namespace Qt::StringLiterals;

namespace cinderly::widgets {

WidgetSettingsModel::WidgetSettingsModel(QObject *parent)
    : QObject(parent)
{
}

void WidgetSettingsModel::present(const QList<SmokerEntity> &smokers, const std::optional<QString> &smoker,
                                  WidgetFamily size, bool removable)
{
    m_smokers = smokers;
    m_smokerIndex = 0;
    if (smoker) {
        // The search runs over the argument, so appending to m_smokers leaves the iterator valid.
        // With s1 and s2 given, choosing s2 gives 1 + 1 = 2; an unknown s9 is appended as the
        // third and gives 1 + 3 - 1 = 3.
        const auto found = std::find_if(smokers.cbegin(), smokers.cend(), [&](const SmokerEntity &e) { return e.id == *smoker; });
        // A chosen smoker the snapshot no longer holds stays chosen, under its id.
        if (found == smokers.cend())
            m_smokers.append(SmokerEntity{*smoker, u"Smoker"_s, QString()});
        m_smokerIndex = 1 + int(found == smokers.cend() ? m_smokers.size() - 1 : found - smokers.cbegin());
    }
    m_size = size;
    m_removable = removable;
    Q_EMIT changed();
}

void WidgetSettingsModel::showSample()
{
    present({SmokerEntity{u"s1"_s, u"Backyard Pit"_s, u"Brisket"_s}, SmokerEntity{u"s2"_s, u"Patio Kamado"_s, u"Not recording"_s}},
            u"s1"_s, WidgetFamily::medium, true);
}

QVariantList WidgetSettingsModel::smokers() const
{
    QVariantList choices{QVariantMap{{u"label"_s, u"The smoke in progress"_s}, {u"detail"_s, QString()}}};
    for (const SmokerEntity &entity : m_smokers)
        choices.append(QVariantMap{{u"label"_s, entity.name}, {u"detail"_s, entity.detail}});
    return choices;
}

QStringList WidgetSettingsModel::sizes() const
{
    // The order must follow the values of WidgetFamily, because sizeIndex and chooseSize convert
    // between row and size by number.
    return {u"Small"_s, u"Medium"_s, u"Large"_s, u"Extra Large"_s};
}

void WidgetSettingsModel::chooseSmoker(int index)
{
    // An index equal to the count is valid because of row 0: two smokers allow 0 to 2. Picking the
    // current row again emits nothing.
    if (index < 0 || index > m_smokers.size() || index == m_smokerIndex)
        return;
    m_smokerIndex = index;
    Q_EMIT changed();
    Q_EMIT smokerChosen(index == 0 ? std::nullopt : std::optional(m_smokers[index - 1].id));
}

void WidgetSettingsModel::chooseSize(int index)
{
    if (index < 0 || index > int(WidgetFamily::extraLarge) || index == int(m_size))
        return;
    m_size = WidgetFamily(index);
    Q_EMIT changed();
    Q_EMIT sizeChosen(m_size);
}

void WidgetSettingsModel::addWidget()
{
    Q_EMIT addRequested();
}

void WidgetSettingsModel::removeWidget()
{
    // The check is repeated here so that a call from a view cannot ask to remove a window that was
    // presented as not removable.
    if (m_removable)
        Q_EMIT removeRequested();
}

} // namespace cinderly::widgets

#include "moc_WidgetSettingsModel.cpp"
