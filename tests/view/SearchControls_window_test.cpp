// The search box beside a transaction list: the prompt cleared on focus, the button, the steps of a
// search with its end-of-list question and not-found message answered by the test.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/wxsqlite3.h>

#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"
#include "view/SearchControls.h"
#include "view/TransactionListCtrl.h"
#include "view/movement_fixture.h"

namespace {

// The list below is filled with the fill's own decimal mark, the comma.
constexpr bool kListComma = true;

// The fixture wires a search field, its button and a filled transaction list as the main frame
// does, and holds the search state between presses. Setting the field's text runs the text
// handler, which updates the button; a press remembers the text, then runs one search step that
// starts from the kept position and first hit.
class SearchBoxWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Search", wxPoint(0, 0), wxSize(1100, 520));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        other_ = new wxButton(frame_, wxID_ANY, "Other");
        field_ = new wxComboBox(frame_, 10078, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
        button_ = new wxButton(frame_, 10079, SearchButtonLabel());
        button_->Enable(false);
        line->Add(other_, 0, wxALL, 5);
        line->Add(field_, 0, wxALL, 5);
        line->Add(button_, 0, wxALL, 5);
        sizer->Add(line, 0);
        list_ = new TransactionListCtrl(frame_, 10090);
        sizer->Add(list_, 1, wxEXPAND);
        frame_->SetSizer(sizer);

        // The bindings of the main frame.
        field_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            // The flag lets FocusField wait for the event itself. Skip hands the event on, which
            // the native control needs to handle its own focus.
            fieldFocused_ = true;
            ClearSearchPrompt(field_, false);
            event.Skip();
        });
        field_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            fieldFocused_ = false;
            event.Skip();
        });
        // SetValue sends this event too, so the tests can set a text without typing and still see
        // the button follow.
        field_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
            UpdateSearchButton(field_, button_, frame_->GetFont(), position_, firstHit_);
        });
        button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            // The text is taken and put in the field's list before the search runs, so even a text
            // that is not found is remembered.
            const wxString text = RememberSearchText(field_);
            ListSearchDisplay display(list_, button_, field_, frame_);
            lastHit_ = SearchNext(display, text, false, kListComma, rowCount_, searchText_, position_, firstHit_);
        });
        field_->SetValue(SearchFieldPrompt());
        // Disabled after the prompt is set, because setting it has just run the text handler.
        button_->Enable(false);

        frame_->Show();
        frame_->Raise();
        frame_->Layout();
        ProcessPendingEvents();
        Fill();
    }

    void TearDown() override
    {
        frame_->Destroy();
        ProcessPendingEvents();
    }

    // Rows 0 to 5 (Bakery at 1 and 5), then Totals (6); all debits, so no Net row.
    void Fill()
    {
        // The rows pass through a real database and the program's own query and fill, so the
        // searches run on a list built the usual way. Amounts are in cents: 1250 is shown as
        // 12,50.
        base_.Open(folder_.File("Ravelund2026.db"));
        CreateMovementTables(base_);
        std::vector<FixtureMovement> rows;
        const struct {
            const char* date;
            const char* thirdParty;
            long long amount;
            const char* note;
        } data[] = {
            {"2026-01-05", "Landlord", 90000, ""}, {"2026-01-09", "Bakery", 1250, "bread"},
            {"2026-01-12", "Employer", 4000, ""},  {"2026-02-02", "Garage", 7800, "new tyres"},
            {"2026-02-05", "Landlord", 90000, ""}, {"2026-02-20", "bakery", 990, "cake"},
        };
        long long ordinal = 100;
        for (const auto& d : data) {
            FixtureMovement m;
            m.ordinal = ++ordinal;
            m.operationDate = d.date;
            m.thirdParty = d.thirdParty;
            m.amount = d.amount;
            m.note = d.note;
            rows.push_back(m);
        }
        InsertMovements(base_, rows);
        SetTransactionListColumns(list_, false, false, true);
        wxSQLite3ResultSet result = QueryAccountMovements(base_, "Courant");
        FillTransactionListArgs args;
        args.callerTag = "accounts";
        TransactionListSettings settings;
        // A fixed day keeps the fill independent of the computer's clock.
        settings.today = CivilDate{2026, 6, 15};
        list_->DeleteAllItems();
        FillListRows(list_, [&](TransactionRows& shown) { return FillTransactionList(shown, result, args, settings); });
        rowCount_ = list_->GetItemCount();
        // Six movements and the Totals row make seven; the row numbers expected in the tests rest
        // on this.
        ASSERT_EQ(rowCount_, 7);
    }

    // The focus goes to the other button first, so that entering the field sends a focus event
    // even if the field already had it. Both moves are awaited because the events arrive through
    // the event loop.
    void FocusField()
    {
        other_->SetFocus();
        ASSERT_TRUE(WaitFor([this] { return !fieldFocused_; }));
        field_->SetFocus();
        ASSERT_TRUE(WaitFor([this] { return fieldFocused_; })) << "the field never had the focus";
    }

    // A press goes through real input, so it fails the test when the button is disabled. Each call
    // thus also checks that a search could be started.
    void Press()
    {
        EXPECT_TRUE(PressButton(button_));
    }

    // The scan starts at -1, before the first row, and ends when GetNextItem gives -1. As it
    // collects all selected rows, comparing with a single row also proves that the previous hit
    // was deselected.
    std::vector<long> Selected() const
    {
        std::vector<long> rows;
        for (long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
             row = list_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows.push_back(row);
        return rows;
    }

    // Members are destroyed in reverse order, so the database declared below is closed before its
    // folder goes.
    TempFolder folder_;
    wxSQLite3Database base_;
    wxFrame* frame_ = nullptr;
    wxButton* other_ = nullptr;
    wxComboBox* field_ = nullptr;
    wxButton* button_ = nullptr;
    TransactionListCtrl* list_ = nullptr;
    // The frame's search state.
    wxString searchText_;
    // Where the next step goes on from, and the row of the first hit, which is -1 while there is
    // none.
    int position_ = 0;
    int firstHit_ = -1;
    long rowCount_ = 0;
    // What the last SearchNext returned: the row found, or -1 for no hit.
    long lastHit_ = -1;
    bool fieldFocused_ = false; // as the focus events from GTK said
};

using Rows = std::vector<long>;

TEST_F(SearchBoxWindow, FocusClearsThePromptAndTheButtonFollowsTheList)
{
    EXPECT_EQ(field_->GetValue(), "Search...");
    FocusField();
    EXPECT_EQ(field_->GetValue(), "");
    EXPECT_FALSE(button_->IsEnabled()); // empty field, empty list

    field_->SetValue("rent");
    EXPECT_TRUE(button_->IsEnabled());
    SaveWindowPng(frame_, "search_box_typed");

    // With earlier texts in the field's list the emptied field leaves the button usable.
    field_->Append("rent");
    // The prompt is text as well, yet it must not count as something to search for.
    field_->SetValue(SearchFieldPrompt());
    EXPECT_FALSE(button_->IsEnabled());
    FocusField();
    EXPECT_EQ(field_->GetValue(), "");
    EXPECT_TRUE(button_->IsEnabled());

    // A typed text is left alone when the field is entered again.
    field_->SetValue("garage");
    FocusField();
    EXPECT_EQ(field_->GetValue(), "garage");
}

// The search ignores case, so "BAKERY" finds rows 1 and 5. The third press passes the end and
// asks: Yes goes back to row 1, while No ends the search and puts the prompt back.
TEST_F(SearchBoxWindow, StepsThroughTheHitsAndWrapsAroundOnYes)
{
    FocusField();
    field_->SetValue("BAKERY");
    Press();
    EXPECT_EQ(lastHit_, 1);
    EXPECT_EQ(Selected(), Rows{1});
    EXPECT_EQ(button_->GetLabel(), "Next");
    ASSERT_EQ(field_->GetCount(), 1u);
    EXPECT_EQ(field_->GetString(0), "BAKERY");
    EXPECT_EQ(field_->GetValue(), "BAKERY");
    ProcessPendingEvents();
    SaveWindowPng(frame_, "search_first_hit");

    Press();
    EXPECT_EQ(Selected(), Rows{5});

    // The caption starts as "unset" so that finding "Message" proves the box supplied it.
    wxString message, caption = "unset";
    ExpectMessageBox boxYes(&message, wxID_YES);
    boxYes = boxYes.Caption(&caption);
    // The box opens inside the button's handler, so the expectation has to surround the press. It
    // also fails the test if no box comes.
    wxTEST_DIALOG(Press(), boxYes);
    EXPECT_EQ(message, "Reached the end of the list.\n\nReturn to first occurrence?");
    EXPECT_EQ(caption, "Message"); // a question without a caption is titled "Message" too
    EXPECT_EQ(Selected(), Rows{1});
    EXPECT_EQ(button_->GetLabel(), "Next");

    Press();
    EXPECT_EQ(Selected(), Rows{5});
    ExpectMessageBox boxNo(&message, wxID_NO);
    boxNo = boxNo.Caption(&caption);
    wxTEST_DIALOG(Press(), boxNo);
    EXPECT_EQ(button_->GetLabel(), "Search");
    EXPECT_EQ(field_->GetValue(), "Search...");
    EXPECT_FALSE(button_->IsEnabled());

    // The same text again, in another case, does not go to the list twice; a new one goes on top.
    field_->SetValue("bakery");
    Press();
    // After No the search begins again from the top, so row 1 is found and not row 5.
    EXPECT_EQ(Selected(), Rows{1});
    EXPECT_EQ(field_->GetCount(), 1u);
    field_->SetValue("tyres");
    Press();
    // The word stands only in the note of row 3, so notes are searched as well as third parties.
    EXPECT_EQ(Selected(), Rows{3});
    ASSERT_EQ(field_->GetCount(), 2u);
    EXPECT_EQ(field_->GetString(0), "tyres");
}

TEST_F(SearchBoxWindow, AnAmountTypedWithAPointAndATextFoundNowhere)
{
    FocusField();
    // "12.5" is read as an amount, 12,50, and so finds the 1250 cents of row 1 although the list
    // writes a comma and two decimals.
    field_->SetValue("12.5");
    Press();
    EXPECT_EQ(Selected(), Rows{1});
    EXPECT_EQ(list_->GetItemText(1, kDebitColumn), "12,50");

    field_->SetValue("Zebra");
    wxString message, caption;
    ExpectMessageBox boxOk(&message, wxID_OK);
    boxOk = boxOk.Caption(&caption);
    wxTEST_DIALOG(Press(), boxOk);
    EXPECT_EQ(message, "'Zebra' not found");
    EXPECT_EQ(caption, "Message");
    EXPECT_EQ(lastHit_, -1);
    // The label of the earlier hit goes back to "Search": the next press starts a new search.
    EXPECT_EQ(button_->GetLabel(), "Search");
    field_->SetValue("bread");
    Press();
    // Row 1 was also the hit before the failed search; finding it again shows that the new search
    // started from the top.
    EXPECT_EQ(Selected(), Rows{1});
}

} // namespace
