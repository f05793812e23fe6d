#include "SetupFixture.h"

#include "Cinderly/Fleet/PitBossLinkingModel.h"
#include "Cinderly/Setup/SetupFlowModel.h"
#include "Cinderly/SmokeService/PitBossLinking.h"

#include "TestSupport/RunTask.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

namespace setuptest {

SetupFixture::SetupFixture(int smokers)
    : view({QStringLiteral("QtQuick.Controls"), QStringLiteral("Cinderly"), QStringLiteral("Cinderly.Setup")}, QSize(520, 1200))
{
    for (int index = 0; index < smokers; ++index)
        harness.addSmoker(QStringLiteral("Smoker %1").arg(index + 1), false);
    harness.model().attach(view.engine());
    harness.startAndLoad();
}

SetupFixture::~SetupFixture()
{
    view.load(QStringLiteral("Item {}"));
}

QQuickItem *SetupFixture::loadFlow(const QString &entry)
{
    QQuickItem *root = view.load(QStringLiteral("SetupFlow { width: 520; height: 1200; entry: \"%1\" }").arg(entry));
    if (cinderly::SetupFlowModel *model = flow()) {
        model->setClock(&harness.clock);
        model->setAlertPermission([this]() -> platform::Task<bool> {
            ++alertRequests;
            co_return false;
        });
    }
    return root;
}

cinderly::SetupFlowModel *SetupFixture::flow() const
{
    return view.root() ? qvariant_cast<cinderly::SetupFlowModel *>(view.root()->property("model")) : nullptr;
}

QString SetupFixture::shown() const
{
    const QQuickItem *current = view.root() ? qvariant_cast<QQuickItem *>(view.root()->property("currentStep")) : nullptr;
    return current ? current->objectName() : QString();
}

QObject *SetupFixture::object(const QString &name) const
{
    QList<QObject *> pending{view.root()};
    while (!pending.isEmpty()) {
        QObject *each = pending.takeFirst();
        if (!each)
            continue;
        if (each->objectName() == name)
            return each;
        pending.append(each->children());
        if (auto *item = qobject_cast<QQuickItem *>(each)) {
            for (QQuickItem *child : item->childItems())
                pending.append(child);
        }
    }
    return nullptr;
}

void SetupFixture::click(const QString &name)
{
    view.settle();
    view.click(view.get(name));
}

bool SetupFixture::waitFor(const QString &screen)
{
    const bool reached = testsupport::waitUntil([&] { return shown() == screen; });
    view.settle();
    return reached;
}

cinderly::PitBossLinking &SetupFixture::linking() const
{
    return *flow()->linking()->linking();
}

bool SetupFixture::signIn(const QString &password)
{
    linking().setEmail(QStringLiteral("  pit@example.com "));
    linking().setPassword(password);
    click(QStringLiteral("linkAccount"));
    return waitFor(QStringLiteral("chooseGrillsStep"));
}

} // namespace setuptest
