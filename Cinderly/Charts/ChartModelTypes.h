#pragma once

// The list models' bases as QML tools know them: the legend's and the data table's models derive
// from them, and Qt 6.4 describes them nowhere QML can see.

#include <QtCore/qabstractitemmodel.h>
#include <QtQml/qqml.h>

namespace cinderly {

struct ChartItemModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

struct ChartListModelType
{
    Q_GADGET
    QML_FOREIGN(QAbstractListModel)
    QML_ANONYMOUS
};

} // namespace cinderly
