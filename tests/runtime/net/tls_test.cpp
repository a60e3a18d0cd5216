/*
 * Checks that an HTTPS request to a server with a self-signed certificate fails before any HTTP is
 * exchanged. The certificate is built in memory, served by a TLS server on its own thread and
 * requested by address. Its address and dates fit, which leaves the missing trust as the reason
 * for refusal.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <thread>

#include "runtime/net/web_request.h"
#include "tests/runtime/net/loopback_server.h"

namespace {

// A self-signed certificate for 127.0.0.1, made fresh for the test.
struct SelfSigned {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();

    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from 60 s ago to an hour ahead, so the dates cannot be what fails.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The address goes in as an IP alternative name, which is what clients match. Adding the
        // extension copies it, so it is freed here.
        if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert, san, -1);
            X509_EXTENSION_free(san);
        }
        // Signing comes last because the signature covers all the fields set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(TlsTest, UntrustedCertificateIsRefused) {
    SelfSigned identity;
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    int served = 0;
    server.Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("secret", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    net::WebRequest request("https://127.0.0.1:" + std::to_string(port) + "/secret");
    auto buffer = std::make_shared<net::DownloadBuffer>();
    request.SetDownloadBuffer(buffer);
    auto operation = request.Send();
    const bool done = nettest::PumpUntil([&] { return operation->IsDone(); });

    while (!server.is_running()) std::this_thread::yield();
    // Stopped and joined before the assertion below, which may return early: destroying a joinable
    // thread ends the process.
    server.stop();
    thread.join();

    ASSERT_TRUE(done);
    EXPECT_EQ(request.Result(), net::RequestResult::ConnectionError);
    EXPECT_NE(request.Error().find("certificate"), std::string::npos) << request.Error();
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_EQ(buffer->Size(), 0u);
    EXPECT_EQ(served, 0);
}

}  // namespace
