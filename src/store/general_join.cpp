// The general base attached to an annual base's connection for one write.
#include "store/general_join.h"

#include "store/base_file.h"

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

namespace {

const char* const kAlias = "\"GeneralBaseJoined\"";

bool SameFile(const wxString& one, const wxString& other)
{
    wxFileName a(one), b(other);
    a.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    b.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return a.GetFullPath() == b.GetFullPath();
}

} // namespace

GeneralBaseJoin::GeneralBaseJoin(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase)
    : annual_(annualBase), general_(generalBase)
{
    try {
        if (!annual_.IsOpen() || !general_.IsOpen() || !annual_.GetAutoCommit())
            return;
        const wxString generalFile = MainFileOf(general_);
        if (generalFile.empty() || SameFile(generalFile, MainFileOf(annual_)))
            return;
        wxSQLite3Statement attach = annual_.PrepareStatement(wxString("ATTACH DATABASE ? AS ") + kAlias);
        attach.Bind(1, generalFile);
        attach.ExecuteUpdate();
        joined_ = true;
    } catch (const wxSQLite3Exception&) {
        joined_ = false;
    }
}

GeneralBaseJoin::~GeneralBaseJoin()
{
    if (!joined_)
        return;
    try {
        // Never detached under a transaction of the caller's: SQLite refuses it.
        if (annual_.GetAutoCommit())
            annual_.ExecuteUpdate(wxString("DETACH DATABASE ") + kAlias);
    } catch (const wxSQLite3Exception&) {
        // A destructor must not throw; the attachment goes with the connection.
    }
}

wxSQLite3Database& GeneralBaseJoin::Writer()
{
    return joined_ ? annual_ : general_;
}

void GeneralBaseJoin::Start()
{
    if (!joined_)
        generalTransaction_.emplace(general_);
}

void GeneralBaseJoin::Commit()
{
    if (generalTransaction_)
        generalTransaction_->Commit();
}

void GeneralBaseJoin::Rollback()
{
    generalTransaction_.reset();
}
