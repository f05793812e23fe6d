#pragma once

#include "../App/AppFixture.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qsize.h>

namespace cinderly {
class PitBossLinking;
class SetupFlowModel;
}

namespace setuptest {

// The application model over both development services, signed in and loaded, with the set-up
// views in an offscreen window that reaches it as the program's views do.
class SetupFixture
{
public:
    explicit SetupFixture(int smokers = 0);
    ~SetupFixture();

    cinderly::AppModel &model() { return harness.model(); }
    // Loads the flow at `entry`; its model answers to the test clock and asks no desktop.
    QQuickItem *loadFlow(const QString &entry);
    cinderly::SetupFlowModel *flow() const;
    // The objectName of the screen the flow shows.
    QString shown() const;
    QQuickItem &get(const QString &name) const { return view.get(name); }
    QQuickItem *find(const QString &name) const { return view.find(name); }
    // An object of the view that is not an item (a screen's model), by name.
    QObject *object(const QString &name) const;
    void click(const QString &name);
    // Waits until the flow shows the screen.
    bool waitFor(const QString &screen);
    // The flow's Pit Boss linking.
    cinderly::PitBossLinking &linking() const;
    // Signs in to Pit Boss through the form's button; true once the choose screen shows.
    bool signIn(const QString &password);

    apptest::AppHarness harness;
    viewtest::ViewHarness view;
    int alertRequests = 0;
};

} // namespace setuptest
