/*
 * Runs the reference-data dialogs opened from an account view. A command fills a record from the
 * books' lists, the preferences and the view's look, gives it to the dialog with a host for the
 * bases, and shows the dialog modally. Many editors write to the base themselves, so the books'
 * lists are read again afterwards, often even when the dialog was abandoned, and the displayed
 * account is refreshed where its contents may have changed. Records largely hold pointers to
 * lists, so the arrays behind them must last as long as the dialog uses them.
 */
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

namespace {

// After an editor that wrote the base on its own copies of the lists: the books read theirs again.
void ReadListsAgain(AccountView& view)
{
    Books& books = view.TheBooks();
    // The annual base is dereferenced without a test, so callers need one open. An empty string
    // means success; other text is shown to the user.
    const wxString failure = books.LoadReferenceLists(*books.Bases().AnnualBase());
    if (!failure.empty())
        ShowMessage(failure, view.Window());
}

} // namespace

// The dialog chooses the account itself, so the record is read back to learn which one was
// changed. Cancelling leaves the view's labels alone.
void UpdateLoanLimit(AccountView& view)
{
    Books& books = view.TheBooks();
    UpdateLoanLimitDTX record;
    record.font = view.Look().m_dialogFont;
    record.comma = books.Preferences().CommaSeparator();
    Updateloanlimit dialog(view.Window(), wxGetTranslation("Update loan limit"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A copy is taken because the account compared below is the one the dialog ended on, not one
    // set by this command.
    record = dialog.Record();
    // Only the displayed account's labels change, and from what its row now holds: another loan
    // account's limit is no business of this view.
    if (record.account != view.CurrentAccount() || view.CurrentAccountType() != kLoanType || !books.Bases().AnnualBase())
        return;
    view.ShowLoanLimit(ReadStoredLoanLimit(*books.Bases().AnnualBase(), view.CurrentAccount()));
}

void ShowMembers(AccountView& view)
{
    Books& books = view.TheBooks();
    MembershipDTX record;
    record.font = view.Look().m_dialogFont;
    record.exportFolder = books.Bases().ExportFolder();
    // The cast makes the argument match %ld whatever integer type startYear has.
    record.yearText = wxString::Format("%ld", static_cast<long>(books.Exercise().Values().startYear));
    record.feeCategory = books.Preferences().MembershipCategory();
    Membership dialog(view.Window(), wxGetTranslation("Membership"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    // Neither the answer nor the record is used, and no list is read again.
    dialog.ShowModal();
}

void EditInstruments(AccountView& view)
{
    Books& books = view.TheBooks();
    view.CloseFloatingWindows();
    // A window on the heap is released with Destroy, which lets wxWidgets delete it once pending
    // events are handled. The guard below makes that call on every way out, early returns
    // included.
    Instruments* dialog = new Instruments(view.Window(), wxGetTranslation("Operations"));
    // The dialog goes when the command ends, even when the redisplay below throws.
    struct Release {
        Instruments* dialog;
        ~Release() { dialog->Destroy(); }
    } release{dialog};
    InstrumentsDTX record;
    record.dbTermsEnglish = &books.Lists().DbTermsEnglish();
    record.font = view.Look().m_dialogFont;
    // Starts false, so a true value after the dialog means that the dialog set it.
    record.changed = false;
    record.dbTermsLocal = &books.Lists().DbTermsLocal();
    BooksOnBases host = view.Host();
    dialog->SetRecord(record, host);
    if (dialog->ShowModal() != wxID_OK)
        return;
    record = dialog->Record();
    // OK without a change skips both the reload and the redisplay.
    if (!record.changed)
        return;
    // A rename also reached the prototypes.
    books.Lists().LoadPrototypes(*books.Bases().AnnualBase());
    // The displayed operations may still carry an old name, so the account is drawn again.
    view.RedisplayCurrentAccount();
}

void EditBanks(AccountView& view)
{
    Books& books = view.TheBooks();
    view.CloseFloatingWindows();
    Bank dialog(view.Window(), wxGetTranslation("Banks"), wxSize(400, 300));
    BankDTX record;
    // The dialog is given a local copy, so the books' own list stays as it was until it is loaded
    // from the base below.
    wxArrayString banks = books.Lists().Banks();
    record.banks = &banks;
    record.font = view.Look().m_dialogFont;
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    // The answer is not looked at: the lists are reloaded after a cancel as well.
    dialog.ShowModal();
    // A rename or a merge rewrote the prototypes' banks.
    if (books.Bases().AnnualBase() && books.Bases().AnnualBase()->IsOpen()) {
        books.Lists().LoadBanks(*books.Bases().AnnualBase());
        books.Lists().LoadPrototypes(*books.Bases().AnnualBase());
    }
}

void EditCreditCards(AccountView& view)
{
    Books& books = view.TheBooks();
    CreditCardsDTX record;
    record.font = view.Look().m_dialogFont;
    // The accounts offered are the checking accounts, not the full account list.
    record.accounts = books.Lists().CheckingAccounts();
    CreditCards dialog(view.Window(), wxGetTranslation("Credit cards"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    dialog.ShowModal();
}

void EditCategories(AccountView& view)
{
    Books& books = view.TheBooks();
    view.CloseFloatingWindows();
    // A base is needed from here on, since the reloads after the dialog dereference it.
    if (!books.Bases().AnnualBase())
        return;
    CategoriesDTX record;
    record.pickMode = false;
    record.annualBaseFiles = &books.Bases().AnnualBaseFiles();
    // These three point at the books' own prototype lists, which are loaded again once the dialog
    // has closed.
    record.prototypeBanks = &books.Lists().Prototypes().banks;
    record.prototypeCategories = &books.Lists().Prototypes().categories;
    record.prototypeInstruments = &books.Lists().Prototypes().instruments;
    record.pickOnFinish = false;
    // The dialog keeps its copy in step with the base; the books read theirs again after.
    record.categories = &books.Lists().Categories();
    record.dataFolder = books.Bases().DataFolder();
    record.font = view.Look().m_dialogFont;
    Categories dialog(view.Window(), wxGetTranslation("Categories"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    dialog.ShowModal();
    // Every change is written when it is made, so Abandon as well as Finished may follow changes.
    record = dialog.Record();
    ReadListsAgain(view);
    // These reads can throw wxSQLite3Exception. It is reported here, and the redisplay below still
    // takes place.
    try {
        books.Lists().LoadPrototypes(*books.Bases().AnnualBase());
        // A renamed membership-fee category was written to the preference with the rename.
        if (books.Bases().GeneralBase() && books.Bases().GeneralBase()->IsOpen())
            books.Preferences().SetMembershipCategory(ReadMembershipCategory(*books.Bases().GeneralBase()));
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxString(), e, view.Window());
    }
    // With no account displayed there is nothing to draw again.
    if (record.transactionsChanged && !view.CurrentAccount().empty())
        view.RedisplayCurrentAccount();
}

void EditThirdParties(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    view.CloseFloatingWindows();
    if (!books.Bases().AnnualBase())
        return;
    // The dialog keeps its copy in step with the base; the books read theirs again after.
    wxArrayString thirdParties = books.Lists().ThirdParties();
    // Sorting is done on the copy, so the order of the books' own list does not change.
    thirdParties.Sort();
    GestionTiersDTX record;
    record.thirdParties = &thirdParties;
    record.font = look.m_dialogFont;
    record.modified = false;
    record.oddRowColour = look.m_colours[0];
    record.evenRowColour = look.m_colours[5];
    record.dataFolder = books.Bases().DataFolder();
    record.currentYear = books.Exercise().CurrentYearText();
    record.annualBaseFiles = &books.Bases().AnnualBaseFiles();
    record.changed = false;
    GestionTiers dialog(view.Window(), wxGetTranslation("Third parties"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    // The answer is kept for later because the lists are read again whatever it is; the redisplay
    // alone depends on OK.
    const int answer = dialog.ShowModal();
    ReadListsAgain(view);
    // Renames are written as they are made, the short list of most used ones with them.
    try {
        // The short list is read separately from the reference lists, so that a renamed third
        // party does not keep its old name there.
        books.Lists().SetMostUsedThirdParties(ReadMostUsedTiers(*books.Bases().AnnualBase()));
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxString(), e, view.Window());
    }
    if (answer != wxID_OK)
        return;
    // The flag is read from the dialog's own record, since SetRecord was given this one before any
    // edit was made.
    record = dialog.Record();
    if (record.changed && !view.CurrentAccount().empty())
        view.RedisplayCurrentAccount();
}

void EditMostFrequentThirdParties(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase())
        return;
    MostFrequentThirdPartiesDTX record;
    // Today's month and year are passed on to the regeneration, together with the file of the
    // exercise.
    record.month = books.Exercise().Values().todayMonth;
    record.year = books.Exercise().Values().todayYear;
    record.baseFile = books.Bases().ExerciseFile();
    record.font = view.Look().m_dialogFont;
    // The record borrows this copy and the dialog seeds its own list from it, so the books' list
    // is untouched while the dialog is open.
    const wxArrayString mostUsed = books.Lists().MostUsedThirdParties();
    record.mostUsed = &mostUsed;
    MostFrequentThirdParties dialog(view.Window(), wxGetTranslation("Most frequent third parties"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    dialog.ShowModal();
    // Done whatever the answer, because deletions reach the base at once. Starting from A, B, C
    // and deleting B, the books receive A, C; with no change they receive the same names back.
    books.Lists().SetMostUsedThirdParties(dialog.Record().keptMostUsed);
}

// Prepares the part of the record that account editors share. Four lists are copied into the
// caller's AccountListCopies and the record points at them, so that object must outlive the record
// and the dialog using it. The other lists are pointed to in the books directly.
CompteDTX AccountEditorRecord(AccountView& view, AccountListCopies& lists)
{
    Books& books = view.TheBooks();
    lists.accounts = books.Lists().Accounts();
    lists.accountTypes = books.Lists().AccountTypes();
    lists.checkingAccounts = books.Lists().CheckingAccounts();
    lists.stockAccounts = books.Lists().StockAccounts();
    CompteDTX record;
    record.accounts = &lists.accounts;
    record.accountTypes = &lists.accountTypes;
    record.checkingAccounts = &lists.checkingAccounts;
    record.stockAccounts = &lists.stockAccounts;
    record.consolidatedAccounts = &books.Lists().ConsolidatedAccounts();
    record.groupKindLabels = &books.Lists().GroupKindLabels();
    record.font = view.Look().m_dialogFont;
    record.comma = books.Preferences().CommaSeparator(); // how typed amounts are read
    record.annualBaseFiles = &books.Bases().AnnualBaseFiles();
    return record;
}

// Opens the account editor on an existing account and returns true just when it ends with OK. The
// books' lists are read again in both cases, which needs an open annual base.
bool DefineAssociatedAccount(AccountView& view, const wxString& account)
{
    // Declared before the dialog, so the copies are destroyed after it.
    AccountListCopies lists;
    CompteDTX record = AccountEditorRecord(view, lists);
    record.accountName = account;
    record.modify = true;
    record.boxFont = view.Look().m_applicationFont;
    Compte dialog(view.Window(), wxGetTranslation("Account"), wxDefaultPosition, wxSize(800, 800));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    const bool saved = dialog.ShowModal() == wxID_OK;
    ReadListsAgain(view);
    return saved;
}

void EditGroups(AccountView& view, GroupKind kind)
{
    Books& books = view.TheBooks();
    view.CloseFloatingWindows();
    // The numeric value of the kind is also its position in the group kind labels.
    const size_t index = static_cast<size_t>(kind);
    CompositesDTX record;
    record.font = view.Look().m_dialogFont;
    record.groupKindLabels = &books.Lists().GroupKindLabels();
    // With fewer labels than kinds, the label is left empty instead of reading past the end.
    record.kindLabel = index < books.Lists().GroupKindLabels().size() ? books.Lists().GroupKindLabels()[index] : wxString();
    // This array and the three below are declared outside the switch because the record keeps
    // pointers to them. Locals of a case block would be gone before the dialog opens.
    wxArrayString checkingCurrencies;
    // The editor changes its own copies and writes the base; the books read their lists again after.
    wxArrayString groupRows;
    wxArrayString accounts;
    wxArrayString accountTypes;
    // The pointer is set before the rows are known. Each case then assigns into the same array, so
    // the pointer stays valid.
    record.groupRows = &groupRows;
    switch (kind) {
    // No name prompt is set for this kind, so the record keeps its default one.
    case GroupKind::Categories:
        record.kind = GroupKind::Categories;
        record.candidatesLabel = wxGetTranslation("Categories");
        record.groupLabel = wxGetTranslation("Grouped categories");
        record.candidates = &books.Lists().Categories();
        groupRows = books.Lists().CategoryGroups();
        record.currencies = &books.Preferences().Currencies();
        break;
    case GroupKind::ThirdParties:
        record.kind = GroupKind::ThirdParties;
        record.candidatesLabel = wxGetTranslation("Third parties");
        record.groupLabel = wxGetTranslation("Grouped third parties");
        record.namePrompt = wxGetTranslation("Group name");
        record.candidates = &books.Lists().ThirdParties();
        groupRows = books.Lists().ThirdPartyGroups();
        record.currencies = &books.Preferences().Currencies();
        break;
    case GroupKind::Accounts:
        record.kind = GroupKind::Accounts;
        record.candidatesLabel = wxGetTranslation("Accounts");
        record.groupLabel = wxGetTranslation("Grouped accounts");
        record.namePrompt = wxGetTranslation("Group name");
        // Groups of accounts are formed from the checking accounts alone.
        record.candidates = &books.Lists().CheckingAccounts();
        groupRows = books.Lists().AccountGroups();
        record.currencies = &books.Preferences().Currencies();
        break;
    // This kind sets no candidates. It passes copies of all the accounts and their types instead,
    // and takes its currencies from the annual base rather than from the preferences.
    case GroupKind::ConsolidatedAccounts: {
        record.kind = GroupKind::ConsolidatedAccounts;
        record.candidatesLabel = wxGetTranslation("Checking accounts");
        record.groupLabel = wxGetTranslation("Consolidated account");
        record.namePrompt = wxGetTranslation("Consolidated account name");
        groupRows = books.Lists().ConsolidatedAccounts();
        accounts = books.Lists().Accounts();
        accountTypes = books.Lists().AccountTypes();
        record.accounts = &accounts;
        record.accountTypes = &accountTypes;
        checkingCurrencies = ReadCheckingCurrencies(*books.Bases().AnnualBase());
        record.currencies = &checkingCurrencies;
        break;
    }
    }
    Composites dialog(view.Window(), wxGetTranslation("Composites"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    dialog.ShowModal();
    // The editor may have added or removed groups and consolidated accounts.
    const wxString failure = books.LoadReferenceLists(*books.Bases().AnnualBase());
    if (!failure.empty())
        ShowMessage(failure, view.Window());
}

void ManageAccounts(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    view.CloseFloatingWindows();
    GestionComptesDTX record;
    record.font = look.m_dialogFont;
    record.boxFont = look.m_applicationFont;
    // The dialog changes its own copies; the books read their lists again after it.
    record.accounts = &books.Lists().Accounts();
    record.accountTypes = &books.Lists().AccountTypes();
    record.groupKindLabels = &books.Lists().GroupKindLabels();
    record.checkingAccounts = &books.Lists().CheckingAccounts();
    record.consolidatedAccounts = &books.Lists().ConsolidatedAccounts();
    record.stockAccounts = &books.Lists().StockAccounts();
    record.currencies = &books.Preferences().Currencies();
    record.comma = books.Preferences().CommaSeparator();
    record.annualBaseFiles = &books.Bases().AnnualBaseFiles();
    GestionComptes dialog(view.Window(), wxGetTranslation("Accounts management"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    // Tells OK from Abandon. It has no effect on the reload, just on whether an unchanged account
    // is shown again.
    const bool applied = dialog.ShowModal() == wxID_OK;
    // Creations, modifications and deletions are committed as they happen, so Abandon keeps them
    // too: the lists are read again and the displayed account is shown under its new name, or
    // replaced when it was deleted. After Abandon an account left as it was is not shown again.
    const wxString failure = books.LoadReferenceLists(*books.Bases().AnnualBase());
    if (!failure.empty())
        ShowMessage(failure, view.Window());
    // Taken before anything is redisplayed, so it is still the name from before the dialog's
    // renames.
    const wxString current = view.CurrentAccount();
    const wxString shown = AccountToShowAfterManagement(
        books.Lists().Accounts(), FollowRenames(current, dialog.Record().oldNames, dialog.Record().newNames));
    // A consolidated account is looked up in its own list. If the displayed account A was renamed
    // to B and shown is B, neither test holds, so B is displayed even after Abandon.
    const bool stillThere = shown == current || books.Lists().ConsolidatedAccounts().Index(current) != wxNOT_FOUND;
    if (!applied && !shown.empty() && stillThere) {
        // Choosing another account needs at least two: one account disables the button, two enable
        // it.
        view.EnableAccountButton(books.Lists().Accounts().size() > 1);
        return;
    }
    // No account is left to show, so the user is told how to add one and the view is not asked to
    // display an empty name.
    if (shown.empty()) {
        ShowMessage(wxGetTranslation("Without an account, it is impossible to use this application.\n\nTo add an "
                                     "account, use menu entry 'Management/Accounts (Add)'"),
                    view.Window());
        return;
    }
    // Reached after OK, or after Abandon when the displayed account was renamed or deleted.
    view.DisplayChosenAccount(shown);
    view.EnableAccountButton(books.Lists().Accounts().size() > 1);
}
