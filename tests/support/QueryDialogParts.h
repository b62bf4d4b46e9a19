// The query dialog's controls found as a person finds them (by identifier, a label by its name), and
// what its result list shows: the tests read the dialog's screen, never its members.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "queries/Interro.h"
#include "support/WindowParts.h"
#include "view/TransactionListCtrl.h"

// Gives tests typed access to the query dialog's controls, searching the dialog again on each call
// instead of keeping pointers, so controls created late are still found. The accessors go through
// Part or Named, which record a test failure and return null when the search finds nothing.
// FilledIn asks the same question as ResultList without recording a failure, so it comes first.
// The static helpers read a tree's first level and need no dialog.
class QueryDialogParts {
public:
    // Only a reference is kept, so the dialog must outlive this object.
    explicit QueryDialogParts(const wxWindow& dialog) : dialog_(dialog) {}

    wxStaticBox* PeriodBox() const { return Named<wxStaticBox>("periodBox"); }
    wxRadioButton* CurrentRadio() const { return Part<wxRadioButton>(Interro::ID_CURRENT); }
    wxRadioButton* SelectRadio() const { return Part<wxRadioButton>(Interro::ID_SELECT); }
    wxRadioButton* AllYearsRadio() const { return Part<wxRadioButton>(Interro::ID_ALL_YEARS); }
    wxTextCtrl* FromText() const { return Part<wxTextCtrl>(Interro::ID_FROM_TEXT); }
    wxTextCtrl* ToText() const { return Part<wxTextCtrl>(Interro::ID_TO_TEXT); }
    // Searched for as a wxBitmapButton but handed back as a plain wxWindow, which is enough for
    // clicking it or asking whether it is enabled.
    wxWindow* ExportButton() const { return Part<wxBitmapButton>(Interro::ID_EXPORT); }
    wxListBox* PeriodList() const { return Part<wxListBox>(Interro::ID_PERIOD_LIST); }
    wxListBox* AccountList() const { return Part<wxListBox>(Interro::ID_ACCOUNTS); }
    wxTreeCtrl* AccountGroupTree() const { return Part<wxTreeCtrl>(Interro::ID_ACCOUNT_GROUPS); }
    wxCheckBox* GroupedAccountsBox() const { return Part<wxCheckBox>(Interro::ID_GROUPED_ACCOUNTS); }
    wxListBox* ThirdPartyList() const { return Part<wxListBox>(Interro::ID_THIRD_PARTIES); }
    wxStaticText* ItemsLabel() const { return Named<wxStaticText>("itemsCount"); }
    wxListBox* InstrumentList() const { return Part<wxListBox>(Interro::ID_INSTRUMENTS); }
    wxTreeCtrl* CategoryTree() const { return Part<wxTreeCtrl>(Interro::ID_CATEGORIES); }
    wxTreeCtrl* CategoryGroupTree() const { return Part<wxTreeCtrl>(Interro::ID_CATEGORY_GROUPS); }
    wxCheckBox* GroupedCategoriesBox() const { return Part<wxCheckBox>(Interro::ID_GROUPED_CATEGORIES); }
    wxTextCtrl* AmountText() const { return Part<wxTextCtrl>(Interro::ID_AMOUNT); }
    wxRadioButton* EqualRadio() const { return Part<wxRadioButton>(Interro::ID_EQUAL); }
    wxRadioButton* MoreRadio() const { return Part<wxRadioButton>(Interro::ID_MORE); }
    wxTextCtrl* NoteText() const { return Part<wxTextCtrl>(Interro::ID_NOTE); }
    wxStaticText* GreyedItemsNote() const { return Named<wxStaticText>("greyedItemsNote"); }
    wxButton* OkButton() const { return Part<wxButton>(wxID_OK); }
    // The result list exists once the dialog has filled its lists, a moment after it is shown.
    TransactionListCtrl* ResultList() const { return Part<TransactionListCtrl>(Interro::ID_RESULTS); }
    // Calls PartOf directly because Part would record a failure each time the list is not there
    // yet. That makes it fit for polling: wait until it is true, then call ResultList.
    bool FilledIn() const { return PartOf<TransactionListCtrl>(&dialog_, Interro::ID_RESULTS) != nullptr; }

    // The labels of the tree's items under its root, in the order shown.
    static wxArrayString TopItems(const wxTreeCtrl* tree)
    {
        wxArrayString labels;
        for (const wxTreeItemId& item : TopItemIds(tree))
            labels.push_back(tree->GetItemText(item));
        return labels;
    }

    // The item under the tree's root with that label; a failure when there is none.
    static wxTreeItemId TopItem(const wxTreeCtrl* tree, const wxString& label)
    {
        // Labels are compared exactly and the first match wins, so of two items with the same
        // label the later one cannot be reached this way. Deeper items are not searched.
        for (const wxTreeItemId& item : TopItemIds(tree))
            if (tree->GetItemText(item) == label)
                return item;
        ADD_FAILURE() << "no item '" << label << "' in the tree";
        // The failure above does not stop the test, so the caller still gets this invalid item,
        // whose IsOk() is false.
        return wxTreeItemId();
    }

private:
    // Collects the root's direct children only; grandchildren are left out.
    static std::vector<wxTreeItemId> TopItemIds(const wxTreeCtrl* tree)
    {
        std::vector<wxTreeItemId> items;
        // Holds the place in the walk between GetFirstChild and GetNextChild, so both must be
        // given the same variable.
        wxTreeItemIdValue cookie;
        const wxTreeItemId root = tree->GetRootItem();
        // A tree with no items has no valid root, and the result is then an empty vector.
        if (root.IsOk())
            for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk();
                 item = tree->GetNextChild(root, cookie))
                items.push_back(item);
        return items;
    }
    template <class Control>
    Control* Part(int id) const
    {
        Control* control = PartOf<Control>(&dialog_, id);
        // ADD_FAILURE marks the test failed but lets it run on, so a caller that uses the result
        // at once would dereference null.
        if (control == nullptr)
            ADD_FAILURE() << "the query dialog has no control " << id << " of the kind looked for";
        return control;
    }
    template <class Control>
    Control* Named(const char* name) const
    {
        Control* control = PartNamed<Control>(&dialog_, name);
        if (control == nullptr)
            ADD_FAILURE() << "the query dialog has no '" << name << "'";
        return control;
    }

    const wxWindow& dialog_;
};
