/*
 * Runs a small HTTPS server on a thread of its own, so that a client can be tested against real
 * TLS on the loopback address. The constructor makes a key and certificate, writes the certificate
 * to a file for the client to trust, and starts the loop that hands connections to Serve one after
 * another. The handler runs on the server's thread, so what it shares with the test needs
 * guarding.
 */
#include "support/tls_server.h"

#include <csignal>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <unistd.h>

namespace dovrask {
namespace {

void Certify(SSL_CTX* context, const std::filesystem::path& file) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    X509_set_version(certificate, X509_VERSION_3);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("loopback"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    // Clients that check the host match an IP address against this entry, not against the common
    // name. Extensions need the version 3 set above.
    X509_EXTENSION* address = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(certificate, address, -1);
    X509_sign(certificate, key, EVP_sha256());

    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    BIO* output = BIO_new_file(file.c_str(), "w");
    PEM_write_bio_X509(output, certificate);

    BIO_free(output);
    X509_EXTENSION_free(address);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

// With the headers ending at 40 and a length of 5, 49 bytes are enough. Without a length the
// request ends at the blank line.
bool IsWhole(const std::string& request) {
    constexpr std::string_view kLength = "Content-Length: ";
    const size_t headEnd = request.find("\r\n\r\n"), length = request.find(kLength);
    if (headEnd == request.npos) return false;
    return length == request.npos ||
           request.size() >= headEnd + 4 + std::stoul(request.substr(length + kLength.size()));
}

}  // namespace

TlsServer::TlsServer(Handler handler, const std::filesystem::path& certificateFile)
    : handler(std::move(handler)),
      context(SSL_CTX_new(TLS_server_method())),
      listener(socket(AF_INET, SOCK_STREAM, 0)) {
    // A client may hang up during a write, and the signal would end the whole test process.
    std::signal(SIGPIPE, SIG_IGN);
    setenv("no_proxy", "*", 1);
    Certify(context, certificateFile);

    // The port stays zero, so the system picks a free one and getsockname reads it back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener, generic, size) != 0 || listen(listener, 8) != 0) throw std::runtime_error("cannot listen");
    getsockname(listener, generic, &size);
    port = ntohs(address.sin_port);

    thread = std::thread([this] {
        for (int connection; (connection = accept(listener, nullptr, nullptr)) >= 0; close(connection))
            Serve(connection);
    });
}

TlsServer::~TlsServer() {
    // The shutdown makes the blocked accept fail, which ends the loop. The thread still uses the
    // socket and the context, so both are released after the join.
    shutdown(listener, SHUT_RDWR);
    thread.join();
    close(listener);
    SSL_CTX_free(context);
}

std::string TlsServer::Url(std::string_view path) const {
    return fmt::format("https://127.0.0.1:{}{}", port, path);
}

std::string TlsServer::Response(int status, std::string_view body, std::string_view headers) {
    return fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(),
                       headers, body);
}

void TlsServer::Serve(int connection) const {
    const timeval patience{.tv_sec = 20};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const std::unique_ptr<SSL, void (*)(SSL*)> session(SSL_new(context), SSL_free);
    SSL_set_fd(session.get(), connection);
    if (SSL_accept(session.get()) != 1) return;

    std::string request;
    char chunk[4096];
    for (int count; (count = SSL_read(session.get(), chunk, sizeof chunk)) > 0;) {
        // An empty answer keeps the connection open and reading until the client leaves or 20
        // seconds pass without data.
        const std::string response = IsWhole(request.append(chunk, count)) ? handler(request) : "";
        if (!response.empty() && SSL_write(session.get(), response.data(), static_cast<int>(response.size())) > 0)
            return;
    }
}

}  // namespace dovrask
