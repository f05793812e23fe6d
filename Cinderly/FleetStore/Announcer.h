#pragma once

class QString;

namespace cinderly {

// Speaks a sentence to assistive technologies. The toolkit has no announcement of its own here, so
// the window that shows the store raises an accessible alert with the text; tests record it.
class Announcer
{
public:
    virtual ~Announcer() = default;
    virtual void announce(const QString &text) = 0;
};

} // namespace cinderly
