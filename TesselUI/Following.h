#pragma once

#include <QtCore/qobject.h>

#include <functional>
#include <memory>

namespace tessel {

// The connections of a list or a view's item to the object it reads, the store or a model that
// the application replaces: made anew for each object, and ended with it.
class Following
{
public:
    // Ends the connections to the object followed so far. With an object, returns the receiver to
    // connect its signals with; `gone` runs once if the object is destroyed while followed.
    QObject *follow(QObject *followed, std::function<void()> gone);

private:
    std::unique_ptr<QObject> m_context;
};

} // namespace tessel
