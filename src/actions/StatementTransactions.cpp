// The modal list of a validated statement's rows.
#include "actions/StatementTransactions.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include "actions/bank_statement.h"
#include "app/Accounts.h"
#include "app/MessageBoxes.h"
#include "view/TransactionListCtrl.h"

namespace {

StatementListOpener& Opener()
{
    static StatementListOpener opener;
    return opener;
}

void ShowStatementTransactions(Accounts& frame, const wxString& mark)
{
    StatementTransactions window(&frame, wxGetTranslation("List of transactions"));
    window.SetFont(frame.m_listFont);
    try {
        window.Fill(*frame.m_annualBase, frame.m_currentAccount, mark, frame.m_openingBalance, frame.ListSettings());
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Database Error"), &frame);
        return;
    }
    window.ShowModal();
}

} // namespace

StatementListOpener SetStatementListOpener(StatementListOpener opener)
{
    StatementListOpener previous = Opener();
    Opener() = std::move(opener);
    return previous;
}

void OpenStatementList(Accounts& frame, const wxString& mark)
{
    if (Opener())
        Opener()(frame, mark);
    else
        ShowStatementTransactions(frame, mark);
}

StatementTransactions::StatementTransactions(wxWindow* parent, const wxString& title)
{
    CreatePatternDialog(parent, 10233, title, wxDefaultPosition, wxSize(1000, 500), PatternDialogStyle);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_list = new TransactionListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(980, 420));
    column->Add(m_list, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    // No Cancel: Escape closes the list as OK does.
    SetEscapeId(wxID_OK);
    FinishCreation();
    SetTransactionListColumns(m_list, false, false, true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
}

void StatementTransactions::Fill(wxSQLite3Database& base, const wxString& account, const wxString& mark,
                                 int64_t openingBalance, const TransactionListSettings& settings)
{
    wxSQLite3ResultSet rows = QueryStatementRows(base, account, mark);
    FillTransactionListArgs args;
    args.callerTag = "statement";
    args.openingBalance = openingBalance;
    FillTransactionList(m_list, &rows, args, settings);
    rows.Finalize();
}
