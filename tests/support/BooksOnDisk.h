// The open books' bases as they lie on disk, through a connection of the test's own, as another
// program would open them: a read sees what the program committed, which is what a person's books
// hold, and a seed reaches the program as any outside change does.
#pragma once

#include <initializer_list>

#include <wx/wxsqlite3.h>

#include "support/seed_movements.h"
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
    return BaseOnDisk(view->TheBooks().Bases().AnnualBaseFile());
}
inline BaseOnDisk GeneralOnDisk(AccountView* view)
{
    return BaseOnDisk(view->TheBooks().Bases().GeneralBaseFile());
}

// A transaction written into the shown books as another program would write it, numbered by their
// general base; its number returned.
inline wxString SeedMovementOnDisk(AccountView* view, const SeededRow& row)
{
    BaseOnDisk annual = AnnualOnDisk(view);
    BaseOnDisk general = GeneralOnDisk(view);
    return SeedMovement(*annual, *general, row);
}

// The books' preferences with one change made, as the preferences window sets them.
template <class Change>
void ChangeBooksPreferences(Books& books, Change change)
{
    ChosenPreferences chosen = books.Preferences().Chosen();
    change(chosen);
    books.Preferences().Apply(chosen);
}

// Categories and third parties written into a base as the management windows write them, and the
// books' lists read again from it.
inline void AddNamesToBooks(Books& books, wxSQLite3Database& base, std::initializer_list<wxString> categories,
                            std::initializer_list<wxString> thirdParties = {})
{
    for (const wxString& category : categories) {
        wxSQLite3Statement insert = base.PrepareStatement("INSERT OR IGNORE INTO Categories (Categorie) VALUES (?)");
        insert.Bind(1, category);
        insert.ExecuteUpdate();
    }
    for (const wxString& thirdParty : thirdParties) {
        wxSQLite3Statement insert = base.PrepareStatement("INSERT OR IGNORE INTO Tiers (Tier) VALUES (?)");
        insert.Bind(1, thirdParty);
        insert.ExecuteUpdate();
    }
    books.LoadReferenceLists(base);
}
