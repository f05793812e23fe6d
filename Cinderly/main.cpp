#include "Platform/BuildInfo.h"

#include <QtCore/qcoreapplication.h>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    std::printf("%s %s (%s), distribution channel %s\n",
                qPrintable(platform::BuildInfo::bundleName()),
                qPrintable(platform::BuildInfo::marketingVersion()),
                qPrintable(platform::BuildInfo::buildNumber()),
                qPrintable(platform::BuildInfo::distributionChannel()));
    return 0;
}
