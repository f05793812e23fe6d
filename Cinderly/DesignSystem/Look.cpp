/*
 * Creates the object that holds a control's look and announces a property only when its value
 * really changes, so bindings are not run again for nothing.
 */
#include "Cinderly/DesignSystem/Look.h"

namespace cinderly {

Look::Look(QObject *parent)
    : QObject(parent)
{
}

Look *Look::qmlAttachedProperties(QObject *object)
{
    // The control becomes the parent and deletes it.
    return new Look(object);
}

void Look::setVariant(Variant variant)
{
    if (variant == m_variant)
        return;
    m_variant = variant;
    Q_EMIT variantChanged();
}

void Look::setMinimumHeight(qreal height)
{
    if (height == m_minimumHeight)
        return;
    m_minimumHeight = height;
    Q_EMIT minimumHeightChanged();
}

void Look::setDestructive(bool destructive)
{
    if (destructive == m_destructive)
        return;
    m_destructive = destructive;
    Q_EMIT destructiveChanged();
}

} // namespace cinderly

#include "moc_Look.cpp"
