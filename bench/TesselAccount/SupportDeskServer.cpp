// The Tessel development service in a process of its own, for the upload benchmark to tell the
// client's memory from the service's. Takes the part size in bytes, keeps only counts of what it
// receives, prints its base address and serves until its input closes.

#include "DevServices/Tessel/SupportArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qsocketnotifier.h>

#include <cstdio>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qint64 partBytes = arguments.size() > 1 ? arguments.at(1).toLongLong() : 0;
    if (partBytes <= 0) {
        std::fprintf(stderr, "usage: support-desk-server <part bytes>\n");
        return 2;
    }
    devservices::TesselDevService service;
    auto &desk = service.area<devservices::SupportArea>();
    desk.setPartSize(partBytes);
    desk.setKeepsFileContent(false);
    std::printf("%s\n", qPrintable(service.baseURL().toString()));
    std::fflush(stdout);

    // The benchmark closes our input when it is done, or by ending.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
