// The dialog that edits one detail line of a composite amount, with its split between two persons.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/treebase.h>

#include "view/BooksHost.h"
#include "view/CompositeAmountRecord.h"
#include "view/DialogPattern.h"
#include "entry/composite_amount.h"
#include "entry/entry_fields.h"
#include "store/civil_dates.h"
#include "store/money.h"
#include "store/row_day.h"

class wxBitmapButton;
class wxButton;
class wxCalendarEvent;
class wxGenericCalendarCtrl;
class wxGridBagSizer;
class wxKeyEvent;
class wxListBox;
class wxSizer;
class wxSQLite3Database;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

// A composite's line as its dialog opens on it: a stored line's values; for a new line, row -1 and
// the date it starts on.
struct CompositeLineOpened {
    int row = -1;
    // A new line's day is the entry's, empty for a line not dated yet. A stored line whose date's
    // text is no date keeps that text, shown as it always was.
    RowDay day;
    wxString thirdParty;
    wxString category;
    wxString instrument; // display term
    Money amount;
    wxString note;
    wxString nature;
    wxString cardNumber;
    wxString ledgerNumber;
};

// What the line's dialog is opened on, filled by its caller; the dialog only reads it. Lists are
// borrowed from the caller, which outlives the dialog.
class CompositeAmountItemDTX : public wxObject {
public:
    wxString title;
    wxFont font;
    bool commaSeparator = true;
    bool credit = false;             // the composite's direction: the instruments offered follow it
    bool associationAccount = false; // lines take card numbers
    int exerciseStartYear = 0;
    wxString membershipCategory;     // the preferences' membership-fee category
    CompositeLineOpened line;

    const CompositeLines* lines = nullptr; // the composite's lines, for the card and ledger numbers
    CompositeLists lists;

private:
    wxDECLARE_DYNAMIC_CLASS(CompositeAmountItemDTX);
};

// What the line's dialog leaves on OK: the line, then the halves of a split made in this run (to
// add after it), and whether the note may have changed (a stored line counts as changed).
struct CompositeLineResult {
    CompositeItem item;
    std::vector<CompositeItem> splitLines;
    bool noteChanged = false;
};

class CompositeAmountItem : public PatternDialog {
public:
    enum {
        ID_DIALOG = 10174,
        ID_DATE_TEXT = 10175,
        ID_CALENDAR = 10176,
        ID_THIRD_PARTY_TEXT = 10177,
        ID_THIRD_PARTY_LIST = 10178,
        ID_AMOUNT_TEXT = 10179,
        ID_NOTE_TEXT = 10180,
        ID_NATURE_TEXT = 10181,
        ID_INSTRUMENT_TEXT = 10182,
        ID_INSTRUMENT_LIST = 10183,
        ID_CATEGORY_LETTER = 10184,
        ID_CATEGORY_TEXT = 10185,
        ID_CATEGORY_TREE = 10186,
        ID_OK = 10187,
        ID_ABANDON = 10188,
        ID_DELETE = 10189,
        ID_CARD_TEXT = 10190,
        ID_LEDGER_TEXT = 10191,
        ID_SPLIT = 10192,
    };

    CompositeAmountItem() = default;
    CompositeAmountItem(wxWindow* parent, const wxString& caption, const wxPoint& position = wxDefaultPosition,
                        const wxSize& size = wxSize(400, 300));

    // The dialog reads the instruments, the card numbers and the split's persons from the books'
    // annual base; books outlives it.
    void SetRecord(const CompositeAmountItemDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }
    const CompositeAmountItemDTX& Record() const { return m_record; }
    const CompositeLineResult& Result() const { return m_result; }

    bool TransferDataToWindow() override;

    // The split's choice of two persons; tests replace it. Returns the two names, or none.
    using PersonsChooser = std::function<std::optional<wxArrayString>(wxWindow* parent, const wxArrayString& persons)>;
    static PersonsChooser SetPersonsChooser(PersonsChooser chooser);

private:
    wxTextCtrl* m_dateText = nullptr;
    wxGenericCalendarCtrl* m_calendar = nullptr;
    wxTextCtrl* m_thirdPartyText = nullptr;
    wxListBox* m_thirdPartyList = nullptr;
    wxTextCtrl* m_amountText = nullptr;
    wxTextCtrl* m_noteText = nullptr;
    wxTextCtrl* m_natureText = nullptr;
    wxStaticText* m_cardLabel = nullptr;
    wxTextCtrl* m_cardText = nullptr;
    wxTextCtrl* m_ledgerText = nullptr;
    wxButton* m_splitButton = nullptr;
    wxTextCtrl* m_instrumentText = nullptr;
    wxListBox* m_instrumentList = nullptr;
    wxBitmapButton* m_categoryLetter = nullptr;
    wxTextCtrl* m_categoryText = nullptr;
    wxTreeCtrl* m_categoryTree = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_abandonButton = nullptr;
    wxButton* m_deleteButton = nullptr;

    void CreateControls();
    void UpdateOkState();
    // One step of the third party's type-ahead; the field's text after it.
    wxString ThirdPartyTypeAhead(int character, int keyCode);
    wxSizer* CreateNumberFields();
    void SetDate(const wxDateTime& date);
    // The line's date as its field reads, day first; none when that is no date.
    std::optional<CivilDate> LineDate() const;
    // The list of names and the category tree as wide as their longest item, no wider than
    // `widest`; their boxes follow them, the category's under the columns when `mayLeaveColumn` and
    // its column cannot hold every name. Says whether the category box shows every name whole.
    void FitThirdParties(int widest);
    bool FitCategoryTree(int widest, bool mayLeaveColumn);
    // The third party under the date, its column given to the category tree, when the dialog, the
    // tree at its full width, then fits the work area; says whether it moved.
    bool PlaceThirdPartyUnderDate();
    void PutThirdPartyUnderDate(bool underDate);
    // The category's letter button and box atop the tree, or in a row of their own under the
    // columns, ending where the tree's column ends.
    void PutCategoryBoxInColumn(bool inColumn);
    // Says the base failed, with the cause.
    void ReportDatabaseError(const wxString& cause);

    void OnCalendarDay(wxCalendarEvent& event);
    void OnDateText(wxCommandEvent& event);
    void OnCalendarMonthChanged(wxCalendarEvent& event);
    void OnThirdPartyKey(wxKeyEvent& event);
    void OnThirdPartySelected(wxCommandEvent& event);
    void OnAmountText(wxCommandEvent& event);
    void OnNoteText(wxCommandEvent& event);
    void OnInstrumentSelected(wxCommandEvent& event);
    void OnCategoryLetter(wxCommandEvent& event);
    void OnCategorySelected(wxTreeEvent& event);
    void OnLedgerNumberText(wxCommandEvent& event);
    void OnSplitAmount(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    wxGridBagSizer* m_grid = nullptr;
    wxStaticText* m_thirdPartyCaption = nullptr;
    wxSizer* m_buttonRow = nullptr;
    wxSizer* m_categoryRow = nullptr; // the category's letter button and box

    // The annual base the books have open; null when none is.
    wxSQLite3Database* Base() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }

    CompositeAmountItemDTX m_record;
    BooksHost* m_books = nullptr;
    CompositeLineResult m_result;
    TypeAheadState m_typeAhead;
    bool m_ledgerNumberValid = true;
    bool m_settingUp = false;
    wxTreeItemId m_categoryRoot;
    wxArrayString m_splitPersons; // the two persons of a split made in this run

    wxDECLARE_DYNAMIC_CLASS(CompositeAmountItem);
    wxDECLARE_EVENT_TABLE();
};
