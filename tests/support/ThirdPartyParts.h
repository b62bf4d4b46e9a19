// The third-party windows' controls found as a person finds them: by identifier, or by the name given
// to a label.
#pragma once

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "refdata/GestionTiers.h"
#include "refdata/MostFrequentThirdParties.h"
#include "support/DialogParts.h"
#include "support/RealInput.h"

// The third-parties editor.
struct ThirdPartiesEditorParts {
    explicit ThirdPartiesEditorParts(wxWindow* editor)
        : count(PartNamed<wxStaticText>(editor, "count")),
          letters(DialogPart<wxBitmapButton>(editor, GestionTiers::ID_LETTERS)),
          list(DialogPart<wxListCtrl>(editor, GestionTiers::ID_LIST)),
          name(DialogPart<wxTextCtrl>(editor, GestionTiers::ID_NAME)),
          info(DialogPart<wxTextCtrl>(editor, GestionTiers::ID_INFO)),
          add(DialogPart<wxButton>(editor, GestionTiers::ID_ADD)),
          modify(DialogPart<wxButton>(editor, GestionTiers::ID_MODIFY)),
          remove(DialogPart<wxButton>(editor, GestionTiers::ID_DELETE)),
          finished(DialogPart<wxButton>(editor, wxID_OK)),
          abandon(DialogPart<wxButton>(editor, wxID_CANCEL))
    {
        EXPECT_NE(count, nullptr) << "the third-parties editor shows no count";
    }

    wxStaticText* count;
    wxBitmapButton* letters;
    wxListCtrl* list;
    wxTextCtrl* name;
    wxTextCtrl* info;
    wxButton* add;
    wxButton* modify;
    wxButton* remove;
    wxButton* finished;
    wxButton* abandon;

    // A right-click on the row that shows the third party: it is chosen, or let go when it was.
    bool RightClick(const wxString& thirdParty) const
    {
        const long row = list->FindItem(-1, thirdParty);
        EXPECT_NE(row, wxNOT_FOUND) << thirdParty;
        return row != wxNOT_FOUND && ClickListRow(list, row, wxMOUSE_BTN_RIGHT);
    }
};

// The most-used third parties.
struct MostUsedThirdPartiesParts {
    explicit MostUsedThirdPartiesParts(wxWindow* dialog)
        : list(DialogPart<wxListBox>(dialog, MostFrequentThirdParties::ID_LIST)),
          remove(DialogPart<wxButton>(dialog, MostFrequentThirdParties::ID_DELETE)),
          regenerate(DialogPart<wxButton>(dialog, MostFrequentThirdParties::ID_REGENERATE)),
          end(DialogPart<wxButton>(dialog, MostFrequentThirdParties::ID_END))
    {
    }

    wxListBox* list;
    wxButton* remove;
    wxButton* regenerate;
    wxButton* end;
};
