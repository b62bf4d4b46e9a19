// Fixed tables and today's texts that the main frame builds once when it starts.
#include "view/frame_tables.h"

#include <wx/translation.h>

#include "store/text_dates.h"

ColumnTable BuildColumnTable()
{
    // Row order decides repeated labels: a lookup of "Share name" stops at NumGrandLivre and never
    // reaches Nom, and "Operation" yields Instrument rather than the empty field further down.
    static const char* const rows[][2] = {
        {"Accounting date", "DateComptabilisation"},
        {"Transaction date", "DateOperation"},
        {"Account", "Compte"},
        {"Operation", "Instrument"},
        {"Third party", "Tier"},
        {"Debit", "Montant"},
        {"Credit", "Montant"},
        {"Amount", "Montant"},
        {"Rec", "Rapprochement"},
        {"Category", "Categorie"},
        {"Note", "Note"},
        {"Nature", "Nature"},
        {"Share name", "NumGrandLivre"},
        {"Share name", "Nom"},
        {"Quantity", "Nombre"},
        {"Quote", "Cours"},
        {"Operation", ""},
        {"Shares cost", "CoutTitres"},
        {"Fees", "Frais"},
        {"Dividends", ""},
    };
    ColumnTable table;
    // One Add to each list per row keeps the indexes aligned, which ColumnFieldOfTitle relies on.
    for (const auto& row : rows) {
        table.labels.Add(row[0]);
        // Translated now, so the titles keep the language active at this moment.
        table.titles.Add(wxGetTranslation(row[0]));
        table.fields.Add(row[1]);
    }
    return table;
}

wxString ColumnFieldOfTitle(const ColumnTable& table, const wxString& title)
{
    const int index = table.titles.Index(title);
    // An empty result has two meanings: an unknown title, or a computed column such as Dividends.
    return index == wxNOT_FOUND ? wxString() : table.fields[index];
}

wxString AccountQueryTemplate()
{
    // The text cannot run as it stands: the sort column is absent, and = compares '%' literally,
    // not as a wildcard.
    return "SELECT * FROM Mouvements WHERE (Compte='%') AND" + wxString(' ', 19) +
           "(Nature = 'Global' OR Nature = '') AND DateOperation <= 'LatestDate'  ORDER BY ";
}

wxArrayString TranslatedMonthNames()
{
    static const char* const names[] = {"All",  "January", "February",  "March",   "April",    "May",     "June",
                                        "July", "August",  "September", "October", "November", "December"};
    wxArrayString list;
    for (const char* name : names)
        list.Add(wxGetTranslation(name));
    return list;
}

wxArrayString TranslatedGroupKindLabels()
{
    // The order follows the GroupKind values, so ConsolidatedAccounts = 3 finds the fourth label.
    static const char* const kinds[] = {"Grouped categories", "Grouped third parties", "Grouped accounts",
                                        "Consolidated accounts"};
    wxArrayString list;
    for (const char* kind : kinds)
        list.Add(wxGetTranslation(kind));
    return list;
}

TodayDates MakeTodayDates(const wxDateTime& today)
{
    TodayDates dates;
    // All three fields derive from this one day; when the move back yields no date, the window
    // starts today.
    const CivilDate day = CivilDateOf(today);
    dates.today = day;
    // Calendar days: a summer-time change between the two does not move the day.
    dates.thirtyDaysBack = MoveCivilDate(day, 0, -30).value_or(day);
    dates.currentYear = wxString::Format("%04d", day.year);
    return dates;
}
