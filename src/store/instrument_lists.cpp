// Filling the instrument lists of an account type from the annual base's Instruments table.
#include "store/instrument_lists.h"

#include <wx/wxsqlite3.h>

#include "store/account_types.h"

namespace {

// The flag columns of Instruments, one per account type.
const char* const kAccountTypes[] = {kCheckingType, kCheckingProType, kSavingsType, kLifeInsuranceType, kStocksType, kLoanType};

} // namespace

bool IsInstrumentAccountType(const wxString& accountType)
{
    for (const char* type : kAccountTypes)
        if (accountType == type)
            return true;
    return false;
}

void LoadInstrumentLists(wxSQLite3Database& base, const wxString& accountType, wxArrayString& labels,
                         wxArrayString& names, wxArrayString& directions, const TermTranslator& translator)
{
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT * FROM Instruments");
    labels.Clear();
    names.Clear();
    directions.Clear();
    // The type's column is read by name from the result, never pasted into the query.
    if (!IsInstrumentAccountType(accountType))
        return;
    while (rows.NextRow()) {
        if (rows.GetString(accountType) != "Y" || rows.GetString("Display") != "Y")
            continue;
        const wxString name = rows.GetString("Instrument");
        const wxString label = TranslateTerm(translator, name);
        labels.Add(label);
        labels.Sort();
        const int index = labels.Index(label, true);
        names.Insert(name, index);
        directions.Insert(rows.GetString("Sens"), index);
    }
}
