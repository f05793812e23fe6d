#pragma once

// The support, diagnostics and Our Apps models as QML knows them: the application model makes each
// once; QML reads them and starts their work through SupportActions and the list models.

#include "TesselAccount/DiagnosticSupportModel.h"
#include "TesselAccount/SupportModel.h"
#include "TesselPromo/PromoModel.h"

#include <QtCore/qobjectdefs.h>
#include <QtQml/qqmlregistration.h>

namespace tessel {

struct SupportModelType
{
    Q_GADGET
    QML_FOREIGN(tessel::SupportModel)
    QML_NAMED_ELEMENT(SupportModel)
    QML_UNCREATABLE("The application makes the one support model.")
};

struct DiagnosticSupportModelType
{
    Q_GADGET
    QML_FOREIGN(tessel::DiagnosticSupportModel)
    QML_NAMED_ELEMENT(DiagnosticSupportModel)
    QML_UNCREATABLE("The support model makes its diagnostics form.")
};

struct PromoModelType
{
    Q_GADGET
    QML_FOREIGN(tessel::PromoModel)
    QML_NAMED_ELEMENT(PromoModel)
    QML_UNCREATABLE("The application makes the one Our Apps model.")
};

} // namespace tessel
