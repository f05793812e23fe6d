#include "TesselDiagnostics/DiagnosticFile.h"

#include "TesselCore/DomainError.h"

#include <QtCore/qcryptographichash.h>
#include <QtCore/qsavefile.h>

namespace tessel {

DiagnosticFile DiagnosticFile::write(const QByteArray &bytes, const QString &url)
{
    QSaveFile file(url);
    if (!file.open(QIODevice::WriteOnly))
        throw DomainError(ErrorDomain::file(), file.error() == QFileDevice::PermissionsError ? fileWriteNoPermission
                                                                                              : fileWriteUnknown);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw DomainError(ErrorDomain::file(), fileWriteUnknown);
    return {url, bytes.size(),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())};
}

} // namespace tessel
