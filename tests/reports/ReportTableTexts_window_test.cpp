// The report tables' painted texts over a book of short names and one of long names, in English and
// in French: the hint, "Totals", the running balances, the headings, every name and every figure
// stay whole within their room and apart from their neighbours, in the budget report, the report by
// category and the report by third party.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/interface_language.h"
#include "reports/Report.h"
#include "reports/ReportParameters.h"
#include "reports/SubScrolledWindow.h"
#include "store/movement_rows.h"
#include "support/InterfaceLanguageScope.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/seed_movements.h"
#include "support/values.h"
#include "support/WindowParts.h"
#include "store/program_clock.h"

namespace report_table_texts {

struct Names {
    const char* label;
    const char* food;   // a main category with one sub-category
    const char* bread;  // the sub-category's own part
    const char* rent;
    const char* salary;
    const char* baker;  // third parties
    const char* bank;
};

// Short names leave the label column narrower than its own fixed texts; long names widen it.
const Names kShort{"short", "Food", "Bread", "Rent", "Salary", "Bob", "Ann"};
const Names kLong{"long", "Entretien et réparation des bâtiments communs", "Boulangerie de la place du marché",
                  "Loyer", "Salaire", "Association des Amis du Vieux Moulin de Ravelund", "Banque"};

struct Case {
    const Names* names;
    int language;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.names->label << (c.language == wxLANGUAGE_FRENCH ? "_fr" : "_en");
}

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

// A real click in the middle of a control.
bool ClickMiddleOf(wxWindow* control)
{
    const wxRect rect = control->GetScreenRect();
    return ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

class ReportTableTexts : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        const bool french = GetParam().language == wxLANGUAGE_FRENCH;
        language.emplace(french ? "fr_FR.UTF-8" : "C");
        interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, GetParam().language);
        previousClock = SetProgramClock([] { return wxDateTime(15, wxDateTime::Jun, 2025); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        {
            wxSQLite3Database annual;
            wxSQLite3Database general;
            OpenClosedBases(frame, annual, general);
            Seed(annual, general);
        }
        // Started again on the seeded book: the main window measures its names as a person's does.
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            frame->OnClose();
        ProcessPendingEvents();
        SetProgramClock(previousClock);
        interface.locale.reset();
        language.reset();
    }

    void Seed(wxSQLite3Database& annual, wxSQLite3Database& general)
    {
        const Names& n = *GetParam().names;
        const wxString bread = Utf8(n.food) + ":" + Utf8(n.bread);
        for (const wxString& category : {Utf8(n.food), bread, Utf8(n.rent), Utf8(n.salary)}) {
            wxSQLite3Statement insert = annual.PrepareStatement("INSERT INTO Categories (Categorie) VALUES (?)");
            insert.Bind(1, category);
            insert.ExecuteUpdate();
        }
        for (const char* name : {n.baker, n.bank}) {
            wxSQLite3Statement insert =
                annual.PrepareStatement("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?, '', '')");
            insert.Bind(1, Utf8(name));
            insert.ExecuteUpdate();
        }
        // The account opens at nought: February +1500,00 -450,50, March -49,50, May -1000,00.
        const auto row = [](const char* date, const char* direction, const char* cents, const char* thirdParty,
                            const char* category) {
            return SeededRow{"Courant", date, direction, cents, thirdParty, category, "", "", "", ""};
        };
        const std::string breadText = bread.utf8_string();
        SeededOrdinals ordinals;
        SeedMovements(annual, general,
                      {{"salary", row("2025-02-10", "C", "150000", n.bank, n.salary)},
                       {"food", row("2025-02-20", "D", "45050", n.baker, n.food)},
                       {"bread", row("2025-03-05", "D", "4950", n.baker, breadText.c_str())},
                       {"rent", row("2025-05-03", "D", "100000", n.bank, n.rent)}},
                      ordinals);
        const struct {
            wxString category;
            int amount;
            const char* direction;
        } budget[] = {{Utf8(n.food), -500, "D"}, {Utf8(n.rent), -1000, "D"}, {Utf8(n.salary), 1500, "C"}};
        for (const auto& line : budget) {
            wxSQLite3Statement insert = annual.PrepareStatement(
                "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES (?, ?, ?, 'Courant')");
            insert.Bind(1, line.category);
            insert.Bind(2, line.amount);
            insert.Bind(3, line.direction);
            insert.ExecuteUpdate();
        }
    }

    void Command(int id) { EXPECT_TRUE(ChooseMenuItem(frame, id)); }

    // The report a command opens, once its table is built; the report's parameters, when asked,
    // are answered as a person does: every account, then OK.
    Report* Open(int command, bool asksParameters)
    {
        std::optional<WhenShown<ReportParameters>> parameters;
        if (asksParameters)
            parameters.emplace([](ReportParameters& dialog) {
                auto* all = PartOf<wxRadioButton>(&dialog, ReportParameters::ID_ALL_ACCOUNTS);
                ASSERT_NE(all, nullptr);
                ASSERT_TRUE(ClickMiddleOf(all));
                ASSERT_TRUE(WaitFor([all] { return all->GetValue(); }));
                wxWindow* ok = PartOf(&dialog, wxID_OK);
                ASSERT_NE(ok, nullptr);
                ASSERT_TRUE(WaitFor([ok] { return ok->IsEnabled(); }));
                ASSERT_TRUE(ClickMiddleOf(ok));
                WaitFor([&dialog] { return !dialog.IsModal(); });
            },
                               std::function<bool(ReportParameters&)>(), wxID_CANCEL);
        Command(command);
        const auto opened = [this] { return dynamic_cast<Report*>(frame->Reports().m_reportWindow.get()); };
        if (!WaitFor([&] { return opened() && opened()->Table() && opened()->IsShownOnScreen(); }))
            return nullptr;
        return opened();
    }

    std::optional<InterfaceLanguageScope> language;
    InterfaceLanguage interface;
    ProgramClock previousClock;
    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

// One painted part of the table, as its last paint noted it.
struct Part {
    const char* name;
    wxWindow* window;
    const PaintedTexts* painted;
};

// Whether a text was painted, in any part.
bool Painted(const std::vector<Part>& parts, const wxString& text)
{
    for (const Part& part : parts)
        for (const PaintedText& painted : part.painted->Painted())
            if (painted.text == text)
                return true;
    return false;
}

// Every painted text within its room, none over another, and two texts side by side on a line at
// least two blanks apart: closer, "Food" and "500" read as "Food500".
wxString Faults(const std::vector<Part>& parts)
{
    wxString faults;
    for (const Part& part : parts) {
        wxClientDC dc(part.window);
        dc.SetFont(part.window->GetFont());
        const int apart = dc.GetTextExtent("  ").x;
        const std::vector<PaintedText>& texts = part.painted->Painted();
        for (size_t i = 0; i < texts.size(); ++i) {
            const PaintedText& a = texts[i];
            if (!a.room.Contains(a.rect))
                faults += wxString::Format("\n  %s: '%s' at %d..%d leaves its room %d..%d", part.name, a.text,
                                           a.rect.GetLeft(), a.rect.GetRight(), a.room.GetLeft(),
                                           a.room.GetRight());
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const PaintedText& b = texts[j];
                const bool sameLine = a.rect.GetTop() <= b.rect.GetBottom() && b.rect.GetTop() <= a.rect.GetBottom();
                // The blank pixels between them; below zero when they overlap.
                const int gap =
                    std::max(b.rect.GetLeft() - a.rect.GetRight(), a.rect.GetLeft() - b.rect.GetRight()) - 1;
                if (sameLine && gap < apart)
                    faults += wxString::Format("\n  %s: '%s' at %d..%d and '%s' at %d..%d are %d apart", part.name,
                                               a.text, a.rect.GetLeft(), a.rect.GetRight(), b.text, b.rect.GetLeft(),
                                               b.rect.GetRight(), gap);
            }
        }
    }
    return faults;
}

std::vector<Part> PartsOf(Report* report)
{
    SubScrolledWindow* table = report->Table();
    return {{"corner", table->Corner(), table->Corner()},
            {"month labels", table->ColumnLabels(), table->ColumnLabels()},
            {"row labels", table->RowLabels(), table->RowLabels()},
            {"canvas", table->Canvas(), table->Canvas()}};
}

// Waits until the report shows the texts a person looks for, then lists what is wrong with its texts.
wxString Check(Report* report, const std::vector<wxString>& expected, const wxString& shot)
{
    const std::vector<Part> parts = PartsOf(report);
    const bool shown = WaitFor([&] {
        for (const Part& part : parts)
            part.window->Update();
        for (const wxString& text : expected)
            if (!Painted(parts, text))
                return false;
        return true;
    });
    SaveWindowPng(report, shot);
    wxString faults = Faults(parts);
    if (!shown)
        for (const wxString& text : expected)
            if (!Painted(parts, text))
                faults += "\n  '" + text + "' not painted";
    return faults;
}

TEST_P(ReportTableTexts, EveryPaintedTextWholeAndApart)
{
    const Names& n = *GetParam().names;
    const wxString language = GetParam().language == wxLANGUAGE_FRENCH ? "fr" : "en";
    const wxString sep = frame->TheBooks().Preferences().CommaSeparator() ? "," : ".";
    const wxString opening = "(0" + sep + "00)";
    const wxString totals = wxGetTranslation("Totals");
    const wxString hint1 = wxGetTranslation("Click a label to change");
    const wxString hint2 = wxGetTranslation("the level of details");

    // The only checking account's budget report opens without a question.
    Report* budget = Open(Accounts::ID_BUDGET_REPORT, false);
    ASSERT_NE(budget, nullptr);
    const wxString budgetFaults =
        Check(budget,
              {hint1, hint2, totals, wxGetTranslation("Running balances (At start of exercise)"), opening,
               Utf8(n.food), Utf8(n.salary), "1500"},
              wxString::Format("report_texts_budget_%s_%s", n.label, language));
    EXPECT_TRUE(budgetFaults.empty()) << "budget report:" << budgetFaults;

    // 1500,00 - 450,50 - 49,50 - 1000,00 over the exercise: nought, written empty. The row under the
    // totals is named, with the opening balance it runs from.
    Report* byCategory = Open(Accounts::ID_REPORT_BY_CATEGORY, true);
    ASSERT_NE(byCategory, nullptr);
    const wxString categoryFaults =
        Check(byCategory,
              {hint1, hint2, totals, wxGetTranslation("Running balances (At start of exercise)"), opening,
               Utf8(n.rent), "1500" + sep + "00", "-450" + sep + "50"},
              wxString::Format("report_texts_category_%s_%s", n.label, language));
    EXPECT_TRUE(categoryFaults.empty()) << "report by category:" << categoryFaults;

    Report* byThirdParty = Open(Accounts::ID_REPORT_BY_THIRD_PARTY, true);
    ASSERT_NE(byThirdParty, nullptr);
    const wxString thirdPartyFaults =
        Check(byThirdParty, {totals, Utf8(n.baker), Utf8(n.bank), "1500" + sep + "00"},
              wxString::Format("report_texts_third_party_%s_%s", n.label, language));
    EXPECT_TRUE(thirdPartyFaults.empty()) << "report by third party:" << thirdPartyFaults;
}

INSTANTIATE_TEST_SUITE_P(Books, ReportTableTexts,
                         ::testing::Values(Case{&kShort, wxLANGUAGE_ENGLISH}, Case{&kShort, wxLANGUAGE_FRENCH},
                                           Case{&kLong, wxLANGUAGE_ENGLISH}, Case{&kLong, wxLANGUAGE_FRENCH}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.names->label) +
                                    (info.param.language == wxLANGUAGE_FRENCH ? "_French" : "_English");
                         });

} // namespace report_table_texts
