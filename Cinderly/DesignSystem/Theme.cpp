#include "Cinderly/DesignSystem/Theme.h"

#include "Cinderly/DesignSystem/AppearanceMonitor.h"
#include "Cinderly/DesignSystem/IconCatalog.h"

#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlengine.h>

namespace cinderly {

Theme *Theme::create(QQmlEngine *engine, QJSEngine *)
{
    return of(engine);
}

Theme *Theme::of(QQmlEngine *engine)
{
    auto *theme = engine->findChild<Theme *>(QString(), Qt::FindDirectChildrenOnly);
    if (!theme)
        theme = new Theme(engine);
    // The engine owns it as its child; QML must not collect it.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

Theme::Theme(QObject *parent)
    : QObject(parent)
    , m_palette(this)
    , m_fonts(this)
    , m_spacing(this)
    , m_radius(this)
    , m_controlHeight(this)
    , m_iconBox(this)
{
}

void Theme::setAppearance(const Appearance &appearance)
{
    if (appearance == m_appearance)
        return;
    m_appearance = appearance;
    m_palette.setDark(isDark(appearance));
    Q_EMIT appearanceChanged();
}

void Theme::setTypeScale(const TypeScale &scale)
{
    if (scale == m_fonts.scale())
        return;
    m_fonts.setScale(scale);
    Q_EMIT typeScaleChanged();
}

void Theme::setIncreasedContrast(bool on)
{
    if (on == m_increasedContrast)
        return;
    m_increasedContrast = on;
    Q_EMIT increasedContrastChanged();
}

void Theme::setReduceMotion(bool on)
{
    if (on == m_reduceMotion)
        return;
    m_reduceMotion = on;
    Q_EMIT reduceMotionChanged();
}

void Theme::follow(AppearanceMonitor &monitor)
{
    setAppearance(monitor.appearance());
    connect(&monitor, &AppearanceMonitor::appearanceChanged, this, &Theme::setAppearance);
}

void Theme::leadApplicationPalette()
{
    applyApplicationPalette();
    connect(this, &Theme::appearanceChanged, this, &Theme::applyApplicationPalette, Qt::UniqueConnection);
    connect(this, &Theme::typeScaleChanged, this, &Theme::applyApplicationPalette, Qt::UniqueConnection);
}

void Theme::applyApplicationPalette()
{
    QGuiApplication::setPalette(m_palette.qtPalette());
    // The body text too: a control measured before its style's font reaches it measures the same.
    QGuiApplication::setFont(m_fonts.text(TextStyle::Body));
}

QString Theme::iconFamily() const
{
    return IconCatalog::fontFamily();
}

QString Theme::symbol(const QString &name) const
{
    return IconCatalog::glyph(name);
}

} // namespace cinderly

#include "moc_Theme.cpp"
