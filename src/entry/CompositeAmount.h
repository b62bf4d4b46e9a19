// The composite amount dialog: the detail lines of one composite, their total and direction.
#pragma once

#include <functional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/CompositeAmountRecord.h"
#include "view/DialogPattern.h"
#include "entry/composite_amount.h"

class wxButton;
class wxGrid;
class wxGridEvent;
class wxMouseEvent;
class wxRadioButton;
class wxSQLite3Database;
class wxStaticText;
class wxTextCtrl;
class CompositeAmountItemDTX;
struct CompositeLineResult;

class CompositeAmount : public PatternDialog {
public:
    enum {
        ID_DIALOG = 10164,
        ID_REFERENCE = 10165,
        ID_CREDIT = 10166,
        ID_DEBIT = 10167,
        ID_TOTAL = 10168,
        ID_ADD_AMOUNT = 10169,
        ID_GRID = 10170,
        ID_OK = 10171,
        ID_CANCEL = 10172,
        ID_DECOMPOSE = 10173,
    };
    // Grid columns.
    enum { ColDate, ColTier, ColInstrument, ColAmount, ColCategory, ColNote, ColBlank, ColNature, ColCard,
           ColLedger, ColOrdinal, ColumnCount };

    CompositeAmount() = default;
    CompositeAmount(wxWindow* parent, const wxString& title);

    // The dialog reads the lines and the references from the books' annual base; books outlives it.
    void SetRecord(const CompositeAmountDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }
    const CompositeAmountDTX& Record() const { return m_record; }
    // What the dialog leaves, its end code and lines aside (RunCompositeAmount gives them all).
    const CompositeEdited& Result() const { return m_result; }

    bool TransferDataToWindow() override;

    // The lines as the dialog holds them.
    const CompositeLines& Lines() const { return m_lines; }

    // Opens the line dialog on a record and hands back what it left; tests replace it. Returns the
    // line dialog's end code.
    using LineEditor =
        std::function<int(wxWindow* parent, const CompositeAmountItemDTX& record, CompositeLineResult& result)>;
    static LineEditor SetLineEditor(LineEditor editor);

    // The handlers' work, callable by tests as a click would.
    void AddAmount();
    void ClickLine(int row);

private:
    wxTextCtrl* m_referenceText = nullptr;
    wxStaticText* m_referenceLabel = nullptr;
    wxRadioButton* m_creditButton = nullptr;
    wxRadioButton* m_debitButton = nullptr;
    wxTextCtrl* m_totalText = nullptr;
    wxButton* m_addButton = nullptr;
    wxGrid* m_grid = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_decomposeButton = nullptr;

    void CreateControls();
    void FillGrid();
    void GrowToGrid();
    void ShowTotal();
    // The lines' total as shown and handed back.
    wxString TotalText() const;
    void UpdateAddState();
    // Says the base failed, with the cause.
    void ReportDatabaseError(const wxString& cause);
    bool ReferenceInUse(const wxString& reference);
    void PrepareLineRecord(CompositeAmountItemDTX& line) const;

    void OnReferenceText(wxCommandEvent& event);
    void OnDirection(wxCommandEvent& event);
    void OnReferenceLeave(wxMouseEvent& event);
    void OnAddAmount(wxCommandEvent& event);
    void OnLineClick(wxGridEvent& event);
    void OnLineRightClick(wxGridEvent& event);
    void OnOk(wxCommandEvent& event);

    // The annual base the books have open; null when none is.
    wxSQLite3Database* Base() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }

    CompositeAmountDTX m_record;
    BooksHost* m_books = nullptr;
    CompositeEdited m_result;
    CompositeLines m_lines;
    std::vector<long> m_rowIds; // the line shown in each grid row
    int m_selectedRow = -1;
    bool m_referenceEdited = false;

    wxDECLARE_DYNAMIC_CLASS(CompositeAmount);
    wxDECLARE_EVENT_TABLE();
};

// The dialog over parent on the record, modal; what it hands back.
CompositeEdited RunCompositeAmount(wxWindow* parent, BooksHost& books, const CompositeAmountDTX& record);
