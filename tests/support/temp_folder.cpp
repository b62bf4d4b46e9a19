// Temp folders and raw file access for the fixtures.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include "support/book_rules.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

TempFolder::TempFolder()
{
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer. On failure path_
    // stays empty and the destructor does nothing.
    std::string pattern = (wxFileName::GetTempDir() + "/ravelund-test-XXXXXX").ToStdString();
    if (char* made = mkdtemp(pattern.data()))
        path_ = wxString::FromUTF8(made) + wxFileName::GetPathSeparator();
}

TempFolder::~TempFolder()
{
    // The check reads the bases, so it comes before the removal; ADD_FAILURE does not stop the
    // function, and the folder still goes.
    if (!path_.empty() && skipReason_ == nullptr)
        for (const wxString& fault : BookRuleFaults(path_))
            ADD_FAILURE() << "books' rule broken: " << fault.utf8_string();
    if (!path_.empty())
        wxFileName::Rmdir(path_, wxPATH_RMDIR_RECURSIVE);
}

bool WriteFileBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.utf8_string(), std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

std::string ReadFileBytes(const wxString& path)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
