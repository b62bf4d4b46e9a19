// Composite amounts on real bases: lines saved with a new transaction, an edited composite's
// changes written once with its summary, a composite deleted whole, and the rules of the dialogs.
#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/translation.h>

#include "app/interface_language.h"
#include "entry/composite_amount.h"
#include "entry/entry_fields.h"
#include "entry/entry_update.h"
#include "entry_fixture.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "support/base_dump.h"

namespace {

// Builds one line of a composite with defaults that most tests share: a "Dons" detail paid by
// check on 10 May 2024. The date is typed day first. A text that ReadTypedDate can't read leaves
// item.day as constructed, without failing the test here.
CompositeItem Line(const char* tier, Money amount, const char* categorie = "Dons",
                   const char* nature = kNatureDetail, const char* date = "10-05-2024")
{
    CompositeItem item;
    if (const std::optional<CivilDate> day = ReadTypedDate(date, 1))
        item.day = *day;
    item.tier = tier;
    item.instrument = "Check";
    item.amount = amount;
    item.categorie = categorie;
    item.nature = nature;
    return item;
}

// Fixture for the composite tests. SaveNew and SaveEdit stand in for the two dialog paths, and
// both use the reference "Remise 12", which the tests then pass to LoadCompositeLines. Account,
// direction and dates must agree between the two helpers, or an edit would no longer describe the
// movement that was saved.
class Composite : public EntryBases {
protected:
    // A deposit on account A saved with the lines as a new composite of reference "Remise 12".
    SavedMovement SaveNew(wxSQLite3Database& annual, const CompositeLines& lines,
                          const EntryExercise& exercise = kCalendar2024, const wxString& category = "Dons")
    {
        NewMovementInput input = Input(exercise);
        input.instrument = "Deposit check";
        // The movement takes the first line's date for both of its dates. The optional is
        // dereferenced unchecked, so a first line must have a readable date; with no lines, the
        // dates set by Input stay.
        if (!lines.Empty())
            input.dateOperation = input.dateComptabilisation =
                *lines.Items()[0].day.date;
        input.fields.categoryText = category;
        // The summary's amount is derived from the lines, which is what lets the tests compare the
        // 'Global' row with the sum of the 'Detail' and 'Multi' rows.
        input.fields.amount = lines.Total();
        input.fields.noteText = "Remise 12";
        input.compositeMode = true;
        for (const CompositeItem& item : lines.Items())
            input.compositeLines.push_back(ToStoredLine(item, &termsDisplay, &termsEnglish));
        return Save(annual, input);
    }

    // The entry dialog's OK on an edited composite: the summary's amount follows the lines.
    UpdatedMovement SaveEdit(wxSQLite3Database& annual, const CompositeLines& lines, const wxString& ordinal,
                             Money initialAmount)
    {
        // What the rows of the composite share and Line does not set. The reference has to equal
        // the one given by SaveNew: an added line stored under another would be missing when the
        // composite is loaded again.
        CompositeLineContext context;
        context.compte = "A";
        context.debitCredit = "C";
        context.reference = "Remise 12";
        context.startYear = 2024;
        context.endYear = 2024;
        context.endMonth = 12;
        CompositeChanges changes = BuildCompositeChanges(lines, context, &termsDisplay, &termsEnglish);
        // Ordinals are reserved only when the changes need some, and for all of them in one call
        // on the general base. The number must be in changes before UpdateEditedMovement runs,
        // since that call writes the rows.
        const int count = CompositeOrdinalCount(changes);
        if (count > 0) {
            const wxString first = NextOrdinals(general, count);
            first.ToLongLong(&changes.firstOrdinal);
        }
        // The opened side holds what the dialog found and the fields side what it holds at OK. The
        // pairs are given equal values except for the amount, so the lines' total is the
        // difference to write, for example 2501 opened and 3001 at OK.
        EditedMovementInput input;
        input.ordinal = ordinal;
        input.compte = "A";
        input.opened.tier = input.fields.thirdPartyText = "Boulangerie";
        input.opened.amount = initialAmount;
        input.fields.amount = lines.Total();
        input.opened.categorie = input.fields.categoryText = "Dons";
        input.opened.dateOperationAsStored = "2024-05-10";
        input.fields.dateOperation = CivilDate{2024, 5, 10};
        input.opened.instrument = input.fields.instrument = "Deposit check";
        input.opened.note = input.fields.noteText = "Remise 12";
        input.fields.ledgerText = "0";
        input.compositeMode = true;
        // Only a pointer is handed over, so changes has to outlive the update call below; both are
        // locals of this method.
        input.composite = &changes;
        UpdateLists updateLists;
        updateLists.tiers = &tiers;
        UpdatedMovement updated = UpdateEditedMovement(annual, input, updateLists, UpdateWords(), [] { return false; });
        // As the entry dialog does: the list keeps the third parties the edit added.
        for (const wxString& name : updated.addedTiers)
            AddSortedWhenMissing(&tiers, name);
        return updated;
    }

    // Gives each row as "Tier|Montant|Nature|NoteDetail", in the order of the ordinals. The
    // summary is saved ahead of its lines and so comes first, and a row without nature or note
    // ends in empty parts, as in "Boulangerie|1250||".
    std::vector<wxString> Natures(wxSQLite3Database& base)
    {
        std::vector<wxString> rows;
        wxSQLite3ResultSet result =
            base.ExecuteQuery("SELECT Tier, Montant, Nature, NoteDetail FROM Mouvements ORDER BY Ordinal");
        while (result.NextRow())
            rows.push_back(result.GetAsString(0) + "|" + result.GetAsString(1) + "|" + result.GetAsString(2) + "|" +
                           result.GetAsString(3));
        return rows;
    }

    // The natures are pasted into the IN list as they are, so the caller supplies the SQL quotes,
    // as in "'Detail','Multi'".
    int64_t Sum(wxSQLite3Database& base, const char* natures)
    {
        // TOTAL yields 0.0 where SUM would yield NULL when no row matches, so an empty selection
        // counts as 0. It returns a floating-point value, hence the GetDouble and the cast below.
        wxSQLite3ResultSet result = base.ExecuteQuery(
            wxString("SELECT TOTAL(CAST(Montant AS INTEGER)) FROM Mouvements WHERE Nature IN (") + natures + ")");
        return result.NextRow() ? static_cast<int64_t>(result.GetDouble(0)) : -1;
    }

    // Three lines, the last shared by two persons.
    CompositeLines ThreeLinesAndASplit()
    {
        // Makes five items from three payments: 1000, 500 and 1001. The shared payment is one
        // Multi line followed by its two Split halves, which repeat its amount and must not be
        // added to the total again.
        CompositeLines lines;
        lines.Add(Line("Baker", Money(1000)));
        CompositeItem noted = Line("Butcher", Money(500));
        noted.note = "cheque 31";
        lines.Add(noted);
        lines.Add(Line("Martin", Money(1001), "Dons", kNatureMulti));
        // An odd amount can't be halved evenly, so 1001 becomes 501 and 500: the first person gets
        // the extra unit and the halves still add up to the Multi line.
        const auto [first, second] = SplitHalves(Money(1001));
        lines.Add(Line("Martin Anne", first, "Dons", kNatureSplit));
        lines.Add(Line("Martin Paul", second, "Dons", kNatureSplit));
        return lines;
    }
};

TEST_F(Composite, NewWithASplitStoresSummaryDetailsMultiAndHalves)
{
    const CompositeLines lines = ThreeLinesAndASplit();
    // 1000 + 500 + 1001 = 2501. Counting the halves too would give 3502.
    EXPECT_EQ(lines.Total(), Money(2501));

    ASSERT_EQ(SaveNew(calendar, lines).outcome, EntrySaveOutcome::Saved);

    // Six rows for five lines, the summary being the extra one. The note stays with Butcher's own
    // row and does not appear on the summary.
    EXPECT_EQ(Natures(calendar), (std::vector<wxString>{"Boulangerie|2501|Global|", "Baker|1000|Detail|",
                                                       "Butcher|500|Detail|cheque 31", "Martin|1001|Multi|",
                                                       "Martin Anne|501|Split|", "Martin Paul|500|Split|"}));
    EXPECT_EQ(Sum(calendar, "'Detail','Multi'"), Sum(calendar, "'Global'"));

    // Read back, the lines are what was entered, halves included, and add up to the same total.
    const CompositeLines read = LoadCompositeLines(calendar, "Mouvements", "Remise 12", &termsDisplay, &termsEnglish);
    // The summary is not one of the items; only its ordinal is kept, and the edit and delete paths
    // need it to find that row.
    EXPECT_FALSE(read.globalOrdinal.empty());
    ASSERT_EQ(read.Items().size(), 5u);
    EXPECT_EQ(read.Total(), Money(2501));
    EXPECT_EQ(read.Items()[3].nature, kNatureSplit);
    EXPECT_EQ(read.Items()[1].note, "cheque 31");
    // Loading sets the point from which changes are counted, so lines just read report none.
    EXPECT_FALSE(read.HasChanges());
}

TEST_F(Composite, EditedLinesAreWrittenOnceWithTheSummary)
{
    ASSERT_EQ(SaveNew(calendar, ThreeLinesAndASplit()).outcome, EntrySaveOutcome::Saved);
    CompositeLines lines = LoadCompositeLines(calendar, "Mouvements", "Remise 12", &termsDisplay, &termsEnglish);
    // A copy, because the list below shifts when a line is removed. Positions 0 and 1 of the copy
    // keep pointing to Baker and Butcher, and the ids in it are what Modify and Remove look up.
    const std::vector<CompositeItem> stored = lines.Items();

    // First run of the composite dialog: Baker changed, a line added, Butcher deleted.
    CompositeItem baker = stored[0];
    baker.amount = Money(1200);
    ASSERT_TRUE(lines.Modify(baker.id, baker));
    lines.Add(Line("Dupont", Money(700)));
    ASSERT_TRUE(lines.Remove(stored[1].id));
    // Second run in the same entry dialog: Baker changed again; nothing is recorded twice.
    CompositeLines second = lines;
    // baker still carries the id of the stored line, so this second change replaces the first one:
    // a single modified line with 1300, not one with 1200 and another with 1300.
    baker.amount = Money(1300);
    ASSERT_TRUE(second.Modify(baker.id, baker));
    lines = second;
    EXPECT_EQ(lines.Added().size(), 1u);
    EXPECT_EQ(lines.Modified().size(), 1u);
    EXPECT_EQ(lines.DeletedOrdinals().size(), 1u);

    // 2501 is the amount the movement had when opened. The lines now give 1300 + 1001 + 700 =
    // 3001, which SaveEdit passes as the new one.
    const UpdatedMovement updated = SaveEdit(calendar, lines, lines.globalOrdinal, Money(2501));
    ASSERT_EQ(updated.outcome, UpdateOutcome::Saved);

    // Butcher's row is gone, and Dupont comes last because its ordinal was newly reserved. Changed
    // and untouched rows keep their place.
    EXPECT_EQ(Natures(calendar), (std::vector<wxString>{"Boulangerie|3001|Global|", "Baker|1300|Detail|",
                                                       "Martin|1001|Multi|", "Martin Anne|501|Split|",
                                                       "Martin Paul|500|Split|", "Dupont|700|Detail|"}));
    EXPECT_EQ(Sum(calendar, "'Detail','Multi'"), Sum(calendar, "'Global'"));
    // The name gets into the list through addedTiers, which SaveEdit copies there after the
    // update.
    EXPECT_NE(tiers.Index("Dupont"), wxNOT_FOUND);

    // Read again after the write, the composite has nothing left to write.
    const CompositeLines again = LoadCompositeLines(calendar, "Mouvements", "Remise 12", nullptr, nullptr);
    EXPECT_FALSE(again.HasChanges());
    EXPECT_EQ(again.Total(), Money(3001));
}

// A stored line whose date's text is no date (an older writer's, or typed into the base) is read
// without one and shown as such a text always was; a change to another line leaves its row as it is.
TEST_F(Composite, AStoredLineWhoseDateIsNoDateIsShownAsStoredAndLeftAlone)
{
    ASSERT_EQ(SaveNew(calendar, ThreeLinesAndASplit()).outcome, EntrySaveOutcome::Saved);
    // The display turns the parts of the stored text around without checking them. "2024-05" has
    // no day, so its first part is empty, while "2024-02-30" has the form of a date but names a
    // day that February lacks.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"", ""}, {"2024-05", "-05-2024"}, {"2024-02-30", "30-02-2024"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The rounds share one saved composite, and each moves Baker to 11 May. Without this reset
        // the "10-05-2024" check would fail from the second round on.
        calendar.ExecuteUpdate("UPDATE Mouvements SET DateOperation = '2024-05-10' WHERE Tier = 'Baker'");
        wxSQLite3Statement spoil =
            calendar.PrepareStatement("UPDATE Mouvements SET DateOperation = ? WHERE Tier = 'Butcher'");
        // Bound as a parameter, so that the odd text, the empty one included, reaches the column
        // exactly as written in the case.
        spoil.Bind(1, wxString(c.stored));
        ASSERT_EQ(spoil.ExecuteUpdate(), 1);

        CompositeLines lines = LoadCompositeLines(calendar, "Mouvements", "Remise 12", nullptr, nullptr);
        ASSERT_EQ(lines.Items().size(), 5u);
        CompositeItem baker = lines.Items()[0];
        const CompositeItem butcher = lines.Items()[1];
        EXPECT_EQ(baker.day.Shown(kLineDateOrder), "10-05-2024");
        EXPECT_FALSE(butcher.day.date.has_value());
        EXPECT_EQ(butcher.day.Shown(kLineDateOrder), c.shown);
        // Converting a line without a date throws. The save below can therefore succeed only if
        // Butcher, which nobody changed, is not converted for writing.
        EXPECT_THROW(ToStoredLine(butcher, nullptr, nullptr), std::invalid_argument) << "no line to write";

        // Taken before Baker changes, as the amount the dialog opened with. It is 2501 in the
        // first round and 2701 afterwards, since Baker's 1200 stays in the base.
        const Money before = lines.Total();
        baker.day = CivilDate{2024, 5, 11};
        baker.amount = Money(1200);
        ASSERT_TRUE(lines.Modify(baker.id, baker));
        ASSERT_EQ(SaveEdit(calendar, lines, lines.globalOrdinal, before).outcome, UpdateOutcome::Saved);
        wxSQLite3ResultSet dates = calendar.ExecuteQuery(
            "SELECT Tier || '|' || DateOperation || '|' || DateComptabilisation FROM Mouvements "
            "WHERE Tier IN ('Baker', 'Butcher') ORDER BY Ordinal");
        std::vector<wxString> rows;
        while (dates.NextRow())
            rows.push_back(dates.GetAsString(0));
        // Baker's new day goes to both date columns. Butcher keeps the spoiled operation date and
        // the accounting date from the first save, which shows that its row was not rewritten.
        EXPECT_EQ(rows, (std::vector<wxString>{"Baker|2024-05-11|2024-05-11",
                                               wxString("Butcher|") + c.stored + "|2024-05-10"}));
    }
}

TEST_F(Composite, EditingLinesWritesNothingBeforeTheEntryDialogsOk)
{
    ASSERT_EQ(SaveNew(calendar, ThreeLinesAndASplit()).outcome, EntrySaveOutcome::Saved);
    // The whole base is compared as text, so a stray write to any of its tables would show, not
    // just one to Mouvements.
    const std::string before = DumpBase(calendar);
    CompositeLines lines = LoadCompositeLines(calendar, "Mouvements", "Remise 12", &termsDisplay, &termsEnglish);
    CompositeItem changed = lines.Items()[0];
    changed.amount = Money(1);
    lines.Modify(changed.id, changed);
    lines.Add(Line("Nouveau", Money(100)));
    // The new line was appended, so position 1 is still the stored Butcher. Together with the
    // steps above this leaves a change, an addition and a deletion pending at once.
    lines.Remove(lines.Items()[1].id);
    (void)NextCompositeCardNumber(calendar, 2024, lines);
    (void)SplitCandidates(calendar, "Martin");
    // The entry dialog is cancelled: its lines are dropped with it.
    EXPECT_EQ(DumpBase(calendar), before);
}

TEST_F(Composite, TheLastLineDeletedRemovesSummaryAndLinesOnly)
{
    ASSERT_EQ(SaveNew(calendar, ThreeLinesAndASplit()).outcome, EntrySaveOutcome::Saved);
    NewMovementInput other = Input(kCalendar2024); // a plain row that must stay
    ASSERT_EQ(Save(calendar, other).outcome, EntrySaveOutcome::Saved);
    // Loaded without term lists: deleting needs the ordinals, not translated names.
    CompositeLines lines = LoadCompositeLines(calendar, "Mouvements", "Remise 12", nullptr, nullptr);
    // The front line is taken anew each time, because every removal changes the list and an index
    // or iterator kept from before would no longer fit.
    while (!lines.Empty())
        lines.Remove(lines.Items().front().id);

    // The count returned covers the five lines and their summary. The ordinals of the lines come
    // from the removals recorded above.
    EXPECT_EQ(DeleteComposite(calendar, "Mouvements", lines.globalOrdinal, lines.DeletedOrdinals()), 6);
    // Only the plain movement is left, with its own amount and an empty nature.
    EXPECT_EQ(Natures(calendar), (std::vector<wxString>{"Boulangerie|1250||"}));

    // A composite never stored has nothing to delete.
    CompositeLines fresh;
    // Add returns the new line's id, which goes straight to Remove. A line that never had a row
    // leaves no ordinal behind when it is removed, so there is nothing stored to delete.
    fresh.Remove(fresh.Add(Line("Baker", Money(100))));
    EXPECT_FALSE(fresh.HasStoredLines());
    // A call that names a table other than Mouvements and gives no line ordinals is refused with
    // an exception before it can delete a row.
    EXPECT_THROW(DeleteComposite(calendar, "Tiers", "1", {}), std::invalid_argument);
}

TEST_F(Composite, GroupedNameFromTheLinesCategories)
{
    struct Case {
        std::vector<const char*> categories;
        bool credit;
        const char* expected;
    };
    // Lines that agree on a category give "Grouped" and its name; lines that differ, or no lines
    // at all, give a general name chosen by the direction. A short first word stays in front, so
    // "0 Cotisation" becomes "0 Grouped Cotisation".
    const Case cases[] = {
        {{"Food", "Food"}, false, "Grouped Food"},
        {{"Miscellaneous", "Miscellaneous"}, false, "Grouped Miscellaneous"},
        {{"0 Cotisation"}, true, "0 Grouped Cotisation"},
        {{"Food", "Rent"}, true, "Grouped credits"},
        {{"Food", "Rent"}, false, "Grouped debits"},
        {{}, true, "Grouped credits"},
        {{"Long name"}, false, "Grouped Long name"}, // a first word of four letters or more is not kept apart
    };
    for (const Case& c : cases) {
        CompositeLines lines;
        for (const char* category : c.categories)
            lines.Add(Line("X", Money(100), category));
        EXPECT_EQ(GroupedCategory(lines, c.credit, GroupedWords()), c.expected) << c.expected;
    }
}

TEST_F(Composite, GroupedNameUnderTheFrenchCatalogue)
{
    // wxWidgets must be initialised before the locale is set up and must outlive it. Declared
    // first, this object is destroyed last, also when the assertion below leaves the test early.
    wxInitializer initializer;
    InterfaceLanguage french = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
    ASSERT_TRUE(french.catalogueLoaded);
    // GroupedCategory gets its words from the caller, so they are looked up here, while the French
    // catalogue is loaded.
    GroupedWords words;
    words.grouped = wxGetTranslation("Grouped");
    words.groupedCredits = wxGetTranslation("Grouped credits");
    words.groupedDebits = wxGetTranslation("Grouped debits");
    CompositeLines fees;
    fees.Add(Line("X", Money(100), "0 Cotisation"));
    EXPECT_EQ(GroupedCategory(fees, true, words), "0 Groupement Cotisation");
    CompositeLines various;
    various.Add(Line("X", Money(100), "Divers"));
    various.Add(Line("Y", Money(200), "Divers"));
    EXPECT_EQ(GroupedCategory(various, false, words), "Groupement Divers");
    // The list now mixes "0 Cotisation" and "Dons", so the direction decides, and false selects
    // the words for debits.
    fees.Add(Line("Y", Money(100), "Dons"));
    EXPECT_EQ(GroupedCategory(fees, false, words), U8Entry("Groupement débits"));
    french.locale.reset();
}

TEST_F(Composite, CardNumbersRunOverTheLinesAndTheYearsHighest)
{
    CompositeLines lines;
    // Numbers start at 1 and are padded to three digits.
    EXPECT_EQ(NextCompositeCardNumber(association, 2024, lines), "001");
    CompositeItem first = Line("Baker", Money(100));
    first.cardNumber = "001";
    lines.Add(first);
    // 001 exists only on the unsaved line, so the lines have to be searched as well as the base,
    // or two lines of one deposit would get the same card.
    EXPECT_EQ(NextCompositeCardNumber(association, 2024, lines), "002");

    // Compared as numbers, and only the exercise's year counts.
    RunSqlScript(association, "INSERT INTO Tiers (Tier, NCarte) VALUES ('Old', '2023-900');\n"
                              "INSERT INTO Tiers (Tier, NCarte) VALUES ('Nine', '2024-9');\n"
                              "INSERT INTO Tiers (Tier, NCarte) VALUES ('Stored', '2024-041');\n");
    // The year's highest is 41, above the 001 of the lines, hence 042. Compared as text, "9" would
    // beat "041" and lead to 010, and the card of 2023 would lead to 901.
    EXPECT_EQ(NextCompositeCardNumber(association, 2024, lines), "042");

    // Saved, each line's card reaches its third party as year-number.
    CompositeLines members;
    CompositeItem a = Line("Adam", Money(2000), "Cotisation", kNatureDetail, "10-10-2024");
    a.cardNumber = NextCompositeCardNumber(association, 2024, members);
    // This line must be in the list before the next number is asked for: nothing is saved yet, so
    // the list is the only place where 042 is known to be taken.
    members.Add(a);
    CompositeItem b = Line("Berthe", Money(2000), "Cotisation", kNatureDetail, "10-10-2024");
    b.cardNumber = NextCompositeCardNumber(association, 2024, members);
    members.Add(b);
    ASSERT_EQ(SaveNew(association, members, kAssociation2024, "Grouped Cotisations").outcome,
              EntrySaveOutcome::Saved);
    // The line holds the bare number "042"; the save puts the exercise's year in front of it for
    // Tiers.
    EXPECT_EQ(Count(association, "SELECT COUNT(*) FROM Tiers WHERE Tier='Adam' AND NCarte='2024-042'"), 1);
    EXPECT_EQ(Count(association, "SELECT COUNT(*) FROM Tiers WHERE Tier='Berthe' AND NCarte='2024-043'"), 1);
}

TEST_F(Composite, EveryNewThirdPartyOfTheLinesReachesTiers)
{
    CompositeLines lines;
    lines.Add(Line("Newcomer One", Money(100)));
    lines.Add(Line("Newcomer Two", Money(200)));
    ASSERT_EQ(SaveNew(calendar, lines).outcome, EntrySaveOutcome::Saved);
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Tiers WHERE Tier LIKE 'Newcomer%'"), 2);
    // The new names must reach the list in memory too, not only the table.
    EXPECT_NE(tiers.Index("Newcomer One"), wxNOT_FOUND);
    EXPECT_NE(tiers.Index("Newcomer Two"), wxNOT_FOUND);
}

TEST_F(Composite, EachFeeLineAnticipatesItsFeeInEnglish)
{
    // The association's exercise ends in August: lines of August in the fee category.
    CompositeLines lines;
    // Two lines are in the fee category and one is not, all dated in the exercise's last month.
    // The third shows that the category of each line decides, not that of the movement.
    lines.Add(Line("Adam", Money(2000), "Cotisation", kNatureDetail, "05-08-2025"));
    lines.Add(Line("Berthe", Money(2000), "Cotisation", kNatureDetail, "06-08-2025"));
    lines.Add(Line("Carl", Money(500), "Dons", kNatureDetail, "06-08-2025"));
    NewMovementInput input = Input(kAssociation2024);
    input.dateOperation = input.dateComptabilisation = CivilDate{2025, 8, 6};
    input.instrument = "Deposit check";
    input.fields.categoryText = "Grouped credits";
    // 2000 + 2000 + 500, the sum of the lines, written out because this test fills the input
    // itself instead of going through SaveNew.
    input.fields.amount = Money(4500);
    input.fields.noteText = "Remise 13";
    for (const CompositeItem& item : lines.Items())
        input.compositeLines.push_back(ToStoredLine(item, nullptr, nullptr));
    ASSERT_EQ(Save(association, input).outcome, EntrySaveOutcome::Saved);

    const std::vector<wxString> pending = Rows(association, "MouvementsEnAttente");
    ASSERT_EQ(pending.size(), 2u);
    // The anticipated fee is dated 1 September 2025, the first day after the exercise, and not the
    // line's 5 August. Instrument and third party are those of the line, and the search starts
    // after the row's leading part, so that is left unchecked.
    EXPECT_TRUE(pending[0].Contains("|A|2025-09-01|2025-09-01|Check|Adam|C|0|Cotisation||Anticipated fee|0||"));
    EXPECT_TRUE(pending[1].Contains("|Berthe|C|0|Cotisation|"));
}

TEST_F(Composite, SplitHalvesPrefixAndCandidates)
{
    EXPECT_EQ(SplitHalves(Money(1001)), std::make_pair(Money(501), Money(500)));
    EXPECT_EQ(SplitHalves(Money(1000)), std::make_pair(Money(500), Money(500)));
    EXPECT_EQ(SplitHalves(Money()), std::make_pair(Money(), Money()));

    // The prefix is the first word, extended by the second when the first is as short as "Le" or
    // "Du", so a name with a particle is not cut to the particle. With no further word the text
    // comes back whole.
    const std::pair<const char*, const char*> prefixes[] = {
        {"Martin Paul", "Martin"}, {"Le Goff Anne", "Le Goff"}, {"Le", "Le"}, {"", ""}, {"Du Pont", "Du Pont"}};
    for (const auto& [tier, prefix] : prefixes)
        EXPECT_EQ(SplitPrefix(tier), prefix) << tier;

    RunSqlScript(calendar, "INSERT INTO Tiers (Tier) VALUES ('Martin Anne');\n"
                           "INSERT INTO Tiers (Tier) VALUES ('Martin Paul');\n"
                           "INSERT INTO Tiers (Tier) VALUES ('Martinez');\n"
                           "INSERT INTO Tiers (Tier) VALUES ('50% club');\n"
                           "INSERT INTO Tiers (Tier) VALUES ('500 club');\n"
                           "INSERT INTO Tiers (Tier) VALUES ('O''Brien Kate');\n");
    // The trailing space counts: "Martin " finds Martin Anne and Martin Paul but not Martinez,
    // which the search without the space also finds.
    EXPECT_EQ(SplitCandidates(calendar, "Martin ").size(), 2u);
    EXPECT_EQ(SplitCandidates(calendar, "Martin").size(), 3u);
    // The percent sign has to be matched literally. As a LIKE wildcard it would also let in "500
    // club".
    const wxArrayString percent = SplitCandidates(calendar, "50%");
    ASSERT_EQ(percent.size(), 1u);
    EXPECT_EQ(percent[0], "50% club");
    // The script doubles the apostrophe for SQL, so the stored name has one. The search must cope
    // with it without ending its SQL text early.
    EXPECT_EQ(SplitCandidates(calendar, "O'Brien").size(), 1u);
}

TEST_F(Composite, InstrumentsOfTheDirectionWithAStoredPairOnly)
{
    wxArrayString shown;
    for (const char* name : {"Check", "Deposit check", "Unknown"})
        shown.push_back(name);
    // display and english are parallel lists in which the same index holds the two names of one
    // instrument, so an entry is appended to both or to neither. "No pair" goes only into shown
    // and thus has no English name.
    wxArrayString display = shown, english = shown;
    display.push_back(U8Entry("Chèque client"));
    english.push_back("Client check");
    shown.push_back(U8Entry("Chèque client"));
    shown.push_back("No pair");
    const wxArrayString credits = CompositeInstruments(calendar, shown, &display, &english, true);
    const wxArrayString debits = CompositeInstruments(calendar, shown, &display, &english, false);
    // The last argument picks the direction: "Deposit check" is offered for credits, "Check" for
    // debits only.
    EXPECT_NE(credits.Index("Deposit check"), wxNOT_FOUND);
    EXPECT_EQ(credits.Index("Check"), wxNOT_FOUND);
    EXPECT_NE(debits.Index("Check"), wxNOT_FOUND);
    for (const wxArrayString* list : {&credits, &debits}) {
        // "Unknown" does have an entry in both name lists and is still dropped, so a pair of names
        // alone is not enough to be offered.
        EXPECT_EQ(list->Index("Unknown"), wxNOT_FOUND);
        EXPECT_EQ(list->Index("No pair"), wxNOT_FOUND);
    }
}

TEST(CompositeTypeAhead, OneStepPerKeyAsTheLineDialogDrivesIt)
{
    wxArrayString tiers;
    for (const char* name : {"Baker", "Bank", "Butcher"})
        tiers.push_back(name);
    // One key press and what it must leave behind. Either character or keyCode is set, and the
    // other is 0.
    struct Press {
        int character;
        int keyCode;
        const char* text; // the field after the press
        int length;       // the typed prefix's length
    };
    // Each row continues from the one before, so their order matters. After Left brings the length
    // to 2, the prefix is "Ba"; 'n' makes it "Ban" and finds Bank, and 'x' makes "Banx", which no
    // name starts with, so the typed text stays.
    const Press presses[] = {
        {'b', 0, "Baker", 1},         {0, kKeyRight, "Baker", 2},   {0, kKeyRight, "Baker", 3},
        {0, kKeyRight, "Baker", 4},   {0, kKeyRight, "Baker", 5},
        {0, kKeyRight, "Baker", 6},   // at the name's end the length grows, the prefix does not
        {0, kKeyLeft, "Baker", 5},    {0, kKeyBackspace, "Baker", 4}, {0, kKeyBackspace, "Baker", 3},
        {0, kKeyLeft, "Baker", 2},    {'n', 0, "Bank", 3},            {'x', 0, "Banx", 4},
    };
    // Kept for the whole run, since the prefix length has to carry over from one press to the
    // next.
    TypeAheadState state;
    wxString field;
    for (const Press& press : presses) {
        // The field's text is copied in before every press, because after a match the field shows
        // the full name found and the next step has to start from that.
        state.text = field;
        const TypeAheadStep step = ThirdPartyTypeAhead(state, press.character, press.keyCode, tiers);
        // A match shows the name found, while Nothing leaves the field alone. The other results
        // take over the text that the step left in state.
        if (step.result == TypeAheadResult::Matched)
            field = step.name;
        else if (step.result != TypeAheadResult::Nothing)
            field = state.text;
        EXPECT_EQ(state.length, press.length) << press.text;
        EXPECT_EQ(field, press.text) << "after the press that gave length " << press.length;
    }
}

} // namespace
