#include "Cinderly/DesignSystem/Theme.h"

#include "Cinderly/DesignSystem/AppearanceMonitor.h"
#include "Cinderly/DesignSystem/IconCatalog.h"

#include <QtCore/qcoreevent.h>
#include <QtCore/qpointer.h>
#include <QtGui/qfont.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpalette.h>
#include <QtQml/qqmlengine.h>

#include <utility>

namespace cinderly {

namespace {

// The Theme that leads the application palette: the last one asked to.
QPointer<Theme> &leader()
{
    static QPointer<Theme> theme;
    return theme;
}

} // namespace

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
    leader() = this;
    if (!std::exchange(m_leading, true) && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void Theme::leadApplicationPaletteSoon()
{
    // Posted after the platform theme's own first settings, which it posted as the application started.
    QMetaObject::invokeMethod(this, &Theme::leadApplicationPalette, Qt::QueuedConnection);
}

bool Theme::eventFilter(QObject *watched, QEvent *event)
{
    // A platform theme that sets its own palette or font (qt6ct, at each change of its settings)
    // gets the Theme's back once it is done: it sets them more than once in a row.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ApplicationPaletteChange || type == QEvent::ApplicationFontChange)
        && watched == QCoreApplication::instance() && !m_reapplying && leader() == this) {
        m_reapplying = true;
        QMetaObject::invokeMethod(this, [this] {
            m_reapplying = false;
            if (leader() == this && !applicationLooksOwn())
                applyApplicationPalette();
        }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

bool Theme::applicationLooksOwn() const
{
    const QPalette palette = QGuiApplication::palette();
    const QFont font = QGuiApplication::font();
    return m_palette.qtPalette().resolve(palette) == palette && m_fonts.text(TextStyle::Body).resolve(font) == font;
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
