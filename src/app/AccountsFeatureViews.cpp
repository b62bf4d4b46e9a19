// What the frame does for the reports and securities commands: the Reports and Budget menu items
// offered as the displayed exercise's rows allow, the stocks account's New transaction button, and
// the windows features open in one another.
#include "app/Accounts.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include "app/FeatureWindowOpener.h"
#include "reports/report_menus.h"
#include "store/account_types.h"
#include "store/shares_table.h"
#include "view/MessageBoxes.h"

void Accounts::UpdateReportMenus(wxSQLite3Database& base)
{
    if (!m_menuBar || !base.IsOpen())
        return;
    const wxString previousBase = Bases().PreviousYearBaseFile().empty() ? Bases().PreviousExerciseFile() : Bases().PreviousYearBaseFile();
    ReportMenuStates states;
    try {
        states = ComputeReportMenus(base, Exercise().Values().monthStartOfExercise, Exercise().Values().monthEndOfExercise,
                                    Exercise().Values().todayYear, previousBase);
    } catch (const wxSQLite3Exception& e) {
        CloseFloatingWindows();
        ShowBaseFailure(wxGetTranslation("The operation failed."), e, this);
        return;
    }
    if (states.incoherent) {
        ShowMessage(_("Incoherent bases for a non-standard year.\n\nReport abandoned."), this);
        return;
    }
    const std::pair<int, const std::optional<bool>*> items[] = {
        {ID_REPORT_BY_CATEGORY, &states.byCategory},  {ID_REPORT_BY_THIRD_PARTY, &states.byThirdParty},
        {ID_BUDGET_REPORT, &states.budgetReport},     {ID_GLOBAL_REPORT, &states.global},
        {ID_MODIFY_BUDGET, &states.modifyBudget},     {ID_BUDGET_FROM_LAST_YEAR, &states.budgetFromLastYear},
    };
    for (const auto& [id, state] : items)
        if (state->has_value() && m_menuBar->FindItem(id))
            m_menuBar->Enable(id, **state);
}

void Accounts::OfferBudgetMenus()
{
    m_menuBar->Enable(ID_BUDGET_REPORT, true);
    m_menuBar->Enable(ID_MODIFY_BUDGET, true);
}

void Accounts::RefreshReportMenus()
{
    UpdateReportMenus(*Bases().AnnualBase());
}

void Accounts::SharesChanged()
{
    if (m_display.CurrentAccountType() == kStocksType)
        if (wxWindow* button = FindWindow(ID_NEW_TRANSACTION_BUTTON))
            button->Enable(true);
    // A share registered or bought in this run is reported at once, not from the next start on.
    if (m_reportsMenu) {
        const ShareMenus menus = ShareMenusFor(Lists().AllShares());
        m_reportsMenu->Enable(ID_SHARES_PORTFOLIO, menus.portfolio);
        m_reportsMenu->Enable(ID_SHARES_HISTORY, menus.history);
    }
}

FeatureWindows& Accounts::Windows()
{
    // It keeps nothing: one serves every frame.
    static FeatureWindowOpener opener;
    return opener;
}
