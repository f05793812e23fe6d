#pragma once

#ifndef Q_MOC_RUN
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#endif

#include <QtCore/qobject.h>
#include <QtCore/qurl.h>
#include <QtNetwork/qnetworkaccessmanager.h>

namespace apptest {

// Stands for the desktop's browser: loads the sign-in page, presses Continue, and hands the
// address the service sends it on to to the running application, as a second start would.
class PageBrowser final : public QObject
{
    Q_OBJECT

public:
    explicit PageBrowser(QString callbackFolder) : m_folder(std::move(callbackFolder))
    {
        m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    bool handedOver = false;

public Q_SLOTS:
    void open(const QUrl &url);

private:
    platform::Task<void> browse(QUrl url);

    QString m_folder;
    QNetworkAccessManager m_network;
    platform::TaskScope m_tasks{this};
};

} // namespace apptest
