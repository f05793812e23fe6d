#include "Cinderly/Domain/Mark.h"

#include "Cinderly/Domain/MarkPreset.h"

using namespace Qt::StringLiterals;

namespace cinderly {

QString Mark::displayTitle() const
{
    if (isAutomatic)
        return kind == u"cook-started" ? u"Recording started"_s : text;
    // Empty means no characters at all: a text of spaces is shown as it is.
    const std::optional<MarkPreset> preset = markPreset(kind);
    if (!preset)
        return text.isEmpty() ? kind : text;
    if (*preset == MarkPreset::note)
        return text.isEmpty() ? u"Note"_s : text;
    return text.isEmpty() ? label(*preset) : label(*preset) + u" \u00b7 "_s + text;
}

} // namespace cinderly
