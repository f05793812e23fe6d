#pragma once

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <exception>

namespace cinderly::api {

// The last load or save failure of an offline queue's store.
struct OutboxStorageIssue
{
    // What failed, such as "load".
    QString operation;
    QString domain;
    qint64 code = 0;

    OutboxStorageIssue() = default;
    OutboxStorageIssue(QString operation, QString domain, qint64 code)
        : operation(std::move(operation)), domain(std::move(domain)), code(code)
    {
    }
    // The domain and code of the error's platform form.
    OutboxStorageIssue(QString operation, const std::exception &error);

    bool operator==(const OutboxStorageIssue &) const = default;
};

inline size_t qHash(const OutboxStorageIssue &issue, size_t seed = 0)
{
    return qHashMulti(seed, issue.operation, issue.domain, issue.code);
}

} // namespace cinderly::api
