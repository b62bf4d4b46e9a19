// A person's path through the entry, composite, account and pending-list windows by the keyboard,
// from a first start with the preferences as they come, in English and in French.
#include <gtest/gtest.h>

#include <optional>

#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "actions/DetailDesOperations.h"
#include "actions/MoveOrDeleteMovement.h"
#include "view/ListMenu.h"
#include "actions/ModifyOrDeleteFutureTransactions.h"
#include "actions/list_window_support.h"
#include "app/Accounts.h"
#include "app/interface_language.h"
#include "entry/CompositeAmount.h"
#include "entry/CompositeAmountItem.h"
#include "entry/MouvementCC.h"
#include "entry/entry_window_support.h"
#include "refdata/Compte.h"
#include "support/CompositeParts.h"
#include "support/AccountEditorParts.h"
#include "refdata/GestionComptes.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "support/EntryDialogParts.h"
#include "support/FixedToday.h"
#include "support/LanguageBookTest.h"
#include "support/KeyboardFocus.h"
#include "support/ModalWatch.h"
#include "support/NativeMessageBoxes.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/PendingChoiceParts.h"
#include "support/WindowParts.h"

namespace {

// One case of the suite. The locale and the wx language go to StartIn together, the name ends up
// in the test's name and in its screenshot names, and the three messages are UTF-8 bytes that have
// to pass through wxString::FromUTF8 before they are compared.
struct Language {
    const char* name;
    const char* locale;
    int language;
    const char* toCompleteType;    // OK's reason on a new account, no type chosen yet
    const char* toCompleteName;    // the type chosen, the name still missing
    const char* toCompleteBalance; // once the name is typed
};

// The accents are written as bytes, so the encoding of the source does not matter. A hex escape
// swallows every hex digit after it: in a changed text, a letter from a to f straight after an
// escape needs the literal split in two. The names must stay plain letters or digits, as
// googletest builds test names from them.
const Language kLanguages[] = {
    {"English", "C", wxLANGUAGE_ENGLISH, "To complete: Account type", "To complete: Name",
     "To complete: Initial balance"},
    {"French", "fr_FR.UTF-8", wxLANGUAGE_FRENCH, "\xc3\x80 compl\xc3\xa9ter : Type de compte",
     "\xc3\x80 compl\xc3\xa9ter : Nom", "\xc3\x80 compl\xc3\xa9ter : Solde initial"},
};

// Starts the program in the case's language on a seeded book, with the day held at 20 August 2026.
// That day lies between the dates of the seeded rows: the posted ones are of 1 August 2026, the
// pending ones of 5 January 2027.
class KeyboardPaths : public LanguageBookTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        StartIn(GetParam().locale, GetParam().language, [this](wxSQLite3Database& annual, wxSQLite3Database& general) {
            // The seeded rows and the composite's line all name this category, so it goes in
            // before them.
            annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Food')");
            const auto posted = [](const char* tier) {
                return SeededRow{"Courant", "2026-08-01", "D", "4000", tier, "Food", "", "", "", ""};
            };
            // The last field sends the row to MouvementsEnAttente. Its date is after the fixed
            // day, so the row is still a pending one when the program starts.
            const auto pending = [](const char* tier) {
                return SeededRow{"Courant", "2027-01-05", "D", "80000", tier, "Food", "", "", "", "", "Check",
                                 "MouvementsEnAttente"};
            };
            // Two pending rows, so that deleting one can be told from deleting none or both: the
            // count left must be 1, not 2 or 0. Baker is also the row whose menu is opened further
            // down.
            SeedMovements(annual, general,
                          {{"Garage", posted("Garage")},
                           {"Baker", posted("Baker")},
                           {"Grocer", posted("Grocer")},
                           {"Landlord", pending("Landlord")},
                           {"Insurer", pending("Insurer")}});
        });
    }

    // Runs the action on the entry dialog opened by the frame's button. An ASSERT in the action
    // returns from the action alone and the test goes on, so results are kept in variables of the
    // test, which start at values that no success gives, and are checked after the dialog.
    void InEntry(const std::function<void(MouvementCC&)>& action)
    {
        // The driver has to exist before the button is pressed, or nothing would be there to act
        // on the dialog when it comes up.
        EntryDriver driver(action);
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
        EXPECT_TRUE(WaitFor([&] { return driver.Acted(); })) << "the entry dialog was not shown";
    }

    // The language is part of the name, so the French run does not overwrite the English pictures.
    wxString Shot(const char* what) const { return wxString(what) + "_" + GetParam().name; }

    // A member, hence built before SetUp runs: the book is already started under the fixed day.
    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
};

TEST_P(KeyboardPaths, TabIntoTheInstrumentsChoosesNone)
{
    // -2 is neither a row nor wxNOT_FOUND, which is -1. If the action stops early, the checks at
    // the end fail instead of taking the starting value for "nothing chosen".
    int chosenByTab = -2, chosenByDown = -2;
    wxString instrumentShown = "?";
    InEntry([&](MouvementCC& dialog) {
        ASSERT_TRUE(FocusByClick(EntryParts(dialog).AmountText()));
        ASSERT_TRUE(TabTo(EntryParts(dialog).InstrumentList())) << "Tab never reached the instruments";
        // The row GTK may select as the list takes the keyboard is no choice.
        WaitFor([&] { return EntryParts(dialog).InstrumentList()->GetSelection() == wxNOT_FOUND; });
        // The wait's result is not looked at. The selection is read afterwards in any case, so a
        // failure reports the row that was really selected.
        chosenByTab = EntryParts(dialog).InstrumentList()->GetSelection();
        instrumentShown = EntryParts(dialog).InstrumentText()->GetValue();
        // With nothing selected, Down has to land on row 0. Had the Tab silently chosen that row,
        // Down would go on to row 1.
        ASSERT_TRUE(PressRealKey(WXK_DOWN));
        WaitFor([&] { return EntryParts(dialog).InstrumentList()->GetSelection() == 0; });
        chosenByDown = EntryParts(dialog).InstrumentList()->GetSelection();
    });
    EXPECT_EQ(chosenByTab, wxNOT_FOUND);
    EXPECT_EQ(instrumentShown, "");
    EXPECT_EQ(chosenByDown, 0) << "Down chooses the first instrument";
}

TEST_P(KeyboardPaths, CompositeAmountByKeysAlone)
{
    // The line dialog has tests of its own: here it hands back one line, after noting the date it
    // would open on.
    wxString lineOpenedOn = "?";
    // SetLineEditor hands back the editor it replaces. The new one refers to a local of this test,
    // so the former must be back in place before the test ends; the ASSERTs in between stand
    // inside lambdas and cannot skip that step.
    const CompositeAmount::LineEditor previous =
        CompositeAmount::SetLineEditor([&lineOpenedOn](wxWindow*, const CompositeAmountItemDTX& record, CompositeLineResult& line) {
            // The date is turned to text here because the record belongs to the call; the check at
            // the end needs no more than the text.
            lineOpenedOn = record.line.day.Shown(kLineDateOrder);
            line.item.day = CivilDate{2026, 8, 20};
            line.item.tier = "Baker";
            line.item.instrument = "Check";
            // An amount counts hundredths: 1250 is 12.50, and the stored row is expected to read
            // 1250 as well.
            line.item.amount = Money(1250);
            line.item.categorie = "Food";
            // The cast makes the lambda return an int, the dialog result, where the bare
            // enumerator would give the enumeration's type.
            return static_cast<int>(wxID_OK);
        });
    bool composed = false, accepted = false;
    std::vector<wxString> path;
    wxString reference;
    int referenceRoom = -1;
    InEntry([&](MouvementCC& dialog) {
        // The day picked is the one the line editor is expected to receive: 20 August 2026, shown
        // as 20-08-2026.
        PickDay(dialog, today.Day());
        ASSERT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), "Remise"));
        WhenShown<CompositeAmount> composite([&](CompositeAmount& box) {
            // Nothing is clicked in the composite: the reference must have the keyboard by itself,
            // since the simulated text goes to whichever control holds it.
            ASSERT_TRUE(WaitFor([&] { return HasKeyboard(CompositeParts(&box).reference); }));
            wxUIActionSimulator().Text("Lot7");
            ASSERT_TRUE(WaitFor([&] { return CompositeParts(&box).reference->GetValue() == "Lot7"; }));
            ASSERT_TRUE(PressRealKey(WXK_TAB));
            // Credit and debit share one stop of the Tab key, and either may be the one that takes
            // it. Space then chooses that side, whichever it is; the test does not depend on the
            // sense of the composite.
            ASSERT_TRUE(WaitFor([&] { return HasKeyboard(CompositeParts(&box).credit) || HasKeyboard(CompositeParts(&box).debit); }));
            ASSERT_TRUE(PressRealKey(WXK_SPACE));
            // Waited for because a disabled button is passed over by Tab, and the walk to it would
            // then fail for the wrong reason.
            ASSERT_TRUE(WaitFor([&] { return CompositeParts(&box).add->IsEnabled(); }));
            ASSERT_TRUE(TabTo(CompositeParts(&box).add, 5));
            ASSERT_TRUE(PressRealKey(WXK_RETURN));
            // Return on the add button calls the line editor set above, which answers at once. One
            // row in the grid and OK turned on show that its line was taken.
            ASSERT_TRUE(WaitFor([&] { return CompositeParts(&box).grid->GetNumberRows() == 1 && CompositeParts(&box).ok->IsEnabled(); }));
            // Into the lines and out again, each way.
            const struct {
                // Each step starts where the one before it ended, so their order matters. From the
                // add button the keyboard goes to the grid, OK, the grid, the add button, the grid
                // and OK. A grid normally keeps Tab to move between its cells, which is why the
                // ways out are tried in both directions and with Ctrl.
                int modifiers;
                const wxWindow* reached;
                const char* name;
            } steps[] = {{wxMOD_NONE, CompositeParts(&box).grid, "Tab to the lines"},
                         {wxMOD_NONE, CompositeParts(&box).ok, "Tab out of the lines"},
                         {wxMOD_SHIFT, CompositeParts(&box).grid, "Shift+Tab back to the lines"},
                         {wxMOD_SHIFT, CompositeParts(&box).add, "Shift+Tab out of the lines"},
                         {wxMOD_NONE, CompositeParts(&box).grid, "Tab to the lines again"},
                         {wxMOD_CONTROL, CompositeParts(&box).ok, "Ctrl+Tab out of the lines"}};
            // A missed step is noted with the control that has the keyboard, and the walk goes on.
            // The comparison at the end then shows the whole route at once instead of the first
            // stop that went wrong.
            for (const auto& step : steps) {
                EXPECT_TRUE(PressRealKey(WXK_TAB, step.modifiers));
                if (WaitFor([&] { return HasKeyboard(step.reached); }))
                    path.push_back(step.name);
                else
                    path.push_back(wxString("not ") + step.name + ", at " + FocusName());
            }
            SaveWindowPng(&box, Shot("composite_by_keys"));
            ASSERT_TRUE(TabTo(CompositeParts(&box).ok, 1)) << FocusName();
            composed = ReturnEnds(box);
        });
        ASSERT_TRUE(TabTo(EntryParts(dialog).CompositeButton()));
        ASSERT_TRUE(PressRealKey(WXK_RETURN));
        ASSERT_TRUE(WaitFor([&] { return composite.Acted(); }));
        // Back in the entry, the keyboard is on OK.
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled() && HasKeyboard(EntryParts(dialog).OkButton()); }))
            << "the keyboard is with " << FocusName() << ", OK on: " << EntryParts(dialog).OkButton()->IsEnabled();
        // Opened again for editing, the composite shows its reference whole; Escape leaves it as it was.
        WhenShown<CompositeAmount> again([&](CompositeAmount& box) {
            // The label may get its size a moment after the window is shown. The wait gives it
            // time, and the room is measured below whether or not it grew.
            WaitFor([&] { return CompositeParts(&box).referenceShown->GetSize().x >= CompositeParts(&box).referenceShown->GetTextExtent("Lot7").x; });
            // A hidden label gives an empty text, so a right text that nobody could see still
            // fails the check.
            reference = CompositeParts(&box).referenceShown->IsShownOnScreen() ? CompositeParts(&box).referenceShown->GetLabel() : wxString();
            // Width of the control less width of the text. A label 30 wide for a text of 34 gives
            // -4, which the check for zero or more reports as cut.
            referenceRoom = CompositeParts(&box).referenceShown->GetSize().x - CompositeParts(&box).referenceShown->GetTextExtent("Lot7").x;
            SaveWindowPng(&box, Shot("composite_opened_again"));
            wxUIActionSimulator().Char(WXK_ESCAPE);
            WaitFor([&] { return !box.IsModal(); });
        });
        ASSERT_TRUE(TabTo(EntryParts(dialog).CompositeButton()));
        ASSERT_TRUE(PressRealKey(WXK_RETURN));
        // Escape leaves the keyboard where it was, on the composite button.
        ASSERT_TRUE(WaitFor([&] { return again.Acted() && HasKeyboard(EntryParts(dialog).CompositeButton()); })) << FocusName();
        // Return in the entry accepts it.
        ASSERT_TRUE(TabTo(EntryParts(dialog).OkButton())) << FocusName();
        // The entry is accepted after the second opening was left by Escape, so the row read below
        // also shows that the escape did not lose the composite.
        accepted = ReturnEnds(dialog);
    });
    // Put back before lineOpenedOn goes out of scope, as the replaced editor writes to it.
    CompositeAmount::SetLineEditor(previous);
    // A new line opens on the entry's date.
    EXPECT_EQ(lineOpenedOn, "20-08-2026");
    EXPECT_TRUE(composed);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(reference, "Lot7");
    EXPECT_GE(referenceRoom, 0) << "the reference is cut";
    EXPECT_EQ(path, (std::vector<wxString>{"Tab to the lines", "Tab out of the lines", "Shift+Tab back to the lines",
                                           "Shift+Tab out of the lines", "Tab to the lines again",
                                           "Ctrl+Tab out of the lines"}));

    // Read from the base on disk, not from the window's lists, so the checks see what was really
    // written.
    BaseOnDisk onDisk = AnnualOnDisk(frame);
    // The composite's reference is stored as the note of its row, which makes it the key to find
    // the row by. The amount is that of its single line.
    wxSQLite3ResultSet stored = onDisk->ExecuteQuery("SELECT Montant, Tier FROM Mouvements WHERE Note = 'Lot7'");
    ASSERT_TRUE(stored.NextRow()) << "the composite was not written";
    EXPECT_EQ(stored.GetAsString(0), "1250");
}

TEST_P(KeyboardPaths, PendingRowDeletedByKeysAlone)
{
    // Answers the native message box of the deletion with OK and records it; exactly one is
    // expected by the end.
    NativeBoxes boxes(GTK_RESPONSE_OK);
    wxString shot;
    bool chosen = false;
    ListWindowDriver driver([&](DetailDesOperations& window) {
        // Set up before the menu key is pressed, as the question comes up while that key is being
        // handled.
        WhenShown<ModifyOrDeleteFutureTransactions> question([&](ModifyOrDeleteFutureTransactions& asked) {
            shot = SaveWindowPng(&asked, Shot("pending_modify_or_delete_by_keys"));
            // Either reach: the pending row has no other copy.
            for (int i = 0; i < 10 && !HasKeyboard(ReachButton(asked, true)) && !HasKeyboard(ReachButton(asked, false)); ++i)
                ASSERT_TRUE(PressRealKey(WXK_TAB));
            // The keyboard moves a moment after a Tab is pressed, so the loop above may stop
            // before the last move is seen. This wait settles it.
            ASSERT_TRUE(WaitFor([&] { return HasKeyboard(ReachButton(asked, true)) || HasKeyboard(ReachButton(asked, false)); }))
                << FocusName();
            // Reaching a radio button by Tab need not choose it. Space does, and Delete is enabled
            // once a reach is chosen.
            ASSERT_TRUE(PressRealKey(WXK_SPACE));
            ASSERT_TRUE(WaitFor([&] { return ActionButton(asked, ModifyOrDeleteFutureTransactions::ID_DELETE)->IsEnabled(); }));
            ASSERT_TRUE(TabTo(ActionButton(asked, ModifyOrDeleteFutureTransactions::ID_DELETE), 10));
            chosen = ReturnEnds(asked);
        });
        // The first row chosen, then its actions by the menu key. The question's loop runs inside
        // the action: once it has been answered, the action is over.
        ASSERT_TRUE(ClickListRow(ListOf(window), 0));
        ASSERT_TRUE(PressRealKey(WXK_F10, wxMOD_SHIFT));
        EXPECT_TRUE(WaitFor([&] { return question.Acted(); }));
    });
    // The menu choice comes back after the pending list has closed: the driver's result is checked
    // next, without a wait.
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_PENDING_TRANSACTIONS));
    EXPECT_TRUE(driver.Acted());
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(shot.empty()) << "the dialog was not painted";
    ASSERT_EQ(boxes.seen.size(), 1u);

    BaseOnDisk onDisk = AnnualOnDisk(frame);
    wxSQLite3ResultSet left = onDisk->ExecuteQuery("SELECT COUNT(*) FROM MouvementsEnAttente");
    ASSERT_TRUE(left.NextRow());
    // Two pending rows were seeded and one was deleted.
    EXPECT_EQ(left.GetInt(0), 1);
}

// Opened by a right click, the same dialog is painted and ends by Escape.
TEST_P(KeyboardPaths, PendingRowRightClickShowsAPaintedDialog)
{
    wxString shot;
    bool escaped = false;
    ListWindowDriver driver([&](DetailDesOperations& window) {
        WhenShown<ModifyOrDeleteFutureTransactions> question([&](ModifyOrDeleteFutureTransactions& asked) {
            // The picture doubles as the check that the dialog was painted: its name comes back
            // empty otherwise.
            shot = SaveWindowPng(&asked, Shot("pending_modify_or_delete_by_click"));
            wxUIActionSimulator().Char(WXK_ESCAPE);
            escaped = WaitFor([&] { return !asked.IsModal(); });
        });
        // Row 0, 10 pixels from the left, with the right button. The question is expected from
        // this click alone, with no menu item picked by the test.
        ASSERT_TRUE(ClickListRowAt(ListOf(window), 0, 10, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(WaitFor([&] { return question.Acted(); }));
    });
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_PENDING_TRANSACTIONS));
    EXPECT_TRUE(driver.Acted());
    EXPECT_TRUE(escaped);
    EXPECT_FALSE(shot.empty()) << "the dialog was not painted";
}

TEST_P(KeyboardPaths, AccountEditorTabsFromFieldToFieldAndNamesWhatIsMissing)
{
    wxString reasonFirst, reasonAfterType, reasonAfterName, name;
    bool okOff = false;
    WhenShown<GestionComptes> accounts([&](GestionComptes& management) {
        // Nested in the actor of the accounts window, because the editor is opened from there and
        // both are modal at the same time.
        WhenShown<Compte> editor([&](Compte& account) {
            const AccountEditorParts parts(&account);
            ASSERT_TRUE(WaitFor([&] { return HasKeyboard(parts.type); }));
            // Kept together with the reason: OK must be off as long as a reason is shown for it.
            okOff = !parts.ok->IsEnabled();
            reasonFirst = parts.okReason->GetLabel();
            ASSERT_TRUE(ChooseComboItem(parts.type, parts.TypeIndex("Savings")));
            // The name field comes into view once a type is chosen. Waiting for it also makes sure
            // that the reason read next is the one for the new state.
            ASSERT_TRUE(WaitFor([&] { return parts.name->IsShownOnScreen(); }));
            reasonAfterType = parts.okReason->GetLabel();
            // From the type to the name, and the name typed lands there.
            ASSERT_TRUE(WaitFor([&] { return HasKeyboard(parts.type); })) << FocusName();
            ASSERT_TRUE(PressRealKey(WXK_TAB));
            EXPECT_TRUE(WaitFor([&] { return HasKeyboard(parts.name); })) << FocusName();
            wxUIActionSimulator().Text("Livret");
            WaitFor([&] { return parts.name->GetValue() == "Livret"; });
            name = parts.name->GetValue();
            reasonAfterName = parts.okReason->GetLabel();
            // Through the currency's combo to the initial balance, and what is typed lands there.
            ASSERT_TRUE(PressRealKey(WXK_TAB));
            EXPECT_TRUE(WaitFor([&] { return HasKeyboard(parts.currency); })) << FocusName();
            ASSERT_TRUE(PressRealKey(WXK_TAB));
            EXPECT_TRUE(WaitFor([&] { return HasKeyboard(parts.initialBalance); })) << FocusName();
            // A balance of 0 is typed rather than left out: an empty field is still reported as
            // missing, as the third reason shows.
            wxUIActionSimulator().Text("0");
            EXPECT_TRUE(WaitFor([&] { return parts.initialBalance->GetValue() == "0"; }));
            SaveWindowPng(&account, Shot("account_editor_ok_reason"));
            wxUIActionSimulator().Char(WXK_ESCAPE);
            WaitFor([&] { return !account.IsModal(); });
        });
        EXPECT_TRUE(PressButton(AccountsManagementParts(&management).newAccount));
        // Checked without a wait, so the press has to come back after the editor has been through
        // its whole course and closed.
        EXPECT_TRUE(editor.Acted());
    });
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_MANAGE_ACCOUNTS));
    EXPECT_TRUE(accounts.Acted());
    EXPECT_TRUE(okOff);
    // FromUTF8 is needed because a plain conversion would follow the locale, and the English case
    // runs under "C".
    EXPECT_EQ(reasonFirst, wxString::FromUTF8(GetParam().toCompleteType));
    EXPECT_EQ(reasonAfterType, wxString::FromUTF8(GetParam().toCompleteName));
    EXPECT_EQ(name, "Livret");
    EXPECT_EQ(reasonAfterName, wxString::FromUTF8(GetParam().toCompleteBalance));
}

TEST_P(KeyboardPaths, RowMenuOpensByShiftF10AndTheMenuKey)
{
    std::vector<wxString> firstItems;
    // Stands in for the popup, whose own loop would hold the test until somebody chose an item. It
    // notes the first item's label without its mnemonic and shortcut, or an empty text for an
    // empty menu.
    const ListMenuPresenter previous = SetListMenuPresenter([&](wxWindow*, wxMenu& menu, const wxPoint&) {
        firstItems.push_back(menu.GetMenuItemCount() > 0 ? menu.FindItemByPosition(0)->GetItemLabelText()
                                                         : wxString());
    });
    const long row = RowOf("Baker");
    ASSERT_GE(row, 0);
    // Five pixels past the first column's width falls in the second column, on a cell of the row.
    ASSERT_TRUE(ClickListRowAt(List(), row, List()->GetColumnWidth(0) + 5));
    ASSERT_TRUE(WaitFor([&] { return List()->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }))
        << "the click on row " << row << " selected row "
        << List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) << ", focused row "
        << List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) << "; under the pointer: row "
        << [&] {
               // This lambda and the rest of the message are evaluated when the assertion fails,
               // and not before. HitTest wants a variable for its flags, which the message has no
               // use for.
               int flags = 0;
               return List()->HitTest(List()->ScreenToClient(wxGetMousePosition()), flags);
           }();
    EXPECT_TRUE(PressRealKey(WXK_F10, wxMOD_SHIFT));
    // Exactly one more entry per key: a key that opened the menu twice would take the count past
    // the expected number.
    EXPECT_TRUE(WaitFor([&] { return firstItems.size() == 1; }));
    EXPECT_TRUE(PressRealKey(WXK_MENU));
    EXPECT_TRUE(WaitFor([&] { return firstItems.size() == 2; }));
    SetListMenuPresenter(previous);
    ASSERT_EQ(firstItems.size(), 2u);
    // Translated here too, so the same check holds in both languages.
    EXPECT_EQ(firstItems[0], wxGetTranslation("Modify/Repeat"));
    EXPECT_EQ(firstItems[1], wxGetTranslation("Modify/Repeat"));
}

// Escape closes Move or Delete, opened from the row's menu; the row clicked next opens its menu on
// the first Shift+F10, as a person presses it as soon as the dialog has gone.
TEST_P(KeyboardPaths, RowMenuOpensByShiftF10RightAfterMoveOrDeleteClosesOnEscape)
{
    const long row = RowOf("Baker");
    ASSERT_GE(row, 0);
    const int x = List()->GetColumnWidth(0) + 5;
    bool escaped = false;
    {
        // The inner block ends the dialog's actor and the popup's choice before the second part,
        // where the presenter takes over the menu.
        WhenShown<MoveOrDeleteMovement> choice([&](MoveOrDeleteMovement& dialog) {
            wxUIActionSimulator().Char(WXK_ESCAPE);
            escaped = WaitFor([&] { return !dialog.IsModal(); });
        });
        // Modify/Repeat, then Move/Delete.
        PopUpChoice moveOrDelete(2);
        // The right click opens the real popup, from which the second item is chosen.
        ASSERT_TRUE(ClickListRowAt(List(), row, x, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(moveOrDelete.Chosen());
        EXPECT_TRUE(WaitFor([&] { return choice.Acted(); }));
    }
    ASSERT_TRUE(escaped);
    int menus = 0;
    const ListMenuPresenter previous = SetListMenuPresenter([&](wxWindow*, wxMenu&, const wxPoint&) { ++menus; });
    ASSERT_TRUE(ClickListRowAt(List(), row, x));
    EXPECT_TRUE(PressRealKey(WXK_F10, wxMOD_SHIFT));
    // The pause is left to this wait, after the key: the click and the key follow the dialog's
    // closing at once, which is the moment under test.
    EXPECT_TRUE(WaitFor([&] { return menus == 1; })) << "the keys on " << FocusName();
    SetListMenuPresenter(previous);
}

// A window manager gives the keyboard back to the window a dialog leaves, as on a person's desktop.
INSTANTIATE_TEST_SUITE_P(UnderWindowManager, KeyboardPaths, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return info.param.name; });

} // namespace
