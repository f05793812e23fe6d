#include "TesselUI/ActionResult.h"

#include "TestSupport/RunTask.h"

#include <QtQml/qjsengine.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using tessel::ActionResult;

// A settled result is handed to whoever can free it: the script that holds it, else its owner,
// since nothing collects an object that no script ever saw.
TEST(ActionResults, ASettledResultIsFreedByTheScriptThatHoldsItElseByItsOwner)
{
    auto owner = std::make_unique<QObject>();
    auto engine = std::make_unique<QJSEngine>();
    QPointer<ActionResult> heldByCode = ActionResult::settledWith(owner.get(), ActionResult::Settlement::success());
    QPointer<ActionResult> heldByScript = ActionResult::settledWith(owner.get(), ActionResult::Settlement::success());
    engine->globalObject().setProperty(QStringLiteral("result"), engine->newQObject(heldByScript));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !heldByCode->running() && !heldByScript->running(); }));

    EXPECT_EQ(heldByCode->parent(), owner.get());
    EXPECT_EQ(heldByScript->parent(), nullptr);

    owner.reset();
    EXPECT_TRUE(heldByCode.isNull());
    ASSERT_FALSE(heldByScript.isNull());
    engine.reset();
    EXPECT_TRUE(heldByScript.isNull());
}

} // namespace
