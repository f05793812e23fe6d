/*
 * Carries export bytes between memory and disk, reading or writing a file in one piece, and picks
 * the dialog filter that fits a file name.
 */
#include "Cinderly/LiveDevice/ExportDocument.h"

#include "Platform/WholeFileWrite.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;

namespace cinderly {

QStringList ExportDocument::readableContentTypes()
{
    static const QStringList types{u"JSON (*.json)"_s, u"ZIP archive (*.zip)"_s};
    return types;
}

QString ExportDocument::contentTypeForFile(const QString &fileName)
{
    // The suffix is what follows the last dot, compared with case: "smoke.tar.zip" gives ZIP,
    // "smoke.ZIP" gives JSON. The indexes depend on the order of the list above.
    return QFileInfo(fileName).suffix() == u"zip" ? readableContentTypes().at(1) : readableContentTypes().at(0);
}

ExportDocument ExportDocument::read(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    QFile file(path);
    // A file that can't be opened gives the same empty data as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {file.readAll()};
}

std::optional<QString> ExportDocument::write(const QString &path) const
{
    const platform::FileWriteResult result = platform::writeWholeFile(path, data);
    if (result.ok())
        return std::nullopt;
    return result.errorString;
}

} // namespace cinderly
