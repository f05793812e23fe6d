/*
 * Keeps the menu bar title in step with the fleet store and the settings, and draws it as a tray
 * icon and a tooltip. Signals from both lead to update(), which recomputes the title and emits
 * titleChanged() only when it differs. The constructor computes no title, so setStore() has to be
 * called once, with a null store if there is none. icon() and toolTip() work from the title they
 * are given and touch no state.
 */
#include "Cinderly/Scenes/MenuBarLabel.h"

#include "Cinderly/App/AppSettings.h"
#include "Cinderly/DesignSystem/IconCatalog.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include <QtGui/qfont.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The ember of the application's mark and the text drawn on it.
const QColor trayEmber(0xE8, 0x5D, 0x2A);
const QColor trayInk(Qt::white);

// The lead number of a title's text: what stands before the first degree sign.
QString leadNumber(const QString &text)
{
    const qsizetype degree = text.indexOf(u'\u00B0');
    return degree < 0 ? QString() : text.left(degree);
}

} // namespace

MenuBarLabel::MenuBarLabel(AppSettings &settings, QObject *parent) : QObject(parent), m_settings(settings)
{
    connect(&settings, &AppSettings::unitChanged, this, &MenuBarLabel::update);
    connect(&settings, &AppSettings::menuBarSmokerIDChanged, this, &MenuBarLabel::update);
}

void MenuBarLabel::setStore(FleetStore *store)
{
    // The old store's connections go first; otherwise it would keep triggering updates, and
    // setting the same store twice would connect it twice.
    for (const QMetaObject::Connection &connection : std::as_const(m_storeConnections))
        disconnect(connection);
    m_storeConnections.clear();
    m_store = store;
    if (m_store) {
        // A braced list deduces a single type, so only signals with the same signature can share a
        // loop.
        for (auto signal : {&FleetStore::cooksChanged, &FleetStore::smokesChanged, &FleetStore::alertsChanged})
            m_storeConnections.append(connect(m_store, signal, this, &MenuBarLabel::update));
        for (auto signal : {&FleetStore::cookChanged, &FleetStore::smokeChanged})
            m_storeConnections.append(connect(m_store, signal, this, &MenuBarLabel::update));
    }
    // The new store's present state was announced before these connections existed, so it is read
    // here.
    update();
}

void MenuBarLabel::update()
{
    MenuBarTitle title = m_store ? menuBarTitle(*m_store, m_settings.unit(), m_settings.menuBarSmokerID())
                                 : menuBarTitle(std::nullopt, {}, m_settings.unit());
    if (title == m_title)
        return;
    // Stored before the signal, so that a listener calling title() gets the new one.
    m_title = std::move(title);
    Q_EMIT titleChanged();
}

QString MenuBarLabel::toolTip(const MenuBarTitle &title)
{
    if (title.text.isEmpty() || title.text == title.spoken)
        return title.spoken;
    return title.text + u'\n' + title.spoken;
}

QImage MenuBarLabel::icon(const MenuBarTitle &title, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, which would show at the rounded corners.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF bounds(0, 0, size, size);
    QPainterPath disc;
    disc.addRoundedRect(bounds, size * 0.22, size * 0.22);
    painter.fillPath(disc, trayEmber);
    painter.setPen(trayInk);

    // An alert's symbol takes the place of the number even when the text has one.
    const QString number = leadNumber(title.text);
    if (number.isEmpty() || title.symbol != u"flame.fill") {
        // The symbol alone: the flame, or the alert's warning.
        QFont font(IconCatalog::fontFamily());
        font.setPixelSize(int(size * 0.78));
        painter.setFont(font);
        painter.drawText(bounds, Qt::AlignCenter, IconCatalog::glyph(title.symbol));
        return image;
    }
    QFont font;
    font.setBold(true);
    font.setPixelSize(int(size * 0.62));
    // Three digits and a minus sign must fit the width.
    const qreal room = size * 0.92;
    const qreal wide = QFontMetricsF(font).horizontalAdvance(number);
    // Shrinks the font in proportion to the excess. At size 64 the font starts at 39 pixels and
    // the room is 58.88; a number 78 wide gets int(39 * 58.88 / 78) = 29. The lower bound of 1 is
    // there because Qt refuses a pixel size of 0.
    if (wide > room)
        font.setPixelSize(std::max(1, int(font.pixelSize() * room / wide)));
    painter.setFont(font);
    painter.drawText(bounds, Qt::AlignCenter, number);
    return image;
}

} // namespace cinderly

#include "moc_MenuBarLabel.cpp"
