#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

namespace testsupport {

// Stands for the desktop's browser while it lives: records every address of its scheme that the
// program asks the desktop to open, and opens none.
class RecordingBrowser : public QObject
{
    Q_OBJECT

public:
    explicit RecordingBrowser(QString scheme = QStringLiteral("https"));
    ~RecordingBrowser() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url);

private:
    QString m_scheme;
};

} // namespace testsupport
