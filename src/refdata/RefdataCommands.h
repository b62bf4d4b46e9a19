// The reference-data feature's commands, given the main window as the account view.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class AccountView;
class CompteDTX;
enum class GroupKind;

// Loan limits and membership cards.
void UpdateLoanLimit(AccountView& view);
void ShowMembers(AccountView& view);

// Payment instruments, banks and cards.
void EditInstruments(AccountView& view);
void EditBanks(AccountView& view);
void EditCreditCards(AccountView& view);

// The editors of categories, third parties and the most frequent third parties.
void EditCategories(AccountView& view);
void EditThirdParties(AccountView& view);
void EditMostFrequentThirdParties(AccountView& view);

// The account lists the account editor changes as it saves: its own copies, the books' read again
// from the base after it.
struct AccountListCopies {
    wxArrayString accounts;
    wxArrayString accountTypes;
    wxArrayString checkingAccounts;
    wxArrayString stockAccounts;
};

// The account editor's record, on the given copies of the books' lists; the caller sets what it edits.
CompteDTX AccountEditorRecord(AccountView& view, AccountListCopies& lists);
// The account editor over a stocks account that has no associated current account yet. True when
// the user saved it.
bool DefineAssociatedAccount(AccountView& view, const wxString& account);

// The editor of one kind of group (categories, third parties, accounts, consolidated accounts).
void EditGroups(AccountView& view, GroupKind kind);
// Accounts management: the lists read again and the displayed account followed or replaced.
void ManageAccounts(AccountView& view);
