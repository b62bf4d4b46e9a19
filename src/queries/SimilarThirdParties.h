// The choice among third parties with similar names: one box per name, all or the ticked ones kept.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/font.h>

#include "view/DialogPattern.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;

class SimilarThirdPartiesDTX : public wxObject {
public:
    SimilarThirdPartiesDTX() = default;

    wxFont font;
    int tickedIndex = 0;            // the box that starts ticked
    const wxArrayString* names = nullptr; // borrowed: the candidates
    wxArrayString kept;                   // out: the names kept, none after Cancel

private:
    wxDECLARE_DYNAMIC_CLASS(SimilarThirdPartiesDTX);
};

class SimilarThirdParties : public PatternDialog {
public:
    enum { ID_SIMILAR = 10552, ID_ALL = 10553, ID_FIRST_CHECK = 10556 };

    SimilarThirdParties() = default;
    bool Create(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300));

    SimilarThirdPartiesDTX& Record() { return m_record; }
    void SetRecord(const SimilarThirdPartiesDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void OnAll(wxCommandEvent& event);
    void OnSelected(wxCommandEvent& event);

    SimilarThirdPartiesDTX m_record;
    // One box a name, identified from ID_FIRST_CHECK on in the order of the names.
    std::vector<wxCheckBox*> m_checks;
    wxBoxSizer* m_checkColumn = nullptr;
    wxArrayString m_boxNames; // the names as given; a label shows '&' escaped

    wxDECLARE_DYNAMIC_CLASS(SimilarThirdParties);
    wxDECLARE_EVENT_TABLE();
};
