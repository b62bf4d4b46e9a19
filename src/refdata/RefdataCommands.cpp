#include "refdata/RefdataCommands.h"

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "refdata/Bank.h"
#include "refdata/Categories.h"
#include "refdata/Composites.h"
#include "refdata/Compte.h"
#include "refdata/CreditCards.h"
#include "refdata/GestionComptes.h"
#include "refdata/GestionTiers.h"
#include "refdata/Instruments.h"
#include "refdata/Membership.h"
#include "refdata/MostFrequentThirdParties.h"
#include "refdata/Updateloanlimit.h"
#include "refdata/accounts_management.h"
#include "refdata/account_save.h"
#include "refdata/group_tables.h"
#include "refdata/loan_limit.h"
#include "store/account_types.h"
#include "store/most_used_tiers.h"
#include "store/preferences.h"
#include "store/reference_lists.h"
#include "view/AccountView.h"
#include "view/FrameLook.h"
#include "view/MessageBoxes.h"
#include "view/books.h"

void UpdateLoanLimit(AccountView& view)
{
    Books& books = view.TheBooks();
    UpdateLoanLimitDTX record;
    record.db = books.m_annualBase.get();
    record.font = view.Look().m_dialogFont;
    record.comma = books.m_commaSeparator;
    Updateloanlimit dialog(view.Window(), wxGetTranslation("Update loan limit"));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return;
    record = dialog.Record();
    // Only the displayed account's labels change, and from what its row now holds: another loan
    // account's limit is no business of this view.
    if (record.account != view.CurrentAccount() || view.CurrentAccountType() != kLoanType || !books.m_annualBase)
        return;
    view.ShowLoanLimit(ReadStoredLoanLimit(*books.m_annualBase, view.CurrentAccount()));
}

void ShowMembers(AccountView& view)
{
    Books& books = view.TheBooks();
    MembershipDTX record;
    record.db = books.m_annualBase.get();
    record.font = view.Look().m_dialogFont;
    record.monthNames = &books.m_monthNames;
    record.exportFolder = books.m_exportFolder;
    record.yearText = wxString::Format("%ld", static_cast<long>(books.m_exercise.startYear));
    record.feeCategory = books.m_membershipCategory;
    Membership dialog(view.Window(), wxGetTranslation("Membership"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}

void EditInstruments(AccountView& view)
{
    Books& books = view.TheBooks();
    view.CloseFloatingWindows();
    Instruments* dialog = new Instruments(view.Window(), wxGetTranslation("Operations"));
    // The dialog goes when the command ends, even when the redisplay below throws.
    struct Release {
        Instruments* dialog;
        ~Release() { dialog->Destroy(); }
    } release{dialog};
    InstrumentsDTX record;
    record.db = books.m_annualBase.get();
    record.dbTermsEnglish = &books.m_dbTermsEnglish;
    record.font = view.Look().m_dialogFont;
    record.changed = false;
    record.dbTermsLocal = &books.m_dbTermsLocal;
    dialog->SetRecord(record);
    if (dialog->ShowModal() != wxID_OK)
        return;
    record = dialog->Record();
    if (!record.changed)
        return;
    // A rename also reached the prototypes.
    LoadPrototypes(*books.m_annualBase, books.m_prototypes);
    view.SetCurrentAccountType(view.DisplayCurrentAccount(view.CurrentAccount(), books.m_annualBaseFile, false));
}

void EditBanks(AccountView& view)
{
    Books& books = view.TheBooks();
    view.CloseFloatingWindows();
    Bank dialog(view.Window(), wxGetTranslation("Banks"), wxSize(400, 300));
    BankDTX record;
    record.db = books.m_annualBase.get();
    record.banks = &books.m_banks;
    record.font = view.Look().m_dialogFont;
    dialog.SetRecord(record);
    dialog.ShowModal();
    // A rename or a merge rewrote the prototypes' banks.
    if (books.m_annualBase && books.m_annualBase->IsOpen())
        LoadPrototypes(*books.m_annualBase, books.m_prototypes);
}

void EditCreditCards(AccountView& view)
{
    Books& books = view.TheBooks();
    CreditCardsDTX record;
    record.db = books.m_annualBase.get();
    record.font = view.Look().m_dialogFont;
    record.accounts = books.m_checkingAccounts;
    CreditCards dialog(view.Window(), wxGetTranslation("CreditCards"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}

void EditCategories(AccountView& view)
{
    Books& books = view.TheBooks();
    view.CloseFloatingWindows();
    if (!books.m_annualBase)
        return;
    CategoriesDTX record;
    record.annualBase = books.m_annualBase.get();
    record.pickMode = false;
    record.generalBase = books.m_generalBase.get();
    record.annualBaseFiles = &books.m_annualBaseFiles;
    record.prototypeBanks = &books.m_prototypes.banks;
    record.prototypeCategories = &books.m_prototypes.categories;
    record.prototypeInstruments = &books.m_prototypes.instruments;
    record.pickOnFinish = false;
    record.categories = &books.m_categories;
    record.dataFolder = books.m_dataFolder;
    record.font = view.Look().m_dialogFont;
    Categories dialog(view.Window(), wxGetTranslation("Categories"));
    dialog.SetRecord(record);
    dialog.ShowModal();
    // Every change is written when it is made, so Abandon as well as Finished may follow changes.
    record = dialog.Record();
    try {
        LoadPrototypes(*books.m_annualBase, books.m_prototypes);
        // A renamed membership-fee category was written to the preference with the rename.
        if (books.m_generalBase && books.m_generalBase->IsOpen())
            books.m_membershipCategory = ReadMembershipCategory(*books.m_generalBase);
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxString(), e, view.Window());
    }
    if (record.transactionsChanged && !view.CurrentAccount().empty())
        view.DisplayCurrentAccount(view.CurrentAccount(), books.m_annualBaseFile, false);
}

void EditThirdParties(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    view.CloseFloatingWindows();
    if (!books.m_annualBase)
        return;
    books.m_thirdParties.Sort();
    GestionTiersDTX record;
    record.db = books.m_annualBase.get();
    record.generalDb = books.m_generalBase.get();
    record.thirdParties = &books.m_thirdParties;
    record.font = look.m_dialogFont;
    record.modified = false;
    record.oddRowColour = look.m_colours[0];
    record.evenRowColour = look.m_colours[5];
    record.dataFolder = books.m_dataFolder;
    record.currentYear = books.m_currentYearText;
    record.annualBaseFiles = &books.m_annualBaseFiles;
    record.changed = false;
    GestionTiers dialog(view.Window(), wxGetTranslation("Third parties"));
    dialog.SetRecord(record);
    const int answer = dialog.ShowModal();
    // Renames are written as they are made, the short list of most used ones with them.
    try {
        books.m_mostUsedThirdParties = ReadMostUsedTiers(*books.m_annualBase);
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxString(), e, view.Window());
    }
    if (answer != wxID_OK)
        return;
    record = dialog.Record();
    if (record.changed && !view.CurrentAccount().empty()) {
        const wxString type = view.DisplayCurrentAccount(view.CurrentAccount(), books.m_annualBaseFile, false);
        if (!type.empty())
            view.SetCurrentAccountType(type);
    }
}

void EditMostFrequentThirdParties(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.m_annualBase)
        return;
    MostFrequentThirdPartiesDTX record;
    record.db = books.m_annualBase.get();
    record.month = books.m_exercise.todayMonth;
    record.year = books.m_exercise.todayYear;
    record.baseFile = books.m_exerciseFile;
    record.font = view.Look().m_dialogFont;
    record.generalDb = books.m_generalBase.get();
    record.mostUsed = &books.m_mostUsedThirdParties;
    record.mostUsedShown = &books.m_mostUsedThirdParties;
    MostFrequentThirdParties dialog(view.Window(), wxGetTranslation("Most frequent third parties"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}

CompteDTX AccountEditorRecord(AccountView& view)
{
    Books& books = view.TheBooks();
    CompteDTX record;
    record.db = books.m_annualBase.get();
    record.generalDb = books.m_generalBase.get();
    record.accounts = &books.m_accounts;
    record.accountTypes = &books.m_accountTypes;
    record.checkingAccounts = &books.m_checkingAccounts;
    record.stockAccounts = &books.m_stockAccounts;
    record.dbTermsEnglish = &books.m_dbTermsEnglish;
    record.dbTermsLocal = &books.m_dbTermsLocal;
    record.consolidatedAccounts = &books.m_consolidatedAccounts;
    record.groupKindLabels = &books.m_groupKindLabels;
    record.font = view.Look().m_dialogFont;
    record.comma = books.m_commaSeparator; // how typed amounts are read
    return record;
}

bool DefineAssociatedAccount(AccountView& view, const wxString& account)
{
    CompteDTX record = AccountEditorRecord(view);
    record.accountName = account;
    record.modify = true;
    record.boxFont = view.Look().m_applicationFont;
    Compte dialog(view.Window(), wxGetTranslation("Account"), wxDefaultPosition, wxSize(800, 800));
    dialog.SetRecord(record);
    return dialog.ShowModal() == wxID_OK;
}

void EditGroups(AccountView& view, GroupKind kind)
{
    Books& books = view.TheBooks();
    view.CloseFloatingWindows();
    const size_t index = static_cast<size_t>(kind);
    CompositesDTX record;
    record.db = books.m_annualBase.get();
    record.font = view.Look().m_dialogFont;
    record.groupKindLabels = &books.m_groupKindLabels;
    record.kindLabel = index < books.m_groupKindLabels.size() ? books.m_groupKindLabels[index] : wxString();
    wxArrayString checkingCurrencies;
    switch (kind) {
    case GroupKind::Categories:
        record.kind = GroupKind::Categories;
        record.candidatesLabel = wxGetTranslation("Categories");
        record.groupLabel = wxGetTranslation("Grouped categories");
        record.candidates = &books.m_categories;
        record.groupRows = &books.m_categoryGroups;
        record.currencies = &books.m_currencies;
        break;
    case GroupKind::ThirdParties:
        record.kind = GroupKind::ThirdParties;
        record.candidatesLabel = wxGetTranslation("Third parties");
        record.groupLabel = wxGetTranslation("Grouped third parties");
        record.namePrompt = wxGetTranslation("Group name");
        record.candidates = &books.m_thirdParties;
        record.groupRows = &books.m_thirdPartyGroups;
        record.currencies = &books.m_currencies;
        break;
    case GroupKind::Accounts:
        record.kind = GroupKind::Accounts;
        record.candidatesLabel = wxGetTranslation("Accounts");
        record.groupLabel = wxGetTranslation("Grouped accounts");
        record.namePrompt = wxGetTranslation("Group name");
        record.candidates = &books.m_checkingAccounts;
        record.groupRows = &books.m_accountGroups;
        record.currencies = &books.m_currencies;
        break;
    case GroupKind::ConsolidatedAccounts: {
        record.kind = GroupKind::ConsolidatedAccounts;
        record.candidatesLabel = wxGetTranslation("Checking accounts");
        record.groupLabel = wxGetTranslation("Consolidated account");
        record.namePrompt = wxGetTranslation("Consolidated account name");
        record.groupRows = &books.m_consolidatedAccounts;
        record.accounts = &books.m_accounts;
        record.accountTypes = &books.m_accountTypes;
        checkingCurrencies = ReadCheckingCurrencies(*books.m_annualBase);
        record.currencies = &checkingCurrencies;
        break;
    }
    }
    Composites dialog(view.Window(), wxGetTranslation("Composites"));
    dialog.SetRecord(record);
    dialog.ShowModal();
    // The editor may have added or removed groups and consolidated accounts.
    const wxString failure = books.LoadReferenceLists(*books.m_annualBase);
    if (!failure.empty())
        ShowMessage(failure, view.Window());
}

void ManageAccounts(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    view.CloseFloatingWindows();
    wxArrayString newNames, oldNames;
    std::vector<int64_t> initialBalances;
    GestionComptesDTX record;
    record.db = books.m_annualBase.get();
    record.generalDb = books.m_generalBase.get();
    record.font = look.m_dialogFont;
    record.boxFont = look.m_applicationFont;
    record.newNames = &newNames;
    record.oldNames = &oldNames;
    record.initialBalances = &initialBalances;
    record.accounts = &books.m_accounts;
    record.dbTermsEnglish = &books.m_dbTermsEnglish;
    record.accountTypes = &books.m_accountTypes;
    record.groupKindLabels = &books.m_groupKindLabels;
    record.checkingAccounts = &books.m_checkingAccounts;
    record.consolidatedAccounts = &books.m_consolidatedAccounts;
    record.stockAccounts = &books.m_stockAccounts;
    record.currencies = &books.m_currencies;
    record.dbTermsLocal = &books.m_dbTermsLocal;
    record.comma = books.m_commaSeparator;
    GestionComptes dialog(view.Window(), wxGetTranslation("Accounts management"));
    dialog.SetRecord(record);
    const bool applied = dialog.ShowModal() == wxID_OK;
    // Creations, modifications and deletions are committed as they happen, so Abandon keeps them
    // too: the lists are read again and the displayed account is shown under its new name, or
    // replaced when it was deleted. After Abandon an account left as it was is not shown again.
    const wxString failure = books.LoadReferenceLists(*books.m_annualBase);
    if (!failure.empty())
        ShowMessage(failure, view.Window());
    const wxString current = view.CurrentAccount();
    const wxString shown = AccountToShowAfterManagement(books.m_accounts, FollowRenames(current, oldNames, newNames));
    const bool stillThere = shown == current || books.m_consolidatedAccounts.Index(current) != wxNOT_FOUND;
    if (!applied && !shown.empty() && stillThere) {
        view.EnableAccountButton(books.m_accounts.size() > 1);
        return;
    }
    if (shown.empty()) {
        ShowMessage(wxGetTranslation("Without an account, it is impossible to use this application.\n\nTo add an "
                                     "account, use menu entry 'Management/Accounts (Add)'"),
                    view.Window());
        return;
    }
    view.DisplayChosenAccount(shown);
    view.EnableAccountButton(books.m_accounts.size() > 1);
}
