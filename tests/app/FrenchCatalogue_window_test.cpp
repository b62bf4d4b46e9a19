// The French catalogue this build ships: where start-up looks for it, accepted by its size check,
// complete in its formats, and the main window speaking French with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/translation.h>
#include <wx/weakref.h>

#include "app/Accounts.h"
#include "app/RavelundApp.h"
#include "view/ScreenMetrics.h"
#include "app/catalogue_check.h"
#include "view/frame_tables.h"
#include "app/interface_language.h"
#include "store/account_types.h"
#include "view/account_header.h"
#include "store/display_cutoff.h"
#include "view/account_list.h"
#include "catalogue_size.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"

namespace {

wxString ShippedCatalogue()
{
    return wxFileName(RAVELUND_PROGRAM_DIR "/fr/fr_FR.mo").GetFullPath();
}

wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

// French loaded from the program's folder, as start-up does for a French user; the locale is
// dropped at the end, which gives the previous one back.
class FrenchCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        language = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
        ASSERT_TRUE(language.catalogueLoaded) << "no catalogue at " << ShippedCatalogue();
    }
    void TearDown() override { language.locale.reset(); }

    InterfaceLanguage language;
};

TEST_F(FrenchCatalogue, ShippedFileIsAcceptedBySizeCheck)
{
    EXPECT_EQ(language.localeName, "fr_FR");
    EXPECT_EQ(CheckCatalogueFile(ShippedCatalogue(), kShippedCatalogueSize), CatalogueState::Usable);
}

TEST_F(FrenchCatalogue, InterfaceTextsAreFrench)
{
    const struct {
        const char* english;
        const char* french;
    } cases[] = {
        {"Reconcile", "Rapprocher"},              // menu item
        {"Management", "Gestion"},                // menu, also looked up by its translated title
        {"January", "Janvier"},
        {"December", "Décembre"},
        {"Debit", "Débit"},                       // column title
        {"Transfer received", "Virement reçu"},   // stored term shown in French
        {"The operation failed.", "L'opération a échoué."},
        {"There are reconciled transactions which have not been validated.\n\n"
         "Should they be validated before closing the application?",
         "Des opérations pointées n'ont pas été validées.\n\nFaut-il les valider avant de fermer l'application ?"},
        {"Transactions: *", "Opérations : *"},
        {"Create a base for *", "Créer la base de *"},
        // The names older bases stored for the grouped categories, which the upgrade relies on.
        {"Grouped credits", "Groupement crédits"},
        {"Grouped debits", "Groupement débits"},
        // The product word names the files: it never changes.
        {"Ravelund", "Ravelund"},
        {"Next", "Suivant"},                      // search button after a hit
        {"Shares bought", "Achat de titres"},     // stored category of share purchases
        {"The consolidated account % is deleted", "Le compte consolidé % est supprimé"},
        {"Consolidation", "Consolidation"},       // type caption of a consolidated account
        // Failure texts fixed in English are said in French too.
        {"Error in creation of databases", "Erreur à la création des bases"},
        {"Error accessing ComptesCourants", "Erreur de lecture des comptes courants"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxGetTranslation(Utf8(c.english)).utf8_string(), c.french) << c.english;
}

// The header's texts in French: a stocks account's search hint is its own sentence (words replaced
// in a translated one stayed English), a life insurance's first caption is translated, and the
// legend under the balances says what the starred Engaged figure is.
TEST_F(FrenchCatalogue, AccountHeaderTextsAreFrench)
{
    AccountHeaderInput input;
    input.account = "Portefeuille";
    input.accountType = kStocksType;
    input.today = CivilDate{2026, 12, 14};
    input.builtSearchHint = wxGetTranslation("In Parties, Amounts,\nNotes, (full or partial)");
    EXPECT_EQ(ComputeAccountHeader(input).searchHint, Utf8("Dans les noms de titres\net montants (en tout ou partie)"));

    input.accountType = kLifeInsuranceType;
    input.displayedType = kLifeInsuranceType;
    EXPECT_EQ(ComputeAccountHeader(input).firstBalanceCaption, Utf8("Valeur initiale"));

    EXPECT_EQ(ListLegendFor(Money(123456), true).balanceLegend,
              Utf8("(*) Débits - Crédits non rapprochés, jusqu'à aujourd'hui (solde de début d'année : 1234,56)\n"));
}

TEST_F(FrenchCatalogue, MonthListIsFrenchAndDistinct)
{
    const wxArrayString months = TranslatedMonthNames();
    ASSERT_EQ(months.size(), 13u);
    EXPECT_EQ(months[0], "Tous");
    EXPECT_EQ(months[1], "Janvier");
    EXPECT_EQ(months[8], Utf8("Août"));
    EXPECT_EQ(months[12], Utf8("Décembre"));
    for (size_t i = 0; i < months.size(); ++i)
        for (size_t j = i + 1; j < months.size(); ++j)
            EXPECT_NE(months[i], months[j]) << i << " and " << j;
}

// The hint under the date names a "year" or, for a fiscal exercise, an "exercise"; in French the
// account view then turns "une"/"cette" into "un"/"cet", which the catalogue's wording must allow.
TEST_F(FrenchCatalogue, OtherYearHintAgreesWithBothWords)
{
    const wxString hint = wxGetTranslation("For transactions in another *\nload that * (Menu Year)");
    wxString calendar = hint;
    calendar.Replace("*", wxGetTranslation("year"));
    EXPECT_EQ(calendar.utf8_string(), "Pour les opérations d'une autre année\nchargez cette année (menu Année)");
    wxString fiscal = hint;
    fiscal.Replace("*", wxGetTranslation("exercise"));
    fiscal.Replace("une", "un");
    fiscal.Replace("cette", "cet");
    EXPECT_EQ(fiscal.utf8_string(), "Pour les opérations d'un autre exercice\nchargez cet exercice (menu Année)");
}

// Sorting and the query tool go back from a translated column title to its table column: two labels
// sharing a French title would send one of them to the wrong column.
TEST_F(FrenchCatalogue, ColumnTitlesStillNameTheirColumns)
{
    const ColumnTable table = BuildColumnTable();
    for (size_t i = 0; i < table.titles.size(); ++i) {
        const int first = table.labels.Index(table.labels[i]);
        EXPECT_EQ(ColumnFieldOfTitle(table, table.titles[i]).utf8_string(), table.fields[first].utf8_string())
            << table.labels[i];
    }
}

// One entry of the .po source: the key and its translation, unescaped.
struct PoEntry {
    std::string key;
    std::string translation;
    bool fuzzy = false;
};

std::string Unquote(const std::string& line)
{
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    std::string text;
    for (size_t i = open + 1; i < close; ++i) {
        if (line[i] == '\\' && i + 1 < close) {
            const char escaped = line[++i];
            text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        } else {
            text += line[i];
        }
    }
    return text;
}

std::vector<PoEntry> ReadPo(const std::string& path)
{
    std::ifstream in(path);
    std::vector<PoEntry> entries;
    std::string line;
    std::string* field = nullptr;
    bool fuzzy = false;
    while (std::getline(in, line)) {
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
            fuzzy = true;
        } else if (line.rfind("msgid ", 0) == 0) {
            entries.push_back({Unquote(line), {}, fuzzy});
            fuzzy = false;
            field = &entries.back().key;
        } else if (line.rfind("msgstr ", 0) == 0 && !entries.empty()) {
            entries.back().translation = Unquote(line);
            field = &entries.back().translation;
        } else if (line.rfind("\"", 0) == 0 && field) {
            *field += Unquote(line);
        } else {
            field = nullptr;
        }
    }
    return entries;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The program replaces "*" and "P*ixels" in translated texts and shows "\n" as line breaks; a
// translation that loses one of them shows a wrong or unreadable text.
TEST(FrenchCatalogueSource, EveryEntryTranslatedWithItsFormats)
{
    const std::vector<PoEntry> entries = ReadPo(RAVELUND_TESTS_DIR "/../po/fr.po");
    ASSERT_GT(entries.size(), 100u);
    for (const PoEntry& entry : entries) {
        if (entry.key.empty())
            continue; // the header
        SCOPED_TRACE(entry.key);
        EXPECT_FALSE(entry.fuzzy);
        EXPECT_FALSE(entry.translation.empty());
        for (const char* part : {"*", "P*ixels", "\n", "&", "%", "'r'"})
            EXPECT_EQ(Count(entry.translation, part), Count(entry.key, part)) << "'" << part << "'";
        EXPECT_EQ(entry.translation.back() == ' ', entry.key.back() == ' ') << "trailing space";
    }
}

// A key of the catalogue is what an English user reads: words, never a name from the code
// ("AccountToAccount") nor French; and a French text the same as its key is a word both languages
// write alike, or a text kept as it is on purpose.
TEST(FrenchCatalogueSource, KeysAreEnglishWordsAndTranslationsFrench)
{
    const std::vector<std::string> alike = {
        "Date", "Note", "Budget", "Association", "Version", "Version :", "Contact :", "Type", "Actions",
        "Consolidation", "Nature", "Net", "Total", "Validation", "Point", "Point (.)", "Message", "1900", "  ",
        "Page %d/%d",
        "(Paypal, Paylib, ...)",
        // Names: the product word and the programs of the files read and written.
        "Ravelund", "Quicken", "Excel",
        // Stored by older bases as they stand: the upgrade looks for them unchanged.
        "OpComp", "Apport sans cout", "Retrait sans cout",
        // A fixed text of the share register's currency box, shown as it is.
        "Currency already in base"};
    const std::vector<std::string> frenchWords = {" le ", " la ", " les ", " est ", " dans ", " avec ", " de "};
    for (const PoEntry& entry : ReadPo(RAVELUND_TESTS_DIR "/../po/fr.po")) {
        if (entry.key.empty())
            continue;
        SCOPED_TRACE(entry.key);
        const bool kept = std::find(alike.begin(), alike.end(), entry.key) != alike.end();
        if (!kept) {
            EXPECT_NE(entry.translation, entry.key) << "left in English in French";
            // A lower-case letter followed by a capital inside a word: a name from the code. Words
            // the program replaces ("N*ewYear", "WhatIsNew") and file names are no words.
            std::istringstream words(entry.key);
            for (std::string word; words >> word;) {
                // The English failure texts name the bases' tables and step as they stand; their French
                // forms do not.
                if (word == "ComptesCourants" || word == "InitDB" || word == "'MouvementsEnAttente'")
                    continue;
                if (word.find_first_of("*.") != std::string::npos || word == "WhatIsNew")
                    continue;
                for (size_t i = 1; i < word.size(); ++i)
                    EXPECT_FALSE(std::islower(static_cast<unsigned char>(word[i - 1])) &&
                                 std::isupper(static_cast<unsigned char>(word[i])))
                        << "a name from the code: " << word;
            }
            const std::string padded = " " + entry.key + " ";
            for (const std::string& word : frenchWords)
                EXPECT_EQ(padded.find(word), std::string::npos) << "French in English: '" << word << "'";
        }
    }
}

// The words a text quotes as a person reads them: 'Xxx' opened after a space, a bracket or at the
// start, by a capital, closed before anything but a letter (an apostrophe inside a word opens none).
std::vector<std::string> QuotedWords(const std::string& text)
{
    std::vector<std::string> quoted;
    for (size_t open = text.find('\''); open != std::string::npos; open = text.find('\'', open + 1)) {
        const bool starts = open == 0 || std::isspace(static_cast<unsigned char>(text[open - 1])) || text[open - 1] == '(';
        if (!starts || open + 1 >= text.size() || !std::isupper(static_cast<unsigned char>(text[open + 1])))
            continue;
        size_t close = text.find('\'', open + 1);
        while (close != std::string::npos && close + 1 < text.size() &&
               std::isalpha(static_cast<unsigned char>(text[close + 1])))
            close = text.find('\'', close + 1);
        if (close == std::string::npos || text.find('\n', open) < close)
            continue;
        quoted.push_back(text.substr(open + 1, close - open - 1));
        open = close;
    }
    return quoted;
}

// A text that names a button, a menu or a window's word in quotes names it in both languages as the
// control reads: where the English quotes a label of the catalogue, the French quotes its translation.
TEST(FrenchCatalogueSource, QuotedLabelsReadAsTheirTranslation)
{
    const std::vector<PoEntry> entries = ReadPo(RAVELUND_TESTS_DIR "/../po/fr.po");
    std::map<std::string, std::string> translations;
    for (const PoEntry& entry : entries)
        translations[entry.key] = entry.translation;
    for (const PoEntry& entry : entries) {
        if (entry.key.empty())
            continue;
        for (const std::string& quoted : QuotedWords(entry.key)) {
            const auto label = translations.find(quoted);
            if (label == translations.end())
                continue;
            std::string shown = label->second;
            shown.erase(std::remove(shown.begin(), shown.end(), '&'), shown.end());
            EXPECT_NE(entry.translation.find("'" + shown + "'"), std::string::npos)
                << "'" << quoted << "' reads '" << shown << "' in French, which this text does not quote: "
                << entry.translation;
        }
    }
    // A text that speaks of a window the person opens calls it by its title's words, in either case.
    const auto lowered = [](std::string text) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    };
    for (const std::string title : {"Composite amount"}) {
        const std::string english = lowered(title);
        const std::string french = lowered(translations[title]);
        for (const PoEntry& entry : entries) {
            if (entry.key != title && entry.key.find(english) != std::string::npos) {
                EXPECT_NE(entry.translation.find(french), std::string::npos)
                    << "the window reads '" << translations[title] << "': " << entry.translation;
            }
        }
    }
}

// A variable of the environment set for one test and given back afterwards.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            previous_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentSetting()
    {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// A French user starts the program with the catalogue beside it: the frame's own locale finds it.
TEST(FrenchMainWindow, MenusAndLabelsAreFrench)
{
    if (ScreenMetrics::WorkAreaInDeviceIndependentPixels().x < 1024)
        GTEST_SKIP() << "the main window needs a screen at least 1024 pixels wide";
    const EnvironmentSetting all("LC_ALL", "fr_FR.UTF-8");
    const EnvironmentSetting messages("LC_MESSAGES", nullptr);
    const EnvironmentSetting language("LANGUAGE", nullptr);
    // The test binary does not lie beside the program: name the program's folder as well.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(RAVELUND_PROGRAM_DIR);

    wxWeakRef<Accounts> frame = RavelundApp::CreateMainFrame();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(WaitFor([&] { return frame->IsShownOnScreen(); }));
    EXPECT_EQ(frame->TheBooks().Preferences().Language(), "fr");
    EXPECT_EQ(frame->TheBooks().Preferences().LocaleName(), "fr_FR");
    EXPECT_TRUE(frame->TheBooks().Preferences().CatalogueLoaded());

    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabelText(0), Utf8("Année"));
    EXPECT_EQ(bar->GetMenuLabelText(1), "Gestion");
    EXPECT_EQ(bar->GetMenuLabelText(2), Utf8("États"));
    wxMenuItem* reconcile = bar->FindItem(Accounts::ID_RECONCILE);
    ASSERT_NE(reconcile, nullptr);
    EXPECT_EQ(reconcile->GetItemLabelText(), "Rapprocher");
    auto* validate = PartOf<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON);
    ASSERT_NE(validate, nullptr);
    EXPECT_EQ(validate->GetLabel(), "Valider");
    ASSERT_EQ(frame->TheBooks().Lists().MonthNames().size(), 13u);
    EXPECT_EQ(frame->TheBooks().Lists().MonthNames()[2], Utf8("Février"));
    SaveWindowPng(frame, "french_main_window");

    // The frame's locale must go before the environment is given back.
    frame->Destroy();
    EXPECT_TRUE(WaitFor([&] { return !frame; }));
}

} // namespace
