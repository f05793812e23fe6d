#include "TesselAccount/SignInCallbackChannel.h"

#include "Platform/BuildInfo.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qstringlist.h>

#include <cstdio>

namespace {

// The desktop starts the application with the browser sign-in's callback address.
bool isSignInCallback(const QString &argument)
{
    const QString scheme = platform::BuildInfo::authCallbackScheme();
    return argument.size() > scheme.size() && argument.at(scheme.size()) == u':'
           && argument.left(scheme.size()).compare(scheme, Qt::CaseInsensitive) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 2 && isSignInCallback(arguments.at(1))) {
        // A second process: the running instance, which waits for the address, takes it.
        if (tessel::SignInCallbackChannel::handOver(arguments.at(1), tessel::SignInCallbackChannel::defaultFolder()))
            return 0;
        std::fprintf(stderr, "%s: no running instance is waiting for a sign-in\n",
                     qPrintable(platform::BuildInfo::bundleName()));
        return 1;
    }
    std::printf("%s %s (%s), distribution channel %s\n",
                qPrintable(platform::BuildInfo::bundleName()),
                qPrintable(platform::BuildInfo::marketingVersion()),
                qPrintable(platform::BuildInfo::buildNumber()),
                qPrintable(platform::BuildInfo::distributionChannel()));
    return 0;
}
