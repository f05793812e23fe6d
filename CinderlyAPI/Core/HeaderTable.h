#pragma once

#include <QtCore/qstring.h>

#include <map>

namespace cinderly::api {

// Header names to values, as a request's own extra headers and the identity headers are given.
// Compared as tables: the order in which entries were added does not count.
using HeaderTable = std::map<QString, QString>;

// Sets a header, replacing any entry whose name differs only in letter case.
void setHeader(HeaderTable &table, const QString &name, const QString &value);

} // namespace cinderly::api
