// Printing the displayed account's transaction list: the statement of a month, of the exercise or
// of the selected rows, with its opening and closing balances.
#pragma once

#include <wx/cmndata.h>
#include <wx/font.h>
#include <wx/print.h>

#include "view/PrintGrid.h"
#include "view/print_layout.h"

#include <functional>

class wxListCtrl;
class wxSQLite3Database;

// The list's titles, widths and texts as shown.
PrintTable TableOfList(wxListCtrl& list);

class ListCtrlPrint : public wxPrintout {
public:
    // `choice` holds the rows printed and the balance before them; the mark and the date order are
    // the preferences', as the list shows them.
    ListCtrlPrint(const PrintTable& table, const wxString& accountName, const ListPrintChoice& choice,
                  const wxString& accountType, bool commaSeparator, int dateOrder, int printFontSize,
                  const wxFont& font, const wxPageSetupDialogData& pageSetup);

    void OnPreparePrinting() override;
    void OnBeginPrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    const ListPrintLayout& Layout() const { return m_layout; }

private:
    void Prepare();

    PrintTable m_table;
    wxString m_accountName;
    ListPrintChoice m_choice;
    bool m_stocks;
    bool m_commaSeparator;
    int m_dateOrder;
    int m_printFontSize;
    PrintFonts m_fonts;
    wxPageSetupDialogData m_pageSetup;
    bool m_prepared = false;
    PrintArea m_area;
    ListPrintLayout m_layout;
};

// Chooses the rows (the selected ones, else the month's, else all) and the balance before them,
// then runs the printer's dialog and the job; "Printing abandoned" when it does not complete.
void PrintListCtrlDocument(wxSQLite3Database* annualBase, wxListCtrl* list, const wxString& accountName,
                           const wxString& accountType, const wxString& exerciseText, const std::vector<int>& selected,
                           int month, const wxArrayString& monthNames, wxPageSetupDialogData* pageSetup,
                           wxPrintData* printData, bool commaSeparator, int dateOrder, int printFontSize,
                           const wxFont& font);
