// What every dialog inherits from the pattern: font propagation through its window tree, and the
// keyboard (Return accepts, Escape cancels).
#include <gtest/gtest.h>

#include <memory>

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "view/DialogPattern.h"
#include "refdata/FiscalYear.h"
#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

// Counts how often a font is given to it.
class CountingPanel : public wxPanel {
public:
    explicit CountingPanel(wxWindow* parent) : wxPanel(parent) {}
    bool SetFont(const wxFont& font) override
    {
        ++fontsSet;
        return wxPanel::SetFont(font);
    }
    int fontsSet = 0;
};

TEST(SetFontRecursively, EveryWindowOfTheTreeGetsTheFontAndIsFitted)
{
    wxDialog dialog(nullptr, wxID_ANY, "fonts");
    auto* panel = new CountingPanel(&dialog);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(panelSizer);
    auto* label = new wxStaticText(panel, wxID_ANY, "Caisse d'Epargne");
    panelSizer->Add(label);
    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(panel);
    dialog.SetSizer(dialogSizer);

    const wxFont large(wxFontInfo(20).Family(wxFONTFAMILY_SWISS));
    SetFontRecursively(&dialog, large);
    EXPECT_EQ(dialog.GetFont(), large);
    EXPECT_EQ(panel->GetFont(), large);
    EXPECT_EQ(label->GetFont(), large);
    EXPECT_EQ(panel->fontsSet, 1);
    // Children fitted first, so the label's larger text fits in the panel and the panel in the dialog.
    EXPECT_GE(panel->GetSize().x, label->GetBestSize().x);
    EXPECT_GE(dialog.GetClientSize().x, panel->GetSize().x);

    // The same font again is not set again, but the tree is still fitted.
    label->SetSize(10, 10);
    SetFontRecursively(&dialog, large);
    EXPECT_EQ(panel->fontsSet, 1);
    EXPECT_EQ(label->GetSize(), label->GetBestSize());

    const wxFont small(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    SetFontRecursively(&dialog, small);
    EXPECT_EQ(panel->fontsSet, 2);
    EXPECT_EQ(label->GetFont(), small);
}

} // namespace

namespace {

// The smallest dialog of the pattern: a value shown read-only above a one-line field (as a current
// amount above the new one), a note field, OK and Cancel.
class KeyDialog : public PatternDialog {
public:
    KeyDialog()
    {
        CreatePatternDialog(nullptr, wxID_ANY, "keys", wxDefaultPosition, wxDefaultSize, PatternDialogStyle);
        auto* column = new wxBoxSizer(wxVERTICAL);
        SetSizer(column);
        shown = new wxTextCtrl(this, wxID_ANY, "12.50", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        column->Add(shown, 0, wxALL, 5);
        field = new wxTextCtrl(this, wxID_ANY);
        column->Add(field, 0, wxALL, 5);
        note = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, 60), wxTE_MULTILINE);
        column->Add(note, 0, wxALL, 5);
        auto* buttons = new wxStdDialogButtonSizer;
        ok = new wxButton(this, wxID_OK, "&OK");
        buttons->AddButton(ok);
        buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
        buttons->Realize();
        column->Add(buttons, 0, wxALL, 5);
        Bind(wxEVT_BUTTON, &PatternDialog::OnOkEnd, static_cast<PatternDialog*>(this), wxID_OK);
        Bind(wxEVT_BUTTON, &PatternDialog::OnCancelEnd, static_cast<PatternDialog*>(this), wxID_CANCEL);
        FinishCreation();
    }
    wxTextCtrl* shown = nullptr;
    wxTextCtrl* field = nullptr;
    wxTextCtrl* note = nullptr;
    wxButton* ok = nullptr;
};

void PressKey(int key)
{
    wxUIActionSimulator keyboard;
    keyboard.Char(key);
}

TEST(DialogKeys, ReturnAcceptsAndEscapeCancelsFromWhereTheFocusIs)
{
    enum class Focus { Initial, Field, Note };
    const struct {
        const char* what;
        Focus focus;
        bool okEnabled;
        int key;
        int expected;
    } cases[] = {
        {"Return as shown", Focus::Initial, true, WXK_RETURN, wxID_OK},
        {"Return in a field", Focus::Field, true, WXK_RETURN, wxID_OK},
        {"Return on the keypad", Focus::Field, true, WXK_NUMPAD_ENTER, wxID_OK},
        {"Escape as shown", Focus::Initial, true, WXK_ESCAPE, wxID_CANCEL},
        {"Escape in a field", Focus::Field, true, WXK_ESCAPE, wxID_CANCEL},
        // A disabled OK is not pressed by Return, and a note field keeps its line breaks.
        {"Return with OK disabled", Focus::Field, false, WXK_RETURN, ModalTimedOut},
        {"Return in a note", Focus::Note, true, WXK_RETURN, ModalTimedOut},
    };
    for (const auto& c : cases) {
        KeyDialog dialog;
        dialog.ok->Enable(c.okEnabled);
        wxWindow* focused = nullptr;
        int keys = 0;
        dialog.Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
            ++keys;
            event.Skip();
        });
        const int result = RunModal(dialog, [&] {
            wxWindow* wanted = c.focus == Focus::Note ? static_cast<wxWindow*>(dialog.note) : dialog.field;
            if (c.focus == Focus::Field)
                dialog.field->SetFocus();
            else if (c.focus == Focus::Note)
                dialog.note->SetFocus();
            WaitFor([&] { return wxWindow::FindFocus() == wanted; });
            focused = wxWindow::FindFocus();
            PressKey(c.key);
            if (c.expected == ModalTimedOut) {
                // The key must leave the dialog open: once it has been handled, end it as the
                // watchdog would.
                EXPECT_TRUE(WaitFor([&] { return keys > 0; })) << c.what;
                ProcessPendingEvents();
                if (IsStillModal(dialog))
                    dialog.EndModal(ModalTimedOut);
            }
        });
        EXPECT_EQ(result, c.expected) << c.what;
        // As shown, the focus is on the first field that takes input, never on the value shown read-only
        // above it nor on Cancel.
        if (c.focus == Focus::Initial) {
            EXPECT_EQ(focused, dialog.field) << c.what;
        }
        if (c.focus == Focus::Note && result == ModalTimedOut) {
            EXPECT_TRUE(dialog.note->GetValue().Contains("\n")) << c.what;
        }
    }
}

// The first-start question of the fiscal year, answered from the keyboard.
TEST(DialogKeys, FiscalYearAcceptsWithReturnAndCancelsWithEscape)
{
    wxArrayString months;
    months.Add("All");
    for (int month = 1; month <= 12; ++month)
        months.Add(wxDateTime::GetMonthName(static_cast<wxDateTime::Month>(month - 1)));
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        FiscalYearDTX record;
        record.monthNames = &months;
        record.monthEnd = 0;
        FiscalYear dialog(nullptr, FiscalYear::ID_FISCAL_YEAR, "Fiscal year");
        dialog.SetRecord(record);
        const int result = RunModal(
            dialog,
            [&] {
                if (key == WXK_RETURN)
                    SaveWindowPng(&dialog, "FiscalYear_keyboard");
                PressKey(key);
            });
        if (key == WXK_RETURN) {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_EQ(dialog.Record().monthStart, 1);
            EXPECT_EQ(dialog.Record().monthEnd, 12);
        } else {
            EXPECT_EQ(result, wxID_CANCEL);
        }
    }
}

// A field, a button that lets go of the keys when clicked (turned off or hidden), OK and Cancel: in
// a dialog of the pattern, or in a plain one.
struct LettingGo {
    wxTextCtrl* field = nullptr;
    wxButton* button = nullptr;
};

LettingGo AddLettingGoControls(wxDialog& dialog, bool hide)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    dialog.SetSizer(column);
    LettingGo parts;
    parts.field = new wxTextCtrl(&dialog, wxID_ANY);
    column->Add(parts.field, 0, wxALL, 5);
    parts.button = new wxButton(&dialog, wxID_ANY, "Delete");
    column->Add(parts.button, 0, wxALL, 5);
    wxButton* button = parts.button;
    button->Bind(wxEVT_BUTTON, [&dialog, button, hide](wxCommandEvent&) {
        if (hide) {
            button->Hide();
            dialog.Layout();
        } else {
            button->Disable();
        }
    });
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(&dialog, wxID_OK, "&OK"));
    buttons->AddButton(new wxButton(&dialog, wxID_CANCEL, "&Cancel"));
    buttons->Realize();
    column->Add(buttons, 0, wxALL, 5);
    column->SetSizeHints(&dialog);
    return parts;
}

class LettingGoDialog : public PatternDialog {
public:
    explicit LettingGoDialog(bool hide)
    {
        CreatePatternDialog(nullptr, wxID_ANY, "letting go", wxDefaultPosition, wxDefaultSize, PatternDialogStyle);
        parts = AddLettingGoControls(*this, hide);
        Bind(wxEVT_BUTTON, &PatternDialog::OnOkEnd, static_cast<PatternDialog*>(this), wxID_OK);
        Bind(wxEVT_BUTTON, &PatternDialog::OnCancelEnd, static_cast<PatternDialog*>(this), wxID_CANCEL);
        FinishCreation();
    }
    LettingGo parts;
};

// The control holding the keys lets go of them (a button turning itself off or hiding itself once
// clicked, a field the program turns off or hides while it is typed into): GTK then gives them to no
// control, and Escape still cancels, in a dialog of the pattern and in a plain one alike.
TEST(DialogKeys, EscapeCancelsAfterTheControlHoldingTheKeysLetsThemGo)
{
    enum class How { ButtonTurnedOff, ButtonHidden, FieldTurnedOff, FieldHidden };
    const struct {
        const char* what;
        bool pattern;
        How how;
    } cases[] = {
        {"a button turned off, pattern", true, How::ButtonTurnedOff},
        {"a button hidden, pattern", true, How::ButtonHidden},
        {"a field turned off, pattern", true, How::FieldTurnedOff},
        {"a field hidden, pattern", true, How::FieldHidden},
        {"a button turned off, plain", false, How::ButtonTurnedOff},
        {"a field turned off, plain", false, How::FieldTurnedOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool hide = c.how == How::ButtonHidden || c.how == How::FieldHidden;
        std::unique_ptr<wxDialog> dialog;
        LettingGo parts;
        if (c.pattern) {
            auto* pattern = new LettingGoDialog(hide);
            parts = pattern->parts;
            dialog.reset(pattern);
        } else {
            dialog = std::make_unique<wxDialog>(nullptr, wxID_ANY, "letting go, plain");
            parts = AddLettingGoControls(*dialog, hide);
        }
        const int result = RunModal(*dialog, [&] {
            if (c.how == How::ButtonTurnedOff || c.how == How::ButtonHidden) {
                ASSERT_TRUE(PressButton(parts.button));
                ASSERT_TRUE(WaitFor([&] { return hide ? !parts.button->IsShown() : !parts.button->IsEnabled(); }));
            } else {
                ASSERT_TRUE(TypeInto(parts.field, "12"));
                if (hide)
                    parts.field->Hide();
                else
                    parts.field->Disable();
            }
            ProcessPendingEvents();
            PressKey(WXK_ESCAPE);
            EXPECT_TRUE(WaitFor([&] { return !IsStillModal(*dialog); }));
        });
        EXPECT_EQ(result, wxID_CANCEL);
    }
}

// A frame that closes on Escape through its accelerator, as a report does: Escape still closes it
// once the control holding the keys has let go of them (GTK then gives them to no control).
TEST(FrameKeys, EscapeClosesThroughTheAcceleratorAfterTheControlHoldingTheKeysLetsThemGo)
{
    enum class How { Held, ButtonTurnedOff, ButtonHidden, FieldTurnedOff };
    const struct {
        const char* what;
        How how;
    } cases[] = {
        {"a field holds the keys", How::Held},
        {"a button turned off", How::ButtonTurnedOff},
        {"a button hidden", How::ButtonHidden},
        {"a field turned off", How::FieldTurnedOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "closes on Escape");
        auto* panel = new wxPanel(frame);
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* field = new wxTextCtrl(panel, wxID_ANY);
        column->Add(field, 0, wxALL, 5);
        auto* button = new wxButton(panel, wxID_ANY, "Delete");
        column->Add(button, 0, wxALL, 5);
        panel->SetSizer(column);
        const bool hide = c.how == How::ButtonHidden;
        button->Bind(wxEVT_BUTTON, [button, panel, hide](wxCommandEvent&) {
            if (hide) {
                button->Hide();
                panel->Layout();
            } else {
                button->Disable();
            }
        });
        wxAcceleratorEntry escape(wxACCEL_NORMAL, WXK_ESCAPE, wxID_CLOSE);
        frame->SetAcceleratorTable(wxAcceleratorTable(1, &escape));
        bool closed = false;
        frame->Bind(wxEVT_MENU, [frame](wxCommandEvent&) { frame->Close(); }, wxID_CLOSE);
        frame->Bind(wxEVT_CLOSE_WINDOW, [frame, &closed](wxCloseEvent&) {
            closed = true;
            frame->Destroy();
        });
        ASSERT_TRUE(ShowOnScreen(frame));
        if (c.how == How::Held || c.how == How::FieldTurnedOff) {
            ASSERT_TRUE(TypeInto(field, "12"));
            if (c.how == How::FieldTurnedOff)
                field->Disable();
        } else {
            ASSERT_TRUE(PressButton(button));
            ASSERT_TRUE(WaitFor([&] { return hide ? !button->IsShown() : !button->IsEnabled(); }));
        }
        ProcessPendingEvents();
        PressKey(WXK_ESCAPE);
        EXPECT_TRUE(WaitFor([&] { return closed; }));
        if (!closed)
            frame->Destroy();
        EXPECT_TRUE(WaitDestroyed(frame));
    }
}

// A list of accounts above Apply and Cancel, as the accounts management opens.
class ListFirstDialog : public PatternDialog {
public:
    ListFirstDialog()
    {
        CreatePatternDialog(nullptr, wxID_ANY, "list first", wxDefaultPosition, wxDefaultSize, PatternDialogStyle);
        auto* column = new wxBoxSizer(wxVERTICAL);
        SetSizer(column);
        const wxString names[] = {"Main", "Livret"};
        list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 120), 2, names, wxLB_SINGLE);
        column->Add(list, 1, wxALL, 5);
        auto* buttons = new wxStdDialogButtonSizer;
        buttons->AddButton(new wxButton(this, wxID_OK, "Apply"));
        buttons->AddButton(new wxButton(this, wxID_CANCEL, "Abandon"));
        buttons->Realize();
        column->Add(buttons, 0, wxALL, 5);
        FinishCreation();
    }
    wxListBox* list = nullptr;
};

// The window manager may show a dialog before or after the dialog places its focus: either way the
// keys meet the list, and it chooses nothing until a key does.
TEST(DialogOpening, TheFirstListHoldsTheKeysHoweverSoonTheDialogIsShown)
{
    for (const bool placedFirst : {true, false}) {
        ListFirstDialog dialog;
        dialog.Show();
        // The dialog's own placing, queued by its showing, run before the toolkit has mapped it.
        if (placedFirst)
            static_cast<wxEvtHandler&>(dialog).ProcessPendingEvents();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.list; }))
            << (placedFirst ? "placed before shown" : "shown first") << ": the focus is on "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetLabel() : wxString("nothing"));
        EXPECT_EQ(dialog.list->GetSelection(), wxNOT_FOUND);
        PressKey(WXK_DOWN);
        EXPECT_TRUE(WaitFor([&] { return dialog.list->GetSelection() == 0; })) << placedFirst;
        dialog.Hide();
    }
}

} // namespace
