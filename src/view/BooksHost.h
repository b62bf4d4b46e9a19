// What a dialog that writes to the books asks of the frame while it is open: the open bases and
// the categories editor.
#pragma once

#include "view/FeatureWindows.h"

class CategoriesDTX;
class wxSQLite3Database;
class wxWindow;

class BooksHost {
public:
    // The exercise's base, and the base of the accounts; null when none is open.
    virtual wxSQLite3Database* AnnualBase() const = 0;
    virtual wxSQLite3Database* GeneralBase() const = 0;
    // The categories editor over parent; false when it was not finished.
    virtual bool EditCategories(wxWindow* parent, CategoriesDTX& editor) = 0;

protected:
    ~BooksHost() = default;
};

// The bases the frame has open, and its windows.
class BooksOnBases final : public BooksHost {
public:
    BooksOnBases(wxSQLite3Database* annual, wxSQLite3Database* general, FeatureWindows* windows = nullptr)
        : m_annual(annual), m_general(general), m_windows(windows)
    {
    }
    wxSQLite3Database* AnnualBase() const override { return m_annual; }
    wxSQLite3Database* GeneralBase() const override { return m_general; }
    bool EditCategories(wxWindow* parent, CategoriesDTX& editor) override
    {
        return m_windows != nullptr && m_windows->EditCategories(parent, *this, editor);
    }

private:
    wxSQLite3Database* m_annual;
    wxSQLite3Database* m_general;
    FeatureWindows* m_windows;
};
