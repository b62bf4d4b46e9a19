// The frame's command handlers that hand a command to the feature that owns it. Each feature's
// commands take the frame as the account view; the handler only reports its name first.
#include "app/Accounts.h"

#include "refdata/RefdataCommands.h"
#include "refdata/group_tables.h"
#include "settings/SettingsCommands.h"

// --- settings

void Accounts::OnAbout(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowAbout(*this);
}

// --- end of settings

// --- queries

// --- end of queries

// --- interchange

// --- end of interchange

// --- entry

// --- end of entry

// --- reports

// --- end of reports

// --- securities

// --- end of securities

// --- refdata

void Accounts::OnUpdateLoanLimit(wxCommandEvent&)
{
    TraceHandler(__func__);
    UpdateLoanLimit(*this);
}

void Accounts::OnMembers(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowMembers(*this);
}

void Accounts::OnInstruments(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditInstruments(*this);
}

void Accounts::OnBanks(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditBanks(*this);
}

void Accounts::OnCreditCards(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditCreditCards(*this);
}

void Accounts::OnCategories(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditCategories(*this);
}

void Accounts::OnThirdParties(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditThirdParties(*this);
}

void Accounts::OnMostFrequentThirdParties(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditMostFrequentThirdParties(*this);
}

void Accounts::OnCategoryGroups(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditGroups(*this, GroupKind::Categories);
}

void Accounts::OnThirdPartyGroups(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditGroups(*this, GroupKind::ThirdParties);
}

void Accounts::OnAccountGroups(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditGroups(*this, GroupKind::Accounts);
}

void Accounts::OnConsolidatedAccounts(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditGroups(*this, GroupKind::ConsolidatedAccounts);
}

void Accounts::OnManageAccounts(wxCommandEvent&)
{
    TraceHandler(__func__);
    ManageAccounts(*this);
}

bool Accounts::DefineAssociatedAccount(const wxString& account)
{
    return ::DefineAssociatedAccount(*this, account);
}

// --- end of refdata
