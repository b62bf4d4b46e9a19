// The shares-portfolio command stops while a share has no currency, which its quote needs.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "securities/share_register.h"
#include "store/general_base.h"
#include "support/temp_folder.h"

TEST(ShareCurrencyTest, OneShareWithoutCurrencyIsEnough)
{
    TempFolder folder;
    wxSQLite3Database general;
    const GeneralBaseOpening opening = OpenOrCreateGeneralBase(general, folder.Path(), "Ravelund");
    ASSERT_TRUE(opening.created) << opening.error;

    EXPECT_FALSE(HasShareWithoutCurrency(general));
    general.ExecuteUpdate("INSERT INTO Titres (Nom, Nombre, Devise) VALUES ('Air Liquide', 10, 'EUR'), "
                          "('Sony', 5, 'JPY')");
    EXPECT_FALSE(HasShareWithoutCurrency(general));
    // A share added without its currency takes the column's default, an empty text.
    general.ExecuteUpdate("INSERT INTO Titres (Nom, Nombre) VALUES ('O''Neil Inc', 0)");
    EXPECT_TRUE(HasShareWithoutCurrency(general));
    general.ExecuteUpdate("UPDATE Titres SET Devise = 'USD' WHERE Nom = 'O''Neil Inc'");
    EXPECT_FALSE(HasShareWithoutCurrency(general));
    general.ExecuteUpdate("DROP TABLE Titres");
    EXPECT_THROW(HasShareWithoutCurrency(general), wxSQLite3Exception);
}
