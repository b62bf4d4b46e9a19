// The entry dialog opened from the frame of a French user: its hint and its instruments in French,
// the base keeping the English term of the instrument chosen.
#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/interface_language.h"
#include "entry/MouvementCC.h"
#include "entry/entry_window_support.h"
#include "store/movement_rows.h"
#include "support/EntryDialogParts.h"
#include "support/FixedToday.h"
#include "support/InterfaceLanguageScope.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"

namespace {

// The helper below turns UTF-8 literals into wxString whatever encoding the locale has. The
// fixture starts one frame to create the books, seeds them through their bases, then starts a
// second frame that reads them. The test opens the entry dialog from that frame, fills it from a
// callback while it is modal, and copies what it showed into locals. The checks run once the
// dialog has closed and end with a read of the base. The frame pointer is shared by every step,
// and TearDown closes that frame before it releases the locale.
wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

class EntryInFrench : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before either frame is built: a label is translated when it is looked up, so a
        // window made earlier would keep its English texts.
        interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Alimentation')");
        // An empty account opens on a message: one row of the year.
        SeededOrdinals ordinals;
        SeedMovement(annual, general, "garage",
                     {"Courant", "2026-08-01", "D", "4000", "Garage", "Alimentation", "", "", "", ""}, ordinals);
        // Both connections are closed before the second frame starts, so the test holds nothing
        // open on the bases it reads.
        annual.Close();
        general.Close();

        // The start-up of this second frame reads the seeded row. From here on the pointer names
        // this frame, the one TearDown closes.
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT in SetUp, so the frame may be null or already
        // closed.
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        // Asked again after the close, so that a frame closed just now and one closed earlier are
        // both waited for.
        if (frame && frame->IsClosed()) {
            EXPECT_TRUE(WaitDestroyed(frame));
        }
        // Released after the wait for the frame, so that its closing still runs in French.
        interface.locale.reset();
    }

    void PressNewTransaction(const std::function<void(MouvementCC&)>& action)
    {
        // The driver must exist before the click, because it answers the dialog while that dialog
        // is modal.
        EntryDriver driver(action);
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
        EXPECT_TRUE(WaitFor([&] { return driver.Acted(); })) << "the entry dialog was not shown";
    }

    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
    InterfaceLanguageScope french{"fr_FR.UTF-8"};
    ProgramDataScope scope;
    InterfaceLanguage interface;
    Accounts* frame = nullptr;
};

TEST_F(EntryInFrench, ShowsHintAndInstrumentsInFrenchAndStoresTheEnglishTerm)
{
    wxString hint;
    wxArrayString shown;
    PressNewTransaction([&](MouvementCC& dialog) {
        hint = EntryParts(dialog).HintText()->GetLabel();
        shown = EntryParts(dialog).InstrumentList()->GetStrings();
        SaveWindowPng(&dialog, "entry_in_french");
        PickDay(dialog, today.Day());
        EntryParts(dialog).ThirdPartyText()->SetValue("Boulangerie");
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "12,50"));
        // A failed ASSERT in here leaves the lambda alone; the checks after the dialog still run.
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), Utf8("Virement reçu"))) << wxJoin(shown, '|');
        ASSERT_TRUE(ChooseCategory(dialog, "Alimentation"));
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).OkButton());
    });

    EXPECT_EQ(hint, Utf8("Pour les opérations d'une autre année\nchargez cette année (menu Année)"));
    // Index compares whole strings. Both loops are needed: a list showing the French and the
    // English terms together would pass the first one.
    for (const char* french : {"Chèque", "Prélèvement", "Virement reçu", "Virement émis"})
        EXPECT_NE(shown.Index(Utf8(french)), wxNOT_FOUND) << french << " among " << wxJoin(shown, '|');
    for (const char* english : {"Check", "Direct debit", "Transfer received", "Transfer sent"})
        EXPECT_EQ(shown.Index(english), wxNOT_FOUND) << english << " among " << wxJoin(shown, '|');

    BaseOnDisk onDisk = AnnualOnDisk(frame);
    wxSQLite3ResultSet stored =
        onDisk->ExecuteQuery("SELECT Instrument FROM Mouvements WHERE Tier = 'Boulangerie'");
    ASSERT_TRUE(stored.NextRow()) << "the entry was not written";
    // "Virement reçu" was picked on screen and "Transfer received" is read back: the term shown is
    // turned back into the English one before it is stored.
    EXPECT_EQ(stored.GetAsString(0), "Transfer received");
}

} // namespace
