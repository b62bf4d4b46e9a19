// The search field, button and list of a transaction window as the search of the list uses them.
#pragma once

#include "view/transaction_search.h"

class wxButton;
class wxComboBox;
class wxFont;
class wxListCtrl;
class wxWindow;

// The search display over real controls: the list's own selection, the button's label, the field
// and the program's message boxes (parent: the window that owns the controls).
class ListSearchDisplay : public SearchDisplay {
public:
    ListSearchDisplay(wxListCtrl* list, wxButton* button, wxComboBox* field, wxWindow* parent);

    long GetItemCount() const override;
    wxString GetItemText(long row, int column) const override;
    bool IsSelected(long row) const override;
    void Select(long row, bool selected) override;
    void ScrollToTop() override;
    void ShowRow(long row) override;
    wxString GetButtonLabel() const override;
    void SetButtonLabel(const wxString& label) override;
    void SetFieldText(const wxString& text) override;
    void ShowMessage(const wxString& text) override;
    bool AskYesNo(const wxString& text) override;

private:
    wxListCtrl* m_list;
    wxButton* m_button;
    wxComboBox* m_field;
    wxWindow* m_parent;
};

// The field's text changed: the button follows SearchButtonEnabled; when usable, the field takes
// font and the search starts again (searchPosition 0, firstHitRow -1).
void UpdateSearchButton(wxComboBox* field, wxButton* button, const wxFont& font, int& searchPosition,
                        int& firstHitRow);

// The button was pressed: the field's text goes to the top of its list unless the list holds it
// already (case ignored). Returns the text.
wxString RememberSearchText(wxComboBox* field);

// The field is entered (focus, or the mouse where the platform reports it): the prompt is emptied,
// which raises the field's change event; takeFocus gives it the keyboard focus too.
void ClearSearchPrompt(wxComboBox* field, bool takeFocus);
