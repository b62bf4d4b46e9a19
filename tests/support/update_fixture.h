// What an update server offers in the tests: a signing key of the publisher and zip archives.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <openssl/evp.h>

// A fresh Ed25519 key pair.
class SigningKey {
public:
    SigningKey();
    std::string PublicPem() const;
    std::string Sign(const std::string& bytes) const;

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

// A zip archive holding the entries in order, their names stored exactly as given.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries);
