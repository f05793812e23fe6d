/*
 * Turns a promoted app into button descriptions for QML and carries out the button picked by its
 * index. actions() and perform() both build their list through actionsOf(), so an index means the
 * same button in both while the app and thisBundleID stay the same. perform() then opens an
 * address, emits showCode(), or tries the first and falls back to the second.
 */
#include "TesselUI/OurAppsActions.h"

#include "TesselUI/DesktopOpener.h"
#include "TesselUI/SupportValues.h"

#include "TesselCore/OurApps.h"
#include "TesselPromo/PromoModel.h"

#include <QtCore/qtextboundaryfinder.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// A QVariant that holds no PromotedAppValue and cannot be converted to one gives the record of a
// default-constructed value.
PromotedApp recordOf(const QVariant &app)
{
    return app.value<PromotedAppValue>().record();
}

// Only what the desktop may open is handed to it; anything else counts as not accepted.
bool openChecked(const QUrl &url)
{
    return OurApps::mayOpen(url) && DesktopOpener::openUrl(url);
}

// Joins the lambdas into one visitor, and std::visit picks the one for the type held. An action
// kind added without a lambda here fails to compile.
template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};

} // namespace

OurAppsActions::OurAppsActions(QObject *parent) : QObject(parent) {}

void OurAppsActions::setPromo(PromoModel *promo)
{
    if (promo == m_promo)
        return;
    m_promo = promo;
    Q_EMIT promoChanged();
}

void OurAppsActions::setThisBundleID(const QString &id)
{
    if (id == m_thisBundleID)
        return;
    m_thisBundleID = id;
    Q_EMIT thisBundleIDChanged();
}

QList<OurAppAction> OurAppsActions::actionsOf(const PromotedApp &app) const
{
    // An empty id means no referrer at all, not an empty one.
    const std::optional<QString> referrer = m_thisBundleID.isEmpty() ? std::nullopt : std::optional(m_thisBundleID);
    return OurApps::actions(app, platform(), referrer);
}

QVariantList OurAppsActions::actions(const QVariant &app) const
{
    QVariantList buttons;
    const QList<OurAppAction> actions = actionsOf(recordOf(app));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        buttons.append(QVariantMap{{u"destination"_s, rawValue(actions[i].destination)},
                                   {u"title"_s, title(actions[i].destination)},
                                   {u"hint"_s, actions[i].hint()},
                                   {u"prominent"_s, i == 0}});
    }
    return buttons;
}

bool OurAppsActions::isThisApp(const QVariant &app) const
{
    const PromotedApp record = recordOf(app);
    // The app's id is optional, so it is tested before it is read; while thisBundleID is empty, no
    // app is marked.
    return !m_thisBundleID.isEmpty() && record.bundleID && *record.bundleID == m_thisBundleID;
}

QString OurAppsActions::platformLine(const QStringList &platforms) const
{
    return OurApps::platformLine(platforms);
}

QString OurAppsActions::platformNames(const QStringList &platforms) const
{
    return OurApps::platformNames(OurApps::sortedPlatforms(platforms)).join(u", "_s);
}

QString OurAppsActions::initial(const QString &name) const
{
    if (name.isEmpty())
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    // Counts UTF-16 units up to the end of the first grapheme: "e" followed by a combining accent
    // gives 2, so the accent stays with its letter.
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : 1);
}

void OurAppsActions::report(const PromotedApp &app, OurAppDestination destination) const
{
    // The pointer is a QPointer, so it turns null when the model is destroyed, and taps then go
    // unreported.
    if (m_promo)
        m_promo->reportTap(app, destination);
}

void OurAppsActions::show(const PromotedApp &app, OurAppDestination destination, const QUrl &code, const QUrl &url)
{
    Q_EMIT showCode({{u"app"_s, app.name},
                     {u"destination"_s, rawValue(destination)},
                     {u"title"_s, app.name + u" · "_s + title(destination)},
                     {u"code"_s, code.toString(QUrl::FullyEncoded)},
                     {u"url"_s, url.toString(QUrl::FullyEncoded)}});
}

void OurAppsActions::perform(const QVariant &value, int index)
{
    const PromotedApp app = recordOf(value);
    const QList<OurAppAction> actions = actionsOf(app);
    // The index comes from QML and the list is built anew here, so one that no longer fits does
    // nothing.
    if (index < 0 || index >= actions.size())
        return;
    const OurAppAction action = actions[index];
    // Reporting differs by kind. The first two report the tap before opening, whatever comes of
    // it; OpenOrShowCode reports only once its target has opened, and otherwise shows the code
    // without a report; QRCode only shows.
    std::visit(Overloaded{
                   [&](const OurAppAction::StoreSheet &sheet) {
                       report(app, action.destination);
                       openChecked(sheet.fallback);
                   },
                   [&](const OurAppAction::Open &open) {
                       report(app, action.destination);
                       // The fallback is tried only when the first address was refused or did not
                       // open.
                       if (!openChecked(open.url) && open.fallback)
                           openChecked(*open.fallback);
                   },
                   [&](const OurAppAction::OpenOrShowCode &either) {
                       if (openChecked(either.target))
                           report(app, action.destination);
                       else
                           show(app, action.destination, either.code, either.url);
                   },
                   [&](const OurAppAction::QRCode &code) { show(app, action.destination, code.code, code.url); },
               },
               action.kind);
}

} // namespace tessel

#include "moc_OurAppsActions.cpp"
