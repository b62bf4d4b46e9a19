// Shows one transaction with Move, Delete, Ungroup and Abandon; Move first asks for the account.
#include "actions/MoveOrDeleteMovement.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "view/ChoixCompte.h"
#include "view/TextBoxSizing.h"
#include "actions/move_or_delete.h"

// Shows one transaction in read-only boxes and ends with a code for the action chosen, carrying
// out none itself. SetRecord comes first; TransferDataToWindow then decides which buttons appear,
// fills and widens the boxes, and places the dialog near the row it was opened from. Delete,
// Ungroup and Abandon end at once, while Move opens an account picker and leaves the account in
// the result. The placement is repeated when the shown dialog changes size.
wxIMPLEMENT_DYNAMIC_CLASS(MoveOrDeleteMovementDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(MoveOrDeleteMovement, PatternDialog);

wxBEGIN_EVENT_TABLE(MoveOrDeleteMovement, PatternDialog)
    EVT_BUTTON(MoveOrDeleteMovement::ID_MOVE, MoveOrDeleteMovement::OnMove)
    EVT_BUTTON(MoveOrDeleteMovement::ID_DELETE, MoveOrDeleteMovement::OnDelete)
    EVT_BUTTON(MoveOrDeleteMovement::ID_UNGROUP, MoveOrDeleteMovement::OnUngroup)
    EVT_BUTTON(MoveOrDeleteMovement::ID_ABANDON, MoveOrDeleteMovement::OnAbandon)
    EVT_SIZE(MoveOrDeleteMovement::OnSize)
wxEND_EVENT_TABLE()

MoveOrDeleteMovement::MoveOrDeleteMovement(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

bool MoveOrDeleteMovement::Create(wxWindow* parent, const wxString& title)
{
    if (!CreatePatternDialog(parent, ID_MOVE_OR_DELETE, title, wxDefaultPosition, wxDefaultSize, PatternDialogStyle))
        return false;
    CreateControls();
    // Escape acts as a press of Abandon, so it ends with the same code as that button.
    SetEscapeId(ID_ABANDON);
    FinishCreation();
    return true;
}

void MoveOrDeleteMovement::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // Room for exactly the six pairs added below; a seventh needs the row count raised too.
    auto* grid = new wxFlexGridSizer(6, 2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The label comes back through the reference and the field through the return value. Only the
    // instrument, party and amount labels are kept in members, because the record may rename them;
    // the other three go to locals and keep their text.
    const auto addPair = [&](wxStaticText*& label, const wxString& text, wxWindowID labelId, wxWindowID id,
                             int width, long style = 0) {
        label = new wxStaticText(this, labelId, text);
        grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* field = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                     wxTE_READONLY | style, wxDefaultValidator, "text");
        // The transaction shown, typed nowhere: Tab goes to the buttons.
        field->DisableFocusFromKeyboard();
        grid->Add(field, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return field;
    };
    wxStaticText* dateLabel = nullptr;
    wxStaticText* categoryLabel = nullptr;
    wxStaticText* noteLabel = nullptr;
    m_date = addPair(dateLabel, _("Date"), wxID_STATIC, ID_DATE, 120);
    m_instrument = addPair(m_instrumentLabel, _("Instrument"), ID_INSTRUMENT_LABEL, ID_INSTRUMENT, 240);
    m_party = addPair(m_partyLabel, _("Party"), ID_PARTY_LABEL, ID_PARTY, 240);
    m_amount = addPair(m_amountLabel, _("Amount"), ID_AMOUNT_LABEL, ID_AMOUNT, 120, wxTE_CENTRE);
    m_category = addPair(categoryLabel, _("Category"), wxID_STATIC, ID_CATEGORY, 240);
    m_note = addPair(noteLabel, _("Note"), wxID_STATIC, ID_NOTE, 240);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_move = new wxButton(this, ID_MOVE, _("Move"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    m_delete = new wxButton(this, ID_DELETE, _("Delete"));
    m_ungroup = new wxButton(this, ID_UNGROUP, _("Ungroup"));
    // Stays out of sight until TransferDataToWindow has learnt from the record whether it applies.
    m_ungroup->Hide();
    m_abandon = new wxButton(this, ID_ABANDON, _("Abandon"));
    m_abandon->SetDefault();
    buttons->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    for (wxButton* button : {m_move, m_delete, m_ungroup, m_abandon})
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// The order matters: font, buttons and labels first, then the values, then the widths that depend
// on them, then the dialog's size, and last its position, which needs the final size.
bool MoveOrDeleteMovement::TransferDataToWindow()
{
    if (m_record.Font.IsOk())
        SetFontRecursively(this, m_record.Font);
    // The last argument is true only when the record names an account and also lends a list of
    // accounts to choose from.
    const MoveOrDeleteButtons shown =
        MoveOrDeleteButtonsFor(m_record.Mode, m_record.Grouped, !m_record.Account.empty() && m_record.AccountNames);
    m_ungroup->Show(shown.ungroupShown);
    m_move->Show(shown.moveShown);
    m_move->SetLabel(shown.accountToAccountLabel ? _("Account to account") : _("Move"));
    m_delete->Show(shown.deleteShown);
    m_move->Enable(shown.moveEnabled);

    // An empty label in the record keeps the text given at creation, here "Instrument"; the party
    // and amount labels follow the same rule.
    if (!m_record.InstrumentLabel.empty())
        m_instrumentLabel->SetLabel(m_record.InstrumentLabel);
    if (!m_record.PartyLabel.empty())
        m_partyLabel->SetLabel(m_record.PartyLabel);
    if (!m_record.AmountLabel.empty())
        m_amountLabel->SetLabel(m_record.AmountLabel);
    m_date->ChangeValue(m_record.DateAsShown);
    // A securities movement carries its share and quantity in their own fields.
    m_instrument->ChangeValue(m_record.Instrument.empty() ? m_record.Share : m_record.Instrument);
    // With Party empty and Quantity "12", this box shows 12; when both are filled, Party wins.
    m_party->ChangeValue(m_record.Party.empty() ? m_record.Quantity : m_record.Party);
    // The amount may be absent: the optional is handed over as it is, and MoveOrDeleteAmount makes
    // the text for either case.
    m_amount->ChangeValue(MoveOrDeleteAmount(m_record.Amount, m_record.SeparatorComma));
    m_category->ChangeValue(m_record.Category);
    m_note->ChangeValue(m_record.Note);
    // Each box shows its value whole.
    for (wxTextCtrl* field : {m_date, m_instrument, m_party, m_amount, m_category, m_note}) {
        // FitFieldToTexts takes a list of texts, so the single value is wrapped in one. It runs
        // after the font and the value are set, as both decide the width.
        wxArrayString value;
        value.Add(field->GetValue());
        FitFieldToTexts(field, value);
    }

    // Return, like Escape, abandons: no key deletes or moves a transaction by itself.
    SetAffirmativeId(ID_ABANDON);
    m_abandon->SetDefault();
    // The boxes have just been resized, so the minimum size is worked out afresh before the dialog
    // is fitted to it.
    GetSizer()->SetSizeHints(this);
    Fit();
    Layout();

    PlaceOverTheRow();
    Refresh();
    return wxDialog::TransferDataToWindow();
}

// Sets the dialog near the clicked row without letting it leave the display that holds the parent,
// or that holds the dialog itself when there is no parent.
void MoveOrDeleteMovement::PlaceOverTheRow()
{
    // Both at zero or below means no place was given, and the position is left alone. One positive
    // coordinate is enough to go on, so a point such as (-200, 300) on a display left of the main
    // one is still used.
    if (m_record.PositionX <= 0 && m_record.PositionY <= 0)
        return;
    // Over the rows just above the clicked one, or below it near the top; kept on the screen.
    const int display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    // A window that lies on no display falls back to the first one.
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxSize size = GetSize();
    // On a screen whose pixels run from 0 to 1919, a dialog 400 wide asked for at 1700 is brought
    // back to 1519. The outer max is applied last, so a dialog wider than the screen keeps its
    // left edge visible.
    const int x = std::max(screen.GetLeft(), std::min(m_record.PositionX, screen.GetRight() - size.x));
    // Needs the dialog's real height as well as the row's, which is why the dialog must be sized
    // before it is placed.
    const int y = MoveOrDeleteTop(m_record.PositionY, m_record.RowHeight, size.y);
    const wxPoint at(x, std::max(screen.GetTop(), std::min(y, screen.GetBottom() - size.y)));
    if (GetPosition() != at)
        Move(at);
}

void MoveOrDeleteMovement::OnSize(wxSizeEvent& event)
{
    // Lets the default handling lay out the controls for the new size; without it the sizer would
    // not follow.
    event.Skip();
    // A window manager's title bar is known only once the dialog is shown, and makes it taller:
    // it is placed again with its whole height.
    if (IsShown())
        PlaceOverTheRow();
}

// Ends the dialog in either case once the picker closes: with the account on OK, as an abandon
// otherwise. Cancelling the picker does not come back to this dialog.
void MoveOrDeleteMovement::OnMove(wxCommandEvent&)
{
    // With no list to choose from the press does nothing and the dialog stays open.
    if (m_record.AccountNames == nullptr)
        return;
    ChoixCompteDTX chooser;
    // Only the pointer is passed on: the caller's list has to live until the modal picker has
    // closed.
    chooser.accounts = m_record.AccountNames;
    chooser.account = m_record.Account;
    chooser.preselection = m_record.Account;
    chooser.font = m_record.Font;
    chooser.title = wxGetTranslation("Select account");
    ChoixCompte picker(this, wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    picker.SetRecord(chooser);
    if (picker.ShowModal() == wxID_OK) {
        // The one place that fills the result, so chosenAccount is still empty when this dialog
        // ends by Delete, Ungroup or Abandon.
        m_result.chosenAccount = picker.Record().account;
        EndModal(EndMove);
        return;
    }
    EndModal(EndAbandon);
}

// Removes nothing here; the choice leaves as the end code.
void MoveOrDeleteMovement::OnDelete(wxCommandEvent&)
{
    EndModal(EndDelete);
}

void MoveOrDeleteMovement::OnUngroup(wxCommandEvent&)
{
    EndModal(EndUngroup);
}

void MoveOrDeleteMovement::OnAbandon(wxCommandEvent&)
{
    EndModal(EndAbandon);
}
