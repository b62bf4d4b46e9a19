/*
 * Makes signatures and archives in memory with OpenSSL and the wxWidgets zip stream. A SigningKey
 * owns its key pair, generated or read from a PEM file, and both the public PEM and the signatures
 * come from that same pair, so one checks the other. ZipOf is independent of the key: its bytes
 * can be passed to Sign like any others.
 */
#include "support/update_fixture.h"

#include <openssl/pem.h>

#include <stdexcept>

#include <wx/mstream.h>
#include <wx/zipstrm.h>

SigningKey::SigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {}

SigningKey SigningKey::OfTheTestPrograms()
{
    const std::string file = RAVELUND_TESTS_DIR "/support/data/update_key/signing-key.pem";
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(file.c_str(), "r"), &BIO_free);
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (key == nullptr)
        throw std::runtime_error("no signing key in " + file);
    return SigningKey(key);
}

std::string SigningKey::PublicPem() const
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key_.get());
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    // data points into the BIO's own memory, so the text is copied before the BIO is freed.
    std::string pem(data, static_cast<size_t>(length));
    BIO_free(bio);
    return pem;
}

std::string SigningKey::Sign(const std::string& bytes) const
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // No digest is named: Ed25519 does its own hashing and refuses one.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_.get());
    size_t length = 0;
    // With no buffer this call only gives the signature's length; the second call signs.
    EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    std::string signature(length, '\0');
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EVP_MD_CTX_free(context);
    signature.resize(length);
    return signature;
}

std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries)
{
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory);
        for (const auto& [name, content] : entries) {
            auto* entry = new wxZipEntry(name);
            entry->SetIsText(false);
            // Stored as given: the zip stream would otherwise tidy "../x" away.
            entry->SetName(name, wxPATH_UNIX);
            zip.PutNextEntry(entry);
            zip.Write(content.data(), content.size());
        }
        // Close writes the central directory, without which the bytes are no complete archive, so
        // it precedes the copy.
        zip.Close();
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
