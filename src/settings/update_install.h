// The downloaded update: its signature, the installer it holds and the installer's run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

// The largest archive the download keeps and reads (the whole archive is read into memory once).
constexpr size_t kLargestUpdateArchive = 256u * 1024u * 1024u;

// Checks a detached signature (SHA-256 for RSA and EC keys, the key's own scheme for Ed25519) of
// the bytes against a PEM public key. False for a missing key or signature.
bool VerifySignature(const std::string& bytes, const std::string& signature, const std::string& publicKeyPem);

// Checks a detached signature (SHA-256 for RSA and EC keys, the key's own scheme for Ed25519) of a
// file against a PEM public key. False for a missing or unreadable key, file or signature.
bool VerifyFileSignature(const wxString& filePath, const std::string& signature, const std::string& publicKeyPem);

// The public key that update archives must be signed with: "update-key.pem" beside the program,
// and no other. Empty when unreadable.
std::string UpdatePublicKey(const wxString& programFolder);

// Starts an installer and waits for its end; returns its exit status, -1 when it could not start.
class InstallerRunner {
public:
    virtual ~InstallerRunner() = default;
    virtual int Run(const wxString& path, const std::vector<wxString>& arguments) = 0;
};

// The real runner without windows: an argument vector, no shell; waits blocking.
class ProcessInstallerRunner : public InstallerRunner {
public:
    int Run(const wxString& path, const std::vector<wxString>& arguments) override;
};

struct ExtractedInstaller {
    bool ok = false;
    wxString path;   // folder + the entry's plain name
    wxString error;  // why nothing was written
};

// Writes the archive's first entry, owner-only (0700), into the folder. Refuses an entry whose name
// is not a plain file name, an empty archive and a failed write (the partial file is removed).
ExtractedInstaller ExtractInstaller(const wxString& archivePath, const wxString& folder);

enum class InstallOutcome { Ran, BadSignature, ExtractFailed, RunFailed };

// The checks after the download: the archive is read once (a regular file, not a link, at most
// kLargestUpdateArchive bytes), its signature checked on those bytes, then the installer written out
// from the same bytes into a fresh owner-only folder of the folder ("<product word>-install.XXXXXX",
// recorded for the start's clean-up) and run from there with the single argument "/SILENT". A bad
// signature (or an unreadable archive) removes the archive and runs nothing.
InstallOutcome InstallDownloadedArchive(const wxString& archivePath, const std::string& signature,
                                        const std::string& publicKeyPem, const wxString& folder,
                                        const wxString& productWord, InstallerRunner& runner);

// Runs between the check of the signature and the extraction (tests replace the archive there).
// Returns the former hook.
std::function<void()> ReplaceAfterVerificationHook(std::function<void()> hook);
