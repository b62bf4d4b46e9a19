// The open books' bases as they lie on disk, through a connection of the test's own, as another
// program would open them: a read sees what the program committed, which is what a person's books
// hold, and a seed reaches the program as any outside change does.
#pragma once

#include <wx/wxsqlite3.h>

#include "view/AccountView.h"
#include "view/books.h"

class BaseOnDisk {
public:
    explicit BaseOnDisk(const wxString& file) { m_base.Open(file); }
    BaseOnDisk(const BaseOnDisk&) = delete;
    BaseOnDisk& operator=(const BaseOnDisk&) = delete;

    wxSQLite3Database* operator->() { return &m_base; }
    wxSQLite3Database& operator*() { return m_base; }

private:
    wxSQLite3Database m_base;
};

// The displayed exercise's base and the general base of the books the view shows.
inline BaseOnDisk AnnualOnDisk(AccountView* view)
{
    return BaseOnDisk(view->TheBooks().m_annualBaseFile);
}
inline BaseOnDisk GeneralOnDisk(AccountView* view)
{
    return BaseOnDisk(view->TheBooks().m_generalBaseFile);
}
