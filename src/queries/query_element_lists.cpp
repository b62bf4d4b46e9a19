// Element lists of a query period, read base by base.
#include "queries/query_element_lists.h"

#include <optional>
#include <set>
#include <string>

#include <wx/wxsqlite3.h>

#include "store/reference_lists.h"
#include "store/instrument_lists.h"

namespace {

// Ties a statement to the list its first column fills, through a pointer to member. The loops
// below run over std::size(kSources), so a new list needs only a member and a row here.
struct ElementSource {
    const char* sql;
    wxArrayString QueryElementLists::*list;
};

// Fixed statements: nothing of the period reaches the SQL text.
const ElementSource kSources[] = {
    {"SELECT DISTINCT Instrument FROM Instruments", &QueryElementLists::instruments},
    {"SELECT DISTINCT Tier FROM Tiers", &QueryElementLists::thirdParties},
    {"SELECT DISTINCT Categorie FROM Categories", &QueryElementLists::categories},
    {"SELECT DISTINCT Compte FROM ComptesCourants", &QueryElementLists::accounts},
    {"SELECT DISTINCT CompositeCategorie FROM CompositeCategories", &QueryElementLists::categoryGroups},
    {"SELECT DISTINCT CompositeTier FROM CompositeTiers", &QueryElementLists::thirdPartyGroups},
    {"SELECT DISTINCT CompositeAccount FROM CompositeAccounts", &QueryElementLists::accountGroups},
};

} // namespace

// Works in three steps: collect the distinct values of all bases, copy them into the lists, then
// translate the instruments. The lists are filled only once every base has been read, so a failure
// halfway leaves them empty.
bool LoadQueryElementLists(const wxArrayString& baseFiles, QueryElementLists& lists, const TermTranslator& translator,
                           wxString* failedFile)
{
    // Drops whatever the caller's lists held, so results of an earlier period never mix with this
    // one.
    lists = QueryElementLists();
    // UTF-8 bytes in a std::set sort as SQLite's BINARY collation does.
    std::set<std::string> merged[std::size(kSources)];
    for (const wxString& file : baseFiles) {
        try {
            wxSQLite3Database base;
            // Opened without the create flag, so a missing file throws instead of becoming an
            // empty base. The database object lives for one turn of the loop, so only one base is
            // open at a time.
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            for (size_t i = 0; i < std::size(kSources); ++i) {
                wxSQLite3ResultSet rows = base.ExecuteQuery(kSources[i].sql);
                while (rows.NextRow())
                    merged[i].insert(std::string(rows.GetAsString(0).utf8_str()));
            }
        } catch (const wxSQLite3Exception&) {
            if (failedFile)
                *failedFile = file;
            // The first failure ends the reading; the files after it are not tried.
            return false;
        }
    }
    // merged[i] belongs to kSources[i]. Byte order puts capitals before small letters: "Zoo" comes
    // before "apple".
    for (size_t i = 0; i < std::size(kSources); ++i) {
        wxArrayString& list = lists.*kSources[i].list;
        for (const std::string& value : merged[i])
            list.push_back(wxString::FromUTF8(value.c_str()));
    }
    for (wxString& instrument : lists.instruments)
        instrument = TranslateTerm(translator, instrument);
    // The set sorted the stored terms; translation can change their order, so the list is sorted
    // again.
    lists.instruments.Sort();
    return true;
}

bool InstrumentsOfAccount(wxSQLite3Database& base, const wxString& account, wxArrayString& labels,
                          const TermTranslator& translator)
{
    // No account of that name: labels is left untouched, as the caller may keep showing it.
    const std::optional<wxString> type = StoredAccountType(base, account);
    if (!type)
        return false;
    // The loader fills three lists; names and directions are needed for the call only and dropped
    // here.
    wxArrayString names, directions;
    // The type picks a column from the fixed list; any other type offers no instrument.
    LoadInstrumentLists(base, *type, labels, names, directions, translator);
    return true;
}
