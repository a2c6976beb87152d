#pragma once
// Certificates for the simulated switch's TLS, made by the openssl command
// when they are needed (tests make theirs in a temporary folder): a CA of
// its own, and keys with certificates for the switch at 127.0.0.1.

#include <QString>

#include <optional>

namespace SwitchSim {

struct CertificateSet {
    QString caCertificate;                        // the CA that signs the first two
    QString certificate, key;                     // 127.0.0.1, signed by the CA
    QString otherNameCertificate, otherNameKey;   // another host name, signed by the CA
    QString selfSignedCertificate, selfSignedKey; // 127.0.0.1, signed by itself
};

// Makes the set in folder (P-256 keys, valid for two days); nullopt, with the
// reason in *error, when the openssl command fails.
std::optional<CertificateSet> makeCertificates(const QString& folder, QString* error = nullptr);

} // namespace SwitchSim
