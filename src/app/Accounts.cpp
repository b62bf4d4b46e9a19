// The main frame: construction, menus and controls, the start-up timer and the report measurements.
#include "store/base_file.h"
#include "app/Accounts.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/filesys.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/icon.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include "view/MessageBoxes.h"
#include "view/ComboTabs.h"
#include "view/AccountsPictures.h"
#include "view/ScreenMetrics.h"
#include "view/StaticBoxInside.h"
#include "app/interface_language.h"
#include "reports/report_measures.h"
#include "view/screen_sizing.h"
#include "store/program_clock.h"
#include "store/text_dates.h"

#include "catalogue_size.h"

// Builds the main window and the state it starts with. The constructor gives the timers their
// owner, then Init fills the members that need no window (language, translated labels, today's
// date, column table), and Create makes the native window, its controls and its fonts. Captions
// are translated while the controls are made, so Init has to run before Create. The band above the
// transaction list is a grid filled area by area, and PlaceBoxesBesideLegend can later shift its
// two right-hand boxes into the balances column. Create ends by starting a one-shot timer that
// carries the start-up further, and OnPaint takes the report measurements once each time they are
// asked for.
wxIMPLEMENT_CLASS(Accounts, wxFrame);

namespace {

// The sizer flag that keeps a hidden item's place.
constexpr int kKeepPlace = wxRESERVE_SPACE_EVEN_IF_HIDDEN;

// The search and font-size boxes' places in the band's row, and beside the legend.
const wxGBPosition kSearchCell(1, 3);
const wxGBPosition kFontSizeCell(1, 4);
// Both the creating methods and PlaceBoxesBesideLegend add the boxes with these flags, so a box
// that returns to the grid gets the layout it had at first. A change made in one place alone would
// make the box jump after it has been moved and brought back.
constexpr int kSearchFlags = wxTOP | kKeepPlace;
const int kFontSizeFlags = wxALIGN_CENTER_HORIZONTAL | wxALL | kKeepPlace;
// Aligned at the top, so that boxes taller than the legend start level with it instead of being
// centred against it.
const int kBesideLegendFlags = wxALIGN_TOP | wxALL | kKeepPlace;
// The header line spans the band's row, and only the columns left in use when boxes move.
constexpr int kBandColumns = 5;

// A box of the band. GTK measures a box around the places its children took at the last layout,
// so a box once laid out wider would keep that width at every later layout: its own room is its
// caption's, in the font it is drawn in, with a character's room on each side.
class BandBox : public wxStaticBox {
public:
    using wxStaticBox::wxStaticBox;

protected:
    // Answers with the caption's size and leaves the children out, since the sizer counts them
    // itself. A caption 60 pixels wide with characters 8 pixels wide asks for 60 + 2 * 8 = 76
    // pixels.
    wxSize DoGetBestSize() const override
    {
        // GetLabelText drops the ampersands that mark keyboard shortcuts; they take no room on
        // screen and would make the box too wide.
        const wxString caption = GetLabelText();
        // A box without a caption, such as the options box, asks for no width of its own, only for
        // one line's height.
        if (caption.empty())
            return wxSize(0, GetCharHeight());
        const wxSize extent = GetTextExtent(caption);
        return wxSize(extent.x + 2 * GetCharWidth(), extent.y);
    }

public:
    // Children laid out on the borders the toolkit port gives lose their right and bottom edges.
    void GetBordersForSizer(int* borderTop, int* borderOther) const override
    {
        // The toolkit's borders are written first, so that the helper finds both values filled in
        // and has the last word on them.
        wxStaticBox::GetBordersForSizer(borderTop, borderOther);
        StaticBoxBordersForSizer(this, borderTop, borderOther);
    }
};

// The label comes in as the untranslated English text and is looked up here, at the time of the
// call: a menu built before the language is loaded would stay in English. The calls carry no _()
// mark, so a tool that collects strings for translation has to be told about this function.
wxMenuItem* AppendItem(wxMenu* menu, int id, const char* label)
{
    return menu->Append(id, wxGetTranslation(label), wxEmptyString, wxITEM_NORMAL);
}

} // namespace

// The wxFrame base is default-constructed, so there is no native window until Create runs. Init
// comes first because Create relies on what it stores: the language for the captions and the
// screen width for the font and button sizes.
Accounts::Accounts(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                   const wxSize& size, long style)
{
    m_startUpTimer.SetOwner(this, ID_START_UP_TIMER);
    m_newVersionTimer.SetOwner(this, ID_NEW_VERSION_TIMER);
    m_reconcileTimer.SetOwner(this, ID_RECONCILE_TIMER);
    Init();
    Create(parent, id, title, position, size, style);
}

// The timers are stopped first so that none comes due while the frame is being taken apart.
// Stopping a timer that is not running does nothing, so it does not matter which of them were ever
// started.
Accounts::~Accounts()
{
    // The close handler closes the bases and releases the locale before it destroys the frame;
    // whatever it has not released goes with the members here.
    m_startUpTimer.Stop();
    m_newVersionTimer.Stop();
    m_reconcileTimer.Stop();
}

// Any id other than the two tested gives the start-up timer, an unknown one included. A new timer
// therefore needs its own test here, or its callers would start and stop the start-up timer
// instead.
wxTimer& Accounts::Timer(int id)
{
    if (id == ID_NEW_VERSION_TIMER)
        return m_newVersionTimer;
    if (id == ID_RECONCILE_TIMER)
        return m_reconcileTimer;
    return m_startUpTimer;
}

// Runs before the window exists, so nothing here may use the frame as a parent or ask it for a
// size. The language is set up ahead of the month names, group labels and column titles because
// those texts are made once and kept: made earlier, they would miss the loaded catalogue.
void Accounts::Init()
{
    m_bases.m_programVersion = "2.2143";
    m_bases.m_releaseStamp = "14/05/2026 12:20";
    // The size of the catalogue that this build ships, so that the start-up check accepts it.
    m_bases.m_expectedCatalogueSize = static_cast<int>(kShippedCatalogueSize);

    // This holds the full path of the program, file name included, so the folder has to be taken
    // from it with wxFileName, as in the next statement: "/opt/app/prog" gives "/opt/app".
    m_exeFolder = wxStandardPaths::Get().GetExecutablePath();

    InterfaceLanguage language = SetUpInterfaceLanguage(wxFileName(m_exeFolder).GetPath());
    // The locale is moved into the frame so that it outlives this function. Only that one field is
    // moved from, so the other fields of the result can still be read below.
    m_locale = std::move(language.locale);
    m_preferences.m_language = language.language;
    m_preferences.m_localeName = language.localeName;
    m_preferences.m_catalogueLoaded = language.catalogueLoaded;

    m_lists.m_monthNames = TranslatedMonthNames();
    m_lists.m_groupKindLabels = TranslatedGroupKindLabels();

    // The help viewer reads its books through the archive file system; one handler is enough.
    static bool archiveHandlerAdded = false;
    if (!archiveHandlerAdded) {
        // wxFileSystem takes ownership of the handler, so the frame must not delete it. The flag
        // is static because handlers belong to the whole process: a second frame would otherwise
        // register another one.
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        archiveHandlerAdded = true;
    }

    // Stays null until CreateControls has made and bound the controls.
    m_menuBar = nullptr;

    // The day is read once and the texts are made from that same value, so the date and its
    // written forms agree even if midnight passes during start-up.
    m_todayDate = ProgramToday();
    const TodayTexts today = MakeTodayTexts(m_todayDate);
    m_exerciseState.SetToday(today);

    // These are only the database objects, with no file open yet. They exist from here on so that
    // the pointers can be followed before the bases are opened, but a query needs an opened base.
    m_bases.m_annualBase = std::make_unique<wxSQLite3Database>();
    m_bases.m_generalBase = std::make_unique<wxSQLite3Database>();

    // Read once, in device-independent pixels. Create picks the font size and button width from
    // this width, and OnPaint passes it on to the report measurements.
    const wxSize workArea = ScreenMetrics::WorkAreaInDeviceIndependentPixels();
    m_screenWidth = workArea.x;
    m_screenHeight = workArea.y;

    const ColumnTable columns = BuildColumnTable();
    m_lists.m_columnLabels = columns.labels;
    m_lists.m_columnTitles = columns.titles;
    m_lists.m_columnFields = columns.fields;

    m_exerciseState.m_currentExerciseText.clear();
    m_information = nullptr;
    m_bases.m_normalStart = true;

    m_bases.m_baseWord = wxGetTranslation("Ravelund");
}

// Makes the window, then its controls, and only then fits, centres and styles it, as each step
// works on what the one before has made. The result is true even when the screen is too narrow and
// the frame has already been told to destroy itself, so a caller cannot learn that from the return
// value.
bool Accounts::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                      const wxSize& size, long style)
{
    wxFrame::Create(parent, id, title, position, size, style, "frame");
    // Under a window manager, wx holds the first show back until the manager tells the size of its
    // frame, and meanwhile gives the window a 2x1 placeholder allocation; GTK lays the menu bar out
    // in it when the show comes (its menus then get less than nothing: a Gtk-CRITICAL). Shown at
    // once, the window has its real size from the start; wx corrects it for the frame later.
    m_deferShow = false;
    // Set before the children are made: wx controls that inherit colours take them from the parent
    // at their creation.
    SetForegroundColour(wxColour(0, 0, 0));
    SetBackgroundColour(wxColour(240, 240, 240));

    CreateControls();
    AttachDisplayControls();
    KeepComboArrowsOutOfTabs(this);
    // The window manager's frame is known only once the window is shown, and wx then grows the
    // window by it: a window grown past the work area is fitted to it again, and a band fitted
    // before the frame was known is fitted again to the room the frame leaves.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Passes the event on to the default handling, which lays out the sizer. Without it the
        // controls would stay where they were when the window is resized.
        event.Skip();
        // Put off until the current event has been dealt with, because fitting the band may resize
        // the window, and doing that from inside the size handler would nest one size event in
        // another.
        CallAfter([this] {
            // A window lying outside every display gives wxNOT_FOUND, which is negative and must
            // not become an unsigned index; the first display is used instead.
            const int index = wxDisplay::GetFromWindow(this);
            const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
            // The outer width less the client width is what the window manager's frame takes: 1010
            // outside and 1000 inside give 10, and a band fitted when that was 0 has to be fitted
            // again. After a fit m_bandFitDecoration must equal the current difference, otherwise
            // each later size event would ask for another fit. A hidden or minimised window is
            // left alone, as its rectangle is not the one the user will see.
            if (IsShown() && !IsIconized() &&
                (!area.Contains(GetScreenRect()) || GetSize().x - GetClientSize().x != m_bandFitDecoration))
                FitBandToWorkArea();
        });
    });

    // Looked up directly and not through GetBitmapResource, which answers this name with a null
    // bitmap.
    const char* const* iconData = FindAccountsPicture("ecb32.xpm");
    SetIcon(wxIcon(iconData));

    // Grows the window to what its controls need and makes that its smallest size, so it has to
    // follow CreateControls. Centring comes afterwards because it depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);

    const ScreenSizing sizing = ChooseScreenSizing(m_screenWidth);
    if (!sizing.wideEnough) {
        ShowMessage(NarrowScreenMessage(m_screenWidth));
        // Destroyed at the next idle time; nothing below may run on a frame that is going away,
        // least of all the start-up timer, which would open the bases.
        Destroy();
        return true;
    }
    // Has to be stored before the fonts below are made, as they read the base size back through
    // Preferences().
    m_preferences.m_baseFontSize = sizing.baseFontSize;
    m_buttonWidth = sizing.buttonWidth;

    // The dialog font is still empty here: the fonts take the desktop's default sans face.
    const wxFont base = m_dialogFont.IsOk() ? m_dialogFont : ScreenMetrics::DefaultSansFont();
    // Assigning a wxFont shares its data until one copy is changed, so setting a size here leaves
    // base as it was for the next font. With a base size of 9, the frame font gets 10 points, the
    // application font 11 and the large one 15.
    m_frameFont = base;
    m_frameFont.SetPointSize(Preferences().BaseFontSize() + 1);
    m_applicationFont = base;
    m_applicationFont.SetPointSize(Preferences().BaseFontSize() + 2);
    m_largeFont = base;
    m_largeFont.SetPointSize(Preferences().BaseFontSize() + 6);
    m_largeFont.SetWeight(wxFONTWEIGHT_BOLD);

    for (wxButton* button : {m_queryButton, m_reorderButton, m_undoButton, m_accountButton})
        button->SetSize(wxSize(m_buttonWidth, button->GetSize().y));

    SetFont(m_frameFont);
    m_newTransactionButton->SetFocus();

    // Keeps OnPaint from measuring until this is turned on again, since the lists it measures are
    // not loaded yet.
    m_measureOnPaint = false;

    m_startUpTimer.SetOwner(this, ID_START_UP_TIMER);
    // The 50 milliseconds let the event loop show and paint the window before the start-up work
    // begins. With start-up disabled the frame stays as built here, with no base opened.
    if (StartUpEnabled())
        m_startUpTimer.StartOnce(50);
    return true;
}

// The grid must exist before the methods that fill its cells, and the controls before the bindings
// and captions further down. The list sizer is added after the grid because the order in the
// vertical frame sizer is the order on screen.
void Accounts::CreateControls()
{
    auto* menuBar = CreateMenuBar();
    SetMenuBar(menuBar);

    // --- Sizers and controls
    m_frameSizer = new wxBoxSizer(wxVERTICAL);
    // The window owns its sizer from here on, and the sizer owns those nested in it, so the sizer
    // members are plain pointers that nobody deletes by hand.
    SetSizer(m_frameSizer, true);

    m_mainGrid = new wxGridBagSizer(0, 0);
    m_mainGrid->SetEmptyCellSize(wxSize(10, 20));
    m_frameSizer->Add(m_mainGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP | kKeepPlace, 5);
    CreateHeaderLine();
    CreateOptionsAndCommands();
    CreateDisplayColumn();
    CreateBalancesColumn();
    CreateSearchBox();
    CreateFontSizeBoxes();

    // Below the band: the transaction list goes here when a data folder is opened.
    m_listSizer = new wxBoxSizer(wxVERTICAL);
    m_frameSizer->Add(m_listSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // --- Run-time bindings of single controls
    m_linkedAccountLabel->Connect(ID_LINKED_ACCOUNT_LABEL, wxEVT_LEFT_UP,
                                  wxMouseEventHandler(Accounts::OnAccountsLineClick), nullptr, this);
    // Mouse and focus events do not travel up to the parent window as command events do, so they
    // are connected on the control itself, with the frame passed as the object whose method runs.
    // The left button is caught as it goes down, the right one as it is released.
    m_validateButton->Connect(ID_VALIDATE_BUTTON, wxEVT_LEFT_DOWN, wxMouseEventHandler(Accounts::OnValidate), nullptr,
                              this);
    m_validateButton->Connect(ID_VALIDATE_BUTTON, wxEVT_RIGHT_UP, wxMouseEventHandler(Accounts::OnValidateRightClick),
                              nullptr, this);
    m_balanceTexts[0]->Connect(ID_FIRST_BALANCE_TEXT, wxEVT_LEFT_UP,
                               wxMouseEventHandler(Accounts::OnTotalsToDateClick), nullptr, this);
    m_searchCombo->Connect(ID_SEARCH_COMBO, wxEVT_ENTER_WINDOW, wxMouseEventHandler(Accounts::OnSearchEnterWindow),
                           nullptr, this);
    m_searchCombo->Connect(ID_SEARCH_COMBO, wxEVT_SET_FOCUS, wxFocusEventHandler(Accounts::OnSearchFocus), nullptr,
                           this);

    m_menuBar = menuBar;

    m_searchCombo->Clear();
    // Comes after Clear, which empties the text field along with the list. The prompt is ordinary
    // text in the field, so code reading the value has to tell it apart from something the user
    // typed.
    m_searchCombo->SetValue(_("Search..."));

    m_searchButton->SetLabel(_("Search"));
    m_searchHintLabel->SetLabel(_("In Parties, Amounts,\nNotes, (full or partial)"));
    m_balancesBox->SetLabel(_("Balances"));
    // Indexes 1 to 3 are captions in the upper row of the balances grid, and each has its partner
    // four places further on: "Reconciled" is 3 and the text beneath it is 7. Caption 0 is left
    // empty here.
    m_balanceTexts[1]->SetLabel(_("To come"));
    m_balanceTexts[2]->SetLabel(_("Projected"));
    m_balanceTexts[3]->SetLabel(_("Reconciled"));

    // Taken while the button still has its natural colour, so that it can be given back after a
    // change.
    m_validateButtonColour = m_validateButton->GetBackgroundColour();

    // Only Help is usable until an account is displayed.
    for (size_t position = 0; position < 5; ++position)
        m_menuBar->EnableTop(position, false);
    // EnableTop greys only the menu's title and leaves the state of its items alone. These two are
    // disabled separately, so they stay greyed when the Management menu is opened up, until each
    // is enabled by its own id.
    m_menuBar->Enable(ID_UPDATE_LOAN_LIMIT, false);
    m_menuBar->Enable(ID_CREDIT_CARDS, false);
}

// The order of the top-level menus matters: CreateControls greys positions 0 to 4 and so leaves
// position 5, Help, usable. A menu added before Help shifts it to 6 and calls for a change to that
// loop. Each menu belongs to the bar once appended; the members only point to it.
wxMenuBar* Accounts::CreateMenuBar()
{
    auto* menuBar = new wxMenuBar;

    m_yearMenu = new wxMenu;
    AppendItem(m_yearMenu, ID_CHOOSE_YEAR, "Choose year");
    menuBar->Append(m_yearMenu, _("Year"));

    m_managementMenu = new wxMenu;
    AppendItem(m_managementMenu, ID_RECONCILE, "Reconcile");
    AppendItem(m_managementMenu, ID_MANAGE_ACCOUNTS, "Accounts");
    AppendItem(m_managementMenu, ID_CREDIT_CARDS, "Credit cards");
    AppendItem(m_managementMenu, ID_THIRD_PARTIES, "Third parties");
    AppendItem(m_managementMenu, ID_MOST_FREQUENT_THIRD_PARTIES, "Most frequent third parties");
    AppendItem(m_managementMenu, ID_CATEGORIES, "Categories");
    AppendItem(m_managementMenu, ID_PENDING_TRANSACTIONS, "Pending future transactions");
    AppendItem(m_managementMenu, ID_SHARES, "Shares");
    AppendItem(m_managementMenu, ID_TRANSACTION_PROTOTYPES, "Transaction prototypes");
    AppendItem(m_managementMenu, ID_ACCOUNT_GROUPS, "Accounts groups");
    AppendItem(m_managementMenu, ID_CATEGORY_GROUPS, "Categories groups");
    AppendItem(m_managementMenu, ID_THIRD_PARTY_GROUPS, "Third parties groups");
    AppendItem(m_managementMenu, ID_CONSOLIDATED_ACCOUNTS, "Consolidated checking accounts");
    AppendItem(m_managementMenu, ID_PREFERENCES, "Preferences");
    AppendItem(m_managementMenu, ID_INSTRUMENTS, "Instruments");
    AppendItem(m_managementMenu, ID_IMPORT_QIF, "Import QIF file");
    m_managementMenu->Enable(ID_IMPORT_QIF, false);
    AppendItem(m_managementMenu, ID_BANKS, "Banks");
    AppendItem(m_managementMenu, ID_IMPORT_BASE, "Import base");
    AppendItem(m_managementMenu, ID_EXPORT_MOVEMENTS, "Export transactions to Excel");
    AppendItem(m_managementMenu, ID_UPDATE_LOAN_LIMIT, "Update loan limit");

    auto* budgetMenu = new wxMenu;
    AppendItem(budgetMenu, ID_MODIFY_BUDGET, "Modify a budget");
    AppendItem(budgetMenu, ID_BUDGET_MANUAL_ENTRY, "Create with manual entry of amounts");
    AppendItem(budgetMenu, ID_BUDGET_FROM_LAST_YEAR, "Create from last year's results");
    // The submenu gets an id of its own so that it can be found and enabled as a whole, like an
    // ordinary item.
    m_managementMenu->Append(ID_BUDGET_MENU, _("Budget"), budgetMenu);

    auto* newYearMenu = new wxMenu;
    AppendItem(newYearMenu, ID_NEW_YEAR_GENERATION, "Generation");
    AppendItem(newYearMenu, ID_NEW_YEAR_CREATION, "Creation");
    AppendItem(newYearMenu, ID_NEW_YEAR_UPDATE, "Update");
    AppendItem(newYearMenu, ID_CLOSE_BOOKS, "Close books");
    m_managementMenu->Append(ID_NEW_YEAR_MENU, _("New year"), newYearMenu);

    auto* otherBaseMenu = new wxMenu;
    AppendItem(otherBaseMenu, ID_OPEN_OTHER_BASE, "Open a different base");
    AppendItem(otherBaseMenu, ID_CREATE_NEW_BASE, "Create a new base");
    m_managementMenu->Append(ID_OTHER_BASE_MENU, _("Other base"), otherBaseMenu);
    menuBar->Append(m_managementMenu, _("Management"));

    m_reportsMenu = new wxMenu;
    AppendItem(m_reportsMenu, ID_REPORT_BY_CATEGORY, "By Category");
    AppendItem(m_reportsMenu, ID_REPORT_BY_THIRD_PARTY, "By Third party");
    AppendItem(m_reportsMenu, ID_BUDGET_REPORT, "Budget report");
    AppendItem(m_reportsMenu, ID_FORMER_STATEMENT, "Former account statement");
    AppendItem(m_reportsMenu, ID_SHARES_HISTORY, "Shares history");
    AppendItem(m_reportsMenu, ID_SHARES_PORTFOLIO, "Shares portfolio");
    AppendItem(m_reportsMenu, ID_GLOBAL_REPORT, "Global");
    menuBar->Append(m_reportsMenu, _("Reports"));

    m_associationMenu = new wxMenu;
    AppendItem(m_associationMenu, ID_GENERAL_LEDGER, "General ledger");
    AppendItem(m_associationMenu, ID_MEMBERS, "Members");
    menuBar->Append(m_associationMenu, _("Association"));

    m_aboutMenu = new wxMenu;
    AppendItem(m_aboutMenu, ID_VERSION, "Version");
    AppendItem(m_aboutMenu, ID_DATABASE_LOCATION, "Database location");
    AppendItem(m_aboutMenu, ID_CHECK_FOR_UPDATES, "Check for updates");
    m_aboutMenu->Enable(ID_CHECK_FOR_UPDATES, false);
    menuBar->Append(m_aboutMenu, _("About"));

    m_helpMenu = new wxMenu;
    AppendItem(m_helpMenu, ID_HELP, "Help");
    menuBar->Append(m_helpMenu, _("Help"));
    return menuBar;
}

void Accounts::CreateHeaderLine()
{
    // Row 0: the account header line.
    m_headerSizer = new wxBoxSizer(wxHORIZONTAL);
    // Spans all five columns, so that a long account name does not widen the first column alone.
    // PlaceBoxesBesideLegend narrows this span when boxes leave the row.
    m_mainGrid->Add(m_headerSizer, wxGBPosition(0, 0), wxGBSpan(1, kBandColumns), wxALIGN_CENTER | wxALL, 5);
    m_yearLabel = new wxStaticText(this, ID_YEAR_LABEL, _("1900"));
    m_headerSizer->Add(m_yearLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | kKeepPlace, 5);
    m_headerSizer->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_typeLabel = new wxStaticText(this, ID_TYPE_LABEL, _("Type"));
    m_headerSizer->Add(m_typeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_headerSizer->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL | kKeepPlace, 5);
    m_accountLabel = new wxStaticText(this, ID_ACCOUNT_LABEL, _("Account"));
    m_headerSizer->Add(m_accountLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | kKeepPlace, 5);
    m_headerSizer->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | kKeepPlace, 0);
    m_currencyLabel = new wxStaticText(this, ID_CURRENCY_LABEL, _("Currency"));
    m_headerSizer->Add(m_currencyLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP | kKeepPlace, 5);
    m_headerSizer->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_linkedAccountLabel = new wxStaticText(this, ID_LINKED_ACCOUNT_LABEL, _("Linked account"));
    m_linkedAccountLabel->SetToolTip(_("Click this line to display this account"));
    m_linkedAccountLabel->SetHelpText(_("Click this line to display this account"));
    m_headerSizer->Add(m_linkedAccountLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | kKeepPlace, 5);
}

void Accounts::CreateOptionsAndCommands()
{
    // (1,0): the options box.
    m_optionsBox = new BandBox(this, ID_OPTIONS_BOX, wxEmptyString);
    auto* optionsSizer = new wxStaticBoxSizer(m_optionsBox, wxVERTICAL);
    m_mainGrid->Add(optionsSizer, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL | kKeepPlace, 5);
    // The controls are created as children of the box, not of the frame, as wx expects for a
    // static box sizer. They are then placed inside the box and are hidden along with it.
    m_infoLabel = new wxStaticText(m_optionsBox, ID_INFO_LABEL, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE);
    optionsSizer->Add(m_infoLabel, 0, wxALIGN_CENTER_HORIZONTAL | kKeepPlace, 5);
    optionsSizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_previousMonthCheck = new wxCheckBox(m_optionsBox, ID_PREVIOUS_MONTH_CHECK, _("Operations of previous month"));
    m_previousMonthCheck->SetValue(false);
    optionsSizer->Add(m_previousMonthCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 5);
    optionsSizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_runningBalanceCheck = new wxCheckBox(m_optionsBox, ID_RUNNING_BALANCE_CHECK, _("Display running balance"));
    m_runningBalanceCheck->SetValue(false);
    optionsSizer->Add(m_runningBalanceCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // (2,0): the four command buttons, filled row by row.
    m_commandGrid = new wxGridSizer(0, 2, 0, 0);
    m_mainGrid->Add(m_commandGrid, wxGBPosition(2, 0), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL | kKeepPlace, 0);
    // Each cell has its side border on the inner edge only: 2 pixels from the left button and 2
    // from the right make a gap of 4, and the outer edges stay flush.
    const int leftCell = wxALIGN_CENTER | wxRIGHT | wxTOP | wxBOTTOM | kKeepPlace;
    const int rightCell = wxALIGN_CENTER | wxLEFT | wxTOP | wxBOTTOM | kKeepPlace;
    m_queryButton = new wxButton(this, ID_QUERY_BUTTON, _("Query"));
    m_commandGrid->Add(m_queryButton, 0, leftCell, 2);
    m_reorderButton = new wxButton(this, ID_REORDER_BUTTON, _("Reorder"));
    m_reorderButton->Enable(false);
    m_commandGrid->Add(m_reorderButton, 0, rightCell, 2);
    m_undoButton = new wxButton(this, ID_UNDO_BUTTON, _("Undo"));
    m_undoButton->Enable(false);
    m_commandGrid->Add(m_undoButton, 0, leftCell, 2);
    m_accountButton = new wxButton(this, ID_ACCOUNT_BUTTON, _("Account"));
    m_accountButton->Enable(false);
    m_commandGrid->Add(m_accountButton, 0, rightCell, 2);
}

void Accounts::CreateDisplayColumn()
{
    // (1,1): the display column.
    m_displayColumn = new wxBoxSizer(wxVERTICAL);
    // Two rows high, so that the column stands beside both the options box in row 1 and the
    // command buttons in row 2 without stretching either of them.
    m_mainGrid->Add(m_displayColumn, wxGBPosition(1, 1), wxGBSpan(2, 1), wxALIGN_CENTER_HORIZONTAL | wxALL | kKeepPlace, 5);
    auto* displayBox = new BandBox(this, wxID_ANY, _("Display"));
    auto* displaySizer = new wxStaticBoxSizer(displayBox, wxVERTICAL);
    m_displayColumn->Add(displaySizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // wxRB_GROUP opens the group, and the radio buttons created next under the same parent join it
    // until another one carries the flag. Keep the three creations together and this one first, or
    // they stop excluding one another.
    m_chronologicalRadio = new wxRadioButton(displayBox, ID_CHRONOLOGICAL_RADIO, _("Chronological"),
                                             wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_chronologicalRadio->SetValue(true);
    displaySizer->Add(m_chronologicalRadio, 0, wxALL, 5);
    m_statementRadio = new wxRadioButton(displayBox, ID_STATEMENT_RADIO, _("Bank statement (=> *)"));
    m_statementRadio->SetValue(false);
    displaySizer->Add(m_statementRadio, 0, wxALL, 5);
    m_reconciledStatementRadio =
        new wxRadioButton(displayBox, ID_RECONCILED_STATEMENT_RADIO, _("Reconciled bank statement"));
    m_reconciledStatementRadio->SetValue(false);
    displaySizer->Add(m_reconciledStatementRadio, 0, wxALL, 5);
    m_newTransactionButton = new wxBitmapButton(this, ID_NEW_TRANSACTION_BUTTON,
                                                wxBitmapBundle::FromBitmap(GetBitmapResource("AddDoc48.xpm")),
                                                wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_newTransactionButton->SetToolTip(_("New transaction"));
    m_displayColumn->Add(m_newTransactionButton, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM | kKeepPlace, 0);
    m_validateButton = new wxButton(this, ID_VALIDATE_BUTTON, _("Validate"));
    m_validateButton->Enable(false);
    m_validateButton->SetToolTip(_("Shift+Click to confirm\nShift+Right-click to erase all 'r'"));
    m_displayColumn->Add(m_validateButton, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | kKeepPlace, 5);
}

// The column holds the balances box on top, with its grid of texts and the card-use line, and
// below it a horizontal tail that begins with the actions legend. The tail is also where
// PlaceBoxesBesideLegend puts the boxes it takes out of the band.
void Accounts::CreateBalancesColumn()
{
    // (1,2): the balances column.
    m_balancesColumn = new wxBoxSizer(wxVERTICAL);
    m_mainGrid->Add(m_balancesColumn, wxGBPosition(1, 2), wxGBSpan(2, 1), wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    m_balancesBox = new BandBox(this, ID_BALANCES_BOX, wxEmptyString);
    m_balancesBoxSizer = new wxStaticBoxSizer(m_balancesBox, wxVERTICAL);
    m_balancesColumn->Add(m_balancesBoxSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | kKeepPlace, 0);
    m_balancesGrid = new wxGridBagSizer(0, 0);
    m_balancesGrid->SetEmptyCellSize(wxSize(10, 20));
    m_balancesBoxSizer->Add(m_balancesGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | kKeepPlace, 2);
    for (int i = 0; i < 8; ++i) {
        // GTK gives a native static text no mouse events: the clickable caption draws itself.
        if (i == 0)
            m_balanceTexts[i] = new wxGenericStaticText(m_balancesBox, ID_FIRST_BALANCE_TEXT + i, wxEmptyString,
                                                        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
        else
            m_balanceTexts[i] = new wxStaticText(m_balancesBox, ID_FIRST_BALANCE_TEXT + i, wxEmptyString,
                                                 wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
        if (i == 0)
            m_balanceTexts[i]->SetCursor(wxCursor(wxCURSOR_HAND));
        if (i == 0 || i == 4) {
            m_balanceTexts[i]->SetToolTip(_("Click to display/hide Totals to-date"));
            m_balanceTexts[i]->SetHelpText(_("Click to display/hide Totals to-date"));
        }
        // Four texts to a row: i / 4 is the row and i % 4 the column, so 3 goes to row 0, column
        // 3, and 7 right beneath it.
        m_balancesGrid->Add(m_balanceTexts[i], wxGBPosition(i / 4, i % 4), wxGBSpan(1, 1),
                            wxALIGN_CENTER | wxALL | kKeepPlace, 5);
    }
    m_cardUseSizer = new wxBoxSizer(wxHORIZONTAL);
    m_balancesBoxSizer->Add(m_cardUseSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* cardUseLine = new wxBoxSizer(wxHORIZONTAL);
    m_cardUseSizer->Add(cardUseLine, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cardUseLabel = new wxStaticText(m_balancesBox, ID_CARD_USE_LABEL, _("Current card use (last 30 days, all cards): "));
    m_cardUseLabel->SetForegroundColour(wxColour(0, 0, 255));
    cardUseLine->Add(m_cardUseLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 5);
    m_cardLimitButton = new wxButton(m_balancesBox, ID_CARD_LIMIT_BUTTON, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
    m_cardLimitButton->SetBackgroundColour(wxColour(237, 255, 236));
    m_cardLimitButton->SetToolTip(_("Click for details"));
    cardUseLine->Add(m_cardLimitButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 7);
    // Hides the captions, amounts and card-use line in one go, as they are all children of the
    // box.
    m_balancesBox->Show(false);
    m_balancesColumn->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_balancesTail = new wxBoxSizer(wxHORIZONTAL);
    m_balancesColumn->Add(m_balancesTail, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    m_actionsSizer = new wxBoxSizer(wxVERTICAL);
    // The legend must stay the first item of the tail: PlaceBoxesBesideLegend inserts the search
    // box at index 1, counting on the legend at 0.
    m_balancesTail->Add(m_actionsSizer, 0, wxALL, 5);
    m_actionsLabel = new wxStaticText(this, ID_ACTIONS_LABEL, _("Actions"));
    m_actionsLabel->SetForegroundColour(wxColour(0, 0, 255));
    m_actionsSizer->Add(m_actionsLabel, 0, kKeepPlace, 5);
}

void Accounts::CreateSearchBox()
{
    // (1,3): the search box with the print and export buttons.
    m_searchBox = new BandBox(this, ID_SEARCH_BOX, _("Search"));
    auto* searchSizer = new wxStaticBoxSizer(m_searchBox, wxVERTICAL);
    // Kept in a member because the whole sizer, not the single controls, is what gets moved
    // between the grid and the tail.
    m_searchSizer = searchSizer;
    m_mainGrid->Add(searchSizer, kSearchCell, wxGBSpan(2, 1), kSearchFlags, 5);
    // wxTE_PROCESS_ENTER makes the Enter key arrive as an event of this field, so that a search
    // can be started from the keyboard.
    m_searchCombo = new wxComboBox(m_searchBox, ID_SEARCH_COMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                   nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    m_searchCombo->SetBackgroundColour(wxColour(255, 255, 255));
    searchSizer->Add(m_searchCombo, 0, wxALIGN_CENTER_HORIZONTAL | kKeepPlace, 0);
    m_searchHintLabel = new wxStaticText(m_searchBox, ID_SEARCH_HINT_LABEL, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                         wxALIGN_CENTRE);
    searchSizer->Add(m_searchHintLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | kKeepPlace, 5);
    m_searchButton = new wxButton(m_searchBox, ID_SEARCH_BUTTON, _("Search"));
    m_searchButton->Enable(false);
    searchSizer->Add(m_searchButton, 0, wxALIGN_CENTER_HORIZONTAL | kKeepPlace, 5);
    searchSizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* outputLine = new wxBoxSizer(wxHORIZONTAL);
    searchSizer->Add(outputLine, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_printButton = new wxBitmapButton(m_searchBox, ID_PRINT_BUTTON,
                                       wxBitmapBundle::FromBitmap(GetBitmapResource("printer_new.xpm")),
                                       wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    outputLine->Add(m_printButton, 0, wxALIGN_CENTER_VERTICAL | wxALL | kKeepPlace, 0);
    m_excelButton = new wxBitmapButton(m_searchBox, ID_EXCEL_BUTTON,
                                       wxBitmapBundle::FromBitmap(GetBitmapResource("xls.xpm")), wxDefaultPosition,
                                       wxDefaultSize, wxBU_AUTODRAW);
    m_excelButton->SetToolTip(_("Create an Excel file"));
    outputLine->Add(m_excelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void Accounts::CreateFontSizeBoxes()
{
    // (1,4): the font size boxes.
    m_fontSizeBox = new BandBox(this, ID_FONT_SIZE_BOX, _("Font size"));
    auto* fontSizeSizer = new wxStaticBoxSizer(m_fontSizeBox, wxVERTICAL);
    m_fontSizeSizer = fontSizeSizer;
    m_mainGrid->Add(fontSizeSizer, kFontSizeCell, wxGBSpan(2, 1), kFontSizeFlags, 5);
    const int fontButtonFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | kKeepPlace;
    const wxBitmapBundle minus = wxBitmapBundle::FromBitmap(GetBitmapResource("minus.xpm"));
    const wxBitmapBundle plus = wxBitmapBundle::FromBitmap(GetBitmapResource("plus.xpm"));

    // The inner boxes are children of the font size box and hold their own buttons, so the whole
    // group is moved, shown or hidden as one.
    m_appFontBox = new BandBox(m_fontSizeBox, wxID_ANY, _("General"));
    m_appFontSizer = new wxStaticBoxSizer(m_appFontBox, wxHORIZONTAL);
    fontSizeSizer->Add(m_appFontSizer, 0, wxALIGN_CENTER_HORIZONTAL | kKeepPlace, 0);
    m_appFontSmaller = new wxBitmapButton(m_appFontBox, ID_APP_FONT_SMALLER, minus, wxDefaultPosition, wxDefaultSize,
                                          wxBU_AUTODRAW);
    m_appFontSizer->Add(m_appFontSmaller, 0, fontButtonFlags, 5);
    m_appFontSizer->Add(35, 5, 0, fontButtonFlags, 5);
    m_appFontLarger = new wxBitmapButton(m_appFontBox, ID_APP_FONT_LARGER, plus, wxDefaultPosition, wxDefaultSize,
                                         wxBU_AUTODRAW);
    m_appFontSizer->Add(m_appFontLarger, 0, fontButtonFlags, 5);

    m_listFontBox = new BandBox(m_fontSizeBox, wxID_ANY, _("Transactions"));
    m_listFontSizer = new wxStaticBoxSizer(m_listFontBox, wxHORIZONTAL);
    fontSizeSizer->Add(m_listFontSizer, 0, wxALIGN_CENTER_HORIZONTAL | kKeepPlace, 0);
    m_listFontSmaller = new wxBitmapButton(m_listFontBox, ID_LIST_FONT_SMALLER, minus, wxDefaultPosition,
                                           wxDefaultSize, wxBU_AUTODRAW);
    m_listFontSizer->Add(m_listFontSmaller, 0, fontButtonFlags, 5);
    m_listFontSizer->Add(35, 5, 0, fontButtonFlags, 5);
    m_listFontLarger = new wxBitmapButton(m_listFontBox, ID_LIST_FONT_LARGER, plus, wxDefaultPosition, wxDefaultSize,
                                          wxBU_AUTODRAW);
    m_listFontSizer->Add(m_listFontLarger, 0, fontButtonFlags, 5);
}

// With 0 both boxes stand in the grid, with 1 the font size box goes beside the legend, with 2 the
// search box joins it, and with 3 or more the two are stacked there. Since each call first
// restores the full band, the result does not depend on the previous count. The header then spans
// 5, 4 or 3 columns, and 3 again when stacked; count must not be negative, as that would widen the
// span past the band. Nothing is laid out here: the new places show at the next layout.
void Accounts::PlaceBoxesBesideLegend(int count)
{
    // Back in the band's row first, so that the boxes always take the same places.
    if (m_stackedBoxes != nullptr) {
        // The boxes have to be detached before the stack is removed, because Remove deletes a
        // sizer with everything still inside it.
        for (wxStaticBoxSizer* box : {m_searchSizer, m_fontSizeSizer})
            m_stackedBoxes->Detach(box);
        m_balancesTail->Remove(m_stackedBoxes);
        m_stackedBoxes = nullptr;
    }
    // Detach takes the sizer out without deleting it and merely returns false when it is not
    // there, so this is harmless for a box that is still in the grid.
    for (wxStaticBoxSizer* box : {m_searchSizer, m_fontSizeSizer})
        m_balancesTail->Detach(box);
    // Added only if absent: the grid refuses a second item in an occupied cell, and a sizer must
    // not be held twice.
    if (!m_mainGrid->FindItem(m_searchSizer))
        m_mainGrid->Add(m_searchSizer, kSearchCell, wxGBSpan(2, 1), kSearchFlags, 5);
    if (!m_mainGrid->FindItem(m_fontSizeSizer))
        m_mainGrid->Add(m_fontSizeSizer, kFontSizeCell, wxGBSpan(2, 1), kFontSizeFlags, 5);
    // The rightmost box goes first; the legend keeps its place on the left.
    if (count >= 1) {
        m_mainGrid->Detach(m_fontSizeSizer);
        m_balancesTail->Add(m_fontSizeSizer, 0, kBesideLegendFlags, 5);
    }
    if (count >= 2) {
        m_mainGrid->Detach(m_searchSizer);
        // Index 1 lies between the legend and the font size box already added at the end, which
        // gives the order legend, search, font size, the same left-to-right order as in the band.
        m_balancesTail->Insert(1, m_searchSizer, 0, kBesideLegendFlags, 5);
    }
    if (count >= 3) {
        // The two branches above have run as well by now, so both boxes have left the grid and
        // only need to pass from the tail into the vertical stack.
        for (wxStaticBoxSizer* box : {m_searchSizer, m_fontSizeSizer})
            m_balancesTail->Detach(box);
        m_stackedBoxes = new wxBoxSizer(wxVERTICAL);
        m_stackedBoxes->Add(m_searchSizer, 0, wxALIGN_CENTER_HORIZONTAL | kKeepPlace, 0);
        m_stackedBoxes->Add(m_fontSizeSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | kKeepPlace, 5);
        m_balancesTail->Add(m_stackedBoxes, 0, kBesideLegendFlags, 5);
    }
    // A column left empty would still take its share of the header's width.
    m_mainGrid->FindItem(m_headerSizer)->SetSpan(wxGBSpan(1, kBandColumns - std::min(count, 2)));
}

// An unknown name gives a null bitmap and no error, so a misspelt picture name shows up only as a
// button without its image.
wxBitmap Accounts::GetBitmapResource(const wxString& name)
{
    // The UTF-8 buffer is a temporary that is gone after this statement, so the pointer kept in
    // data must lead to the picture itself and never into the name.
    const char* const* data = FindAccountsPicture(name.utf8_str());
    // The frame's own icon is not one of the control pictures.
    if (!data || name == "ecb32.xpm")
        return wxNullBitmap;
    return wxBitmap(data);
}

// Measures the report columns at most once per request: the general base must be open, because the
// texts measured are its categories and third parties, and m_measureOnPaint must have been turned
// on. Whoever reloads those lists has to turn it on again to get fresh widths.
void Accounts::OnPaint(wxPaintEvent& event)
{
    if (!m_generalBaseOpened || !m_measureOnPaint)
        return;
    // Cleared before the work starts, so that a further paint event does not measure again.
    m_measureOnPaint = false;

    wxPaintDC dc(this);
    // Until a dialog font is set, the texts are measured in the font the paint context starts
    // with.
    if (m_dialogFont.IsOk())
        dc.SetFont(m_dialogFont);
    // The function holds a reference to the paint context, so it may be called only during this
    // method and must not be stored with the measures.
    const TextMeasure measure = [&dc](const wxString& text) {
        const wxSize extent = dc.GetTextExtent(text);
        return TextExtent{extent.x, extent.y};
    };
    m_reports.TakeMeasures(MeasureReportColumns(Lists().Categories(), Lists().ThirdParties(), m_screenWidth, measure));
}


