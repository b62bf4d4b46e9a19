// Grids, report lists and list boxes grow to their longest texts while their window stays within
// the work area; past that they scroll sideways, each column still as wide as its text.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "view/GridSizing.h"
#include "view/ListBoxSizing.h"
#include "view/ListColumnFit.h"
#include "view/ScreenMetrics.h"
#include "view/TextBoxSizing.h"
#include "view/TreeSizing.h"
#include "view/WorkAreaFit.h"

namespace {

// A dialog of a 300-pixel field beside the control under test, in one row without borders.
struct SizedRow {
    SizedRow() : dialog(nullptr, wxID_ANY, "sizing")
    {
        sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(new wxTextCtrl(&dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1)));
        dialog.SetSizer(sizer);
    }
    void Show()
    {
        dialog.GetSizer()->SetSizeHints(&dialog);
        KeepWithinWorkArea(&dialog);
        dialog.Show();
        ASSERT_TRUE(WaitFor([this] { return dialog.IsShownOnScreen(); }));
    }
    wxDialog dialog;
    wxBoxSizer* sizer = nullptr;
};

struct NameCase {
    const char* name;
    int repeats; // of the word, to make the name
    bool widens; // past the column's set width
    bool scrolls; // past what the screen holds
};

const NameCase kNames[] = {
    {"short name keeps the set width", 1, false, false},
    {"long name widens", 8, true, false},
    {"name longer than the screen scrolls", 80, true, true},
};

class SizingToTexts : public ::testing::TestWithParam<NameCase> {
protected:
    wxString Name() const
    {
        wxString name;
        for (int i = 0; i < GetParam().repeats; ++i)
            name += "Moulin ";
        return name.Trim();
    }
};

TEST_P(SizingToTexts, GridColumnShowsTheWholeNameWithinTheScreen)
{
    SizedRow row;
    auto* grid = new wxGrid(&row.dialog, wxID_ANY, wxDefaultPosition, wxSize(250, 150));
    grid->CreateGrid(2, 2);
    grid->SetRowLabelSize(0);
    grid->SetColSize(0, 150);
    grid->SetColSize(1, 80);
    grid->SetColLabelValue(0, "Name");
    grid->SetCellValue(0, 0, Name());
    grid->SetCellValue(1, 1, "EUR");
    row.sizer->Add(grid, 0, wxEXPAND);

    WidenGridColumnsToTexts(grid);
    const int widest = WidestWithinWorkArea(grid);
    FitGridWidthToColumns(grid, widest);
    row.Show();

    const int text = grid->GetGridWindow()->GetTextExtent(Name()).x;
    if (GetParam().widens)
        EXPECT_GE(grid->GetColSize(0), text + 6);
    else
        EXPECT_EQ(grid->GetColSize(0), 150);
    EXPECT_EQ(grid->GetColSize(1), 80);
    // The unframed dialog counts a frame of 10 beside the field's 300.
    EXPECT_EQ(widest, ScreenMetrics::WorkArea().width - 10 - 300);
    if (GetParam().scrolls)
        EXPECT_EQ(grid->GetMinSize().x, widest);
    else
        EXPECT_GE(grid->GetMinSize().x, grid->GetColSize(0) + grid->GetColSize(1));
    EXPECT_EQ(OffScreen(&row.dialog), "");
    EXPECT_TRUE(TextsCut(&row.dialog).empty());
}

TEST_P(SizingToTexts, ReportListColumnShowsTheWholeNameWithinTheScreen)
{
    SizedRow row;
    auto* list = new wxListCtrl(&row.dialog, wxID_ANY, wxDefaultPosition, wxSize(240, 150), wxLC_REPORT);
    list->AppendColumn("Third party", wxLIST_FORMAT_LEFT, 150);
    list->AppendColumn("Info", wxLIST_FORMAT_LEFT, 80);
    list->InsertItem(0, Name());
    row.sizer->Add(list, 0, wxEXPAND);

    const int widest = WidestWithinWorkArea(list);
    WidenListColumnsToTexts(list, widest);
    row.Show();

    const int text = list->GetTextExtent(Name()).x;
    if (GetParam().widens)
        EXPECT_GE(list->GetColumnWidth(0), text + 6);
    else
        EXPECT_EQ(list->GetColumnWidth(0), 150);
    EXPECT_EQ(list->GetColumnWidth(1), 80);
    if (GetParam().scrolls) {
        EXPECT_EQ(list->GetMinSize().x, widest);
    }
    EXPECT_EQ(OffScreen(&row.dialog), "");
    EXPECT_TRUE(TextsCut(&row.dialog).empty());
}

TEST_P(SizingToTexts, ListBoxGrowsToTheNameUpToTheScreen)
{
    SizedRow row;
    auto* list = new wxListBox(&row.dialog, wxID_ANY, wxDefaultPosition, wxSize(200, 150));
    list->Append(Name());
    row.sizer->Add(list, 0, wxEXPAND);

    const int widest = WidestWithinWorkArea(list);
    FitListBoxToItems(list, widest);
    row.Show();

    const int text = list->GetTextExtent(Name()).x;
    if (GetParam().scrolls)
        EXPECT_EQ(list->GetMinSize().x, widest);
    else if (GetParam().widens)
        EXPECT_GE(list->GetClientSize().x, text + 6);
    else
        EXPECT_EQ(list->GetMinSize().x, 200);
    EXPECT_EQ(OffScreen(&row.dialog), "");
}

// The name is a sub-item, indented under its main item, and carries an image as well.
TEST_P(SizingToTexts, TreeGrowsToItsIndentedNameUpToTheScreen)
{
    SizedRow row;
    auto* tree = new wxTreeCtrl(&row.dialog, wxID_ANY, wxDefaultPosition, wxSize(200, 150),
                                wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    auto* images = new wxImageList(16, 16);
    images->Add(wxBitmap(16, 16));
    tree->AssignImageList(images);
    const wxTreeItemId root = tree->AddRoot(wxEmptyString);
    const wxTreeItemId main = tree->AppendItem(root, "Moulin");
    const wxTreeItemId sub = tree->AppendItem(main, Name(), 0);
    tree->ExpandAll();
    row.sizer->Add(tree, 0, wxEXPAND);

    const int widest = WidestWithinWorkArea(tree);
    FitTreeToItems(tree, widest);
    row.Show();

    if (GetParam().scrolls) {
        EXPECT_EQ(tree->GetMinSize().x, widest);
        // What the tree cannot show it scrolls sideways to.
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(sub, rect, true));
        EXPECT_TRUE(tree->CanScroll(wxHORIZONTAL));
        EXPECT_GE(tree->GetVirtualSize().x, rect.GetRight());
    } else {
        if (GetParam().widens)
            EXPECT_GT(tree->GetMinSize().x, 200);
        else
            EXPECT_EQ(tree->GetMinSize().x, 200);
        EXPECT_EQ(FitReport(&row.dialog, "tree"), "");
    }
    EXPECT_EQ(OffScreen(&row.dialog), "");
}

// A read-only field the program fills: at its set width a long name is cut, widened for it the
// name shows whole, its frame and padding counted.
TEST_P(SizingToTexts, FieldWidenedToItsTextShowsItWhole)
{
    if (GetParam().scrolls)
        GTEST_SKIP() << "past the screen a field scrolls to the name's end";
    SizedRow row;
    auto* field = new wxTextCtrl(&row.dialog, wxID_ANY, Name(), wxDefaultPosition, wxSize(150, -1), wxTE_READONLY);
    row.sizer->Add(field, 0, wxALIGN_CENTER_VERTICAL);
    row.Show();
    const std::vector<wxString> atSetWidth = TextsCut(&row.dialog);
    EXPECT_EQ(atSetWidth.empty(), !GetParam().widens);

    wxArrayString texts;
    texts.Add("Moulin");
    texts.Add(Name());
    field->SetMinSize(wxSize(std::max(150, FieldWidthForTexts(field, texts)), -1));
    row.dialog.GetSizer()->SetSizeHints(&row.dialog);
    row.dialog.Layout();
    // GTK gives the entry its new room once it has laid the window out again.
    WaitFor([&] { return FitReport(&row.dialog, "field").empty(); });
    const wxString report = FitReport(&row.dialog, "field");
    EXPECT_TRUE(report.empty()) << report;
}

INSTANTIATE_TEST_SUITE_P(Names, SizingToTexts, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             wxString name = info.param.name;
                             name.Replace(" ", "_");
                             return std::string(name.utf8_str());
                         });

} // namespace
