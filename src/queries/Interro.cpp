// The query dialog: the period and its bases, the element lists, the criteria and the OK rule.
#include "queries/Interro.h"

#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "view/BooksHost.h"
#include "view/CompositesRecord.h"
#include "view/FeatureWindows.h"
#include "view/FolderPrompt.h"
#include "view/Lettres.h"
#include "view/AmountField.h"
#include "view/MessageBoxes.h"
#include "queries/query_result_rows.h"
#include "queries/query_results.h"
#include "queries/SimilarThirdParties.h"
#include "view/CategoryTree.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/rename_propagation.h"
#include "store/text_dates.h"
#include "view/AccountViewControls.h"
#include "view/ListMenu.h"
#include "view/TransactionListCtrl.h"
#include "view/sort_order.h"
#include "view/KeysHandOver.h"

namespace {

// LoadElementLists takes a list of bases, so a period that rests on a single base wraps its file
// in a list of one.
wxArrayString OneFile(const wxString& file)
{
    wxArrayString files;
    files.push_back(file);
    return files;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(InterroDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Interro, PatternDialog);

GroupsEdited QueryOnBase::EditGroups(wxWindow* parent, const wxString& title, const CompositesDTX& record)
{
    if (m_windows != nullptr) {
        // The books object is a local: the editor must be done with it when the call returns.
        BooksOnBases books(m_annual, nullptr, m_windows);
        return m_windows->EditGroups(parent, books, title, record);
    }
    // No editor: the rows stay as they were, unfinished.
    GroupsEdited unchanged;
    // Interro::EditGroups copies the returned rows over its own list whether or not the edit was
    // finished, so the rows received must be handed back; an empty result would wipe that list.
    if (record.groupRows != nullptr)
        unchanged.groupRows = *record.groupRows;
    return unchanged;
}

// The right clicks on the amount field and the plain lists have no entry here: wxWidgets does not
// pass mouse events up to the parent window, so those handlers have to be bound on the controls
// themselves. The tree right clicks are command-like events and do arrive here.
wxBEGIN_EVENT_TABLE(Interro, PatternDialog)
    EVT_CLOSE(Interro::OnClose)
    EVT_TIMER(Interro::ID_SETUP_TIMER, Interro::OnSetupTimer)
    EVT_RADIOBUTTON(Interro::ID_CURRENT, Interro::OnCurrentPeriod)
    EVT_RADIOBUTTON(Interro::ID_SELECT, Interro::OnSelectYearPeriod)
    EVT_RADIOBUTTON(Interro::ID_ALL_YEARS, Interro::OnAllYearsPeriod)
    EVT_BUTTON(Interro::ID_FROM, Interro::OnFromDate)
    EVT_BUTTON(Interro::ID_TO, Interro::OnToDate)
    EVT_BUTTON(Interro::ID_CLEAR_DATES, Interro::OnClearDates)
    EVT_LISTBOX(Interro::ID_PERIOD_LIST, Interro::OnPeriodListSelected)
    EVT_LISTBOX(Interro::ID_ACCOUNTS, Interro::OnAccountSelected)
    EVT_TREE_SEL_CHANGED(Interro::ID_ACCOUNT_GROUPS, Interro::OnAccountGroupSelected)
    EVT_TREE_ITEM_RIGHT_CLICK(Interro::ID_ACCOUNT_GROUPS, Interro::OnAccountGroupRightClick)
    EVT_CHECKBOX(Interro::ID_GROUPED_ACCOUNTS, Interro::OnGroupedAccountsCheck)
    EVT_BUTTON(Interro::ID_EDIT_ACCOUNT_GROUPS, Interro::OnEditAccountGroups)
    EVT_BUTTON(Interro::ID_THIRD_PARTY_LETTER, Interro::OnThirdPartyLetter)
    EVT_LISTBOX(Interro::ID_THIRD_PARTIES, Interro::OnThirdPartySelected)
    EVT_TREE_SEL_CHANGED(Interro::ID_THIRD_PARTY_GROUPS, Interro::OnThirdPartyGroupSelected)
    EVT_TREE_ITEM_RIGHT_CLICK(Interro::ID_THIRD_PARTY_GROUPS, Interro::OnThirdPartyGroupRightClick)
    EVT_CHECKBOX(Interro::ID_GROUPED_THIRD_PARTIES, Interro::OnGroupedThirdPartiesCheck)
    EVT_BUTTON(Interro::ID_EDIT_THIRD_PARTY_GROUPS, Interro::OnEditThirdPartyGroups)
    EVT_LISTBOX(Interro::ID_INSTRUMENTS, Interro::OnInstrumentSelected)
    EVT_BUTTON(Interro::ID_CATEGORY_LETTER, Interro::OnCategoryLetter)
    EVT_TREE_SEL_CHANGED(Interro::ID_CATEGORIES, Interro::OnCategorySelected)
    EVT_TREE_ITEM_RIGHT_CLICK(Interro::ID_CATEGORIES, Interro::OnCategoryTreeRightClick)
    EVT_TREE_SEL_CHANGED(Interro::ID_CATEGORY_GROUPS, Interro::OnCategoryGroupSelected)
    EVT_TREE_ITEM_RIGHT_CLICK(Interro::ID_CATEGORY_GROUPS, Interro::OnCategoryGroupRightClick)
    EVT_CHECKBOX(Interro::ID_GROUPED_CATEGORIES, Interro::OnGroupedCategoriesCheck)
    EVT_BUTTON(Interro::ID_EDIT_CATEGORY_GROUPS, Interro::OnEditCategoryGroups)
    EVT_TEXT(Interro::ID_AMOUNT, Interro::OnAmountText)
    EVT_RADIOBUTTON(Interro::ID_LESS, Interro::OnCriterionChanged)
    EVT_RADIOBUTTON(Interro::ID_MORE, Interro::OnCriterionChanged)
    EVT_RADIOBUTTON(Interro::ID_RECONCILED_YES, Interro::OnCriterionChanged)
    EVT_RADIOBUTTON(Interro::ID_RECONCILED_NO, Interro::OnCriterionChanged)
    EVT_RADIOBUTTON(Interro::ID_RECONCILED_ALL, Interro::OnCriterionChanged)
    EVT_TEXT(Interro::ID_NOTE, Interro::OnCriterionChanged)
    EVT_LIST_COL_CLICK(Interro::ID_RESULTS, Interro::OnResultColumnClick)
    EVT_LIST_ITEM_RIGHT_CLICK(Interro::ID_RESULTS, Interro::OnResultRightClick)
    EVT_MENU(Interro::ID_TOTALIZE, Interro::OnTotalize)
    EVT_BUTTON(Interro::ID_EXPORT, Interro::ExportToXls)
    EVT_BUTTON(wxID_OK, Interro::OnOK)
    EVT_BUTTON(wxID_CANCEL, Interro::OnCancel)
wxEND_EVENT_TABLE()

Interro::Interro()
{
    Init();
}

Interro::Interro(wxWindow* parent, const wxString& title)
{
    Init();
    Create(parent, title);
}

// The one-shot timer names this dialog as its owner, so it is stopped before the members are torn
// down.
Interro::~Interro()
{
    m_setupTimer.Stop();
}

// Gives both constructors the same starting sort, latest operation first. TransferDataToWindow
// sets the same pair again at each showing, so a header click does not outlive the showing it was
// made in; a change of default belongs in both places.
void Interro::Init()
{
    m_sortColumn = "DateOperation";
    m_sortDirection = "DESC";
}

// Returns false before any control exists when the window cannot be made. Most of the handlers use
// their controls without a test, so a dialog whose creation failed must not be used.
bool Interro::Create(wxWindow* parent, const wxString& title)
{
    const long style = PatternDialogStyle | wxMINIMIZE_BOX | wxMAXIMIZE_BOX;
    if (!CreatePatternDialog(parent, ID_INTERRO, title, wxDefaultPosition, wxDefaultSize, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

// wxWidgets calls this each time the dialog is shown, so SetRecord has to come first: the fonts,
// the year label and the list of exercises are all read from the record here. The element lists
// are left to the timer started at the end.
bool Interro::TransferDataToWindow()
{
    // Done before the record's font reaches the controls in the next step.
    if (m_toggleOverhead.empty())
        MeasureToggles();
    if (m_record.look.dialogFont.IsOk())
        SetFontRecursively(this, m_record.look.dialogFont);
    m_periodBox->SetLabel(_("Year") + " (" + _("Current: ") + m_record.exercise.exerciseLabel + ")");
    // The recursive call above gave every child the plain font, so these two labels get their own
    // fonts after it; the other way round they would lose them.
    if (m_record.look.dialogFont.IsOk()) {
        m_greyedItemsNote->SetFont(m_record.look.dialogFont.Scaled(1.2f));
        m_deselectLabel->SetFont(m_record.look.dialogFont.Bold());
    }
    // On two lines when needed, so that the dialog fits the screen.
    m_greyedItemsNote->Wrap(900);
    FitTextsToFont();
    // Both pickers are made once and kept for later showings. Having one for each end of the range
    // lets each reopen on the day last seen in it.
    if (!m_fromPicker)
        m_fromPicker = new Date(this, _("Date"), wxDefaultPosition, wxSize(400, 300));
    if (!m_toPicker)
        m_toPicker = new Date(this, _("Date"), wxDefaultPosition, wxSize(400, 300));
    // A record without base files gives no exercise texts, and the year list then stays empty.
    const QueryExercises exercises =
        m_record.lists.baseFiles ? QueryExerciseTexts(*m_record.lists.baseFiles, BaseWord()) : QueryExercises();
    m_exerciseTexts = exercises.texts;
    m_fiscalYear = exercises.fiscalYear;
    m_sortColumn = "DateOperation";
    m_sortDirection = "DESC";
    Layout();
    // The lists fill a moment later, once the dialog is on screen.
    m_setupTimer.SetOwner(this, ID_SETUP_TIMER);
    m_setupTimer.StartOnce(100);
    return wxDialog::TransferDataToWindow();
}

// The prefix holds the folder and the start of the file name; only the latter is kept. A prefix of
// "/books/Compta" gives "Compta", the word by which the bases are told from the folder's other
// files.
wxString Interro::BaseWord() const
{
    return wxFileName(m_record.exercise.basePrefix).GetFullName();
}

// With the prefix "/books/Compta" and the exercise "2023" the result is "/books/Compta2023.db".
// The prefix already holds the folder, so no separator is added.
wxString Interro::BaseFileOf(const wxString& exerciseText) const
{
    return m_record.exercise.basePrefix + exerciseText + ".db";
}

// Makes m_db the base of the given exercise. The former base is closed first, so after a failure
// m_db is closed rather than still on the old exercise, and code that uses it later must test
// IsOpen, as OnAccountSelected does. m_periodText takes the requested exercise even when the
// opening fails. The user has already been told when false comes back.
bool Interro::OpenPeriodBase(const wxString& exerciseText)
{
    if (m_db.IsOpen())
        m_db.Close();
    m_periodText = exerciseText;
    const wxString file = BaseFileOf(exerciseText);
    const wxString failure = wxString::Format(_("Cannot open %s"), file);
    // Read-only and never created: the query writes nothing.
    if (!wxFileName::FileExists(file)) {
        ShowMessage(failure + "\n\n" + _("The base cannot be found or opened."), this);
        return false;
    }
    try {
        m_db.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
        return true;
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(failure, e, this);
        return false;
    }
}

// Reads the elements of all the given files into m_lists and leaves the controls alone;
// FillElementControls must follow for them to appear. The reading goes by file name, not through
// m_db, which is why one call can cover several exercises.
void Interro::LoadElementLists(const wxArrayString& files)
{
    Refresh();
    wxString failed;
    if (!LoadQueryElementLists(files, m_lists, {}, &failed))
        ShowMessage(wxString::Format(_("Cannot read %s"), failed), this);
}

void Interro::ClearElementLists()
{
    m_lists = QueryElementLists();
}

// Empties the display only: m_run keeps the rows of the last query, and OnResultColumnClick counts
// on that to show them again in another order. The tests let it be called when the button or the
// list does not exist.
void Interro::ClearResults()
{
    // The note and the export go away with the rows they speak of.
    m_greyedItemsNote->Hide();
    if (m_exportButton)
        m_exportButton->Enable(false);
    if (m_resultList)
        m_resultList->DeleteAllItems();
}

// Carries m_lists into the controls after a change of period. The four tree roots are stored anew
// each time, because the item ids of the former content no longer hold once a tree is refilled.
// Each flat control and its tree of groups take turns on screen, and the check box decides which
// one shows.
void Interro::FillElementControls()
{
    m_thirdPartyList->Set(m_lists.thirdParties);
    m_instrumentList->Set(m_lists.instruments);
    // The "All accounts" line goes into a copy, so that m_lists.accounts keeps real accounts only;
    // the group editor offers that list as its candidates. The line takes index 0, so real
    // accounts start at 1 in the control.
    wxArrayString accounts = m_lists.accounts;
    accounts.Insert(_("All accounts"), 0);
    m_accountList->Set(accounts);
    m_accountList->SetSelection(0);
    m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, &m_lists.categories);
    m_categoryTree->Show(!m_groupedCategoriesBox->IsChecked());
    m_categoryGroupRoot = FillCategoryTree(m_categoryGroupTree, wxEmptyString, &m_lists.categoryGroups);
    m_thirdPartyGroupRoot = FillCategoryTree(m_thirdPartyGroupTree, wxEmptyString, &m_lists.thirdPartyGroups);
    m_accountGroupRoot = FillCategoryTree(m_accountGroupTree, wxEmptyString, &m_lists.accountGroups);
    m_categoryGroupTree->Show(m_groupedCategoriesBox->IsChecked());
    m_thirdPartyGroupTree->Show(m_groupedThirdPartiesBox->IsChecked());
    m_accountGroupTree->Show(m_groupedAccountsBox->IsChecked());
    m_accountList->Show(!m_groupedAccountsBox->IsChecked());
    m_thirdPartyList->Show(!m_groupedThirdPartiesBox->IsChecked());
    FitElementLists();
}

// Goes back to the displayed exercise: period mode 0, no dates, the whole year. It sets the bounds
// of the date pickers, fills the month list, then opens the base and loads its elements. When the
// base cannot be opened the lists stay as emptied here, and the controls are still filled so that
// nothing of the former period remains in them.
void Interro::SetCurrentPeriod()
{
    m_periodMode = 0;
    m_monthIndex = 0;
    m_fromText->Clear();
    m_toText->Clear();
    m_from.reset();
    m_to.reset();
    ClearElementLists();

    // The books count months from 1 and wxDateTime from 0, hence the "- 1" below; the clamp keeps
    // the cast within the enumeration whatever the record holds. An exercise from month 7 of 2023
    // to month 6 of 2024 runs from 1 July 2023 to 30 June 2024.
    const int startMonth = std::clamp(m_record.exercise.monthStartOfExercise, 1, 12);
    const int endMonth = std::clamp(m_record.exercise.monthEndOfExercise, 1, 12);
    m_exerciseFirstDay = wxDateTime(1, static_cast<wxDateTime::Month>(startMonth - 1), m_record.exercise.startYear);
    m_exerciseLastDay = wxDateTime(1, static_cast<wxDateTime::Month>(endMonth - 1), m_record.exercise.endYear);
    // Set on the first of the month above and moved here to its last day, which gets 28, 29, 30
    // and 31 right without a table.
    m_exerciseLastDay.SetToLastMonthDay();
    m_dateRecord.firstDate = m_exerciseFirstDay;
    m_dateRecord.lastDate = m_exerciseLastDay;

    m_periodLabel->SetLabel(_("Month"));
    wxArrayString months;
    // Entry 0 stands for the whole year and entry i for month i, so the selected index is the
    // month number itself. A latest month of 5 gives six entries, "All" and five months; 0 gives
    // "All" alone. The names come from the record while it has enough of them, else from
    // wxWidgets.
    for (int i = 0; i <= std::clamp(m_record.exercise.latestMonth, 0, 12); ++i)
        months.push_back(m_record.lists.monthNames && i < static_cast<int>(m_record.lists.monthNames->size())
                             ? (*m_record.lists.monthNames)[i]
                             : (i == 0 ? _("All") : wxDateTime::GetMonthName(static_cast<wxDateTime::Month>(i - 1))));
    m_periodList->Set(months);
    m_periodList->SetSelection(0);
    m_periodList->Enable(true);

    if (OpenPeriodBase(m_record.exercise.yearText))
        LoadElementLists(OneFile(BaseFileOf(m_record.exercise.yearText)));
    FillElementControls();
}

void Interro::OnCurrentPeriod(wxCommandEvent&)
{
    ClearResults();
    SetCurrentPeriod();
}

// Period mode 1 has no base until a year is picked: the open one is closed, the elements are
// emptied, and OnPeriodListSelected loads them again for the chosen exercise.
void Interro::OnSelectYearPeriod(wxCommandEvent&)
{
    ClearResults();
    if (m_db.IsOpen())
        m_db.Close();
    m_periodMode = 1;
    ClearElementLists();
    m_periodList->Set(m_exerciseTexts);
    m_periodLabel->SetLabel(_("Year"));
    m_periodList->Enable(true);
    m_accountList->Clear();
    m_thirdPartyList->Clear();
    m_instrumentList->Clear();
    m_categoryTree->DeleteAllItems();
    m_categoryGroupTree->DeleteAllItems();
    m_thirdPartyGroupTree->DeleteAllItems();
    m_accountGroupTree->DeleteAllItems();
    // DeleteAllItems has made the old ids worthless; an invalid id is what OnCategoryLetter tests
    // for before it walks the tree.
    m_categoryRoot = m_categoryGroupRoot = m_thirdPartyGroupRoot = m_accountGroupRoot = wxTreeItemId();
}

// The same list holds years in mode 1 and months in mode 0. A year means another base, with its
// own accounts, third parties and categories to load; a month only narrows the query on the base
// already open.
void Interro::OnPeriodListSelected(wxCommandEvent&)
{
    ClearResults();
    const int selection = m_periodList->GetSelection();
    if (m_periodMode == 1 && selection != wxNOT_FOUND) {
        m_monthIndex = -1;
        const wxString chosen = m_periodList->GetString(selection);
        m_periodBox->SetLabel(_("Year") + " (" + _("Current: ") + chosen + ")");
        if (OpenPeriodBase(chosen))
            LoadElementLists(OneFile(BaseFileOf(chosen)));
        FillElementControls();
    } else if (m_periodMode == 0) {
        m_monthIndex = selection;
    }
    UpdateOkButton();
}

// In this mode m_db is still the displayed exercise's base, used for the instruments of an
// account, while the element lists come from every base file of the record. The period list is
// emptied and turned off, since neither a month nor a year is to be chosen.
void Interro::OnAllYearsPeriod(wxCommandEvent&)
{
    ClearResults();
    OpenPeriodBase(m_record.exercise.yearText);
    m_periodMode = 2;
    m_fromText->Clear();
    m_toText->Clear();
    m_from.reset();
    m_to.reset();
    ClearElementLists();
    // Base by base: every exercise of the folder, whatever their number.
    if (m_record.lists.baseFiles)
        LoadElementLists(ExerciseBaseFiles(*m_record.lists.baseFiles, BaseWord()));
    FillElementControls();
    m_periodList->Clear();
    m_periodList->Enable(false);
}

void Interro::SetPeriodControlsEnabled(bool enabled)
{
    m_currentRadio->Enable(enabled);
    m_selectRadio->Enable(enabled);
    m_allYearsRadio->Enable(enabled);
    m_periodList->Enable(enabled);
}

// Takes the locale's short date and turns slashes into dashes: "03/15/24" is shown as "03-15-24".
// Period only tests whether the fields are empty; the dates themselves travel in m_from and m_to,
// so this text is never read back as a date.
wxString Interro::PickerDateText(const wxDateTime& date) const
{
    wxString text = date.Format("%x");
    text.Replace("/", "-");
    return text;
}

// The period controls are turned off while a range is being chosen. A cancel gives them back; an
// accepted date leaves them off until OnClearDates.
void Interro::OnFromDate(wxCommandEvent&)
{
    ClearResults();
    m_thirdPartyList->SetSelection(wxNOT_FOUND);
    SetPeriodControlsEnabled(false);
    // The bounds are set again at each opening, as m_dateRecord is overwritten by what the picker
    // returns.
    m_dateRecord.firstDate = m_exerciseFirstDay;
    m_dateRecord.lastDate = m_exerciseLastDay;
    m_fromPicker->SetRecord(m_dateRecord);
    if (m_fromPicker->ShowModal() != wxID_OK) {
        SetPeriodControlsEnabled(true);
        return;
    }
    ClearResults();
    m_dateRecord = m_fromPicker->Record();
    const CivilDate from = CivilDateOf(m_dateRecord.pickedDate);
    const BaseYears years = m_record.lists.baseFiles ? BaseYearsOf(*m_record.lists.baseFiles, BaseWord()) : BaseYears();
    // Tested before m_from is set, so a refused day leaves the former date and its text untouched.
    // A first year of 0 means none is known, and the message then shows nothing between its
    // brackets.
    if (!FromDateAllowed(from, years)) {
        wxString message = _("Cannot query prior to first base (*)");
        message.Replace("*", years.first ? wxString::Format("%d", years.first) : wxString());
        ShowMessage(message, this);
        return;
    }
    m_from = from;
    m_fromText->ChangeValue(PickerDateText(m_dateRecord.pickedDate));
    m_clearButton->Enable(true);
    // The second date can be asked for only once the first is accepted; OnClearDates turns this
    // button off again.
    m_toButton->Enable(true);
    UpdateOkButton();
}

void Interro::OnToDate(wxCommandEvent&)
{
    ClearResults();
    m_dateRecord.firstDate = m_exerciseFirstDay;
    m_dateRecord.lastDate = m_exerciseLastDay;
    m_toPicker->SetRecord(m_dateRecord);
    if (m_toPicker->ShowModal() != wxID_OK) {
        SetPeriodControlsEnabled(true);
        return;
    }
    m_dateRecord = m_toPicker->Record();
    const CivilDate to = CivilDateOf(m_dateRecord.pickedDate);
    const BaseYears years = m_record.lists.baseFiles ? BaseYearsOf(*m_record.lists.baseFiles, BaseWord()) : BaseYears();
    if (!ToDateAllowed(to, years)) {
        wxString message = _("Cannot query beyond the latest base (*)");
        message.Replace("*", years.last ? wxString::Format("%d", years.last) : wxString());
        ShowMessage(message, this);
        return;
    }
    m_to = to;
    wxString fromText = m_fromText->GetValue();
    wxString toText = PickerDateText(m_dateRecord.pickedDate);
    // The dates are passed together with their texts, so that each field still shows the date that
    // stands behind it once the two are in order. Both fields are therefore written back, not just
    // the second.
    OrderDateRange(m_from, m_to, fromText, toText);
    m_fromText->ChangeValue(fromText);
    m_toText->ChangeValue(toText);
    // The range takes the place of the month: with no selection left, Period hands on a month
    // index of -1 in mode 0.
    m_periodList->SetSelection(wxNOT_FOUND);
    m_periodList->Enable(false);
    UpdateOkButton();
}

// The texts and the dates are cleared together, because Period looks at the texts to decide
// whether m_from and m_to count. OK is turned off outright here, without UpdateOkButton, and waits
// for the next change of a criterion.
void Interro::OnClearDates(wxCommandEvent&)
{
    m_fromText->Clear();
    m_toText->Clear();
    m_from.reset();
    m_to.reset();
    m_toButton->Enable(false);
    DisableKeepingKeys(m_clearButton);
    m_currentRadio->Enable(true);
    m_selectRadio->Enable(true);
    m_allYearsRadio->Enable(true);
    ClearResults();
    m_okButton->Enable(false);
}

// Index 0 is "All accounts" and leaves m_accounts empty, which stands for no restriction. For a
// real account the instrument list is narrowed to what the open base gives for it; when the base
// is closed or cannot be read, the list stays as it was and the account remains chosen.
void Interro::OnAccountSelected(wxCommandEvent&)
{
    const int selection = m_accountList->GetSelection();
    m_accounts.clear();
    if (selection > 0) {
        const wxString account = m_accountList->GetString(selection);
        m_accounts.push_back(account);
        wxArrayString labels;
        try {
            if (m_db.IsOpen() && InstrumentsOfAccount(m_db, account, labels))
                ShowInstruments(labels);
        } catch (const wxSQLite3Exception& error) {
            ShowBaseFailure(wxString(), error, this);
        }
    } else {
        // Every account: every instrument again, not the last account's.
        ShowInstruments(m_lists.instruments);
    }
    UpdateOkButton();
}

void Interro::ShowInstruments(const wxArrayString& labels)
{
    // Read before Set, which replaces the items and drops the selection.
    const int chosen = m_instrumentList->GetSelection();
    const wxString shown = chosen != wxNOT_FOUND ? m_instrumentList->GetString(chosen) : wxString();
    m_instrumentList->Set(labels);
    // The instrument chosen stays chosen where the new list offers it; else no hidden criterion stays.
    const int again = shown.empty() ? wxNOT_FOUND : m_instrumentList->FindString(shown, true);
    if (again != wxNOT_FOUND)
        m_instrumentList->SetSelection(again);
    else
        m_instrument.clear();
}

// Goes one level down only, in the order of the tree; an item without children gives an empty
// list.
wxArrayString Interro::ChildLabels(wxTreeCtrl* tree, const wxTreeItemId& item) const
{
    wxArrayString labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        labels.push_back(tree->GetItemText(child));
    return labels;
}

// Shared by the three trees of groups. Only an item directly under the root that has members
// counts as a group, and its members' labels become the criterion through GroupMemberValues. The
// reference picks the member to fill, so the rest of the method need not know the kind.
void Interro::GroupSelected(wxTreeCtrl* tree, const wxTreeItemId& root, GroupKind kind)
{
    wxArrayString& criterion = kind == GroupKind::Accounts       ? m_accounts
                               : kind == GroupKind::ThirdParties ? m_thirdParties
                                                                 : m_categories;
    // The single name must go too: OnOK falls back on m_thirdParty when m_thirdParties is empty,
    // and an earlier choice from the flat list would come back that way.
    if (kind == GroupKind::ThirdParties) {
        m_thirdParties.clear();
        m_thirdParty.clear();
    }
    const wxTreeItemId item = tree->GetSelection();
    if (item.IsOk() && tree->ItemHasChildren(item) && tree->GetItemParent(item) == root) {
        ClearResults();
        criterion = GroupMemberValues(kind, ChildLabels(tree, item));
    } else {
        // A member, or a group without members, is no criterion.
        if (item.IsOk())
            tree->Unselect();
        criterion.clear();
    }
    UpdateOkButton();
}

void Interro::OnAccountGroupSelected(wxTreeEvent&)
{
    GroupSelected(m_accountGroupTree, m_accountGroupRoot, GroupKind::Accounts);
}

void Interro::OnThirdPartyGroupSelected(wxTreeEvent&)
{
    GroupSelected(m_thirdPartyGroupTree, m_thirdPartyGroupRoot, GroupKind::ThirdParties);
}

void Interro::OnCategoryGroupSelected(wxTreeEvent&)
{
    GroupSelected(m_categoryGroupTree, m_categoryGroupRoot, GroupKind::Categories);
}

// The criterion is dropped at each switch, since a choice made in the control now hidden would go
// on narrowing the query unseen. Layout then gives the place of the hidden control to the one
// shown.
void Interro::ShowGroupedAccounts(bool on)
{
    m_accounts.clear();
    m_editAccountGroupsButton->Enable(on);
    m_groupedAccountsLabel->Show(on);
    m_accountGroupTree->Show(on);
    m_accountLabel->Show(!on);
    m_accountList->Show(!on);
    Layout();
    UpdateOkButton();
}

void Interro::ShowGroupedThirdParties(bool on)
{
    // Either of the two is enough to make a third-party criterion in OnOK, so both are emptied.
    m_thirdParty.clear();
    m_thirdParties.clear();
    m_editThirdPartyGroupsButton->Enable(on);
    m_groupedThirdPartiesLabel->Show(on);
    m_thirdPartyGroupTree->Show(on);
    m_thirdPartyLabel->Show(!on);
    m_thirdPartyList->Show(!on);
    Layout();
    UpdateOkButton();
}

void Interro::ShowGroupedCategories(bool on)
{
    m_categories.clear();
    m_editCategoryGroupsButton->Enable(on);
    m_groupedCategoriesLabel->Show(on);
    m_categoryGroupTree->Show(on);
    m_categoryLabel->Show(!on);
    m_categoryTree->Show(!on);
    Layout();
    UpdateOkButton();
}

void Interro::OnGroupedAccountsCheck(wxCommandEvent&)
{
    ShowGroupedAccounts(m_groupedAccountsBox->IsChecked());
}

void Interro::OnGroupedThirdPartiesCheck(wxCommandEvent&)
{
    // The count of items belongs to a choice of similar names in the flat list and means nothing
    // for a group.
    m_itemsLabel->SetLabel(wxEmptyString);
    ShowGroupedThirdParties(m_groupedThirdPartiesBox->IsChecked());
    m_thirdPartyLetterButton->Enable(!m_groupedThirdPartiesBox->IsChecked());
}

void Interro::OnGroupedCategoriesCheck(wxCommandEvent&)
{
    ShowGroupedCategories(m_groupedCategoriesBox->IsChecked());
    // The letter button scrolls the flat tree, which is hidden while the groups are shown.
    m_categoryLetterButton->Enable(!m_groupedCategoriesBox->IsChecked());
}

// One path for the three kinds: the switch gathers the labels, the rows, the candidates and the
// controls of the kind, and the rest works through pointers. The number behind the kind also
// serves as the index of its label, so the order of GroupKind and that of groupKindLabels must
// agree.
void Interro::EditGroups(GroupKind kind)
{
    CompositesDTX record;
    const int index = static_cast<int>(kind);
    if (m_record.lists.groupKindLabels && index < static_cast<int>(m_record.lists.groupKindLabels->size()))
        record.kindLabel = (*m_record.lists.groupKindLabels)[index];
    record.kind = kind;
    record.font = m_record.look.dialogFont;
    record.groupKindLabels = m_record.lists.groupKindLabels;
    // Groups live in the displayed exercise's base, in every period mode.
    wxArrayString accounts = m_lists.accounts;
    wxTreeCtrl* tree = nullptr;
    wxTreeItemId* root = nullptr;
    wxCheckBox* grouped = nullptr;
    wxArrayString* groupRows = nullptr; // the list the editor's changes come back to
    switch (kind) {
    case GroupKind::Categories:
        record.candidatesLabel = _("Categories");
        record.groupLabel = _("Grouped categories");
        record.namePrompt = _("Group name");
        record.groupRows = &m_lists.categoryGroups;
        groupRows = &m_lists.categoryGroups;
        record.candidates = &m_lists.categories;
        tree = m_categoryGroupTree;
        root = &m_categoryGroupRoot;
        grouped = m_groupedCategoriesBox;
        break;
    case GroupKind::ThirdParties:
        record.candidatesLabel = _("Third parties");
        record.groupLabel = _("Grouped third parties");
        record.groupRows = &m_lists.thirdPartyGroups;
        groupRows = &m_lists.thirdPartyGroups;
        record.candidates = &m_lists.thirdParties;
        tree = m_thirdPartyGroupTree;
        root = &m_thirdPartyGroupRoot;
        grouped = m_groupedThirdPartiesBox;
        break;
    // Accounts take the default branch, so the tree, the root, the check box and the rows are set
    // whatever the kind, and none is null further down.
    default:
        record.candidatesLabel = _("Accounts");
        record.groupLabel = _("Grouped accounts");
        record.groupRows = &m_lists.accountGroups;
        groupRows = &m_lists.accountGroups;
        // Points to the local copy, which lives until the editor has returned.
        record.candidates = &accounts;
        tree = m_accountGroupTree;
        root = &m_accountGroupRoot;
        grouped = m_groupedAccountsBox;
        break;
    }
    if (!m_host->AnnualBase())
        return;
    const GroupsEdited edited = m_host->EditGroups(this, record.kindLabel, record);
    *groupRows = edited.groupRows;
    // The rows have been taken over in either case, but the tree is rebuilt only after a finished
    // edit.
    if (!edited.finished)
        return;
    *root = FillCategoryTree(tree, wxEmptyString, groupRows);
    FitElementLists();
    grouped->Enable(true);
}

void Interro::OnEditAccountGroups(wxCommandEvent&)
{
    EditGroups(GroupKind::Accounts);
}

void Interro::OnEditThirdPartyGroups(wxCommandEvent&)
{
    EditGroups(GroupKind::ThirdParties);
}

void Interro::OnEditCategoryGroups(wxCommandEvent&)
{
    EditGroups(GroupKind::Categories);
}

// Lines the picker up with the left edge of the control it serves, at the height of the dialog's
// top. A child's position is relative to its parent, so the control has to be a direct child of
// the dialog for the sum to be a screen position.
wxPoint Interro::LetterPickerPosition(wxWindow* beside) const
{
    return wxPoint(GetPosition().x + beside->GetPosition().x, GetPosition().y);
}

void Interro::OnThirdPartyLetter(wxCommandEvent&)
{
    Lettres picker(this, wxID_ANY, wxEmptyString, LetterPickerPosition(m_thirdPartyList));
    const int chosen = picker.ShowModal();
    // The result is used as a character code: 77 looks for the first name that begins with "M" or
    // "m". The list is scrolled there without selecting anything, so the criteria and the results
    // stay as they are.
    if (chosen > 0) {
        for (unsigned i = 0; i < m_thirdPartyList->GetCount(); ++i) {
            const wxString name = m_thirdPartyList->GetString(i);
            if (!name.empty() && wxString(name[0]).Upper() == wxString(wxUniChar(chosen))) {
                m_thirdPartyList->SetFirstItem(static_cast<int>(i));
                break;
            }
        }
    }
    m_thirdPartyList->SetFocus();
}

void Interro::OnCategoryLetter(wxCommandEvent&)
{
    Lettres picker(this, wxID_ANY, wxEmptyString, LetterPickerPosition(m_categoryTree));
    const int chosen = picker.ShowModal();
    if (chosen > 0 && m_categoryRoot.IsOk()) {
        wxTreeItemIdValue cookie;
        // Only the main categories, the direct children of the root, are looked at.
        for (wxTreeItemId item = m_categoryTree->GetFirstChild(m_categoryRoot, cookie); item.IsOk();
             item = m_categoryTree->GetNextChild(m_categoryRoot, cookie)) {
            const wxString name = m_categoryTree->GetItemText(item);
            if (!name.empty() && name[0] == wxUniChar(chosen)) {
                // Scrolled to the last main item first, so that the found one ends at the top.
                const wxTreeItemId last = m_categoryTree->GetLastChild(m_categoryRoot);
                if (last.IsOk())
                    m_categoryTree->ScrollTo(last);
                m_categoryTree->ScrollTo(item);
                break;
            }
        }
    }
    m_categoryTree->SetFocus();
}

// A chosen name may have near twins in the list. FindSimilarNames gathers them, and when there are
// at least two names the user says which to keep. With three offered and two kept, the label reads
// "2 items" and both go into the query; with one kept, m_thirdParties holds that name alone and
// the label stays empty.
void Interro::OnThirdPartySelected(wxCommandEvent&)
{
    m_thirdParties.clear();
    m_itemsLabel->SetLabel(wxEmptyString);
    ClearResults();
    const int selection = m_thirdPartyList->GetSelection();
    if (selection == wxNOT_FOUND) {
        m_thirdParty.clear();
        UpdateOkButton();
        return;
    }
    m_thirdParty = m_thirdPartyList->GetString(selection);
    const SimilarNames similar = FindSimilarNames(m_thirdPartyList->GetStrings(), m_thirdParty);
    m_thirdParties = similar.names;
    if (m_thirdParties.size() >= 2) {
        SimilarThirdPartiesDTX record;
        record.font = m_record.look.dialogFont;
        record.tickedIndex = similar.ticked;
        // The dialog works on this very array by pointer, so it is replaced only after ShowModal
        // has returned.
        record.names = &m_thirdParties;
        SimilarThirdParties dialog;
        dialog.Create(this, _("Similar Third Parties"), wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        const int answer = dialog.ShowModal();
        m_thirdParties = dialog.Record().kept;
        // Nothing kept counts as a cancel: no name stays chosen without a condition behind it.
        if (answer != wxID_OK || m_thirdParties.empty()) {
            m_thirdParties.clear();
            m_thirdParty.clear();
            m_thirdPartyList->SetSelection(wxNOT_FOUND);
        } else if (m_thirdParties.size() >= 2) {
            m_itemsLabel->SetLabel(wxString::Format(_("%d items"), static_cast<int>(m_thirdParties.size())));
            // The label has just received a longer text, so its room is worked out again before
            // the layout.
            FitTextsToFont();
            m_itemsLabel->Show();
            Layout();
        }
    }
    UpdateOkButton();
}

// The list shows display terms while the query needs the stored ones. The two term lists run in
// parallel: a shown term found at index 3 of dbTermsLocal is searched for as entry 3 of
// dbTermsEnglish.
void Interro::OnInstrumentSelected(wxCommandEvent&)
{
    ClearResults();
    const int selection = m_instrumentList->GetSelection();
    m_instrument.clear();
    if (selection != wxNOT_FOUND) {
        const wxString shown = m_instrumentList->GetString(selection);
        const int index = m_record.lists.dbTermsLocal ? m_record.lists.dbTermsLocal->Index(shown, true) : wxNOT_FOUND;
        // A name with no display term is taken as stored.
        m_instrument = index != wxNOT_FOUND && m_record.lists.dbTermsEnglish &&
                               index < static_cast<int>(m_record.lists.dbTermsEnglish->size())
                           ? (*m_record.lists.dbTermsEnglish)[index]
                           : shown;
    }
    UpdateOkButton();
}

void Interro::OnCategorySelected(wxTreeEvent&)
{
    const wxTreeItemId item = m_categoryTree->GetSelection();
    // The event may also come when the selection has gone, and then there is nothing to read.
    if (!item.IsOk())
        return;
    ClearResults();
    const wxTreeItemId parent = m_categoryTree->GetItemParent(item);
    // A main category is passed with the labels of its subcategories, so that the choice can cover
    // them; a subcategory is passed with the name of its parent and no list.
    if (parent == m_categoryRoot)
        m_categories = CategoriesOfTreeItem(wxEmptyString, m_categoryTree->GetItemText(item),
                                            ChildLabels(m_categoryTree, item));
    else
        m_categories = CategoriesOfTreeItem(m_categoryTree->GetItemText(parent), m_categoryTree->GetItemText(item), {});
    UpdateOkButton();
}

// Keeps m_amount in step with the field. An empty field means no amount criterion and puts the
// comparison back to "equal"; a text that is no amount leaves m_amount empty, and UpdateOkButton,
// which reads the text again, keeps OK off.
void Interro::OnAmountText(wxCommandEvent&)
{
    // Changes of the field made while m_quiet is set are not taken as typing.
    if (m_quiet)
        return;
    // Read whole and never rewritten: what is no amount stays as typed, shown refused.
    const std::optional<Money> cents = CheckAmountField(m_amountText, m_record.look.commaSeparator);
    if (m_amountText->GetValue().empty()) {
        for (wxRadioButton* radio : {m_equalRadio, m_lessRadio, m_moreRadio})
            radio->Enable(false);
        m_equalRadio->SetValue(true);
        m_amount.reset();
    } else {
        ClearResults();
        for (wxRadioButton* radio : {m_equalRadio, m_lessRadio, m_moreRadio})
            radio->Enable(true);
        m_amount = cents;
    }
    UpdateOkButton();
}

void Interro::OnAmountRightDown(wxMouseEvent&)
{
    // ChangeValue sends no text event, so OnAmountText does not run and the amount is reset by
    // hand.
    m_amountText->ChangeValue(wxEmptyString);
    m_amount.reset();
    ClearResults();
    UpdateOkButton();
}

// A right click takes the choice back. The selection and the criterion behind it are cleared
// together, as in the handlers that follow; with the selection alone gone, the query would still
// be narrowed by an instrument no longer shown.
void Interro::OnInstrumentRightDown(wxMouseEvent&)
{
    m_instrumentList->SetSelection(wxNOT_FOUND);
    m_instrument.clear();
    ClearResults();
    UpdateOkButton();
}

void Interro::OnPeriodListRightDown(wxMouseEvent&)
{
    m_periodList->SetSelection(wxNOT_FOUND);
    // -1 stands for no entry chosen, unlike 0, which is the whole year.
    m_monthIndex = -1;
    ClearResults();
    UpdateOkButton();
}

void Interro::OnAccountListRightDown(wxMouseEvent&)
{
    m_accounts.clear();
    m_accountList->SetSelection(wxNOT_FOUND);
    UpdateOkButton();
}

void Interro::OnThirdPartyListRightDown(wxMouseEvent&)
{
    m_thirdPartyList->SetSelection(wxNOT_FOUND);
    m_thirdParty.clear();
    m_thirdParties.clear();
    m_itemsLabel->SetLabel(wxEmptyString);
    ClearResults();
    UpdateOkButton();
}

void Interro::OnAccountGroupRightClick(wxTreeEvent& event)
{
    m_accountGroupTree->Unselect();
    m_accounts.clear();
    ClearResults();
    UpdateOkButton();
    event.Skip();
}

void Interro::OnThirdPartyGroupRightClick(wxTreeEvent&)
{
    m_thirdPartyGroupTree->Unselect();
    m_thirdParty.clear();
    m_thirdParties.clear();
    ClearResults();
    UpdateOkButton();
}

void Interro::OnCategoryTreeRightClick(wxTreeEvent&)
{
    m_categoryTree->Unselect();
    // Cleared here because OnCategorySelected returns at once when nothing is selected and would
    // leave the old categories in force.
    m_categories.clear();
    ClearResults();
    UpdateOkButton();
}

void Interro::OnCategoryGroupRightClick(wxTreeEvent& event)
{
    m_categoryGroupTree->Unselect();
    m_categories.clear();
    ClearResults();
    UpdateOkButton();
    event.Skip();
}

void Interro::OnCriterionChanged(wxCommandEvent&)
{
    UpdateOkButton();
}

// Gathers what is chosen and typed at this moment and lets QueryOkAllowed decide. It reads the
// controls and the criteria members alike, so a handler must update its member before the call,
// not after.
void Interro::UpdateOkButton()
{
    QueryChoiceState state;
    state.accountUnchosen = m_accountList->GetSelection() == wxNOT_FOUND && m_groupedAccountsBox->IsChecked() &&
                            !m_accountGroupTree->GetSelection().IsOk();
    state.thirdParty = !m_thirdParties.empty() || !m_thirdParty.empty();
    state.instrument = !m_instrument.empty();
    state.category = !m_categories.empty();
    state.amountTyped = !m_amountText->GetValue().empty();
    state.noteTyped = !m_noteText->GetValue().empty();
    state.fromTyped = !m_fromText->GetValue().empty();
    state.toTyped = !m_toText->GetValue().empty();
    state.periodMode = m_periodMode;
    state.periodListCount = static_cast<int>(m_periodList->GetCount());
    // OK stays off while the amount typed is refused.
    const wxString amount = m_amountText->GetValue();
    // The test is whether ReadMoney gives a value at all, not whether it differs from zero: a
    // typed 0 is a valid amount.
    m_okButton->Enable(QueryOkAllowed(state) && (amount.empty() || ReadMoney(amount, m_record.look.commaSeparator)));
}

// Freezes the choices into m_criteria, then runs the query. The amount is read first, and a
// refusal leaves before any criterion is changed or the button turned off.
void Interro::OnOK(wxCommandEvent&)
{
    ClearResults();
    const wxString amount = m_amountText->GetValue();
    if (!amount.empty()) {
        AmountRefusal why = AmountRefusal::NotAnAmount;
        // Read again rather than taken from m_amount, since only this call gives the reason for a
        // refusal.
        const std::optional<Money> cents = ReadMoney(amount, m_record.look.commaSeparator, &why);
        if (!cents) {
            ShowMessage(AmountRefusalMessage(why), this);
            return;
        }
        m_amount = cents;
        m_amountSign = m_equalRadio->GetValue() ? "=" : m_moreRadio->GetValue() ? ">" : "<";
    }
    // The same query need not be run twice: OK comes back through UpdateOkButton at the next
    // change, or at once in RunQuery when a date range is in force.
    DisableKeepingKeys(m_okButton);
    m_criteria.accounts = m_accounts;
    m_criteria.thirdParties = m_thirdParties;
    // A single name becomes a list of one, so the query builder has one form of third-party
    // criterion to deal with.
    if (m_criteria.thirdParties.empty() && !m_thirdParty.empty())
        m_criteria.thirdParties.push_back(m_thirdParty);
    m_criteria.instrument = m_instrument;
    m_criteria.categories = m_categories;
    m_criteria.amount = amount.empty() ? std::nullopt : m_amount;
    m_criteria.amountSign = m_amountSign;
    // 0 asks for reconciled rows, 1 for those not reconciled, 2 for both.
    m_criteria.reconciliation = m_reconciledYes->GetValue() ? 0 : m_reconciledNo->GetValue() ? 1 : 2;
    m_criteria.note = m_noteText->GetValue();
    RunQuery();
    // Decided by the rows on screen, so a query that failed or found nothing leaves the export
    // off.
    m_exportButton->Enable(m_resultList && m_resultList->GetItemCount() > 0);
}

// Describes the period from the controls at the time of the query. The dates count only when both
// fields are filled; with the first date alone the mode and the list decide as if no date were
// given.
QueryPeriod Interro::Period() const
{
    QueryPeriod period;
    period.mode = m_periodMode;
    if (!m_fromText->GetValue().empty() && !m_toText->GetValue().empty()) {
        period.from = m_from;
        period.to = m_to;
    }
    const int selection = m_periodList->GetSelection();
    // In mode 0 the list index is the month, 0 for the whole year and -1 when nothing is selected;
    // the other modes hold no months and pass 0.
    period.monthIndex = m_periodMode == 0 ? selection : 0;
    period.currentExercise = m_record.exercise.yearText;
    if (m_periodMode == 1 && selection != wxNOT_FOUND)
        period.chosenExercise = m_periodList->GetString(selection);
    period.exercises = m_exerciseTexts;
    period.fiscalYear = m_fiscalYear;
    period.startMonth = std::clamp(m_record.exercise.monthStartOfExercise, 1, 12);
    period.endMonth = std::clamp(m_record.exercise.monthEndOfExercise, 1, 12);
    return period;
}

// Turns the criteria and the period into statements, one run of which fills m_run; the rows are
// then shown by ShowResults. Each way out before that point leaves the result list empty.
void Interro::RunQuery()
{
    ClearResults();
    const QueryPeriod period = Period();
    // A range of dates overrides the month list, and OK, just turned off by OnOK, is made
    // available again.
    if (period.from) {
        m_periodList->SetSelection(wxNOT_FOUND);
        m_okButton->Enable(true);
    }
    const std::vector<QueryStatement> statements = BuildQueryStatements(m_criteria, period);
    if (statements.empty())
        return; // "Select" with no year chosen
    QueryRun::Outcome outcome;
    {
        // The inner block ends the busy cursor before a message box can open.
        wxBusyCursor busy;
        outcome = m_run.Run(statements, m_record.exercise.basePrefix);
    }
    if (outcome == QueryRun::Outcome::Failed) {
        ShowBaseFailure(_("Error attaching databases. Abandon"), m_run.Failure(), this);
        return;
    }
    if (outcome == QueryRun::Outcome::NoRows) {
        ShowMessage(_("No data corresponding to this query"), this);
        return;
    }
    ShowResults(wxString());
}

// Fills the list from the rows held by m_run, in the order the tail asks for, without running the
// query again; an empty tail asks for no sort of its own. It returns false when there is no list
// or the rows cannot be read, and callers must not count on any row then.
bool Interro::ShowResults(const wxString& tail)
{
    if (!m_resultList)
        return false;
    m_greyedRows = false;
    m_greyedItemsNote->Hide();
    bool negative = false;
    bool suppress = false;
    FillTransactionListArgs args = QueryResultFillArgs();
    // The two flags are locals lent to the filling code, so they start as false at each fill;
    // m_greyedRows is a member, and is reset above for the same reason.
    args.negativeAhead = &negative;
    args.suppressNegativeAhead = &suppress;
    args.groupedRowsShown = &m_greyedRows;
    TransactionListSettings settings;
    settings.dateOrder = m_record.look.dateOrder;
    settings.commaSeparator = m_record.look.commaSeparator;
    // All four colours or none: with one missing, the settings keep their own defaults instead of
    // a mixture. The first two land on B and A, in that order.
    if (m_record.look.rowColour1.IsOk() && m_record.look.rowColour2.IsOk() && m_record.look.rowColour3.IsOk() &&
        m_record.look.rowColour4.IsOk()) {
        settings.futureColourB = ToRowColour(m_record.look.rowColour1);
        settings.futureColourA = ToRowColour(m_record.look.rowColour2);
        settings.evenColour = ToRowColour(m_record.look.rowColour3);
        settings.oddColour = ToRowColour(m_record.look.rowColour4);
    }
    try {
        m_resultList->DeleteAllItems();
        FillListRows(m_resultList, [&](TransactionRows& rows) { return m_run.FillRows(rows, tail, args, settings); });
    } catch (const wxSQLite3Exception& e) {
        // Rows added before the error are removed, so that part of a result is not taken for the
        // whole.
        m_resultList->DeleteAllItems();
        ShowBaseFailure(_("Error attaching databases. Abandon"), e, this);
        return false;
    }
    m_greyedItemsNote->Show(m_greyedRows);
    Layout();
    m_resultList->SetFocus();
    return true;
}

// The header's text is turned into a field name through the two parallel column lists, then
// ApplyHeaderSort updates the sort column and direction and gives the tail to sort by. A header
// with no field behind it, or one that cannot be sorted on, changes nothing on screen.
void Interro::OnResultColumnClick(wxListEvent& event)
{
    if (!m_resultList || !m_record.lists.columnLabels || !m_record.lists.columnFields)
        return;
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    if (!m_resultList->GetColumn(event.GetColumn(), item))
        return;
    const wxString column =
        SortColumnOfHeader(*m_record.lists.columnLabels, *m_record.lists.columnFields, kCheckingType, item.GetText());
    wxString tail;
    if (column.empty() || !ApplyHeaderSort(kCheckingType, column, m_sortColumn, m_sortDirection, tail))
        return;
    // The rows sorted again can be exported as before, not once more after an export.
    const bool exportable = m_exportButton->IsEnabled();
    // Empties the list and turns the export off, but m_run still has its rows for the count and
    // the refill below.
    ClearResults();
    if (m_run.RowCount() == 0) {
        ShowMessage(_("No data corresponding to this query"), this);
        return;
    }
    if (ShowResults(tail) && m_resultList->GetItemCount() > 0) {
        m_exportButton->Enable(exportable);
        m_resultList->EnsureVisible(0);
    }
}

void Interro::OnResultRightClick(wxListEvent& event)
{
    // A total is offered from two selected rows on; for a single one it would only repeat its
    // amount.
    if (!m_resultList || m_resultList->GetSelectedItemCount() <= 1)
        return;
    wxMenu menu;
    menu.Append(ID_TOTALIZE, _("Totalize"), wxEmptyString);
    // At the row, whether a click or a key opened it.
    PresentListMenu(this, menu, RowPointIn(m_resultList, event.GetPoint(), this));
}

void Interro::OnTotalize(wxCommandEvent&)
{
    std::vector<SelectedRowTexts> rows;
    if (m_resultList) {
        long item = -1;
        // Starts from -1 so that row 0 is looked at too, and each search goes on after the row
        // found last.
        while ((item = m_resultList->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1)
            rows.push_back({m_resultList->GetItemText(item, kTransactionDateColumn),
                            m_resultList->GetItemText(item, kDebitColumn),
                            m_resultList->GetItemText(item, kCreditColumn),
                            m_resultList->Rows().GetItemTextColour(item) == kGroupedRowTextColour});
    }
    // A sum past the books' range leaves as MoneyOverflow: the command fails with its message.
    const SelectedTotals totals = SumSelectedRows(rows, _("Totals"), _("Net"));
    // The text holds three pairs of whole and two-digit parts, for the total, the debits and the
    // credits in that order; a translation has to keep the pairs and their order.
    ShowMessage(TotalizeText(_("Total = %ld,%.2ld \n\nTotal debits = %ld,%.2ld \nTotal credits = %ld,%.2ld \n\nClick any "
                               "line to remove selection"),
                             totals, ShownFormat{m_record.look.commaSeparator, m_record.look.dateOrder}),
                this);
}

// Writes the rows on screen, in their present order. The checks come before any writing: no list,
// no file chosen or a refusal to replace ends the command without a trace.
void Interro::ExportToXls(wxCommandEvent&)
{
    if (!m_resultList)
        return;
    const wxString chosen = ChooseSaveFile(this, _("Select a file"), "*.*");
    if (chosen.empty())
        return;
    // The name may change here, so the question about an existing file is asked for the final path
    // and not for the one chosen.
    const wxString path = ExportPath(chosen);
    if (wxFileName::FileExists(path)) {
        wxString question = _("File '*' already exists. Replace it?");
        question.Replace("*", path);
        if (AskQuestion(question, _("Message"), wxYES_NO, this) != wxYES)
            return;
    }
    wxArrayString header;
    for (int column = 0; column < m_resultList->GetColumnCount(); ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        m_resultList->GetColumn(column, item);
        header.push_back(item.GetText());
    }
    // Given the same column count as the header above, so that titles and cells stay in step.
    const std::vector<wxArrayString> rows = QueryExportRows(m_resultList->Rows(), m_resultList->GetColumnCount());
    if (!WriteQueryExport(path, header, rows)) {
        wxString failure = _("Cannot write the file '*'");
        failure.Replace("*", path);
        ShowMessage(failure, this);
        return;
    }
    wxString done = _("Excel file created: '*'");
    done.Replace("*", path);
    ShowMessage(done, this);
    // Turned off only after a success; a failed writing leaves the button on for another try.
    DisableKeepingKeys(m_exportButton);
}

void Interro::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

// EndModal is valid only for a dialog shown modally. Shown otherwise, the window is hidden and not
// destroyed, and can be shown again.
void Interro::OnClose(wxCloseEvent&)
{
    // The close box ends the dialog as OK; the frame treats both alike.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}
