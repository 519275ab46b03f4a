/*
 * Makes a self-signed certificate and its key once, and after that only hands back where the two
 * PEM files lie. EnsureCertificate builds both in memory, has AddExtension fill in the X.509
 * extensions, signs last and only then writes to disk. A step that goes through Check throws
 * std::runtime_error on failure, and the Owned pointers free the OpenSSL objects on that way out.
 */
#include "certificate.h"

#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

namespace dovrask::server {
namespace {

constexpr long kTenYears = 10L * 365 * 24 * 3600;

template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("cannot make the certificate: ") + what);
}

// The certificate stands as both issuer and subject, so its public key must be set before this is
// called with "hash", which is worked out from that key. X509_add_ext stores a copy, so the
// extension made here is still ours to free.
void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    Check(extension && X509_add_ext(certificate, extension.get(), -1), "extension");
}

void WriteKey(const std::filesystem::path& file, EVP_PKEY* key) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Check(descriptor >= 0, "key file");
    FILE* out = fdopen(descriptor, "w");
    const bool written = out && PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    // fclose runs even after a failed write, so the stream is not left open. It also flushes, so a
    // full disk may show only here.
    Check(out && fclose(out) == 0 && written, "key file");
}

}  // namespace

Certificate EnsureCertificate(const std::filesystem::path& dataFolder) {
    Certificate files{dataFolder / "certificate.pem", dataFolder / "key.pem"};
    // With just one of the two files there, both are made anew, since a key fits only its own
    // certificate.
    if (std::filesystem::exists(files.certificate) && std::filesystem::exists(files.key)) return files;

    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> certificate(X509_new());
    Check(key && certificate, "key");
    X509_set_version(certificate.get(), X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), static_cast<long>(time(nullptr)));
    // Starting an hour back lets a client whose clock runs a little slow accept the certificate at
    // once.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kTenYears);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Dovrask server"), -1,
                               -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    AddExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
    Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signature");

    // The key first: a certificate without its key would be taken for a whole pair at the next start.
    WriteKey(files.key, key.get());
    FILE* out = fopen(files.certificate.c_str(), "w");
    Check(out != nullptr, "certificate file");
    const bool written = PEM_write_X509(out, certificate.get());
    Check(fclose(out) == 0 && written, "certificate file");
    return files;
}

}  // namespace dovrask::server
