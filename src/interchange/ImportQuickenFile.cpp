// The QIF import dialog: gathers the file, year and account, then hands the run to the import logic.
#include "interchange/ImportQuickenFile.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "store/data_folder.h"
#include "store/text_dates.h"
#include "view/FolderPrompt.h"
#include "view/LabelSizing.h"
#include "view/MessageBoxes.h"
#include "view/TextBoxSizing.h"
#include "view/KeysHandOver.h"
#include "interchange/TranslateTransactionCodes.h"
#include "store/money.h"

namespace {
constexpr int ImportQuickenFileId = 10297;
constexpr int BrowseId = ImportQuickenFile::ID_BROWSE;
constexpr int FileTextId = ImportQuickenFile::ID_FILE;
constexpr int YearLabelId = 10300;
constexpr int YearTextId = ImportQuickenFile::ID_YEAR;
constexpr int QuickenNameId = ImportQuickenFile::ID_QUICKEN_NAME;
constexpr int AccountLabelId = 10303;
constexpr int AccountChoiceId = ImportQuickenFile::ID_ACCOUNT;
constexpr int ProcessedLabelId = 10305;
constexpr int ProcessedTextId = ImportQuickenFile::ID_PROCESSED;

// wxTRANSLATE only marks the names for the catalogue; LongDate translates them at use, once the
// language is set. The order matters, since month 9 is read at index 8.
const char* const kMonthNames[] = {wxTRANSLATE("January"), wxTRANSLATE("February"), wxTRANSLATE("March"),
                                   wxTRANSLATE("April"),   wxTRANSLATE("May"),      wxTRANSLATE("June"),
                                   wxTRANSLATE("July"),    wxTRANSLATE("August"),   wxTRANSLATE("September"),
                                   wxTRANSLATE("October"), wxTRANSLATE("November"), wxTRANSLATE("December")};

// "YYYY-MM-DD" as "1 September 2008": a form that cannot itself be read two ways.
wxString LongDate(const CivilDate& date)
{
    return wxString::Format("%d %s %d", date.day, wxGetTranslation(kMonthNames[date.month - 1]), date.year);
}

// Text that ReadStoredDate cannot read is returned as it stands, so a question or message still
// shows something.
wxString LongDate(const wxString& date)
{
    const std::optional<CivilDate> read = ReadStoredDate(date);
    return read ? LongDate(*read) : date;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ImportQuickenFileDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(ImportQuickenFile, PatternDialog);

// The handlers chain through text events: SetValue raises EVT_TEXT and so runs OnFileChosen or
// OnYearChosen, while ChangeValue alters the text silently. Swapping one for the other in this
// dialog changes which steps run.
wxBEGIN_EVENT_TABLE(ImportQuickenFile, PatternDialog)
    EVT_BUTTON(BrowseId, ImportQuickenFile::OnBrowse)
    EVT_TEXT(FileTextId, ImportQuickenFile::OnFileChosen)
    EVT_TEXT(YearTextId, ImportQuickenFile::OnYearChosen)
    EVT_CHOICE(AccountChoiceId, ImportQuickenFile::OnAccountChosen)
    EVT_BUTTON(wxID_OK, ImportQuickenFile::OnImport)
    EVT_BUTTON(wxID_CANCEL, ImportQuickenFile::OnQuit)
    EVT_CLOSE(ImportQuickenFile::OnClose)
wxEND_EVENT_TABLE()

ImportQuickenFile::ImportQuickenFile() = default;

ImportQuickenFile::ImportQuickenFile(wxWindow* parent, const wxString& title, const wxPoint& position,
                                     const wxSize& size)
{
    Create(parent, title, position, size);
}

bool ImportQuickenFile::Create(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    if (!CreatePatternDialog(parent, ImportQuickenFileId, title, position, size, PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

// The account choice and the Import button start disabled. OnYearChosen opens the first once it
// has accounts to list, and OnAccountChosen the second, which enforces the order file, year,
// account, Import.
void ImportQuickenFile::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    auto* fileColumn = new wxBoxSizer(wxVERTICAL);
    column->Add(fileColumn, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_browseButton = new wxButton(this, BrowseId, _("Browse for a QIF file"));
    fileColumn->Add(m_browseButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_fileText = new wxTextCtrl(this, FileTextId, wxEmptyString, wxDefaultPosition, wxSize(300, -1),
                                wxTE_MULTILINE | wxTE_READONLY);
    SetMultilineMinSize(m_fileText, 300);
    // The file browsed for, shown only: Tab passes it by.
    m_fileText->DisableFocusFromKeyboard();
    fileColumn->Add(m_fileText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(this, YearLabelId, _("Year of transactions")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_yearText = new wxTextCtrl(this, YearTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_CENTRE);
    grid->Add(m_yearText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Name of account in Quicken")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_quickenNameText =
        new wxTextCtrl(this, QuickenNameId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_CENTRE | wxTE_READONLY);
    // Read from the file, shown only: Tab passes it by.
    m_quickenNameText->DisableFocusFromKeyboard();
    grid->Add(m_quickenNameText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(this, AccountLabelId, _("Name in Ravelund")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_accountChoice = new wxChoice(this, AccountChoiceId, wxDefaultPosition, wxSize(150, -1));
    m_accountChoice->Enable(false);
    grid->Add(m_accountChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(this, ProcessedLabelId, _("Processed")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_processedText =
        new wxTextCtrl(this, ProcessedTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY | wxTE_CENTRE);
    // The import's progress, shown only: Tab passes it by.
    m_processedText->DisableFocusFromKeyboard();
    grid->Add(m_processedText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    m_importButton = new wxButton(this, wxID_OK, _("Import"));
    m_importButton->Enable(false);
    buttons->AddButton(m_importButton);
    m_quitButton = new wxButton(this, wxID_CANCEL, _("Quit"));
    buttons->AddButton(m_quitButton);
    // Realize puts the buttons in the platform's usual order, so it has to follow the last
    // AddButton.
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Runs when the dialog is initialised, after SetRecord, so the record's font is known here and not
// yet in CreateControls. The font goes first because the sizes set below depend on it.
bool ImportQuickenFile::TransferDataToWindow()
{
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        FitLabelsToFont(this);
    }
    // A long path overflows the box: its scroll bar then needs the box's full least height.
    SetMultilineMinSize(m_fileText, 300);
    m_accountChoice->SetMinSize(wxSize(150, -1));
    GetSizer()->SetSizeHints(this);
    Fit();
    return wxDialog::TransferDataToWindow();
}

// A new choice starts again at section 0. Clearing m_answersOf makes CheckSection drop the stored
// answers even for the same path, so the questions about dates and decimal mark can be put again.
// m_imported is left alone, so OnImport still recognises a repeated import.
void ImportQuickenFile::OnBrowse(wxCommandEvent& event)
{
    const wxString path = ChooseFile(this, _("QIF file"), _("QIF files (*.qif;*.QIF)|*.qif;*.QIF"));
    if (path.empty())
        return;
    m_record.netTotal = Money();
    m_section = 0;
    m_answersOf.clear();
    // Choosing the same file again checks it again.
    if (m_fileText->GetValue() == path)
        m_fileText->ChangeValue(wxEmptyString);
    m_fileText->SetValue(path);
}

void ImportQuickenFile::OnFileChosen(wxCommandEvent& event)
{
    const wxString path = m_fileText->GetValue();
    if (path.empty())
        return;
    CheckSection(path, m_section);
}

// Reads one bank section of the file and, on success, offers it: lines, date order and decimal
// mark are stored for ImportRequest, and the proposed year starts the listing of accounts. Returns
// false after showing the reason when the section cannot be used. OnFileChosen,
// OfferSectionHolding and OnImport all come through here.
bool ImportQuickenFile::CheckSection(const wxString& path, size_t section)
{
    // The former section's state is dropped before the check, so a failure leaves nothing that
    // OnImport would accept.
    m_fileChecked = false;
    m_lines.clear();
    m_importButton->Enable(false);
    m_section = section;
    // The file's order of day and month and its decimal mark are asked once, not again for each section.
    if (m_answersOf != path) {
        m_answersOf = path;
        m_answeredOrder.reset();
        m_answeredMark.reset();
    }
    // Both callbacks keep the first answer in a member and give it again for later sections of the
    // same path. A cancelled question stores nothing, so the next call asks once more.
    QifFileCheck check = CheckQifFile(
        path, CurrentYearOf(m_record.today),
        [this](const wxString& written, const wxString& monthFirst, const wxString& dayFirst) {
            if (!m_answeredOrder)
                m_answeredOrder = AskDateOrder(written, monthFirst, dayFirst);
            return m_answeredOrder;
        },
        [this](const wxString& written, int line) {
            if (!m_answeredMark)
                m_answeredMark = AskDecimalMark(written, line);
            return m_answeredMark;
        },
        section);
    m_bankSections = check.bankSections;
    if (!check.ok) {
        // ChangeValue does not run OnYearChosen, so the account choice is cleared and disabled by
        // hand below.
        m_quickenNameText->ChangeValue(wxEmptyString);
        m_yearText->ChangeValue(wxEmptyString);
        m_accountChoice->Clear();
        m_accountChoice->Enable(false);
        ShowMessage(check.error.empty() ? wxGetTranslation("No transactions data to import") : check.error, this);
        return false;
    }
    // The lines are moved, not copied: check.lines must not be read after this point.
    m_lines = std::move(check.lines);
    m_firstLineNumber = check.firstLineNumber;
    m_dateOrder = check.dateOrder;
    m_decimalMark = check.decimalMark;
    m_otherSectionRecords = check.otherSectionRecords;
    m_fileChecked = true;
    // A file of several bank sections says which one is offered, by its account where it names one.
    wxString name = check.quickenName;
    // With one section the checked name stands alone. With three, the section at index 1 gets its
    // account's name, where it has one, followed by " (2/3)".
    if (m_bankSections.size() > 1) {
        if (!m_bankSections[section].account.empty())
            name = m_bankSections[section].account;
        name += wxString::Format(" (%zu/%zu)", section + 1, m_bankSections.size());
    }
    m_quickenNameText->ChangeValue(name);
    // The exercise that holds the first transaction, as the folder's exercises run.
    const wxString proposed = ComputeExercise(check.firstDate.year, check.firstDate.month,
                                              m_record.exerciseStartMonth, m_record.exerciseEndMonth, wxEmptyString)
                                  .yearText;
    // The same year again still lists the accounts afresh.
    if (m_yearText->GetValue() == proposed)
        m_yearText->ChangeValue(wxEmptyString);
    // This runs OnYearChosen before CheckSection returns: the accounts are listed and m_account is
    // emptied, so an account has to be chosen again for each section offered.
    m_yearText->SetValue(proposed);
    return true;
}

// Runs at each change of the text, so also for a half-typed year. The account and the Import
// button are dropped first, because an account picked for one year must not be used with the base
// of another.
void ImportQuickenFile::OnYearChosen(wxCommandEvent& event)
{
    m_accountChoice->Clear();
    m_accountChoice->Enable(false);
    m_importButton->Enable(false);
    m_account.clear();
    const wxString year = m_yearText->GetValue();
    // A year typed by hand is complete only when it reads as an exercise.
    if (!IsExerciseText(year))
        return;
    // The accounts come from the reference base, which need not be the base written to;
    // TargetHasTransactions looks at the target instead.
    const QifBases bases =
        ChooseQifBases(m_record.dataFolder, m_record.baseWord, year, m_record.exerciseYear, m_record.referenceYear);
    wxArrayString accounts;
    if (bases.referenceIsDisplayed) {
        accounts = ListImportAccounts(*AnnualBase());
    } else {
        // Without a reference file there is nothing to list, and the choice stays empty and
        // disabled.
        if (!wxFileName::FileExists(bases.referenceFile))
            return;
        wxSQLite3Database reference;
        // Opened read-only, so listing the accounts cannot alter that base; the connection closes
        // with the local object.
        reference.Open(bases.referenceFile, wxEmptyString, WXSQLITE_OPEN_READONLY);
        accounts = ListImportAccounts(reference);
    }
    m_accountChoice->Append(accounts);
    m_accountChoice->Enable(true);
}

// Keeps the account's name and details for ImportRequest. The base is found from the year again,
// by the same call as in OnYearChosen, so the details come from the base that supplied the list.
void ImportQuickenFile::OnAccountChosen(wxCommandEvent& event)
{
    m_account = m_accountChoice->GetStringSelection();
    const wxString year = m_yearText->GetValue();
    const QifBases bases =
        ChooseQifBases(m_record.dataFolder, m_record.baseWord, year, m_record.exerciseYear, m_record.referenceYear);
    if (bases.referenceIsDisplayed) {
        m_accountInfo = ReadImportAccountInfo(*AnnualBase(), m_account);
    } else {
        wxSQLite3Database reference;
        reference.Open(bases.referenceFile, wxEmptyString, WXSQLITE_OPEN_READONLY);
        m_accountInfo = ReadImportAccountInfo(reference, m_account);
    }
    // A year can be typed before a file is chosen, and accounts are then listed too; without a
    // checked file Import stays off.
    if (m_fileChecked && IsExerciseText(year))
        m_importButton->Enable(true);
}

// Tells OnImport whether to ask before adding to existing rows. A target file that does not exist
// yet counts as having none, and is tested for first so that opening it is not attempted.
bool ImportQuickenFile::TargetHasTransactions(const wxString& year)
{
    const QifBases bases =
        ChooseQifBases(m_record.dataFolder, m_record.baseWord, year, m_record.exerciseYear, m_record.referenceYear);
    if (bases.targetIsDisplayed)
        return AccountHasTransactions(*AnnualBase(), m_account);
    if (!wxFileName::FileExists(bases.targetFile))
        return false;
    wxSQLite3Database target;
    target.Open(bases.targetFile, wxEmptyString, WXSQLITE_OPEN_READONLY);
    return AccountHasTransactions(target, m_account);
}

// Called back from the import through request.askCode. False means the person gave up the
// translation dialog, and chosen is then left untouched.
bool ImportQuickenFile::AskCode(const wxString& code, const wxArrayString& instruments, wxString& chosen)
{
    // The record takes a pointer to a list it may change, while instruments is const, so the
    // dialog works on a copy that lives until this method returns.
    wxArrayString offered = instruments;
    TranslateTransactionCodesDTX record;
    record.quickenCode = code;
    record.codes = &offered;
    TranslateTransactionCodes dialog(this, wxGetTranslation("Translate Transaction Codes"), wxDefaultPosition,
                                     wxSize(250, 300));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    chosen = dialog.Record().chosenCode;
    return true;
}

// The Yes and No buttons carry the two readings instead of words: "03/04/2008" offers "4 March
// 2008" for month first and "3 April 2008" for day first. The labels and the cases below must keep
// the same order, or the answer is reversed. Cancel gives nothing.
std::optional<QifDateOrder> ImportQuickenFile::AskDateOrder(const wxString& written, const wxString& monthFirst,
                                                           const wxString& dayFirst)
{
    wxMessageDialog question(
        this,
        wxString::Format(wxGetTranslation("The dates of this file can be read month first or day first.\n\nWhich "
                                          "date is \"%s\", the file's first date that can be read both ways?"),
                         written),
        wxGetTranslation("Message"), wxYES_NO | wxCANCEL | wxCENTRE);
    KeepMessageTitle(question);
    question.SetYesNoCancelLabels(LongDate(monthFirst), LongDate(dayFirst), wxGetTranslation("Cancel"));
    switch (question.ShowModal()) {
    case wxID_YES:
        return QifDateOrder::MonthFirst;
    case wxID_NO:
        return QifDateOrder::DayFirst;
    default:
        return std::nullopt;
    }
}

// Asked for amounts such as "1,234", which is 1234 when '.' is the decimal mark and 1.234 when ','
// is. As in AskDateOrder, Yes goes with the first label, No with the second, and Cancel gives
// nothing.
std::optional<char> ImportQuickenFile::AskDecimalMark(const wxString& written, int line)
{
    wxMessageDialog question(
        this,
        wxString::Format(wxGetTranslation("The amount \"%s\" of line %d reads differently with '.' and with ',' as "
                                          "its decimal mark, and no amount of the file settles which.\n\nWhich is "
                                          "the decimal mark of this file?"),
                         written, line),
        wxGetTranslation("Message"), wxYES_NO | wxCANCEL | wxCENTRE);
    KeepMessageTitle(question);
    question.SetYesNoCancelLabels(wxGetTranslation("Point (.)"), wxGetTranslation("Comma (,)"),
                                  wxGetTranslation("Cancel"));
    switch (question.ShowModal()) {
    case wxID_YES:
        return '.';
    case wxID_NO:
        return ',';
    default:
        return std::nullopt;
    }
}

// Decides before the run whether OnImport goes on. True means that the records all fall in the
// exercise, or that the person accepts leaving the others out; false means that OnImport must
// stop, the person having been told or asked here or in OfferSectionHolding.
bool ImportQuickenFile::KeepOnlyTheExercise(const QifImportRequest& request)
{
    const QifExerciseFit fit = FitQifRecords(request, m_lines, m_firstLineNumber);
    // A file the import would refuse is refused now, as the import refuses it: counts of its first
    // records are not the file's.
    if (!fit.refusal.empty()) {
        ShowMessage(fit.refusal, this);
        ResetFields();
        return false;
    }
    if (fit.outside == 0)
        return true;
    // When OfferSectionHolding finds a better section, the dialog already shows it. The answer is
    // still false, because the request in hand describes the former section and an account has to
    // be chosen anew.
    if (fit.inside == 0) {
        if (OfferSectionHolding(request))
            return false;
        // The fields are kept here, unlike after a refusal, so that another year can be typed for
        // the same file. firstOutsideDate is read because outside is above 0 at this point.
        ShowMessage(wxString::Format(wxGetTranslation("No transaction of the file is dated in the exercise %s (%zu "
                                                      "transactions; the first, line %d, is dated %s): nothing was "
                                                      "imported."),
                                     request.yearText, fit.outside, fit.firstOutsideLine,
                                     LongDate(*fit.firstOutsideDate)),
                    this);
        return false;
    }
    // With 12 records inside and 3 outside, the text says 3 of 15 and offers to import the 12.
    // Answering No leaves the dialog as it is.
    const wxString text = wxString::Format(
        wxGetTranslation("Transactions of the file dated outside the exercise %s: %zu of %zu; the first, line %d, is "
                         "dated %s. A transaction goes into the base of its own exercise only.\n\nImport those dated "
                         "in %s (%zu), and leave the others?"),
        request.yearText, fit.outside, fit.outside + fit.inside, fit.firstOutsideLine, LongDate(*fit.firstOutsideDate),
        request.yearText, fit.inside);
    return AskQuestion(text, wxGetTranslation("Message"), wxYES_NO, this) == wxYES;
}

// Looks for another bank section with records in the year asked for, and shows the first one
// found. True means that a section was found and offered; the caller then adds no message of its
// own.
bool ImportQuickenFile::OfferSectionHolding(const QifImportRequest& request)
{
    const wxString path = m_fileText->GetValue();
    // The sections after this one first, then those before it.
    for (size_t step = 1; step < m_bankSections.size(); ++step) {
        // The modulo wraps round without meeting the current section: with 4 sections and
        // m_section at 2, steps 1 to 3 visit 3, 0 and 1.
        const size_t section = (m_section + step) % m_bankSections.size();
        // This is only a search, so the callbacks hand over stored answers and ask nothing. A
        // section that cannot be checked with them is passed over.
        QifFileCheck check = CheckQifFile(
            path, CurrentYearOf(m_record.today),
            [this](const wxString&, const wxString&, const wxString&) { return m_answeredOrder; },
            [this](const wxString&, int) { return m_answeredMark; }, section);
        if (!check.ok)
            continue;
        // The copy keeps the year and account but takes the date order and decimal mark found for
        // this section, since those of the current section could misread its records.
        QifImportRequest other = request;
        other.dateOrder = check.dateOrder;
        other.decimalMark = check.decimalMark;
        const QifExerciseFit fit = FitQifRecords(other, check.lines, check.firstLineNumber);
        if (!fit.refusal.empty() || fit.inside == 0)
            continue;
        ShowMessage(wxString::Format(wxGetTranslation("No transaction of this bank section is dated in the exercise "
                                                      "%s. The file's bank section from line %d holds %zu: it is "
                                                      "offered now."),
                                     request.yearText, m_bankSections[section].headerLine, fit.inside),
                    this);
        // CheckSection has shown its own message when it fails, so the result is still true and
        // the caller does not report a second time. request is the caller's own object, so its
        // year survives the change of m_yearText made here.
        if (!CheckSection(path, section))
            return true;
        // The year asked for stays, whatever year the section starts in.
        if (m_yearText->GetValue() != request.yearText)
            m_yearText->SetValue(request.yearText);
        return true;
    }
    return false;
}

// Quit is left out on purpose: it must answer during a run, as it is how the run is stopped.
void ImportQuickenFile::EnableInput(bool enable)
{
    m_browseButton->Enable(enable);
    m_yearText->Enable(enable);
    m_accountChoice->Enable(enable);
    EnableKeepingKeys(m_importButton, enable);
}

// Back to the state before a file was chosen, including the controls that EnableInput turned off
// for a run. ChangeValue keeps OnFileChosen and OnYearChosen from running halfway through.
// m_importedOf and m_imported stay, so the same file browsed again is still known as imported.
void ImportQuickenFile::ResetFields()
{
    m_fileText->ChangeValue(wxEmptyString);
    m_yearText->ChangeValue(wxEmptyString);
    m_quickenNameText->ChangeValue(wxEmptyString);
    m_processedText->ChangeValue(wxEmptyString);
    m_accountChoice->Clear();
    m_accountChoice->Enable(false);
    DisableKeepingKeys(m_importButton);
    m_browseButton->Enable(true);
    m_yearText->Enable(true);
    m_lines.clear();
    m_fileChecked = false;
    m_account.clear();
    m_bankSections.clear();
    m_section = 0;
}

// Gathers the record and the dialog's current state into one request. The account details, date
// order and decimal mark are those stored by OnAccountChosen and CheckSection, so both must have
// run for a real import. The callbacks capture this, so the request must not outlive the dialog.
QifImportRequest ImportQuickenFile::ImportRequest(const wxString& year)
{
    QifImportRequest request;
    request.dataFolder = m_record.dataFolder;
    request.baseWord = m_record.baseWord;
    request.yearText = year;
    request.exerciseYear = m_record.exerciseYear;
    request.referenceYear = m_record.referenceYear;
    request.account = m_account;
    request.accountInfo = m_accountInfo;
    request.displayedBase = AnnualBase();
    request.generalBase = GeneralBase();
    request.upgrade = m_record.upgrade;
    request.currentYear = CurrentYearOf(m_record.today);
    request.dateOrder = m_dateOrder;
    request.decimalMark = m_decimalMark;
    request.exerciseStartMonth = m_record.exerciseStartMonth;
    request.exerciseEndMonth = m_record.exerciseEndMonth;
    request.askCode = [this](const wxString& code, const wxArrayString& instruments, wxString& chosen) {
        return AskCode(code, instruments, chosen);
    };
    request.progress = [this](int inserted) {
        m_processedText->ChangeValue(wxString::Format("%d", inserted));
        // Quit stays live so that a long run can be stopped; the other controls are off.
        wxTheApp->Yield(true);
        // The Yield just above lets a click on Quit reach OnQuit, which sets the flag; false then
        // tells the import to stop.
        return !m_stopRequested;
    };
    return request;
}

// Finds what is still to import from the file: first the remaining years of the current section,
// then the other sections in turn. With 3 sections and m_section at 1 the order is 1, 2, 0.
// Nothing is returned once each year found has been imported.
std::optional<ImportQuickenFile::SectionYear> ImportQuickenFile::NextOffer(const wxString& path)
{
    // At least 1, so that the current section is looked at even with an empty list and the modulo
    // below never divides by zero.
    const size_t sections = std::max<size_t>(m_bankSections.size(), 1);
    for (size_t step = 0; step < sections; ++step) {
        const size_t section = (m_section + step) % sections;
        // No year is set, since the exercises of the records are the result sought here.
        QifImportRequest request = ImportRequest(wxEmptyString);
        std::vector<wxString> years;
        // The current section is already in m_lines with its date order and mark; the others are
        // read from the file again, with the stored answers and without questions.
        if (step == 0) {
            years = QifRecordExercises(request, m_lines, m_firstLineNumber);
        } else {
            const QifFileCheck check = CheckQifFile(
                path, CurrentYearOf(m_record.today),
                [this](const wxString&, const wxString&, const wxString&) { return m_answeredOrder; },
                [this](const wxString&, int) { return m_answeredMark; }, section);
            if (!check.ok)
                continue;
            request.dateOrder = check.dateOrder;
            request.decimalMark = check.decimalMark;
            years = QifRecordExercises(request, check.lines, check.firstLineNumber);
        }
        // If section 0 holds 2008 and 2009 and the pair of 0 and 2008 is in m_imported, the offer
        // is 0 and 2009.
        for (const wxString& year : years)
            if (!m_imported.count({section, year}))
                return SectionYear{section, year};
    }
    return std::nullopt;
}

// Only builds the text; OnImport shows it. It reads m_section, m_account and m_bankSections, so it
// has to be called before CheckSection moves on to the next offer.
wxString ImportQuickenFile::ImportedMessage(const QifImportOutcome& outcome, const wxString& year,
                                            const std::optional<SectionYear>& next) const
{
    wxString text = wxGetTranslation("Processing terminated.\n\n* transactions were recorded in account '%' of year $");
    // The account last: its name may hold any of the marks.
    text.Replace("*", wxString::Format("%d", outcome.inserted));
    // With 12 rows, 2008 and an account named Savings, the sentence ends up as "12 transactions
    // were recorded in account 'Savings' of year 2008".
    text.Replace("$", year);
    text.Replace("%", m_account);
    if (outcome.correctionsPending)
        text += "\n\n" + wxGetTranslation("The opening balances of the earlier years could not be corrected.") +
                " " + wxGetTranslation("They will be corrected at the next start.");
    // An opening balance the import changed, or one the file's figures do not meet, with both figures.
    for (const QifOpeningNote& note : outcome.openingNotes)
        text += "\n\n" + QifOpeningNoteText(note, m_record.comma);
    // What the rows do not carry is said, not dropped silently.
    if (outcome.splitRecords > 0)
        text += "\n\n" + wxString::Format(wxGetTranslation("Split transactions stored as one row each, under "
                                                            "their own category, without their split lines: %zu."),
                                          outcome.splitRecords);
    // Left-out records are mentioned only when there are some, so a complete import keeps a short
    // message.
    if (outcome.outsideExercise > 0)
        text += "\n\n" + wxString::Format(wxGetTranslation("Transactions dated outside the exercise, not "
                                                            "imported: %zu."),
                                          outcome.outsideExercise);
    if (m_otherSectionRecords > 0)
        text += "\n\n" + wxString::Format(wxGetTranslation("Records of the file's other sections, not "
                                                            "imported: %zu."),
                                          m_otherSectionRecords);
    // What the file still holds is offered in turn, so that every section is imported for every year.
    if (next && next->section == m_section)
        text += "\n\n" + wxString::Format(wxGetTranslation("This bank section also holds transactions of %s: they "
                                                            "are offered now."),
                                          next->year);
    else if (next)
        text += "\n\n" + wxString::Format(wxGetTranslation("The file holds another bank section, from line %d "
                                                            "(%zu records): it is offered now for %s."),
                                          m_bankSections[next->section].headerLine,
                                          m_bankSections[next->section].records, next->year);
    return text;
}

// Runs the questions, the import and what follows it. Nothing is written before RunQifImport, so
// each early return leaves the bases as they were. After a success the dialog stays open with the
// next section or year, or with empty fields.
void ImportQuickenFile::OnImport(wxCommandEvent& event)
{
    const wxString year = m_yearText->GetValue();
    // m_running keeps a second import from starting while the first one handles events through its
    // progress callback. The other tests hold whatever the state of the button.
    if (m_running || !m_fileChecked || m_account.empty() || !IsExerciseText(year))
        return;
    // Asked when Import is pressed: Yes imports at once, No leaves everything as it is.
    if (TargetHasTransactions(year) &&
        AskQuestion(wxGetTranslation("The account already contains transactions.\n\nSure you want to add the "
                                     "transactions in this file?"),
                    wxEmptyString, wxYES_NO, this) != wxYES)
        return;

    // Twice the same rows only when the person says so.
    if (m_importedOf == m_fileText->GetValue() && m_imported.count({m_section, year}) &&
        AskQuestion(wxString::Format(wxGetTranslation("This bank section of the file was already imported for %s "
                                                      "in this session.\n\nImport its transactions again?"),
                                     year),
                    wxEmptyString, wxYES_NO, this) != wxYES)
        return;

    // Built after the questions, from the section and account now shown. If KeepOnlyTheExercise
    // switches to another section it returns false, so this request is not used for the wrong
    // lines.
    QifImportRequest request = ImportRequest(year);
    if (!KeepOnlyTheExercise(request))
        return;

    // Set before the run, because OnQuit and OnClose look at it to choose between stopping the
    // import and ending the dialog. A stop asked for earlier is cleared, or the first progress
    // call would end the new run.
    m_running = true;
    m_stopRequested = false;
    EnableInput(false);
    const QifImportOutcome outcome = RunQifImport(request, m_lines, m_firstLineNumber);
    m_running = false;

    switch (outcome.status) {
    case QifImportOutcome::Status::Imported: {
        // A filled accountName is how OnImportQif learns that rows were written and that the
        // account on display has to be shown again.
        m_record.accountName = m_account;
        if (outcome.accountExisted) {
            m_record.netTotal = outcome.netTotal;
            m_record.importedYear = year;
        }
        // Combined with the earlier value, so a later import that makes no base does not hide that
        // a former one did.
        m_record.createdBase = m_record.createdBase || outcome.createdBase;
        m_processedText->ChangeValue(wxString::Format("%d", outcome.inserted));
        const wxString path = m_fileText->GetValue();
        // The pairs in m_imported hold a section's index, not its file, so they are cleared when
        // the path changes; otherwise section 0 of one file would pass for section 0 of another.
        if (m_importedOf != path) {
            m_importedOf = path;
            m_imported.clear();
        }
        // Must come before NextOffer, which would otherwise offer the section and year just
        // imported.
        m_imported.insert({m_section, year});
        const std::optional<SectionYear> next = NextOffer(path);
        ShowMessage(ImportedMessage(outcome, year, next), this);
        if (next) {
            m_processedText->ChangeValue(wxEmptyString);
            // EnableInput(false) turned these off for the run. The account choice and the Import
            // button come back on their own, through OnYearChosen and OnAccountChosen.
            m_browseButton->Enable(true);
            m_yearText->Enable(true);
            // CheckSection proposes the year of the section's first transaction. If that is 2008,
            // already imported, and 2009 is the one on offer, the year is replaced afterwards.
            // When the check fails, control falls through to ResetFields.
            if (CheckSection(path, next->section)) {
                if (m_yearText->GetValue() != next->year)
                    m_yearText->SetValue(next->year);
                return;
            }
        }
        ResetFields();
        return;
    }
    // The dialog ends here, but OnImportQif reads the record whatever the modal result, so imports
    // completed earlier in the session are still taken into account.
    case QifImportOutcome::Status::Refused:
        ShowMessage(wxGetTranslation("Aborting the import of the Quicken file"), this);
        EndModal(wxID_CANCEL);
        return;
    case QifImportOutcome::Status::Stopped:
        EndModal(wxID_CANCEL);
        return;
    // Either way the reason is shown and the dialog stays open with empty fields, ready for
    // another file.
    case QifImportOutcome::Status::Invalid:
    case QifImportOutcome::Status::Failed:
        ShowMessage(outcome.message, this);
        ResetFields();
        return;
    }
}

// Ending the dialog at once would do so while RunQifImport is still on the stack, so during a run
// only the flag is set; OnImport calls EndModal when the outcome comes back as Stopped.
void ImportQuickenFile::OnQuit(wxCommandEvent& event)
{
    // During a run Quit stops it; the run rolls back and then ends the dialog.
    if (m_running) {
        m_stopRequested = true;
        return;
    }
    EndModal(wxID_CANCEL);
}

// The same rule as OnQuit for the window's close button. The veto keeps the window in place, since
// the import still uses its members and controls.
void ImportQuickenFile::OnClose(wxCloseEvent& event)
{
    if (m_running) {
        m_stopRequested = true;
        event.Veto();
        return;
    }
    EndModal(wxID_CANCEL);
}
