#pragma once

#include "TesselAccount/AccountModel.h"

#include <QtQml/qqml.h>

namespace tessel {

// The account model as the views know it: made by the application, never in QML.
struct AccountModelType
{
    Q_GADGET
    QML_FOREIGN(tessel::AccountModel)
    QML_NAMED_ELEMENT(AccountModel)
    QML_UNCREATABLE("The application makes the one account model.")
};

} // namespace tessel
