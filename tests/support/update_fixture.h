// What an update server offers in the tests: a signing key of the publisher and zip archives.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <openssl/evp.h>

// An Ed25519 key pair: a fresh one, or the one whose public half the build puts beside the test
// programs as update-key.pem, where the program reads its key.
class SigningKey {
public:
    SigningKey();
    static SigningKey OfTheTestPrograms();
    std::string PublicPem() const;
    std::string Sign(const std::string& bytes) const;

private:
    explicit SigningKey(EVP_PKEY* key) : key_(key, &EVP_PKEY_free) {}
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

// A zip archive holding the entries in order, their names stored exactly as given.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries);
