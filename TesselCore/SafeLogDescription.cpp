/*
 * Builds log text for an error from its run-time type and, for a DomainError, its code, while the
 * text from what() is left out. The exception_ptr form rethrows to get at the object and hands it
 * to the reference form, which picks the wording.
 */
#include "TesselCore/SafeLogDescription.h"

#include "TesselCore/DomainError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

QString typeName(const std::type_info &type)
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the deleter has to be std::free. If it
    // fails, the mangled name is used.
    const std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace

QString safeLogDescription(const std::exception &error)
{
    // Asked first, so an error that is also a DomainError keeps its own wording.
    if (const auto *loggable = dynamic_cast<const SafeLoggable *>(&error))
        return loggable->safeDescription();
    const QString name = typeName(typeid(error));
    if (const auto *domainError = dynamic_cast<const DomainError *>(&error)) {
        const QString code = QString::number(domainError->code());
        if (ErrorDomain::isSystemDomain(domainError->domain()))
            return name + u" ("_s + domainError->domain() + u' ' + code + u')';
        return name + u" (code "_s + code + u')';
    }
    return name;
}

QString safeLogDescription(const std::exception_ptr &error)
{
    // Rethrowing a null exception_ptr is undefined, so it is answered here.
    if (!error)
        return u"no error"_s;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        return safeLogDescription(caught);
    } catch (...) {
        return u"unknown exception"_s;
    }
}

} // namespace tessel
