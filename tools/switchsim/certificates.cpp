/*
 * Builds a small test PKI by running the openssl command four times, each run writing one key and
 * one certificate into the folder. The CA comes first because the next two runs sign with its
 * certificate and key, and the last run signs itself. The runs are chained with &&, so the first
 * failure stops the rest and leaves its reason in *error. Files written by earlier runs stay in
 * the folder.
 */
#include "certificates.h"

#include "platform/messageloop.h"

#include <QDir>
#include <QProcess>

namespace SwitchSim {

namespace {

// One run of "openssl req -x509": a new key and its certificate for the
// subject, signed by the CA when one is given, else by the key itself.
bool makeCertificate(const QString& certificate, const QString& key, const QString& commonName,
                     const QStringList& extensions, const QString& caCertificate, const QString& caKey,
                     QString* error)
{
    // A P-256 key from ec_paramgen_curve:prime256v1, left unencrypted by -nodes and valid for two
    // days, with only a common name in the subject.
    QStringList arguments{QStringLiteral("req"),    QStringLiteral("-x509"),
                          QStringLiteral("-newkey"), QStringLiteral("ec"),
                          QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                          QStringLiteral("-nodes"),  QStringLiteral("-days"),
                          QStringLiteral("2"),       QStringLiteral("-subj"),
                          QStringLiteral("/CN=") + commonName,
                          QStringLiteral("-keyout"), key,
                          QStringLiteral("-out"),    certificate};
    // Each extension becomes its own "-addext" pair, so two extensions add four arguments.
    for (const QString& extension : extensions)
        arguments << QStringLiteral("-addext") << extension;
    // An empty caCertificate means self-signed: without -CA, "req -x509" signs with the new key
    // itself, and caKey is then not used.
    if (!caCertificate.isEmpty())
        arguments << QStringLiteral("-CA") << caCertificate << QStringLiteral("-CAkey") << caKey;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    // Pumps the message loop instead of blocking, for at most 30 s; a run still going after that
    // is killed and waited for, so no process outlives the QProcess.
    MessageLoop::PumpUntil([&] { return openssl.state() == QProcess::NotRunning; }, 30000);
    if (openssl.state() != QProcess::NotRunning) {
        openssl.kill();
        openssl.waitForFinished();
    }
    // Success needs a normal exit, code 0 and the certificate file on disk; a crash, a killed run
    // or an openssl that never started falls through to the error.
    if (openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0 && QFile::exists(certificate))
        return true;
    if (error)
        *error = QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAllStandardError()).trimmed()
            + openssl.errorString();
    return false;
}

} // namespace

std::optional<CertificateSet> makeCertificates(const QString& folder, QString* error)
{
    // The result of mkpath is not checked: a folder that cannot be made shows up as the first
    // openssl run failing.
    QDir().mkpath(folder);
    const QDir dir(folder);
    CertificateSet set;
    set.caCertificate = dir.filePath(QStringLiteral("ca.pem"));
    // The CA key is kept out of the set, since it is only needed here to sign the next two
    // certificates.
    const QString caKey = dir.filePath(QStringLiteral("ca.key"));
    set.certificate = dir.filePath(QStringLiteral("switch.pem"));
    set.key = dir.filePath(QStringLiteral("switch.key"));
    set.otherNameCertificate = dir.filePath(QStringLiteral("othername.pem"));
    set.otherNameKey = dir.filePath(QStringLiteral("othername.key"));
    set.selfSignedCertificate = dir.filePath(QStringLiteral("selfsigned.pem"));
    set.selfSignedKey = dir.filePath(QStringLiteral("selfsigned.key"));

    // Extensions shared by the three leaf certificates (not a CA, server authentication only);
    // each run appends its own subjectAltName.
    const QStringList server{QStringLiteral("basicConstraints=critical,CA:FALSE"),
                             QStringLiteral("extendedKeyUsage=serverAuth")};
    const bool made =
        makeCertificate(set.caCertificate, caKey, QStringLiteral("Switch test CA"),
                        {QStringLiteral("basicConstraints=critical,CA:TRUE"),
                         QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                        {}, {}, error)
        && makeCertificate(set.certificate, set.key, QStringLiteral("127.0.0.1"),
                           server + QStringList{QStringLiteral("subjectAltName=IP:127.0.0.1")}, set.caCertificate,
                           caKey, error)
        && makeCertificate(set.otherNameCertificate, set.otherNameKey, QStringLiteral("switch.other.invalid"),
                           server + QStringList{QStringLiteral("subjectAltName=DNS:switch.other.invalid")},
                           set.caCertificate, caKey, error)
        && makeCertificate(set.selfSignedCertificate, set.selfSignedKey, QStringLiteral("127.0.0.1"),
                           server + QStringList{QStringLiteral("subjectAltName=IP:127.0.0.1")}, {}, {}, error);
    // On any failure no partial set is returned.
    if (!made)
        return std::nullopt;
    return set;
}

} // namespace SwitchSim
