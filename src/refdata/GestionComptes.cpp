// Accounts management: a thin window over the headless deletion and ordering of accounts; the
// account editor does the creations and modifications.
#include "refdata/GestionComptes.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/MessageBoxes.h"
#include "refdata/Composites.h"
#include "refdata/Compte.h"
#include "view/LabelSizing.h"
#include "view/ListBoxSizing.h"
#include "view/KeysHandOver.h"
#include "refdata/account_save.h"
#include "store/account_types.h"
#include "store/reference_lists.h"

namespace {

// Runs a modal dialog where accounts are listed in display order and can be moved, created,
// modified or deleted. SetRecord must come before the dialog is shown: it stores the record and
// the books host, from which TransferDataToWindow takes the database before filling the list box.
// Creations, changes and deletions go at once to an editor or to DeleteAccount, and the name lists
// that come back replace m_record.keptLists, the starting point of the next operation. Moves touch
// the list box alone and raise orderChanged; the new order reaches the base when Apply runs
// AcceptValues.
constexpr int GestionComptesId = GestionComptes::ID_ACCOUNTS_MANAGEMENT;
constexpr int AccountListId = GestionComptes::ID_ACCOUNT_LIST;
constexpr int UpId = GestionComptes::ID_UP;
constexpr int DownId = GestionComptes::ID_DOWN;
constexpr int NewAccountId = GestionComptes::ID_NEW_ACCOUNT;
constexpr int ModifyId = GestionComptes::ID_MODIFY;
constexpr int DeleteId = GestionComptes::ID_DELETE;

// Arrows, drawn in blue when usable and in grey when not.
const char* const kUpXpm[] = {"16 16 2 1", ". c None", "# c #1F4E9C", "................", ".......##.......",
                              "......####......", ".....######.....", "....########....", "...##########...",
                              "..############..", ".......##.......", ".......##.......", ".......##.......",
                              ".......##.......", ".......##.......", ".......##.......", ".......##.......",
                              "................", "................"};
const char* const kUpUnselectedXpm[] = {"16 16 2 1", ". c None", "# c #B0B0B0", "................", ".......##.......",
                                        "......####......", ".....######.....", "....########....", "...##########...",
                                        "..############..", ".......##.......", ".......##.......", ".......##.......",
                                        ".......##.......", ".......##.......", ".......##.......", ".......##.......",
                                        "................", "................"};
const char* const kDownXpm[] = {"16 16 2 1", ". c None", "# c #1F4E9C", "................", "................",
                                ".......##.......", ".......##.......", ".......##.......", ".......##.......",
                                ".......##.......", ".......##.......", ".......##.......", "..############..",
                                "...##########...", "....########....", ".....######.....", "......####......",
                                ".......##.......", "................"};
const char* const kDownUnselectedXpm[] = {"16 16 2 1", ". c None", "# c #B0B0B0", "................", "................",
                                          ".......##.......", ".......##.......", ".......##.......", ".......##.......",
                                          ".......##.......", ".......##.......", ".......##.......", "..############..",
                                          "...##########...", "....########....", ".....######.....", "......####......",
                                          ".......##.......", "................"};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(GestionComptesDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(GestionComptes, PatternDialog);

// The identifiers here must be those given to the controls in CreateControls, or a click reaches
// no handler. Cancel goes straight to the base dialog, so a pending order is dropped without
// passing through AcceptValues.
wxBEGIN_EVENT_TABLE(GestionComptes, PatternDialog)
    EVT_LISTBOX(AccountListId, GestionComptes::OnSelectAccount)
    EVT_LISTBOX_DCLICK(AccountListId, GestionComptes::OnAccountDoubleClick)
    EVT_BUTTON(UpId, GestionComptes::OnMoveUp)
    EVT_BUTTON(DownId, GestionComptes::OnMoveDown)
    EVT_BUTTON(NewAccountId, GestionComptes::OnNewAccount)
    EVT_BUTTON(ModifyId, GestionComptes::OnModifyAccount)
    EVT_BUTTON(DeleteId, GestionComptes::OnDeleteAccount)
    EVT_BUTTON(wxID_OK, GestionComptes::OnApply)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

GestionComptes::GestionComptes(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

// Second half of wxWidgets' two-step creation: a default-constructed dialog needs this call before
// use, while the other constructor makes it itself. The window must exist before CreateControls,
// which gives it as parent to each control.
bool GestionComptes::Create(wxWindow* parent, const wxString& title)
{
    if (!CreatePatternDialog(parent, GestionComptesId, title, wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

// Maps a picture name to one of the four built-in arrows. An unknown name gives wxNullBitmap, so a
// caller can test the result with IsOk().
wxBitmap GestionComptes::GetBitmapResource(const wxString& name)
{
    if (name == "up.xpm")
        return wxBitmap(kUpXpm);
    if (name == "upUnselected.xpm")
        return wxBitmap(kUpUnselectedXpm);
    if (name == "down.xpm")
        return wxBitmap(kDownXpm);
    if (name == "downUnselected.xpm")
        return wxBitmap(kDownUnselectedXpm);
    return wxNullBitmap;
}

void GestionComptes::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // Proportion 1 makes the list take the extra height when the dialog is enlarged; the other
    // rows have proportion 0 and keep theirs.
    m_accountList = new wxListBox(this, AccountListId, wxDefaultPosition, wxSize(200, 400), 0, nullptr, wxLB_SINGLE);
    column->Add(m_accountList, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    column->Add(arrows, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_upButton = new wxBitmapButton(this, UpId, GetBitmapResource("up.xpm"));
    // wxWidgets swaps in this picture whenever the button is disabled, so the handlers only call
    // Enable and never change bitmaps.
    m_upButton->SetBitmapDisabled(GetBitmapResource("upUnselected.xpm"));
    // The buttons that act on a chosen account start disabled, since no row is chosen yet.
    // OnSelectAccount turns them on.
    m_upButton->Enable(false);
    arrows->Add(m_upButton, 0, wxALL, 5);
    m_downButton = new wxBitmapButton(this, DownId, GetBitmapResource("down.xpm"));
    m_downButton->SetBitmapDisabled(GetBitmapResource("downUnselected.xpm"));
    m_downButton->Enable(false);
    arrows->Add(m_downButton, 0, wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC, _("The first account will be displayed at startup")), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    column->Add(actions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_newButton = new wxButton(this, NewAccountId, _("New account"));
    actions->Add(m_newButton, 0, wxALL, 5);
    m_modifyButton = new wxButton(this, ModifyId, _("Modify"));
    m_modifyButton->Enable(false);
    actions->Add(m_modifyButton, 0, wxALL, 5);
    m_deleteButton = new wxButton(this, DeleteId, _("Delete"));
    m_deleteButton->Enable(false);
    actions->Add(m_deleteButton, 0, wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_applyButton = new wxButton(this, wxID_OK, _("Apply"));
    // The sizer recognises a button by its standard identifier, here wxID_OK and wxID_CANCEL, and
    // Realize then places them in the platform's order. Realize must therefore follow the last
    // AddButton.
    buttons->AddButton(m_applyButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Abandon")));
    buttons->Realize();
}

// wxWidgets calls this when the dialog is initialised for showing, so SetRecord has to be called
// earlier. It resets deletedAccount and orderChanged, but leaves the lists of old names, new names
// and balances as the record brought them.
bool GestionComptes::TransferDataToWindow()
{
    // The font comes first, then the labels are fitted to it, then the sizer recomputes the
    // minimum size from them. With no valid font in the record the dialog keeps its default one.
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        FitLabelsToFont(this);
        GetSizer()->SetSizeHints(this);
    }
    m_record.deletedAccount.clear();
    // Without a host m_db stays null. The selection, double-click and deletion handlers then
    // return early, and AcceptValues refuses to write a changed order.
    m_db = m_books != nullptr ? m_books->AnnualBase() : nullptr;
    RefillList();
    orderChanged = false;
    return wxDialog::TransferDataToWindow();
}

// Rebuilds the box from keptLists.accounts, which loses the selection. Callers must then bring the
// buttons in line, because clearing the list by program does not run OnSelectAccount.
void GestionComptes::RefillList()
{
    m_accountList->Clear();
    if (!m_record.keptLists.accounts.empty())
        m_accountList->Append(m_record.keptLists.accounts);
    FitListBoxToItems(m_accountList);
    GetSizer()->SetSizeHints(this);
}

// Gives an empty string when no row is chosen, which OnDeleteAccount takes as nothing to do.
wxString GestionComptes::SelectedName() const
{
    const int index = m_accountList->GetSelection();
    return index == wxNOT_FOUND ? wxString() : m_accountList->GetString(index);
}

// Allows a move only where a neighbour exists. With 3 accounts, index 0 enables Down only, 1
// enables both and 2 enables Up only; wxNOT_FOUND, which is -1, disables both.
void GestionComptes::SetMoveButtons(int index)
{
    const int count = static_cast<int>(m_accountList->GetCount());
    m_upButton->Enable(index > 0);
    m_downButton->Enable(index != wxNOT_FOUND && index < count - 1);
}

// An ordinary account only sets the buttons and waits for Modify. A consolidated account opens its
// groups editor straight away on selection, and Modify stays off for it.
void GestionComptes::OnSelectAccount(wxCommandEvent&)
{
    const int index = m_accountList->GetSelection();
    if (index == wxNOT_FOUND || !m_db)
        return;
    m_deleteButton->Enable(true);
    const wxString name = m_accountList->GetString(index);
    try {
        if (AccountTypeOf(*m_db, name) != kConsolidationType) {
            m_modifyButton->Enable(true);
            selection = index;
            SetMoveButtons(index);
            return;
        }
        // A consolidated account: its own rows only, by exact name or name and ':'.
        m_modifyButton->Enable(false);
        SetMoveButtons(index);
        // The rows must be read before OpenGroupsEditor, which lends the editor a pointer to
        // consolidatedRows.
        consolidatedRows = ConsolidatedAccountRows(*m_db, name);
        OpenGroupsEditor(name);
        // The editor may have deleted the consolidated account: the list follows the base.
        if (AccountTypeOf(*m_db, name).empty()) {
            const int line = m_accountList->FindString(name, true);
            if (line != wxNOT_FOUND)
                m_accountList->Delete(static_cast<unsigned>(line));
            // Its type goes with it: the two lists stay parallel.
            AccountNameLists& kept = m_record.keptLists;
            const int keptIndex = kept.accounts.Index(name);
            if (keptIndex != wxNOT_FOUND) {
                kept.accounts.RemoveAt(keptIndex);
                // The types list can be shorter than the names list, for instance empty when it
                // was not given, so the index is checked before the removal.
                if (static_cast<size_t>(keptIndex) < kept.accountTypes.size())
                    kept.accountTypes.RemoveAt(keptIndex);
            }
            // The chosen row is gone, so nothing is left to delete or move; Modify was already
            // turned off above.
            m_deleteButton->Enable(false);
            SetMoveButtons(wxNOT_FOUND);
        }
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(_("Update failed"), baseError, this);
    }
}

// Fills a record for the groups editor, runs it modally and copies the edited rows back. m_books
// is dereferenced unchecked: OnSelectAccount has already found m_db set, and m_db can only come
// from a host.
void GestionComptes::OpenGroupsEditor(const wxString& account)
{
    CompositesDTX record;
    record.font = m_record.font;
    record.kind = GroupKind::ConsolidatedAccounts;
    record.candidatesLabel = _("Checking accounts");
    record.groupLabel = _("Consolidated account");
    record.kindLabel = _("Consolidated accounts");
    record.namePrompt = _("Consolidated account name");
    record.currencies = m_record.currencies;
    record.groupRows = &consolidatedRows;
    record.groupKindLabels = m_record.groupKindLabels;
    record.consolidatedAccount = account;
    Composites editor(this, _("Composites"));
    editor.SetRecord(record, *m_books);
    editor.ShowModal();
    consolidatedRows = editor.Edited().groupRows;
}

void GestionComptes::OnAccountDoubleClick(wxCommandEvent& event)
{
    const int index = m_accountList->GetSelection();
    if (index == wxNOT_FOUND || !m_db)
        return;
    m_deleteButton->Enable(true);
    wxString type;
    try {
        type = AccountTypeOf(*m_db, m_accountList->GetString(index));
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(_("Update failed"), baseError, this);
        return;
    }
    // A consolidated account stops here, because its editor is opened by OnSelectAccount and the
    // account editor is for the other types.
    if (type == kConsolidationType) {
        m_modifyButton->Enable(false);
        return;
    }
    m_modifyButton->Enable(true);
    OnModifyAccount(event);
}

// Moves the chosen row by deleting it and inserting it one place higher. With A, B, C and i = 2,
// deleting C leaves A, B, and inserting at 1 gives A, C, B. Only the box changes; keptLists keeps
// the old order until AcceptValues.
void GestionComptes::OnMoveUp(wxCommandEvent&)
{
    const int i = m_accountList->GetSelection();
    if (i == wxNOT_FOUND || i == 0)
        return;
    const wxString text = m_accountList->GetString(i);
    m_accountList->Delete(i);
    m_accountList->Insert(text, i - 1);
    // From row 1 the account lands at the top and can go no higher, so the selection is dropped
    // and Up is disabled. Elsewhere the selection follows the account, so repeated clicks carry it
    // on, and Down is enabled because a row now lies below.
    if (i == 1) {
        m_accountList->SetSelection(wxNOT_FOUND);
        DisableKeepingKeys(m_upButton);
    } else {
        m_accountList->SetSelection(i - 1);
        m_downButton->Enable(true);
    }
    orderChanged = true;
}

void GestionComptes::OnMoveDown(wxCommandEvent&)
{
    const int i = m_accountList->GetSelection();
    const int count = static_cast<int>(m_accountList->GetCount());
    if (i == wxNOT_FOUND || i >= count - 1)
        return;
    const wxString text = m_accountList->GetString(i);
    m_accountList->Delete(i);
    m_accountList->Insert(text, i + 1);
    // The count is again what it was before the move, so equality with i + 2 means that the new
    // index i + 1 is the last. With 3 accounts and i = 1, 3 equals 3: the account has reached the
    // bottom and the selection is dropped.
    if (static_cast<int>(m_accountList->GetCount()) == i + 2) {
        m_accountList->SetSelection(wxNOT_FOUND);
        DisableKeepingKeys(m_downButton);
    } else {
        m_upButton->Enable(true);
        m_accountList->SetSelection(i + 1);
    }
    orderChanged = true;
}

// The record is copied before KeepListsOf runs, since that call works on the member copy and a
// later assignment would overwrite keptLists. The host is kept as a plain pointer.
void GestionComptes::SetRecord(const GestionComptesDTX& record, BooksHost& books)
{
    m_record = record;
    m_books = &books;
    KeepListsOf(m_record, m_record.keptLists);
}

AccountLists GestionComptes::KeptLists() const
{
    return KeptListsOf(m_record, m_record.keptLists);
}

// Builds the record for both uses of the account editor, with modify telling them apart. The list
// pointers lead into m_record.keptLists, so this dialog has to outlive the editor that reads them.
CompteDTX GestionComptes::EditorRecord(bool modify)
{
    CompteDTX record;
    record.modify = modify;
    // The editor starts from this dialog's lists, those it was given, and its save hands them back changed.
    const auto lend = [](const wxArrayString* given, const wxArrayString& kept) { return given ? &kept : nullptr; };
    const AccountNameLists& kept = m_record.keptLists;
    record.accounts = lend(m_record.accounts, kept.accounts);
    record.accountTypes = lend(m_record.accountTypes, kept.accountTypes);
    record.checkingAccounts = lend(m_record.checkingAccounts, kept.checkingAccounts);
    record.stockAccounts = lend(m_record.stockAccounts, kept.stockAccounts);
    record.consolidatedAccounts = m_record.consolidatedAccounts;
    record.groupKindLabels = m_record.groupKindLabels;
    record.font = m_record.font;
    record.boxFont = m_record.boxFont;
    record.comma = m_record.comma;
    record.annualBaseFiles = m_record.annualBaseFiles;
    return record;
}

void GestionComptes::OnNewAccount(wxCommandEvent&)
{
    m_accountList->SetSelection(wxNOT_FOUND);
    CompteDTX record = EditorRecord(false);
    {
        Compte editor(this, _("Account"), wxDefaultPosition, wxSize(800, 800));
        editor.SetRecord(record, *m_books);
        editor.ShowModal();
        // Taken whatever ShowModal returned, and inside the block because the result belongs to
        // the editor, which is destroyed at its end.
        m_record.keptLists = editor.Result().keptLists;
    }
    RefillList();
    // RefillList left no row chosen, so the buttons that need one go off together.
    m_upButton->Enable(false);
    m_downButton->Enable(false);
    m_modifyButton->Enable(false);
    m_deleteButton->Enable(false);
}

// Runs the account editor on the chosen account. The index and name are stored first, because the
// row's text changes afterwards while oldNames needs the name as it was.
void GestionComptes::OnModifyAccount(wxCommandEvent&)
{
    const int index = m_accountList->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    selection = index;
    modifiedName = m_accountList->GetString(index);
    CompteDTX record = EditorRecord(true);
    record.accountName = modifiedName;
    Compte editor(this, _("Account"), wxDefaultPosition, wxSize(800, 800));
    editor.SetRecord(record, *m_books);
    const int answer = editor.ShowModal();
    // The lists are taken even when the answer is not wxID_OK; only the name, balance and active
    // results depend on OK.
    m_record.keptLists = editor.Result().keptLists;
    if (answer != wxID_OK)
        return;
    const AccountEdited& edited = editor.Result();
    // The three vectors grow together, one entry for each accepted modification, so equal indexes
    // describe the same change. An account renamed from A to B and then from B to C leaves two
    // entries, A to B and B to C, to be read in order.
    m_record.oldNames.push_back(modifiedName);
    m_record.newNames.push_back(edited.accountName);
    m_record.initialBalances.push_back(edited.initialBalance);
    m_record.active = edited.active;
    // A renamed account keeps its place; should the saved order differ from the list's, the list
    // shows the order as saved, unless a move not yet applied is to decide the order.
    if (!orderChanged && m_record.accounts && m_record.keptLists.accounts.Index(edited.accountName, true) != selection) {
        RefillList();
        DisableKeepingKeys(m_upButton);
        DisableKeepingKeys(m_downButton);
        DisableKeepingKeys(m_modifyButton);
        DisableKeepingKeys(m_deleteButton);
    } else {
        m_accountList->SetString(selection, edited.accountName);
    }
    Refresh();
    Update();
}

void GestionComptes::OnDeleteAccount(wxCommandEvent&)
{
    const wxString name = SelectedName();
    if (name.empty() || !m_db)
        return;
    wxString question = _("Confirm the suppression of account '%'");
    // The name is put in by replacing text, not through a format call, so a name containing % is
    // not read as a format.
    question.Replace("%", name);
    if (AskQuestion(question, wxEmptyString, wxYES_NO, this) == wxYES) {
        const AccountDeletion deletion = DeleteAccount(*m_db, name, KeptLists());
        // The returned lists are taken before the outcome is looked at, so keptLists follows
        // DeleteAccount in each case.
        TakeAccountLists(m_record.keptLists, deletion.lists);
        switch (deletion.outcome) {
        case DeleteOutcome::HasTransactions:
            ShowMessage(_("It is impossible to suppress an account with transactions"), this);
            // Returns instead of breaking, so the refused account stays chosen with its buttons
            // usable. The other outcomes, and a No to the question, go on to the reset at the end.
            return;
        case DeleteOutcome::Failed:
            ShowBaseFailure(_("Update failed"), deletion.failure, this);
            break;
        case DeleteOutcome::Deleted:
            // Only this row is removed, so moves not yet applied stay visible in the box. A
            // consolidated deletion rebuilds the box instead and does not set deletedAccount.
            m_accountList->Delete(m_accountList->GetSelection());
            m_record.deletedAccount = name;
            break;
        case DeleteOutcome::DeletedConsolidated: {
            RefillList();
            Refresh();
            // xgettext:no-c-format
            wxString done = _("The consolidated account % is deleted");
            done.Replace("%", name);
            ShowMessage(done, this);
            break;
        }
        }
    }
    // No row stays chosen with its buttons off: a click on it chooses it again.
    if (m_accountList->GetSelection() != wxNOT_FOUND)
        m_accountList->SetSelection(wxNOT_FOUND);
    DisableKeepingKeys(m_modifyButton);
    DisableKeepingKeys(m_deleteButton);
    DisableKeepingKeys(m_upButton);
    DisableKeepingKeys(m_downButton);
}

// With no pending move it succeeds without touching the base. Otherwise it passes on the box's
// strings, which hold the displayed order.
bool GestionComptes::AcceptValues()
{
    if (!orderChanged)
        return true;
    if (!m_db) {
        ShowMessage(_("Update failed"), this);
        return false;
    }
    const std::optional<AccountLists> ordered = ApplyAccountOrder(*m_db, m_accountList->GetStrings(), KeptLists());
    // An empty result means that the order was not written. orderChanged stays true, so pressing
    // Apply again retries the write.
    if (!ordered) {
        ShowMessage(_("Update failed"), this);
        return false;
    }
    // The reordered lists replace the kept ones before the flag is cleared, so the record the
    // caller reads back has the written order.
    TakeAccountLists(m_record.keptLists, *ordered);
    orderChanged = false;
    return true;
}

// The dialog ends only when the values were accepted; after a failed write it stays open with the
// user's order still in the box.
void GestionComptes::OnApply(wxCommandEvent&)
{
    if (AcceptValues())
        EndModal(wxID_OK);
}
