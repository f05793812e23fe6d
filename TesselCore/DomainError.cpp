/*
 * Builds the domain names and the exception text for platform failures: the constructor joins
 * domain and code into what(), so errno 2 reads "POSIXErrorDomain 2", and the domain test compares
 * against the same three functions.
 */
#include "TesselCore/DomainError.h"

using namespace Qt::StringLiterals;

namespace tessel {

QString ErrorDomain::file()
{
    return u"FileErrorDomain"_s;
}

QString ErrorDomain::posix()
{
    return u"POSIXErrorDomain"_s;
}

QString ErrorDomain::network()
{
    return u"NetworkErrorDomain"_s;
}

bool ErrorDomain::isSystemDomain(QStringView domain)
{
    return domain == file() || domain == posix() || domain == network();
}

DomainError::DomainError(const QString &domain, int code)
    : std::runtime_error((domain + u' ' + QString::number(code)).toStdString())
    , m_domain(domain)
    , m_code(code)
{
}

DomainError DomainError::fromErrno(int errnoValue)
{
    return DomainError(ErrorDomain::posix(), errnoValue);
}

} // namespace tessel
