/*
 * Writes the archive, then describes it from the buffer in memory: the size and hash are not read
 * back from the file, and a failed write throws before either is computed.
 */
#include "TesselDiagnostics/DiagnosticFile.h"

#include "TesselCore/DomainError.h"

#include "Platform/WholeFileWrite.h"

#include <QtCore/qcryptographichash.h>

namespace tessel {

DiagnosticFile DiagnosticFile::write(const QByteArray &bytes, const QString &url)
{
    const platform::FileWriteResult written = platform::writeWholeFile(url, bytes);
    if (!written)
        throw DomainError(ErrorDomain::file(),
                          written.error == QFileDevice::PermissionsError ? fileWriteNoPermission : fileWriteUnknown);
    return {url, bytes.size(),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())};
}

} // namespace tessel
