/*
 * Keeps the download password in the desktop key ring through Qt6Keychain jobs, or in memory for
 * MemoryVault. Each keychain call builds a job for the service, runs it to its end in a local
 * event loop, and turns the job's error code into a translated message. That message is kept in
 * error_, which each keychain Read and Write overwrites and clears on success.
 */
#include "grabber/PasswordVault.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace grabber {

namespace {

const QString kKey = QStringLiteral("AuthPass");

// Runs a key ring job to its end, pumping events while the desktop's service answers.
void RunJob(QKeychain::Job& job) {
    // The job lives on the caller's stack, so it must not delete itself once finished, and the
    // library's insecure fallback store stays off.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(kKey);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

QString Reason(const QKeychain::Job& job) {
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return QCoreApplication::translate("PasswordVault",
                                           "No key ring is available in this desktop session.");
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return QCoreApplication::translate("PasswordVault", "The key ring refused access.");
    default:
        return QCoreApplication::translate("PasswordVault", "The key ring reported an error: %1")
            .arg(job.errorString());
    }
}

} // namespace

KeychainVault::KeychainVault(QString service) : service_(std::move(service)) {}

std::optional<QString> KeychainVault::Read() {
    QKeychain::ReadPasswordJob job(service_);
    RunJob(job);
    if (job.error() == QKeychain::NoError) {
        error_.clear();
        return job.textData();
    }
    // A missing entry is not a failure, so error_ stays empty and the caller can tell "no password
    // stored" from "key ring unreachable".
    error_ = job.error() == QKeychain::EntryNotFound ? QString() : Reason(job);
    return std::nullopt;
}

bool KeychainVault::Write(const QString& password) {
    // An empty password deletes the entry, and deleting an entry that is already absent counts as
    // success.
    if (password.isEmpty()) {
        QKeychain::DeletePasswordJob job(service_);
        RunJob(job);
        const bool ok =
            job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
        error_ = ok ? QString() : Reason(job);
        return ok;
    }
    QKeychain::WritePasswordJob job(service_);
    job.setTextData(password);
    RunJob(job);
    const bool ok = job.error() == QKeychain::NoError;
    error_ = ok ? QString() : Reason(job);
    return ok;
}

bool MemoryVault::Write(const QString& password) {
    if (password.isEmpty())
        value_.reset();
    else
        value_ = password;
    return true;
}

} // namespace grabber
