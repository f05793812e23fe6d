#include "Cinderly/Scenes/MenuBarExtra.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/App/CinderlyApplication.h"

#include "Platform/Windows/WindowPlacement.h"

#include <QtGui/qcursor.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qicon.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qscreen.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickwindow.h>
#include <QtWidgets/qsystemtrayicon.h>
#include <QtWidgets/qtooltip.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Tray icons are drawn at 16 to 48 pixels; the desktop scales this one down.
constexpr int trayIconSize = 64;

} // namespace

MenuBarExtra::MenuBarExtra(AppModel &app, QQmlEngine &engine, Tray tray, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_tray(std::move(tray))
    , m_label(*app.settings())
{
    QPointer<AppModel> model(&app);
    connect(&app, &AppModel::storeChanged, this, [this, model] { m_label.setStore(model ? model->store() : nullptr); });
    m_label.setStore(app.store());
    connect(&m_label, &MenuBarLabel::titleChanged, this, &MenuBarExtra::showTitle);
    showTitle();
}

MenuBarExtra::~MenuBarExtra()
{
    delete m_popup.data();
}

void MenuBarExtra::install(QSystemTrayIcon &icon, CinderlyApplication &application)
{
    QPointer<QSystemTrayIcon> tray(&icon);
    auto *extra = new MenuBarExtra(application.model(), application.engine(),
                                   Tray{[tray](const QIcon &picture, const QString &tip) {
                                            if (!tray)
                                                return;
                                            tray->setIcon(picture);
                                            tray->setToolTip(tip);
                                            // An icon Qt draws itself shows its own tooltip, which
                                            // may be up already.
                                            if (tip.isEmpty())
                                                QToolTip::hideText();
                                        },
                                        [tray] { return tray ? tray->geometry() : QRect(); }},
                                   &icon);
    QObject::connect(&icon, &QSystemTrayIcon::activated, extra, [extra](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
            extra->togglePopup();
    });
}

void MenuBarExtra::showTitle()
{
    if (!m_tray.show)
        return;
    ++m_trayUpdates;
    const MenuBarTitle &title = m_label.title();
    // The host shows the tooltip while the pointer rests on the icon, over the popup's last row.
    const bool popupShown = m_popup && m_popup->isVisible();
    m_tray.show(QIcon(QPixmap::fromImage(MenuBarLabel::icon(title, trayIconSize))), popupShown ? QString() : MenuBarLabel::toolTip(title));
}

QQuickWindow *MenuBarExtra::togglePopup()
{
    if (m_popup && m_popup->isVisible()) {
        m_popup->close();
        return nullptr;
    }
    delete m_popup.data();
    QQmlComponent component(&m_engine, QUrl(u"qrc:/qt/qml/Cinderly/Scenes/MenuBarPanel.qml"_s));
    QObject *made = component.create();
    auto *window = qobject_cast<QQuickWindow *>(made);
    if (!window) {
        qWarning("The tray's popup could not be made: %s", qPrintable(component.errorString()));
        delete made;
        return nullptr;
    }
    m_popup = window;
    m_anchor = m_tray.geometry ? m_tray.geometry() : QRect();
    // A StatusNotifierItem host tells no geometry: the click came from where the pointer is.
    if (m_anchor.isEmpty())
        m_anchor = QRect(QCursor::pos(), QSize(1, 1));
    place(*window);
    // Grown or shrunk with what it shows, it stays by its anchor and on the screen.
    connect(window, &QWindow::heightChanged, window, [this, window] { place(*window); });
    connect(window, &QWindow::widthChanged, window, [this, window] { place(*window); });
    connect(window, &QWindow::visibleChanged, this, &MenuBarExtra::showTitle);
    window->show();
    window->raise();
    window->requestActivate();
    return window;
}

void MenuBarExtra::place(QQuickWindow &window) const
{
    const QRect &icon = m_anchor;
    QScreen *screen = QGuiApplication::screenAt(icon.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    QRect frame(QPoint(icon.center().x() - window.width() / 2, icon.bottom() + 1), window.size());
    // A tray at the bottom of the screen opens the popup upwards.
    if (!room.isEmpty() && frame.bottom() > room.bottom())
        frame.moveBottom(icon.top() - 1);
    window.setPosition(platform::keptWithin(frame, room).topLeft());
}

} // namespace cinderly

#include "moc_MenuBarExtra.cpp"
