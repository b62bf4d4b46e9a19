// The about box: what it shows of the record, the licence, the keyboard, and the frame's About
// command filling it from the main window.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/translation.h>
#include <wx/uiaction.h>

#include "app/Accounts.h"
#include "app/interface_language.h"
#include "settings/Apropos.h"
#include "support/RealInput.h"
#include "support/ModalDriver.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"

namespace {

// The dialog's parts, found by their identifiers.
wxGrid* AboutGrid(const wxWindow* dialog)
{
    return PartOf<wxGrid>(dialog, Apropos::ID_GRID);
}

wxTextCtrl* Licence(const wxWindow* dialog)
{
    return PartOf<wxTextCtrl>(dialog, Apropos::ID_LICENCE);
}

// The expected French texts hold accented letters in UTF-8. Converting them explicitly keeps the
// comparison independent of the current locale, which a plain conversion from char would follow.
wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

// Fixed values for the dialog, with only the folder left to the test. The 10 point font matters:
// the first test expects the product name at 12 points from it.
AproposDTX Record(const wxString& folder)
{
    AproposDTX record;
    record.productName = "Ravelund";
    record.version = "2.2143";
    record.releaseStamp = "14/05/2026 12:20";
    record.databasePath = folder;
    record.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    return record;
}

// The grid as read: "label=value" per row after the product name.
wxString Rows(wxGrid* grid)
{
    wxString rows;
    // Row 0 is skipped because the product name spans both columns and has no label and value
    // pair.
    for (int row = 1; row < grid->GetNumberRows(); ++row)
        rows += grid->GetCellValue(row, 0) + "=" + grid->GetCellValue(row, 1) + "\n";
    return rows;
}

wxString Heading(wxWindow* dialog)
{
    // The picture beside it carries the same identifier: the heading is the dialog's one text.
    auto* text = FirstPartOfKind<wxStaticText>(dialog);
    // Without any text the result is empty, so the caller's comparison fails instead of a null
    // pointer being followed.
    return text ? text->GetLabel() : wxString();
}

// A key pressed while the dialog is modal; it has done its work when the dialog has ended.
void PressKey(wxDialog& dialog, int key)
{
    // The simulator sends the key to whatever has the focus, so this must be called from within
    // RunModal, while the dialog is up.
    wxUIActionSimulator keyboard;
    keyboard.Char(key);
    EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); })) << "the key did not end the dialog";
}

TEST(Apropos, ShowsTheVersionItsDateTheMakerAndTheDataFolder)
{
    // The separator at the end is deliberate: the dialog must show it and not tidy it away.
    const wxString folder = wxFileName::GetTempDir() + "/Ravelund bases/";
    Apropos dialog(nullptr, "About");
    dialog.SetRecord(Record(folder));
    // The ASSERT macros leave only this closure, not the test, so the result is still compared
    // after a failed check inside.
    const int result = RunModal(dialog, [&] {
        wxGrid* grid = AboutGrid(&dialog);
        // One row for the product name and five for the details that Rows reads.
        ASSERT_EQ(grid->GetNumberRows(), 6);
        ASSERT_EQ(grid->GetNumberCols(), 2);
        EXPECT_EQ(grid->GetRowLabelSize(), 0);
        EXPECT_EQ(grid->GetColLabelSize(), 0);
        EXPECT_EQ(grid->GetCellValue(0, 0), "Ravelund");
        int rows = 0, cols = 0;
        // For a cell that begins a span, GetCellSize gives the cells covered: 2 columns here, so
        // the name runs across the whole grid.
        grid->GetCellSize(0, 0, &rows, &cols);
        EXPECT_EQ(cols, 2);
        // The size is fractional, so a tenth of a point is allowed either way.
        EXPECT_NEAR(grid->GetCellFont(0, 0).GetFractionalPointSize(), 12.0, 0.1);
        EXPECT_EQ(Rows(grid), "Version :=2.2143\nVersion date :=14/05/2026 12:20\n"
                              "Author :=Ravelund developers\nContact :=www.ravelund.org\n"
                              "Database path :=" + folder + "\n");
        // The folder exactly as held, trailing separator included, and nothing cut off.
        EXPECT_TRUE(grid->GetCellValue(5, 1).EndsWith("/"));
        // The column must be at least as wide as the folder drawn in the grid's font, or the end
        // of a long path would be hidden.
        EXPECT_GE(grid->GetColSize(1), grid->GetTextExtent(folder).x);
        int horizontal = 0, vertical = 0;
        grid->GetCellAlignment(3, 0, &horizontal, &vertical);
        EXPECT_EQ(horizontal, wxALIGN_RIGHT);

        EXPECT_EQ(Heading(&dialog), "GNU General Public License");
        const wxString licence = Licence(&dialog)->GetValue();
        EXPECT_TRUE(licence.StartsWith("This library is free software;"));
        EXPECT_TRUE(licence.Contains("GNU Library General Public License as published by the Free Software "
                                     "Foundation; either version 2 of the License, or (at your option) any later "
                                     "version."));
        EXPECT_TRUE(licence.Contains("WITHOUT ANY WARRANTY"));
        EXPECT_TRUE(licence.Contains("You should have received a copy of the GNU Library General Public License "
                                     "along with this library"));
        // A blank line between paragraphs takes two newlines, and three paragraphs have two gaps:
        // 2 x 2 = 4. More would mean that lines were broken by hand inside a paragraph.
        EXPECT_EQ(licence.Freq('\n'), 4); // three paragraphs
        EXPECT_FALSE(Licence(&dialog)->IsEditable());
        EXPECT_EQ(PartOf<wxButton>(&dialog, Apropos::ID_OK)->GetLabel(), "OK");
        EXPECT_LE(dialog.GetSize().x, 1280);
        EXPECT_LE(dialog.GetSize().y, 1024);
        SaveWindowPng(&dialog, "apropos");
        // Return must reach the OK button without a click; the wxID_OK checked after RunModal
        // shows that it did.
        PressKey(dialog, WXK_RETURN);
    });
    EXPECT_EQ(result, wxID_OK);
}

TEST(Apropos, EscapeCloses)
{
    Apropos dialog(nullptr, "About");
    dialog.SetRecord(Record("/tmp/"));
    // Escape has to end with wxID_CANCEL, where Return gives wxID_OK, so the two ways out stay
    // distinct.
    const int result = RunModal(dialog, [&] { PressKey(dialog, WXK_ESCAPE); }, kWaitDeadlineMs);
    EXPECT_EQ(result, wxID_CANCEL);
}

// The entries of a small .po file: msgid, msgstr, in UTF-8.
std::vector<std::pair<std::string, std::string>> ReadPo(const wxString& path)
{
    // Reads only the simple form of the format: msgid, msgstr and their continuation lines.
    // Comments and blank lines match none of the branches and are passed over, and a file that
    // cannot be opened gives an empty list.
    std::vector<std::pair<std::string, std::string>> entries;
    std::ifstream in(path.fn_str());
    std::string line;
    // Points at the text that a continuation line extends. It points into the vector, whose growth
    // may move the strings, so it is set again straight after each emplace_back.
    std::string* current = nullptr;
    // Takes what stands between the first and the last quote, so the keyword before it falls away.
    // An escaped n becomes a newline; an escaped quote or backslash becomes the character itself.
    auto unquote = [](const std::string& quoted) {
        std::string text;
        const size_t first = quoted.find('"');
        const size_t last = quoted.rfind('"');
        for (size_t i = first + 1; i < last; ++i) {
            // The bound keeps the closing quote from being taken as the second half of an escape.
            if (quoted[i] == '\\' && i + 1 < last) {
                const char next = quoted[++i];
                text += next == 'n' ? '\n' : next;
            } else {
                text += quoted[i];
            }
        }
        return text;
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            entries.emplace_back(unquote(line), std::string());
            current = &entries.back().first;
        } else if (line.rfind("msgstr ", 0) == 0 && !entries.empty()) {
            // A msgstr completes the entry begun by the msgid before it; one that comes before any
            // msgid is ignored, as there is no entry to fill.
            entries.back().second = unquote(line);
            current = &entries.back().second;
        } else if (line.rfind('"', 0) == 0 && current) {
            *current += unquote(line);
        }
    }
    return entries;
}

// The entries as a .mo file (little-endian, no hash table).
std::string MoData(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Lays out the file as header, table of originals, table of translations, then the strings.
    // With 2 entries the tables start at bytes 28 and 28 + 16 = 44, and the strings at 44 + 16 =
    // 60.
    const uint32_t count = static_cast<uint32_t>(entries.size());
    // The header is seven words of 4 bytes, so the first table starts at 28.
    const uint32_t originals = 28;
    // Each table entry takes 8 bytes: a length and an offset of 4 bytes each.
    const uint32_t translations = originals + 8 * count;
    uint32_t at = translations + 8 * count;
    // The gettext magic number comes first, then the format revision. The hash table has size 0,
    // and its offset merely points to where the strings begin.
    std::vector<uint32_t> header = {0x950412de, 0, count, originals, translations, 0, at};
    // Four words per entry: length and offset, once for the original and once for the translation.
    std::vector<uint32_t> tables(4 * count);
    std::string strings;
    for (int side = 0; side < 2; ++side)
        for (uint32_t i = 0; i < count; ++i) {
            const std::string& text = side == 0 ? entries[i].first : entries[i].second;
            // The second table begins 2 * count words in. With 2 entries, the translation of entry
            // 1 has its length at word 1 * 4 + 2 = 6 and its offset at word 7.
            tables[side * 2 * count + 2 * i] = static_cast<uint32_t>(text.size());
            tables[side * 2 * count + 2 * i + 1] = at;
            strings += text;
            strings += '\0';
            // The format wants a zero byte after each string that its length does not count, hence
            // the 1 added to the offset only.
            at += static_cast<uint32_t>(text.size()) + 1;
        }
    // The words are copied as they lie in memory, so the result is little-endian on a
    // little-endian machine.
    std::string data(reinterpret_cast<const char*>(header.data()), header.size() * 4);
    data.append(reinterpret_cast<const char*>(tables.data()), tables.size() * 4);
    return data + strings;
}

// A catalogue made of the given entries, active for one scope.
class TestCatalogue {
public:
    // Installs the entries as the program's French translations, unless some are installed
    // already; then it leaves them alone and active stays false, which the tests check before
    // going on.
    explicit TestCatalogue(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        class Loader : public wxTranslationsLoader {
        public:
            explicit Loader(std::string mo) : mo_(std::move(mo)) {}
            wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
            {
                // The buffer is not copied, only pointed at. The bytes stay valid because the
                // loader holds them in a member of its own.
                return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(mo_.data(), mo_.size()),
                                                    domain);
            }
            wxArrayString GetAvailableTranslations(const wxString&) const override
            {
                // The one language offered has to match the SetLanguage call below, or no
                // catalogue would be chosen.
                wxArrayString languages;
                languages.Add("fr");
                return languages;
            }

        private:
            std::string mo_;
        };
        active = wxTranslations::Get() == nullptr;
        if (!active)
            return;
        auto* translations = new wxTranslations;
        // The translations object takes ownership of the loader, so it is not deleted here.
        translations->SetLoader(new Loader(MoData(entries)));
        translations->SetLanguage("fr");
        // Loader and language must be set by now, as AddCatalog looks for the catalogue through
        // both and reports whether it found one.
        loaded = translations->AddCatalog("about");
        wxTranslations::Set(translations); // owned: dropped with Set(nullptr)
    }
    ~TestCatalogue()
    {
        // Only translations installed by this object are removed; those found at construction
        // belong to someone else.
        if (active)
            wxTranslations::Set(nullptr);
    }

    bool active = false;
    bool loaded = false;
};

std::vector<std::pair<std::string, std::string>> AboutFrenchEntries()
{
    // The folder macro is a string literal, joined to the path by the compiler.
    return ReadPo(RAVELUND_TESTS_DIR "/settings/data/about_fr.po");
}

// French from the about box's own entries (the texts the shipped catalogue is to hold); the
// maker's name and address stay as they are.
TEST(Apropos, FrenchCatalogueTranslatesAllButTheMaker)
{
    // Must exist before the dialog, whose title and labels are translated as they are made. Being
    // declared first, it also goes away after the dialog.
    TestCatalogue french(AboutFrenchEntries());
    ASSERT_TRUE(french.active) << "another catalogue is active";
    ASSERT_TRUE(french.loaded);
    const wxString folder = "/tmp/Ravelund/";
    Apropos dialog(nullptr, _("About"));
    dialog.SetRecord(Record(folder));
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), Utf8("À propos"));
        EXPECT_EQ(Rows(AboutGrid(&dialog)), Utf8("Version :=2.2143\nDate de version :=14/05/2026 12:20\n"
                                            "Auteur :=Ravelund developers\nContact :=www.ravelund.org\n"
                                            "Chemin des bases :=/tmp/Ravelund/\n"));
        EXPECT_EQ(Heading(&dialog), Utf8("Licence publique générale GNU"));
        EXPECT_TRUE(Licence(&dialog)->GetValue().StartsWith(Utf8("Cette bibliothèque est un logiciel libre ;")));
        // The translated licence must keep the three paragraphs, counted as in the English text.
        EXPECT_EQ(Licence(&dialog)->GetValue().Freq('\n'), 4);
        // Accepted by the word every French dialog's OK draws.
        EXPECT_EQ(PartOf<wxButton>(&dialog, Apropos::ID_OK)->GetLabel(), "Valider");
        EXPECT_LE(dialog.GetSize().x, 1280);
        EXPECT_LE(dialog.GetSize().y, 1024);
        SaveWindowPng(&dialog, "apropos_french");
        PressKey(dialog, WXK_RETURN);
    });
    EXPECT_EQ(result, wxID_OK);
}

// Every text of the box but the maker's goes through the catalogue, OK included: with each key
// translated as "[key]", none is left as it was.
TEST(Apropos, EveryLabelHeadingLicenceAndOkGoThroughTheCatalogue)
{
    // A copy of the French entries, of which only the keys are used; the translations are
    // overwritten below.
    std::vector<std::pair<std::string, std::string>> bracketed = AboutFrenchEntries();
    // The binding is by reference, so the entries themselves change. The one with the empty key
    // holds the catalogue's header, with its character set, and must stay as it is.
    for (auto& [key, text] : bracketed)
        text = key.empty() ? text : "[" + key + "]";
    TestCatalogue catalogue(bracketed);
    ASSERT_TRUE(catalogue.active && catalogue.loaded);
    Apropos dialog(nullptr, _("About"));
    dialog.SetRecord(Record("/tmp/R/"));
    // The dialog is never shown here, so the transfer that opening it would bring about is called
    // by hand to fill the grid.
    dialog.TransferDataToWindow();
    EXPECT_EQ(dialog.GetTitle(), "[About]");
    // Only labels are bracketed. The version, the date, the maker and the folder are values and
    // must come through unchanged.
    EXPECT_EQ(Rows(AboutGrid(&dialog)), "[Version :]=2.2143\n[Version date :]=14/05/2026 12:20\n"
                                   "[Author :]=Ravelund developers\n[Contact :]=www.ravelund.org\n"
                                   "[Database path :]=/tmp/R/\n");
    EXPECT_EQ(Heading(&dialog), "[GNU General Public License]");
    EXPECT_TRUE(Licence(&dialog)->GetValue().StartsWith("[This library is free software;"));
    // With the opening bracket checked above, a closing one at the very end shows that the licence
    // is looked up as one single text, not paragraph by paragraph.
    EXPECT_TRUE(Licence(&dialog)->GetValue().EndsWith("02110-1301, USA.]"));
    EXPECT_EQ(PartOf<wxButton>(&dialog, Apropos::ID_OK)->GetLabel(), "[OK]");
}

// The same with the shipped catalogue.
TEST(Apropos, ShippedFrenchCatalogueTranslatesAllButTheMaker)
{
    InterfaceLanguage language = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
    ASSERT_TRUE(language.catalogueLoaded);
    for (const auto& [key, text] : AboutFrenchEntries())
        if (!key.empty()) {
            // A key missing from the catalogue comes back untranslated, so it shows up as a
            // difference and the message names it.
            EXPECT_EQ(wxGetTranslation(wxString::FromUTF8(key)).utf8_string(), text) << key;
        }
    // Let go only after the last lookup, which still needs the catalogue.
    language.locale.reset();
}

// Help > About from the main window: the frame's own version, date and data folder.
class AboutCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A frame after its first start, so the record shown comes from real books and not from
        // the fixed values used above.
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        frame->Show();
        ProcessPendingEvents();
    }
    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        // What the closing left pending is done before the data scope is taken down.
        ProcessPendingEvents();
    }

    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

TEST_F(AboutCommand, ShowsTheFramesVersionAndDataFolder)
{
    wxString rows;
    wxString title;
    // ChooseMenuItem does not return while the about box is modal, so the box is read by a timer
    // that fires inside the box's own event loop.
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const std::vector<Apropos*> owned = OwnedWindows<Apropos>(frame);
        Apropos* dialog = owned.empty() ? nullptr : owned.front();
        // The box may not be made or drawn yet at the first look; the timer is then started again
        // for another 100 ms.
        if (!dialog || !dialog->IsShownOnScreen()) {
            look.StartOnce(100);
            return;
        }
        ProcessPendingEvents();
        // The texts are copied out now, since the box need not exist any more when the menu
        // command returns.
        rows = Rows(AboutGrid(dialog));
        title = dialog->GetTitle();
        SaveWindowPng(dialog, "apropos_from_frame");
        // Ends the modal loop, which lets ChooseMenuItem return and the test go on.
        dialog->EndModal(wxID_OK);
    });
    look.StartOnce(100);
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_VERSION));
    // Should the box never have come up, the timer would still be running and could fire during
    // the checks below.
    look.Stop();
    // Last() needs at least one character, so an empty folder has to stop the test here.
    ASSERT_FALSE(frame->TheBooks().Bases().DataFolder().empty());
    EXPECT_TRUE(wxFileName::IsPathSeparator(frame->TheBooks().Bases().DataFolder().Last()));
    EXPECT_EQ(title, "About");
    EXPECT_EQ(rows, "Version :=" + frame->TheBooks().Bases().ProgramVersion() + "\nVersion date :=" + frame->TheBooks().Bases().VersionDate() +
                        "\nAuthor :=Ravelund developers\nContact :=www.ravelund.org\nDatabase path :=" +
                        frame->TheBooks().Bases().DataFolder() + "\n");
    // The rows were compared with the frame's own values; this fixed version makes sure that those
    // are not wrong in the same way.
    EXPECT_EQ(frame->TheBooks().Bases().ProgramVersion(), "2.2143");
}

} // namespace
