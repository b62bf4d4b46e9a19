// The search of a transaction list on real controls: selection, labels, field and message boxes.
#include "view/SearchControls.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>

#include "view/MessageBoxes.h"

// The methods below use the list, button and field without a null test: they must exist and
// outlive this object.
ListSearchDisplay::ListSearchDisplay(wxListCtrl* list, wxButton* button, wxComboBox* field, wxWindow* parent)
    : m_list(list), m_button(button), m_field(field), m_parent(parent)
{
}

long ListSearchDisplay::GetItemCount() const
{
    return m_list->GetItemCount();
}

wxString ListSearchDisplay::GetItemText(long row, int column) const
{
    return m_list->GetItemText(row, column);
}

bool ListSearchDisplay::IsSelected(long row) const
{
    return m_list->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

void ListSearchDisplay::Select(long row, bool selected)
{
    // The last argument is the mask: only the selected state changes, and the row keeps its focus
    // state.
    m_list->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

void ListSearchDisplay::ScrollToTop()
{
    // An empty list has no row 0 to bring into view.
    if (m_list->GetItemCount() > 0)
        m_list->EnsureVisible(0);
    m_list->Refresh();
    m_list->Update();
}

void ListSearchDisplay::ShowRow(long row)
{
    m_list->EnsureVisible(row);
    m_list->Refresh();
    // Paints at once, without waiting for the event loop.
    m_list->Update();
}

wxString ListSearchDisplay::GetButtonLabel() const
{
    return m_button->GetLabel();
}

void ListSearchDisplay::SetButtonLabel(const wxString& label)
{
    m_button->SetLabel(label);
}

void ListSearchDisplay::SetFieldText(const wxString& text)
{
    m_field->SetValue(text);
}

void ListSearchDisplay::ShowMessage(const wxString& text)
{
    ::ShowMessage(text, m_parent);
}

bool ListSearchDisplay::AskYesNo(const wxString& text)
{
    // An answer other than Yes, such as closing the box, counts as No.
    return AskQuestion(text, wxEmptyString, wxYES_NO, m_parent) == wxYES;
}

void UpdateSearchButton(wxComboBox* field, wxButton* button, const wxFont& font, int& searchPosition,
                        int& firstHitRow)
{
    // When the search is not possible, the position and the first hit keep their values.
    if (!SearchButtonEnabled(field->GetValue(), field->GetCount())) {
        button->Enable(false);
        return;
    }
    if (font.IsOk())
        field->SetFont(font);
    button->Enable(true);
    // The next search starts afresh from the top, with -1 for no hit yet.
    searchPosition = 0;
    firstHitRow = -1;
}

wxString RememberSearchText(wxComboBox* field)
{
    const wxString text = field->GetValue();
    // A new text goes first in the history; one already held stays where it is. ChangeValue,
    // unlike SetValue, sends no text event.
    if (!SearchHistoryHolds(field->GetStrings(), text)) {
        field->Insert(text, 0);
        // Inserting may replace the entry's text on some ports: keep what was typed.
        if (field->GetValue() != text)
            field->ChangeValue(text);
    }
    return text;
}

void ClearSearchPrompt(wxComboBox* field, bool takeFocus)
{
    // Only the prompt itself is cleared; a text the user typed stays.
    if (field->GetValue() == SearchFieldPrompt())
        field->SetValue(wxEmptyString);
    if (takeFocus)
        field->SetFocus();
}
