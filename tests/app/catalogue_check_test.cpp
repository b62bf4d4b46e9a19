// The start-up check of the interface catalogue: the file's state and the questions it asks.
#include <gtest/gtest.h>

#include "app/catalogue_check.h"
#include "support/temp_folder.h"

namespace {

// Takes one path through the file states: absent, then ten bytes when ten are asked for, then the
// same ten when eleven are. The questions are compared as whole French texts, line breaks
// included.
TEST(CatalogueCheck, FileStateAndQuestions)
{
    TempFolder folder;
    const wxString mo = folder.File("fr_FR.mo");
    // Has to come before the write, while the temporary folder holds no such file.
    EXPECT_EQ(CheckCatalogueFile(mo, 10), CatalogueState::Missing);
    ASSERT_TRUE(WriteFileBytes(mo, std::string(10, 'x')));
    EXPECT_EQ(CheckCatalogueFile(mo, 10), CatalogueState::Usable);
    EXPECT_EQ(CheckCatalogueFile(mo, 11), CatalogueState::WrongSize);

    EXPECT_EQ(FirstCatalogueQuestion("fr_FR", CatalogueState::WrongSize, "host.test"),
              "Le fichier de traduction 'fr_FR.mo' est inutilisable.\n\n\nL'application tentera de recharger "
              "une nouvelle version depuis le site host.test\n\nRecharger ?");
    // Compares the beginning alone, where a missing file is called inaccessible and one of the
    // wrong size inutilisable.
    EXPECT_TRUE(FirstCatalogueQuestion("fr_FR", CatalogueState::Missing, "h").StartsWith(
        "Le fichier de traduction 'fr_FR.mo' est inaccessible.\n\n\n"));
    EXPECT_EQ(SecondCatalogueQuestion("h"), "Le fichier de traduction 'fr/fr_FR.mo' est inaccessible.\nL'application "
                                            "tentera de recharger une nouvelle version depuis le site h\n\nRecharger ?");
}

} // namespace
