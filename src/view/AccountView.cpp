// The account view's own part: what it hands the dialogs its commands open.
#include "view/AccountView.h"

#include "view/books.h"

BooksOnBases AccountView::Host()
{
    return BooksOnBases(TheBooks().Bases().AnnualBase(), TheBooks().Bases().GeneralBase(), &Windows());
}
