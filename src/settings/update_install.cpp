// The downloaded update: its signature, the installer it holds and the installer's run.
#include "settings/update_install.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <wx/mstream.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/zipstrm.h>

#include "settings/settings_file.h"
#include "settings/version_record.h"
#include "store/regular_file.h"

namespace {

std::function<void()> g_afterVerification;

// Reads a regular file, not through a link, of at most `limit` bytes; a FIFO or anything else
// planted at the name is never waited on.
bool ReadWholeFile(const wxString& path, std::string& bytes, size_t limit = kLargestUpdateArchive)
{
    return ReadRegularFile(path, bytes, limit, false) == RegularFileRead::Read;
}

// The installer written from the archive's bytes in memory.
ExtractedInstaller ExtractInstallerFrom(wxInputStream& input, const wxString& folder)
{
    ExtractedInstaller result;
    if (!input.IsOk()) {
        result.error = "The archive cannot be opened.";
        return result;
    }
    wxZipInputStream zip(input, wxConvLocal);
    std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    if (!entry || !zip.IsOk()) {
        result.error = "The archive holds no entry.";
        return result;
    }
    const wxString raw = entry->GetInternalName();
    const wxString name = PlainFileName(raw);
    // A name with folders or ".." would write outside the download folder.
    if (name.empty() || name != raw || entry->IsDir()) {
        result.error = "The archive's entry is not a plain file name.";
        return result;
    }
    const wxString path = wxFileName(folder, name).GetFullPath();
    const int fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0700);
    if (fd < 0) {
        result.error = "The installer cannot be written.";
        return result;
    }
    bool written = true;
    char chunk[65536];
    for (;;) {
        zip.Read(chunk, sizeof chunk);
        const size_t count = zip.LastRead();
        size_t done = 0;
        while (done < count) {
            const ssize_t n = ::write(fd, chunk + done, count - done);
            if (n <= 0) {
                written = false;
                break;
            }
            done += static_cast<size_t>(n);
        }
        if (!written || zip.Eof() || count == 0)
            break;
        if (!zip.IsOk()) {
            written = false;
            break;
        }
    }
    if (zip.GetLastError() != wxSTREAM_NO_ERROR && zip.GetLastError() != wxSTREAM_EOF)
        written = false;
    if (::fchmod(fd, 0700) != 0 || ::fsync(fd) != 0)
        written = false;
    if (::close(fd) != 0)
        written = false;
    if (!written) {
        ::unlink(path.fn_str());
        result.error = "The installer cannot be written.";
        return result;
    }
    result.ok = true;
    result.path = path;
    return result;
}

} // namespace

std::function<void()> ReplaceAfterVerificationHook(std::function<void()> hook)
{
    std::function<void()> previous = std::move(g_afterVerification);
    g_afterVerification = std::move(hook);
    return previous;
}

bool VerifySignature(const std::string& bytes, const std::string& signature, const std::string& publicKeyPem)
{
    if (signature.empty() || publicKeyPem.empty())
        return false;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size())),
                                                  &BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context)
        return false;
    const auto* sig = reinterpret_cast<const unsigned char*>(signature.data());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Ed25519 and Ed448 sign the whole message in one pass, with no digest of their own choosing.
    const bool oneShot = EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED25519 || EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED448;
    if (EVP_DigestVerifyInit(context.get(), nullptr, oneShot ? nullptr : EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), sig, signature.size(), data, bytes.size()) == 1;
}

bool VerifyFileSignature(const wxString& filePath, const std::string& signature, const std::string& publicKeyPem)
{
    std::string bytes;
    return ReadWholeFile(filePath, bytes) && VerifySignature(bytes, signature, publicKeyPem);
}

std::string UpdatePublicKey(const wxString& programFolder)
{
    // Only the file the program was installed with: nothing in its surroundings names another key.
    const wxString path = wxFileName(programFolder, "update-key.pem").GetFullPath();
    std::string pem;
    // A key file is small; anything large is not one.
    if (!wxFileName::FileExists(path) || wxFileName::GetSize(path) > 65536 || !ReadWholeFile(path, pem, 65536))
        return std::string();
    return pem;
}

int ProcessInstallerRunner::Run(const wxString& path, const std::vector<wxString>& arguments)
{
    std::vector<std::string> texts;
    texts.emplace_back(path.fn_str());
    for (const wxString& argument : arguments)
        texts.emplace_back(argument.fn_str());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, texts[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // 127: the child could not run the program.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127)
        return -1;
    return WEXITSTATUS(status);
}

ExtractedInstaller ExtractInstaller(const wxString& archivePath, const wxString& folder)
{
    std::string archive;
    if (!ReadWholeFile(archivePath, archive)) {
        ExtractedInstaller result;
        result.error = "The archive cannot be opened.";
        return result;
    }
    wxMemoryInputStream input(archive.data(), archive.size());
    return ExtractInstallerFrom(input, folder);
}

InstallOutcome InstallDownloadedArchive(const wxString& archivePath, const std::string& signature,
                                        const std::string& publicKeyPem, const wxString& folder,
                                        const wxString& productWord, InstallerRunner& runner)
{
    // Read once: the bytes verified are the bytes extracted, whatever becomes of the file meanwhile.
    std::string archive;
    if (!ReadWholeFile(archivePath, archive) || !VerifySignature(archive, signature, publicKeyPem)) {
        ::unlink(archivePath.fn_str()); // quietly: a folder planted there stays, with no log box
        return InstallOutcome::BadSignature;
    }
    if (g_afterVerification)
        g_afterVerification();
    // Written and run in a folder made for it, which only the user can write: nothing else can put
    // a file or a link at the installer's name between its writing and its start.
    // Its name is written down before it is made: a kill at any point leaves nothing the next start
    // does not remove.
    wxString installFolder;
    if (!MakeRecordedInstallFolder(folder, productWord, installFolder))
        return InstallOutcome::ExtractFailed;
    const std::string privateFolder(installFolder.fn_str());
    wxMemoryInputStream input(archive.data(), archive.size());
    const ExtractedInstaller installer = ExtractInstallerFrom(input, installFolder);
    if (!installer.ok) {
        ::rmdir(privateFolder.c_str());
        return InstallOutcome::ExtractFailed;
    }
    if (runner.Run(installer.path, {"/SILENT"}) < 0)
        return InstallOutcome::RunFailed;
    return InstallOutcome::Ran;
}
