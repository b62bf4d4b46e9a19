// The payment instruments dialog as a person uses it: labels in English and French, a selection
// loading every flag, flags written back, a rename, a refused rename, Add and Delete, and the
// instruments the program relies on kept from renames and deletes.
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <map>
#include <optional>

#include <gtk/gtk.h>

#include "app/interface_language.h"
#include "refdata/Instruments.h"
#include "refdata/account_fixture.h"
#include "support/InstrumentsParts.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"

namespace {

class InstrumentsWindow : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        // A posted row, and a pending row of its own numbered apart from it.
        SeedNumberedMovements(base, {{"1", {"Courant", "2026-03-02", "D", "1000", "Garage", "", "", "", "", ""}},
                                     {"101", {"Courant", "2026-03-02", "D", "1000", "Garage", "", "", "", "", "", "Check",
                                              "MouvementsEnAttente"}}});
        record.font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
        record.dbTermsEnglish = &english;
        record.dbTermsLocal = &local;
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        ProcessPendingEvents();
    }

    void Open()
    {
        dialog = new Instruments(nullptr, "Operations");
        dialog->SetRecord(record, books);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
        ui.emplace(dialog);
    }

    void Select(const wxString& label)
    {
        const int at = ui->list->FindString(label, true);
        ASSERT_NE(at, wxNOT_FOUND) << label;
        EXPECT_TRUE(ChooseListBoxItem(ui->list, at)) << label;
    }

    // The name typed key by key over what the field holds; the field shows what the program made of it.
    void TypeName(const wxString& typed, const wxString& shown)
    {
        EXPECT_TRUE(TypeIntoUntil(ui->name, typed, [&] { return ui->name->GetValue() == shown; }))
            << ui->name->GetValue();
    }

    void Press(int id)
    {
        auto* button = PartOf<wxButton>(dialog, id);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(PressButton(button)) << button->GetLabel();
    }

    void Click(wxCheckBox* box, bool value)
    {
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(TickCheckBox(box, value));
    }

    // Ticked type boxes by their type, joined.
    wxString Ticked()
    {
        wxString ticked;
        for (const char* type : {"Checking", "Checking Pro", "Life Insurance", "Savings", "Stocks", "Loan"})
            if (ui->TypeBox(type) && ui->TypeBox(type)->GetValue())
                ticked += (ticked.empty() ? "" : ",") + wxString(type);
        return ticked;
    }

    wxString StoredFlags(const wxString& name)
    {
        wxSQLite3Statement query = base.PrepareStatement(
            "SELECT Sens || Display || Checking || \"Checking Pro\" || \"Life Insurance\" || Savings || Stocks || Loan "
            "FROM Instruments WHERE Instrument = ?");
        query.Bind(1, name);
        wxSQLite3ResultSet row = query.ExecuteQuery();
        return row.NextRow() ? row.GetAsString(0) : wxString("<none>");
    }

    // Each line of the list stands for an instrument of the base: chosen, it shows that instrument's
    // direction (the line's label is the stored name in the interface language).
    void ExpectEachLineShowsItsInstrument()
    {
        std::map<wxString, wxString> directions;
        wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT Instrument, Sens FROM Instruments");
        while (rows.NextRow())
            directions[wxGetTranslation(rows.GetAsString(0))] = rows.GetAsString(1);
        ASSERT_EQ(ui->list->GetCount(), directions.size());
        for (unsigned line = 0; line < ui->list->GetCount(); ++line) {
            const wxString label = ui->list->GetString(line);
            ASSERT_EQ(directions.count(label), 1u) << label;
            EXPECT_TRUE(ChooseListBoxItem(ui->list, static_cast<int>(line))) << label;
            EXPECT_EQ(wxString(ui->debit->GetValue() ? "D" : "C"), directions[label]) << label;
        }
    }

    InstrumentsDTX record;
    wxArrayString english, local;
    Instruments* dialog = nullptr;
    std::optional<InstrumentsParts> ui;
    BooksOnBases books{&base, nullptr}; // the displayed exercise's base
};

TEST_F(InstrumentsWindow, EnglishLabelsAndASelectionLoadingEveryFlag)
{
    Open();
    EXPECT_EQ(ui->list->GetCount(), ReadInstruments(base).size());
    EXPECT_NE(ui->list->FindString("Check", true), wxNOT_FOUND);
    EXPECT_FALSE(ui->modify->IsEnabled());
    EXPECT_FALSE(ui->remove->IsEnabled());
    // Loan is among the boxes and is loaded like the others.
    Select("Transfer received");
    EXPECT_EQ(Ticked(), "Checking,Checking Pro,Life Insurance,Savings,Loan");
    EXPECT_TRUE(ui->credit->GetValue());
    EXPECT_TRUE(ui->displayYes->GetValue());
    EXPECT_TRUE(ui->remove->IsEnabled());
    EXPECT_FALSE(ui->add->IsEnabled());
    Select("Check");
    EXPECT_EQ(Ticked(), "Checking,Checking Pro");
    EXPECT_TRUE(ui->debit->GetValue());
    SaveWindowPng(dialog, "instruments_selection");
    ExpectEachLineShowsItsInstrument();
}

TEST_F(InstrumentsWindow, FrenchLabelsFindTheirInstruments)
{
    InterfaceLanguage french = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
    ASSERT_TRUE(french.catalogueLoaded);
    Open();
    EXPECT_EQ(ui->list->FindString("Check", true), wxNOT_FOUND);
    Select(wxString::FromUTF8("Chèque"));
    EXPECT_EQ(Ticked(), "Checking,Checking Pro");
    EXPECT_EQ(ui->TypeBox("Checking")->GetLabel(), "Compte courant");
    Select(wxString::FromUTF8("Virement émis"));
    EXPECT_TRUE(ui->debit->GetValue());
    EXPECT_TRUE(ui->TypeBox("Loan")->GetValue());
    // Flags written back reach the stored English name.
    Click(ui->TypeBox("Stocks"), true);
    Press(Instruments::ID_MODIFY);
    EXPECT_EQ(StoredFlags("Transfer sent"), "DYYYYYYY");
    SaveWindowPng(dialog, "instruments_french");
    ExpectEachLineShowsItsInstrument();
    dialog->Destroy();
    dialog = nullptr;
    ProcessPendingEvents();
    french.locale.reset();
}

TEST_F(InstrumentsWindow, FlagsAreWrittenBackWithLoan)
{
    Open();
    Select("Direct debit");
    ASSERT_TRUE(ui->TypeBox("Loan")->GetValue());
    Click(ui->TypeBox("Savings"), true);
    EXPECT_TRUE(ui->modify->IsEnabled());
    EXPECT_TRUE(ChooseRadioButton(ui->credit));
    EXPECT_TRUE(ChooseRadioButton(ui->displayNo));
    Press(Instruments::ID_MODIFY);
    EXPECT_EQ(StoredFlags("Direct debit"), "CNYYYYNY");
    EXPECT_FALSE(dialog->Record().changed);
    EXPECT_EQ(ui->list->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Ticked(), "");
    EXPECT_FALSE(ui->TypeBox("Checking")->IsEnabled());
    // Without a selection nothing can be modified.
    EXPECT_FALSE(ui->modify->IsEnabled());
    EXPECT_EQ(StoredFlags("Direct debit"), "CNYYYYNY");
    ExpectEachLineShowsItsInstrument();
}

TEST_F(InstrumentsWindow, RenameReachesTransactionsAndRefusesATakenName)
{
    Open();
    Select("Check");
    TypeName("Withdrawal", "Withdrawal");
    Click(ui->TypeBox("Savings"), true);
    std::vector<wxString> texts;
    wxTEST_DIALOG(Press(Instruments::ID_MODIFY), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(StoredFlags("Check"), "DYYYNNNN");
    EXPECT_FALSE(dialog->Record().changed);

    TypeName("Cheque", "Cheque");
    wxTEST_DIALOG(Press(Instruments::ID_MODIFY), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Data base updated");
    EXPECT_TRUE(dialog->Record().changed);
    EXPECT_EQ(StoredFlags("Check"), "<none>");
    EXPECT_EQ(StoredFlags("Cheque"), "DYYYNYNN");
    EXPECT_EQ(Texts("SELECT Instrument FROM Mouvements"), "Cheque");
    EXPECT_EQ(Texts("SELECT Instrument FROM MouvementsEnAttente"), "Cheque");
    EXPECT_NE(ui->list->FindString("Cheque", true), wxNOT_FOUND);
    EXPECT_EQ(ui->name->GetValue(), "");
    ExpectEachLineShowsItsInstrument();

    // The renamed entry has no term pair: it is found by its position.
    Select("Cheque");
    EXPECT_EQ(Ticked(), "Checking,Checking Pro,Savings");
}

TEST_F(InstrumentsWindow, NameFieldCapitalisesAndAddOnlyTells)
{
    Open();
    // The first letter typed comes out a capital; the next ones as typed.
    TypeName("v", "V");
    wxUIActionSimulator().Text("iRement");
    EXPECT_TRUE(WaitFor([&] { return ui->name->GetValue() == "ViRement"; })) << ui->name->GetValue();
    // Emptied, the field capitalises again.
    EXPECT_TRUE(TypeInto(ui->name, ""));
    TypeName("x", "X");
    const wxString before = Texts("SELECT Instrument FROM Instruments");
    std::vector<wxString> texts;
    wxTEST_DIALOG(Press(Instruments::ID_ADD), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Find('@'), wxNOT_FOUND);
    EXPECT_EQ(Texts("SELECT Instrument FROM Instruments"), before);
}

TEST_F(InstrumentsWindow, DeleteAsksFirst)
{
    Open();
    Select("Check");
    std::vector<wxString> texts;
    wxTEST_DIALOG(Press(Instruments::ID_DELETE), ExpectMessageBox(&texts, wxID_NO));
    EXPECT_EQ(StoredFlags("Check"), "DYYYNNNN");
    wxTEST_DIALOG(Press(Instruments::ID_DELETE), ExpectMessageBox(&texts, wxID_YES));
    EXPECT_EQ(StoredFlags("Check"), "<none>");
    EXPECT_EQ(ui->list->FindString("Check", true), wxNOT_FOUND);
    EXPECT_EQ(Texts("SELECT Instrument FROM Mouvements"), "Check");
    EXPECT_FALSE(ui->remove->IsEnabled());
    ExpectEachLineShowsItsInstrument();
}

// Whether the X server has the pointer over the top-level window holding `window`.
bool PointerOverWindowOf(wxWindow* window)
{
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    GdkWindow* under = gdk_device_get_window_at_position(gdk_seat_get_pointer(seat), nullptr, nullptr);
    GtkWidget* top = wxGetTopLevelParent(window)->GetHandle();
    return under != nullptr && gdk_window_get_toplevel(under) == gtk_widget_get_window(top);
}

// A mouse click in the middle of a control, then the events it brings, until `until` holds.
void ClickOnScreen(wxWindow* window, const std::function<bool()>& until)
{
    wxUIActionSimulator mouse;
    const wxRect rect = window->GetScreenRect();
    const wxPoint middle(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    mouse.MouseMove(middle);
    // The X server's own word that the pointer is there, over this window: the click lands on it.
    ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == middle && PointerOverWindowOf(window); }));
    mouse.MouseClick();
    EXPECT_TRUE(WaitFor(until));
}

TEST_F(InstrumentsWindow, BuiltInInstrumentsAreKeptWithAMessage)
{
    const wxString refused = "The program's own rules use this instrument: it cannot be renamed or deleted.";
    SeedNumberedMovement(base, "2", {"Courant", "2026-03-02", "C", "5000", "", "", "", "", "", "", "Update value"});
    Open();
    dialog->Raise();
    ProcessPendingEvents();
    const wxString instruments = Texts("SELECT Instrument FROM Instruments ORDER BY rowid");
    std::vector<wxString> texts;

    Select("Update value");
    ASSERT_TRUE(ui->remove->IsEnabled());
    auto pressDelete = [&] { ClickOnScreen(ui->remove, [&] { return texts.size() == 1; }); };
    wxTEST_DIALOG(pressDelete(), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], refused) << "told at once, not asked to confirm";

    // A new name typed with the keys, a flag ticked with the mouse, then Modify.
    TypeName("valeur", "Valeur");
    ClickOnScreen(ui->TypeBox("Savings"), [&] { return ui->modify->IsEnabled(); });
    ASSERT_TRUE(ui->modify->IsEnabled());
    auto pressModify = [&] { ClickOnScreen(ui->modify, [&] { return texts.size() == 2; }); };
    wxTEST_DIALOG(pressModify(), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], refused);
    EXPECT_EQ(Texts("SELECT Instrument FROM Instruments ORDER BY rowid"), instruments);
    EXPECT_EQ(Texts("SELECT Instrument FROM Mouvements WHERE Montant = 5000"), "Update value");
    EXPECT_NE(ui->list->FindString("Update value", true), wxNOT_FOUND);

    // The flag ticked with the refused name is still written by Modify.
    ASSERT_TRUE(ui->modify->IsEnabled());
    ClickOnScreen(ui->modify, [&] { return !ui->modify->IsEnabled(); });
    EXPECT_EQ(StoredFlags("Update value"), "CYNNYYNN");

    // Another instrument is still deleted after the question.
    Select("Check");
    auto deleteOther = [&] { ClickOnScreen(ui->remove, [&] { return texts.size() == 3; }); };
    wxTEST_DIALOG(deleteOther(), ExpectMessageBox(&texts, wxID_YES));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "Confirm the suppression?");
    EXPECT_EQ(StoredFlags("Check"), "<none>");
    // Choosing each line last: a choice sets the flags Modify writes.
    ExpectEachLineShowsItsInstrument();
}

} // namespace
