/*
 * Turns the error codes a grill reports into display text through a fixed table scanned from the
 * top. A missing list and an empty one give different results, so a caller can tell "nothing
 * known" from "no errors".
 */
#include "Cinderly/Domain/GrillErrors.h"

#include <QtCore/qstringlist.h>

using namespace Qt::StringLiterals;

namespace cinderly {

QString grillErrorTitle(const QString &code)
{
    static const struct { QStringView code; QStringView title; } titles[] = {
        {u"highTemp", u"High temperature"}, {u"fan", u"Fan error"}, {u"igniter", u"Igniter error"},
        {u"motor", u"Auger error"}, {u"pellets", u"Low pellets"}, {u"probe1", u"Probe 1 error"},
        {u"probe2", u"Probe 2 error"}, {u"probe3", u"Probe 3 error"}, {u"rtd", u"Grill probe error"},
        {u"grillProbe", u"Grill probe error"},
    };
    for (const auto &entry : titles) {
        if (entry.code == code)
            return entry.title.toString();
    }
    // The raw code stays visible when no title fits: "probe4" gives "Error code probe4", and so
    // does "Fan" give "Error code Fan".
    return u"Error code "_s + code;
}

std::optional<QString> grillErrorsText(const std::optional<QList<QString>> &codes)
{
    if (!codes)
        return std::nullopt;
    if (codes->isEmpty())
        return u"No errors reported"_s;
    QStringList titles;
    for (const QString &code : *codes)
        titles << grillErrorTitle(code);
    return titles.join(u", "_s);
}

} // namespace cinderly
