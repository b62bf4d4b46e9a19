// The main frame's list commands: sort and search, handed to the account display.
#include "app/Accounts.h"

#include <wx/combobox.h>
#include <wx/listctrl.h>

#include "view/SearchControls.h"

void Accounts::OnListColumnClick(wxListEvent& event)
{
    TraceHandler(__func__);
    m_display.SortByColumn(event.GetColumn());
}

void Accounts::OnReorder(wxCommandEvent& event)
{
    TraceHandler(__func__);
    m_display.Reorder();
}

void Accounts::OnSearchText(wxCommandEvent& event)
{
    TraceHandler(__func__);
    m_display.FollowSearchText();
}

void Accounts::OnSearchEnter(wxCommandEvent& event)
{
    TraceHandler(__func__);
    m_display.SearchNext(m_searchCombo->GetValue());
}

void Accounts::OnSearchButton(wxCommandEvent& event)
{
    TraceHandler(__func__);
    m_display.SearchNext(RememberSearchText(m_searchCombo));
}
void Accounts::OnSearchEnterWindow(wxMouseEvent& event)
{
    TraceHandler(__func__);
    ClearSearchPrompt(m_searchCombo, true);
    event.Skip();
}

void Accounts::OnSearchFocus(wxFocusEvent& event)
{
    // GTK does not report the mouse entering a combo box reliably: the focus clears the prompt.
    ClearSearchPrompt(m_searchCombo, false);
    event.Skip();
}
