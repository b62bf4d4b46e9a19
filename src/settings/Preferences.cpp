// The Preferences dialog: shows the settings, hands them back in its record, writes the row on OK.
#include "settings/Preferences.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/LabelSizing.h"
#include "view/MessageBoxes.h"
#include "view/TypedCurrency.h"
#include "view/CategoryTree.h"
#include "settings/folder_move.h"
#include "settings/preferences_values.h"
#include "store/preferences.h"
#include "store/text_dates.h"
#include "store/program_clock.h"

namespace {
constexpr int PreferencesDialogId = 10434;
// From here on the constants repeat the class's public ids under local names, so the event table,
// the controls and outside users of the enum share the same numbers.
constexpr int CommaRadioId = Preferences::ID_COMMA;
constexpr int PointRadioId = Preferences::ID_POINT;
constexpr int DateYmdRadioId = Preferences::ID_DATE_YMD;
constexpr int DateDmyRadioId = Preferences::ID_DATE_DMY;
constexpr int DateMdyRadioId = Preferences::ID_DATE_MDY;
constexpr int FolderPickerId = Preferences::ID_FOLDER;
constexpr int KeepOriginalsRadioId = Preferences::ID_KEEP_ORIGINALS;
constexpr int RemoveOriginalsRadioId = Preferences::ID_REMOVE_ORIGINALS;
constexpr int DaysTextId = Preferences::ID_DAYS;
constexpr int EndOfMonthCheckId = Preferences::ID_END_OF_MONTH;
constexpr int PageSetupCheckId = Preferences::ID_PAGE_SETUP;
constexpr int PrintFontDownId = Preferences::ID_PRINT_FONT_DOWN;
constexpr int PrintFontUpId = Preferences::ID_PRINT_FONT_UP;
constexpr int ListFontSpinId = Preferences::ID_LIST_FONT;
constexpr int AntiVirusCheckId = Preferences::ID_ANTI_VIRUS;
constexpr int FutureWarningCheckId = Preferences::ID_FUTURE_WARNING;
constexpr int TotalsToDateCheckId = Preferences::ID_TOTALS_TO_DATE;
constexpr int PrincipalCurrencyTextId = Preferences::ID_PRINCIPAL_CURRENCY;
constexpr int CurrencyComboId = Preferences::ID_CURRENCIES;
constexpr int CardSystemTextId = Preferences::ID_CARD_SYSTEM;
constexpr int FeeGroupId = Preferences::ID_FEE_GROUP;
constexpr int FeeTreeId = Preferences::ID_FEE_TREE;
constexpr int FeeCategoryTextId = Preferences::ID_FEE_CATEGORY;

// A blank 16 by 16 bitmap replaces a picture that is not found, so the button still has a face and
// a size.
wxBitmap Picture(const char* name)
{
    const char* const* data = FindAccountsPicture(name);
    return data ? wxBitmap(data) : wxBitmap(16, 16);
}

// Ends a folder with exactly the separator it lacks: "/home/books" becomes "/home/books/", and
// "/home/books/" stays as it is. An empty folder stays empty, because a lone separator would name
// the root instead of no folder.
wxString WithSeparator(wxString folder)
{
    if (!folder.empty() && !wxFileName::IsPathSeparator(folder.Last()))
        folder += wxFileName::GetPathSeparator();
    return folder;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PreferencesDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Preferences, PatternDialog);

// In wxWidgets, SetValue on a text field raises the text event and ChangeValue does not. Which of
// the two a method calls therefore decides whether the handlers listed here run.
wxBEGIN_EVENT_TABLE(Preferences, PatternDialog)
    EVT_DIRPICKER_CHANGED(FolderPickerId, Preferences::OnDataFolderChanged)
    EVT_TEXT(DaysTextId, Preferences::OnDaysAheadText)
    EVT_CHECKBOX(EndOfMonthCheckId, Preferences::OnEndOfMonthClicked)
    EVT_BUTTON(PrintFontDownId, Preferences::OnPrintFontDown)
    EVT_BUTTON(PrintFontUpId, Preferences::OnPrintFontUp)
    EVT_CHECKBOX(FutureWarningCheckId, Preferences::OnFutureWarningClicked)
    EVT_TEXT(CurrencyComboId, Preferences::OnCurrencyText)
    EVT_TREE_SEL_CHANGED(FeeTreeId, Preferences::OnFeeCategorySelected)
    EVT_BUTTON(wxID_OK, Preferences::OnOK)
    EVT_BUTTON(wxID_CANCEL, Preferences::OnCancelEnd)
wxEND_EVENT_TABLE()

Preferences::Preferences(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    Create(parent, title, position, size);
}

// Returns false before any control exists; the other methods use the control pointers without
// testing them, so the dialog must not be used after a failure.
bool Preferences::Create(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    if (!CreatePatternDialog(parent, PreferencesDialogId, title, position, size, PatternDialogStyle))
        return false;
    SetIcon(wxIcon(FindAccountsPicture("ecb32.xpm")));
    CreateControls();
    FinishCreation();
    return true;
}

// Builds the controls with neutral starting values; TransferDataToWindow puts the real ones in
// later. The order of creation matters, since it sets the Tab order and decides which radio
// buttons belong together.
void Preferences::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* grid = new wxGridBagSizer(0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int cell = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
    const int left = wxALIGN_LEFT | wxALL;

    auto* separatorBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Decimal separator"));
    // wxRB_GROUP opens a group that runs until the next button with that style. The Point button
    // has to be created after this one and before another group starts, or the two would not
    // exclude each other.
    m_commaRadio = new wxRadioButton(this, CommaRadioId, _("Comma"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_commaRadio->SetValue(true);
    m_pointRadio = new wxRadioButton(this, PointRadioId, _("Point"));
    separatorBox->Add(m_commaRadio, 0, left, 5);
    separatorBox->Add(m_pointRadio, 0, left, 5);
    grid->Add(separatorBox, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);

    auto* dateBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Date format"));
    // The three buttons stand for the stored formats 0, 1 and 2 in this order;
    // TransferDataToWindow and AcceptValues both rely on that mapping.
    m_dateYmdRadio =
        new wxRadioButton(this, DateYmdRadioId, _("YYYY-MM-DD (2012-01-31)"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_dateYmdRadio->SetValue(true);
    m_dateDmyRadio = new wxRadioButton(this, DateDmyRadioId, _("DD-MM-YYYY (31-01-2012)"));
    m_dateMdyRadio = new wxRadioButton(this, DateMdyRadioId, _("MM-DD-YYYY (01-31-2012)"));
    dateBox->Add(m_dateYmdRadio, 0, left, 5);
    dateBox->Add(m_dateDmyRadio, 0, left, 5);
    dateBox->Add(m_dateMdyRadio, 0, left, 5);
    grid->Add(dateBox, wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);

    // The list font size travels unchanged through a hidden group: the frame's buttons change it.
    auto* fontBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Font size"));
    // The range of 0 to 100 is the one AcceptValues clamps to. Zero is what TransferDataToWindow
    // sets when the record has no valid font.
    m_listFontSpin = new wxSpinCtrl(this, ListFontSpinId, "0", wxDefaultPosition, wxSize(60, -1),
                                    wxSP_ARROW_KEYS, 0, 100, 0);
    fontBox->Add(m_listFontSpin, 0, cell, 5);
    grid->Add(fontBox, wxGBPosition(0, 3), wxGBSpan(2, 1), wxALL, 5);
    // The spin control is a child of the dialog, not of the static box, so hiding the box does not
    // hide it and it needs its own call.
    fontBox->GetStaticBox()->Hide();
    m_listFontSpin->Hide();

    grid->Add(CreateFolderBox(), wxGBPosition(1, 0), wxGBSpan(1, 2), wxEXPAND | wxALL, 5);

    auto* futureBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Display future transactions"));
    futureBox->Add(new wxStaticText(this, wxID_STATIC, _("For")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_daysText = new wxTextCtrl(this, DaysTextId, wxEmptyString, wxDefaultPosition, wxSize(45, -1), wxTE_CENTRE);
    futureBox->Add(m_daysText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    futureBox->Add(new wxStaticText(this, wxID_STATIC, _("days ahead")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_endOfMonthCheck = new wxCheckBox(this, EndOfMonthCheckId, _("To the end of the current month"));
    futureBox->Add(m_endOfMonthCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(futureBox, wxGBPosition(3, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);

    grid->Add(CreatePrintingBox(), wxGBPosition(3, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);

    auto* checks = new wxBoxSizer(wxVERTICAL);
    m_antiVirusCheck = new wxCheckBox(this, AntiVirusCheckId, _("Display the anti-virus panel when downloading a new version"));
    m_antiVirusCheck->SetValue(true);
    // Hidden, yet still in use: TransferDataToWindow sets it and AcceptValues reads it back, so
    // the setting passes through OK unchanged.
    m_antiVirusCheck->Hide();
    checks->Add(m_antiVirusCheck, 0, left, 5);
    m_futureWarningCheck = new wxCheckBox(this, FutureWarningCheckId, _("Display future date warning"));
    checks->Add(m_futureWarningCheck, 0, left, 5);
    m_totalsToDateCheck = new wxCheckBox(this, TotalsToDateCheckId, _("Display 'Totals to date'"));
    checks->Add(m_totalsToDateCheck, 0, left, 5);
    grid->Add(checks, wxGBPosition(4, 0), wxGBSpan(1, 1), wxALL, 5);

    auto* currencies = new wxFlexGridSizer(2, 0, 0);
    currencies->Add(new wxStaticText(this, wxID_STATIC, _("Principal currency")), 0, cell, 5);
    m_principalCurrencyText = new wxTextCtrl(this, PrincipalCurrencyTextId, wxEmptyString, wxDefaultPosition,
                                             wxDefaultSize, wxTE_READONLY | wxTE_CENTRE);
    // Chosen elsewhere, shown only: Tab passes it by.
    m_principalCurrencyText->DisableFocusFromKeyboard();
    currencies->Add(m_principalCurrencyText, 0, cell, 5);
    currencies->Add(new wxStaticText(this, wxID_STATIC, _("Currencies (3 characters)")), 0, cell, 5);
    // Left editable, since OnCurrencyText handles both a code picked from the list and one typed
    // in.
    m_currencyCombo = new wxComboBox(this, CurrencyComboId, wxEmptyString, wxDefaultPosition, wxSize(100, -1),
                                     wxArrayString(), wxCB_DROPDOWN);
    currencies->Add(m_currencyCombo, 0, cell, 5);
    grid->Add(currencies, wxGBPosition(4, 1), wxGBSpan(1, 1), wxALL, 5);

    auto* cardBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Card payment system"));
    cardBox->Add(new wxStaticText(this, wxID_STATIC, _("(Paypal, Paylib, ...)")), 0, left, 5);
    auto* cardRow = new wxBoxSizer(wxHORIZONTAL);
    cardRow->Add(new wxStaticText(this, wxID_STATIC, _("Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cardSystemText = new wxTextCtrl(this, CardSystemTextId, wxEmptyString);
    cardRow->Add(m_cardSystemText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    cardBox->Add(cardRow, 0, wxEXPAND, 0);
    grid->Add(cardBox, wxGBPosition(5, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);

    // Has to run before the next line, which places the m_feeGroup sizer it creates. The sizer is
    // kept as a member so that TransferDataToWindow can hide the whole group.
    CreateFeeBox();
    grid->Add(m_feeGroup, wxGBPosition(5, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    // Kept as a member because the handlers of the days field and the month-end box enable and
    // disable it.
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Abandon")));
    // Arranges the buttons in the platform's usual order, so it comes after both have been added.
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Builds the data folder group. The question about the original files and its two answers start
// disabled, as they mean nothing until OnDataFolderChanged sees a folder other than the current
// one.
wxSizer* Preferences::CreateFolderBox()
{
    const int left = wxALIGN_LEFT | wxALL;
    auto* folderBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Data folder"));
    m_promptLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxALIGN_CENTRE_HORIZONTAL, "folderPrompt");
    m_promptLabel->SetForegroundColour(wxColour(255, 0, 0));
    folderBox->Add(m_promptLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* currentRow = new wxBoxSizer(wxHORIZONTAL);
    currentRow->Add(new wxStaticText(this, wxID_STATIC, _("Current: ")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_currentFolderLabel = new wxStaticText(this, wxID_STATIC, _("Static text"), wxDefaultPosition, wxDefaultSize, 0,
                                           "currentFolder");
    currentRow->Add(m_currentFolderLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    folderBox->Add(currentRow, 0, wxALIGN_LEFT | wxALL, 0);
    m_folderPicker = new wxDirPickerCtrl(this, FolderPickerId, wxEmptyString, _("Select a directory"),
                                         wxDefaultPosition, wxDefaultSize,
                                         wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    folderBox->Add(m_folderPicker, 0, wxEXPAND | wxALL, 5);
    m_originalsQuestion = new wxStaticText(this, wxID_STATIC, _("What to do with the original files after copying?"),
                                           wxDefaultPosition, wxDefaultSize, 0, "originalsQuestion");
    m_originalsQuestion->Enable(false);
    folderBox->Add(m_originalsQuestion, 0, left, 5);
    m_keepOriginalsRadio = new wxRadioButton(this, KeepOriginalsRadioId, _("Maintain original files"),
                                             wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_keepOriginalsRadio->SetValue(true);
    m_keepOriginalsRadio->Enable(false);
    m_removeOriginalsRadio = new wxRadioButton(this, RemoveOriginalsRadioId, _("Remove original files"));
    m_removeOriginalsRadio->Enable(false);
    folderBox->Add(m_keepOriginalsRadio, 0, left, 5);
    folderBox->Add(m_removeOriginalsRadio, 0, left, 5);
    return folderBox;
}

// Builds the printing group. The "8" is a starting text: the size itself lives in m_printFontSize,
// and the label is rewritten whenever that is loaded or stepped.
wxSizer* Preferences::CreatePrintingBox()
{
    const int left = wxALIGN_LEFT | wxALL;
    auto* printBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Printing"));
    m_pageSetupCheck = new wxCheckBox(this, PageSetupCheckId, _("Display page setup dialog when printing"));
    m_pageSetupCheck->SetValue(true);
    printBox->Add(m_pageSetupCheck, 0, left, 5);
    auto* printFontRow = new wxBoxSizer(wxHORIZONTAL);
    printFontRow->Add(new wxStaticText(this, wxID_STATIC, _("Printer font size:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    printFontRow->Add(new wxBitmapButton(this, PrintFontDownId, Picture("minus.xpm")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_printFontLabel = new wxStaticText(this, wxID_STATIC, "8", wxDefaultPosition, wxDefaultSize, 0, "printFontSize");
    printFontRow->Add(m_printFontLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    printFontRow->Add(new wxBitmapButton(this, PrintFontUpId, Picture("plus.xpm")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    printBox->Add(printFontRow, 0, left, 0);
    return printBox;
}

// Builds the fee category group. The text field is disabled and merely shows the choice, which is
// made in the tree. The tree's root is hidden, so the items seen at the top are its children;
// OnFeeCategorySelected depends on this.
void Preferences::CreateFeeBox()
{
    m_feeGroup = new wxStaticBoxSizer(new wxStaticBox(this, FeeGroupId, _("Association fee category")), wxVERTICAL);
    m_feeTree = new wxTreeCtrl(this, FeeTreeId, wxDefaultPosition, wxSize(200, 120),
                               wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_feeGroup->Add(m_feeTree, 1, wxEXPAND | wxALL, 5);
    auto* feeRow = new wxBoxSizer(wxHORIZONTAL);
    feeRow->Add(new wxStaticText(this, wxID_STATIC, _("Fee category")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_feeCategoryText = new wxTextCtrl(this, FeeCategoryTextId, wxEmptyString);
    m_feeCategoryText->Enable(false);
    feeRow->Add(m_feeCategoryText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_feeGroup->Add(feeRow, 0, wxEXPAND, 0);
}

void Preferences::FillCurrencies()
{
    // Changing the list can raise text events, and OnCurrencyText would take them for the user's
    // input. The flag makes it return at once.
    m_filling = true;
    m_currencyCombo->Clear();
    if (GeneralBase()) {
        try {
            // The codes are read in full before anything is appended, so a failed read leaves the
            // list empty, not half filled. The exception is caught inside, which lets the flag be
            // lowered below.
            m_currencyCombo->Append(ReadCurrencyCodes(*GeneralBase()));
        } catch (const wxSQLite3Exception& e) {
            ShowBaseFailure(wxString(), e, this);
        }
    }
    m_filling = false;
}

// Fills the controls from two sources. The caller's record gives the folder, fonts, days ahead and
// card system; the stored row then gives the separator, date format, print size, warning, totals
// and currency, and overrides the record where both have a value. Without a base or a row, the
// controls that depend on the row keep their state from CreateControls.
bool Preferences::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    // ChosenFolder measures the picker against this copy, so it is taken before the picker is set.
    // The record's own field gets another meaning in AcceptValues.
    m_originalFolder = m_record.dataFolder;
    SetLabelFitted(m_currentFolderLabel, m_originalFolder);
    // GTK's folder button starts in the working directory when it is given no folder, and says so
    // as if it had been chosen: it starts in the books' folder instead.
    if (!m_originalFolder.empty() && wxFileName::DirExists(m_originalFolder))
        m_folderPicker->SetPath(m_originalFolder);
    SetLabelFitted(m_promptLabel, m_record.folderPrompt);
    FillCurrencies();

    m_listFontSpin->SetValue(m_record.font.IsOk() ? m_record.font.GetPointSize() : 0);
    m_antiVirusCheck->SetValue(m_record.displayAntiVirusMessage);
    m_pageSetupCheck->SetValue(m_record.displayPageSetupDialog);
    // The text "-1" stands for the end of the current month. For a number such as "30", SetValue
    // raises the text event, so OnDaysAheadText clears the month-end box and checks the value.
    if (m_record.daysInAdvance != "-1") {
        m_daysText->SetValue(m_record.daysInAdvance);
    } else {
        m_endOfMonthCheck->SetValue(true);
        // ChangeValue raises no event; SetValue here could make OnDaysAheadText clear the box
        // ticked just above.
        m_daysText->ChangeValue(wxEmptyString);
    }
    m_cardSystemText->ChangeValue(m_record.cardPaymentSystem);

    if (GeneralBase()) {
        try {
            DialogPreferences stored;
            if (ReadDialogPreferences(*GeneralBase(), stored)) {
                m_record.separatorComma = stored.separatorComma;
                (m_record.separatorComma ? m_commaRadio : m_pointRadio)->SetValue(true);
                // 0 selects year first, 1 day first, and any other number month first.
                m_record.dateFormat = stored.dateFormat;
                (m_record.dateFormat == 0 ? m_dateYmdRadio : m_record.dateFormat == 1 ? m_dateDmyRadio : m_dateMdyRadio)
                    ->SetValue(true);
                m_printFontSize = stored.printFontSize;
                m_printFontLabel->SetLabel(wxString::Format("%d", m_printFontSize));
                // Setting a check box from code raises no click event, so loading the value does
                // not write it back through OnFutureWarningClicked.
                m_futureWarningCheck->SetValue(stored.futureDateWarning);
                m_totalsToDateCheck->SetValue(stored.displayTotalsToDate);
                // OK stores what the field shows: a frame that has not read the row yet (a base
                // made in this run) would otherwise blank the stored currency.
                m_principalCurrencyText->ChangeValue(stored.principalCurrency);
                // An empty stored currency does not replace the one the caller put in the record.
                if (!m_principalCurrencyText->GetValue().empty())
                    m_record.principalCurrency = m_principalCurrencyText->GetValue();
            }
        } catch (const wxSQLite3Exception& e) {
            ShowBaseFailure(wxString(), e, this);
        }
    }

    if (m_record.calendarExercise) {
        // Frame and contents are hidden separately. The record's membership category is left
        // alone, so OK stores it again as it came.
        m_feeGroup->GetStaticBox()->Hide();
        m_feeGroup->ShowItems(false);
    } else {
        FillCategoryTree(m_feeTree, wxEmptyString, m_record.categories);
        m_feeCategoryText->ChangeValue(m_record.membershipCategory);
    }
    // The folder and prompt texts came after the labels took the record's font: their room follows.
    FitLabelsToFont(this);
    Fit();
    Layout();
    return wxDialog::TransferDataToWindow();
}

// Gives the folder the books should move to, with its trailing separator, or an empty string when
// nothing is to move. With "/data/old/" in use, picking "/data/new" gives "/data/new/", while
// picking the old folder gives an empty string. When no folder was in use, whatever non-empty
// folder the picker holds counts as chosen.
wxString Preferences::ChosenFolder() const
{
    // The folder in use again is no choice: nothing is to move.
    const wxString folder = WithSeparator(m_folderPicker->GetPath());
    if (folder.empty() || (!m_originalFolder.empty() && SameFolder(folder, m_originalFolder)))
        return wxString();
    return folder;
}

// The question about the original files follows the choice both ways: going back to the folder in
// use disables it again.
void Preferences::OnDataFolderChanged(wxFileDirPickerEvent&)
{
    // "Current:" keeps naming the folder in use: the books move only after OK.
    const bool chosen = !ChosenFolder().empty();
    m_originalsQuestion->Enable(chosen);
    m_keepOriginalsRadio->Enable(chosen);
    m_removeOriginalsRadio->Enable(chosen);
    FitLabelsToFont(this);
    // Refits the window and raises its minimum size to what the labels now need, so they cannot be
    // cut off by resizing.
    GetSizer()->SetSizeHints(this);
    Layout();
}

// Days ahead and month end exclude each other, so a change in the field clears the box. OK stays
// disabled while the number is not accepted; AcceptValues repeats the same test before storing.
void Preferences::OnDaysAheadText(wxCommandEvent&)
{
    m_endOfMonthCheck->SetValue(false);
    m_okButton->Enable(DaysInAdvanceAccepted(m_daysText->GetValue(), Today()));
}

// Ticking the box empties the field and sets the month-end value. Unticking does nothing here:
// AcceptValues later hands the field, the box and the record's value to DaysInAdvanceSetting,
// which settles what is stored.
void Preferences::OnEndOfMonthClicked(wxCommandEvent&)
{
    if (!m_endOfMonthCheck->GetValue())
        return;
    // Must not raise the text event, whose handler would untick the box the user has just ticked.
    // As that handler is bypassed, OK has to be enabled by hand below.
    m_daysText->ChangeValue(wxEmptyString);
    // An empty field is a valid one: the month end needs no number.
    m_okButton->Enable(true);
    m_record.daysInAdvance = "-1";
}

void Preferences::OnPrintFontDown(wxCommandEvent&)
{
    // SteppedPrintFontSize decides the next size and the label shows its answer. The base learns
    // of it in AcceptValues, so abandoning the dialog drops the change.
    m_printFontSize = SteppedPrintFontSize(m_printFontSize, -1);
    m_printFontLabel->SetLabel(wxString::Format("%d", m_printFontSize));
}

void Preferences::OnPrintFontUp(wxCommandEvent&)
{
    m_printFontSize = SteppedPrintFontSize(m_printFontSize, 1);
    m_printFontLabel->SetLabel(wxString::Format("%d", m_printFontSize));
}

// Unlike the other check boxes, this one is stored at the click and is not among the values
// AcceptValues writes. Abandoning the dialog does not undo it.
void Preferences::OnFutureWarningClicked(wxCommandEvent&)
{
    if (!GeneralBase())
        return;
    wxString error;
    if (!StoreFutureDateWarning(*GeneralBase(), m_futureWarningCheck->GetValue(), error)) {
        ShowBaseFailure(_("Update failed"), error, this);
        // The write failed, so the tick goes back to what it was before the click. This raises no
        // new click event and so does not try the write again.
        m_futureWarningCheck->SetValue(!m_futureWarningCheck->GetValue());
    }
}

// Runs at every change of the combo's text. A picked code, or a listed one typed to its third
// letter, becomes the principal currency; other text is offered to AddTypedCurrency as a possible
// new code. With "EUR" in the list, "EU" is too short to be matched and the final "R" completes
// the choice.
void Preferences::OnCurrencyText(wxCommandEvent&)
{
    if (m_filling)
        return;
    // A listed code typed whole is chosen as if picked.
    if (m_currencyCombo->GetSelection() != wxNOT_FOUND ||
        (m_currencyCombo->GetValue().length() == 3 && ChooseTypedCurrency(m_currencyCombo) != wxNOT_FOUND)) {
        m_principalCurrencyText->ChangeValue(m_currencyCombo->GetValue());
        m_record.principalCurrency = m_currencyCombo->GetValue();
        // Clears the pick once it has been copied; a selection left in place would make the next
        // text event look like another pick of the same code.
        m_currencyCombo->SetSelection(wxNOT_FOUND);
        return;
    }
    if (!GeneralBase())
        return;
    wxString error;
    switch (AddTypedCurrency(*GeneralBase(), m_currencyCombo->GetValue(), m_currencyCombo->GetStrings(), error)) {
    case CurrencyAddition::Ignored:
    case CurrencyAddition::AlreadyListed:
        return;
    case CurrencyAddition::Failed:
        ShowBaseFailure(_("Update failed"), error, this);
        return;
    // The new code joins the list but does not become the principal currency: the user still has
    // to choose it. The list is read again from the base, so it shows what was really stored.
    case CurrencyAddition::Added:
        FillCurrencies();
        // FillCurrencies has lowered the flag on its way out, so it is raised again while the
        // typed text is cleared.
        m_filling = true;
        m_currencyCombo->ChangeValue(wxEmptyString);
        m_filling = false;
        return;
    }
}

void Preferences::OnFeeCategorySelected(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // A selection event can come without a valid item, for instance when the selection is lost;
    // the earlier category then stays.
    if (!item.IsOk())
        return;
    // A sub-category is stored whole, as the transactions hold it.
    wxString category = m_feeTree->GetItemText(item);
    // A top category has the hidden root as its parent and is stored under its own name, "Sport"
    // for example. An item "Tennis" below it is stored as "Sport:Tennis". One parent is put in
    // front, so the form suits a tree of two levels.
    const wxTreeItemId parent = m_feeTree->GetItemParent(item);
    if (parent.IsOk() && parent != m_feeTree->GetRootItem())
        category = m_feeTree->GetItemText(parent) + ":" + category;
    // Changes the record at once, but the base receives it in AcceptValues, after OK.
    m_record.membershipCategory = category;
    m_feeCategoryText->ChangeValue(category);
}

// Checks the days field, copies the controls into the record, then writes the row from the record.
// False keeps the dialog open. The record is already changed when the write fails, so it is the
// wxID_OK answer, not the record, that tells the caller the row was stored.
bool Preferences::AcceptValues()
{
    if (!DaysInAdvanceAccepted(m_daysText->GetValue(), Today()))
        return false;
    m_record.separatorComma = m_commaRadio->GetValue();
    m_record.dateFormat = m_dateYmdRadio->GetValue() ? 0 : m_dateDmyRadio->GetValue() ? 1 : 2;
    m_record.displayAntiVirusMessage = m_antiVirusCheck->GetValue();
    m_record.displayPageSetupDialog = m_pageSetupCheck->GetValue();
    // The record's earlier value goes in as well, so this must not be set to something else before
    // the call.
    m_record.daysInAdvance =
        DaysInAdvanceSetting(m_daysText->GetValue(), m_endOfMonthCheck->GetValue(), m_record.daysInAdvance);
    m_record.displayTotalsToDate = m_totalsToDateCheck->GetValue();
    m_record.cardPaymentSystem = m_cardSystemText->GetValue();
    // The field changes meaning here: it came in as the folder in use and goes out as the folder
    // to move to, empty for no move. ChosenFolder compares with m_originalFolder, so a second OK
    // after a failed write gives the same answer.
    m_record.dataFolder = ChosenFolder();
    // The radio button keeps its state when disabled. Someone may pick a new folder, choose
    // removal and then return to the old folder; the first condition makes that false, so no
    // removal is asked for without a move.
    m_record.removeOriginals = !m_record.dataFolder.empty() && m_removeOriginalsRadio->GetValue();

    PreferencesRowValues values;
    values.separatorComma = m_record.separatorComma;
    values.dateFormat = m_record.dateFormat;
    values.daysInAdvance = m_record.daysInAdvance;
    values.displayAntiVirusMessage = m_record.displayAntiVirusMessage;
    values.displayPageSetupDialog = m_record.displayPageSetupDialog;
    // Taken straight from the hidden control, as the record holds a font and not this number.
    values.listFontSize = std::clamp(m_listFontSpin->GetValue(), 0, 100);
    values.printFontSize = m_printFontSize;
    values.displayTotalsToDate = m_record.displayTotalsToDate;
    // Comes from the record, which OnCurrencyText updates at each choice; text left unfinished in
    // the combo is not stored.
    values.principalCurrency = m_record.principalCurrency;
    values.cardPaymentSystem = m_record.cardPaymentSystem;
    values.membershipCategory = m_record.membershipCategory;
    wxString error;
    // Without an open base nothing can be stored: the same failure message appears, with an empty
    // error text, and the dialog stays open.
    if (!GeneralBase() || !StorePreferencesRow(*GeneralBase(), values, error)) {
        ShowBaseFailure(_("Update failed"), error, this);
        return false;
    }
    return true;
}

// The event is not skipped, so wxDialog's own OK handling does not close the window when the
// values are refused.
void Preferences::OnOK(wxCommandEvent&)
{
    if (AcceptValues())
        EndModal(wxID_OK);
}

// A date given in the record replaces the program's clock. Both checks of the days field take
// their date from here, so they follow the same source.
CivilDate Preferences::Today() const
{
    return m_record.today ? *m_record.today : CivilDateOf(ProgramToday());
}
