// The share register's reading and writing: table Titres of the general base, its currencies and
// exchanges, and the securities rows of the exercise bases that name a share.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

struct ShareRow {
    wxString name;         // Nom
    wxString exchange;     // Bourse
    wxString isinCode;     // CodeISIN
    wxString exchangeCode; // CodeExch
    wxString currency;     // Devise
};

// What the reports that value the shares say when a share lacks what its quote needs.
wxString IncompleteSharesMessage();
// True when a share has no currency, which its quote needs. Throws wxSQLite3Exception when the
// query fails.
bool HasShareWithoutCurrency(wxSQLite3Database& generalBase);

// Every share in name order. Throws wxSQLite3Exception when the query fails.
std::vector<ShareRow> ReadShareRows(wxSQLite3Database& generalBase);
wxArrayString ReadExchangeNames(wxSQLite3Database& generalBase);

// What the entry fields hold, and which of the two code fields is shown.
struct ShareEntry {
    wxString name;
    wxString exchange;
    wxString isinCode;
    wxString currency;
    bool isinShown = false;
    bool exchangeShown = true;
};

// Complete: a name and a currency, and for "Euronext" a shown ISIN code, for any other exchange a
// shown, non-empty exchange (its code plays no part).
bool ShareEntryComplete(const ShareEntry& entry);

// The name as Add stores it (upper case) is already a row of the grid, compared exactly.
bool ShareNameListed(const wxArrayString& listedNames, const wxString& typedName);

enum class ShareWrite { Done, NameTaken, Failed };

struct ShareResult {
    ShareWrite outcome = ShareWrite::Failed;
    wxString failure; // Failed by the database: what went wrong, for the user
};

// One row of Titres with no count nor average price yet, in one transaction.
ShareResult InsertShare(wxSQLite3Database& generalBase, const ShareRow& row);

// The rowid of the share named so, as text; empty when none.
wxString ShareRowid(wxSQLite3Database& generalBase, const wxString& name);

// Changes the share of that rowid. A new name is refused when another share has it; otherwise
// the securities rows of every exercise base follow it, all or nothing: every base is changed in
// its own open transaction and all are committed only when every one succeeded, the general base
// last. annualBase (may be null) is the frame's open connection to one of them, used for its file.
ShareResult ModifyShare(wxSQLite3Database& generalBase, wxSQLite3Database* annualBase,
                        const wxArrayString& exerciseFiles, const wxString& rowid, const wxString& oldName,
                        const ShareRow& row);

// Which exercise base first holds a securities row of the share. The bases are opened read-only
// and never created. failed is set (and the share counts as used) when a base cannot be read.
struct ShareUse {
    bool used = false;
    bool failed = false;
    wxString file;
};
ShareUse FindShareUse(const wxArrayString& exerciseFiles, const wxString& name);

ShareResult DeleteShare(wxSQLite3Database& generalBase, const wxString& name);

enum class ReferenceAdd { Added, Known, Failed };

struct ReferenceResult {
    ReferenceAdd outcome = ReferenceAdd::Failed;
    wxString failure; // Failed: what went wrong, for the user
};

// A currency code (upper case) into Currencies unless listed already, ignoring case.
ReferenceResult AddCurrency(wxSQLite3Database& generalBase, const wxString& code, const wxArrayString& listed);
// An exchange's short name into Exchanges unless listed already, exactly.
ReferenceResult AddExchange(wxSQLite3Database& generalBase, const wxString& shortName, const wxArrayString& listed);
