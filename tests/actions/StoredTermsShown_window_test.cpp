// A book made in English, opened by an English then a French user: the account type in the header,
// the instrument in the list and in the move-or-delete dialog all in the interface language, from
// the one display of stored terms; the stored terms themselves untouched.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "actions/MoveOrDeleteMovement.h"
#include "app/Accounts.h"
#include "store/movement_rows.h"
#include "support/FixedToday.h"
#include "support/InterfaceLanguageScope.h"
#include "support/ModalActor.h"
#include "support/SeededBookTest.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/FrameParts.h"
#include "support/BooksOnDisk.h"
#include "support/MoveOrDeleteParts.h"
#include "view/transaction_list_fill.h"

namespace {

class StoredTermsShown : public SeededBookTest {
protected:
    void SetUp() override
    {
        // Made by an English user: the base's own display column holds the English terms.
        InterfaceLanguageScope english("C");
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        SeedMovement(annual, general, "rent",
                     {"Courant", "2026-06-10", "D", "79000", "Landlord", "Rent", "", "june", "", "", "Transfer sent"});
        annual.Close();
        general.Close();
        frame = nullptr;
    }

    void Start()
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
        frame->SetSize(1280, 1024);
        frame->Show();
        ASSERT_TRUE(WaitFor([&] { return frame->IsShownOnScreen() && RowOf("rent") >= 0; }));
    }

    // A real right click on the row and its Move/Delete entry chosen from the pop-up menu.
    void MoveOrDeleteFromTheList(const wxString& shot, wxString& shownInstrument)
    {
        ModalActor<MoveOrDeleteMovement> actor([&](MoveOrDeleteMovement& dialog) {
            shownInstrument = MoveOrDeleteField(dialog, MoveOrDeleteMovement::ID_INSTRUMENT);
            SaveWindowPng(&dialog, shot);
            wxUIActionSimulator keys;
            keys.Char(WXK_ESCAPE);
            WaitFor([&] { return !dialog.IsModal(); });
        });
        const long row = RowOf("rent");
        wxRect rect;
        ASSERT_TRUE(List()->GetItemRect(row, rect));
        const wxPoint onRow = List()->ClientToScreen(wxPoint(List()->GetColumnWidth(0) + 5, rect.y + rect.height / 2));
        ASSERT_TRUE(ClickAt(onRow));
        ASSERT_TRUE(WaitFor([&] { return List()->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
        // Modify/Repeat, then Move/Delete.
        PopUpChoice moveDelete(2);
        ASSERT_TRUE(ClickListRow(List(), row, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(moveDelete.Chosen());
        EXPECT_TRUE(WaitFor([&] { return actor.Acted(); }));
    }

    FixedToday today{wxDateTime(20, wxDateTime::Jun, 2026)};
};

TEST_F(StoredTermsShown, TypeAndInstrumentInTheInterfaceLanguageEverywhere)
{
    const struct {
        const char* locale;
        const char* type;
        const char* instrument;
    } cases[] = {
        {"C", "Checking", "Transfer sent"},
        {"fr_FR.UTF-8", "Compte courant", "Virement émis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        InterfaceLanguageScope language(c.locale);
        Start();
        const wxString type = wxString::FromUTF8(c.type);
        const wxString instrument = wxString::FromUTF8(c.instrument);
        EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_TYPE_LABEL)->GetLabel(), type);
        EXPECT_EQ(List()->GetItemText(RowOf("rent"), kOperationColumn), instrument);
        wxString inDialog;
        MoveOrDeleteFromTheList(wxString("StoredTerms_move_delete_") + c.locale, inDialog);
        EXPECT_EQ(inDialog, instrument);
        SaveWindowPng(frame, wxString("StoredTerms_frame_") + c.locale);
        // Shown, never written: the base keeps the English terms.
        EXPECT_EQ(Stored("rent", "Instrument"), "Transfer sent");
        EXPECT_EQ(AnnualOnDisk(frame)->ExecuteScalar("SELECT COUNT(*) FROM ComptesCourants WHERE Type = 'Checking'"), 1);
        ASSERT_TRUE(CloseProgram(frame));
        EXPECT_TRUE(WaitDestroyed(frame));
        frame = nullptr;
    }
}

} // namespace
