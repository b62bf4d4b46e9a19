// The record of the categories editor.
#include "view/CategoriesRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(CategoriesDTX, wxObject);

CategoriesDTX& CategoriesDTX::operator=(const CategoriesDTX& other)
{
    if (this != &other) {
        annualBase = other.annualBase;
        pickMode = other.pickMode;
        generalBase = other.generalBase;
        modified = other.modified;
        annualBaseFiles = other.annualBaseFiles;
        prototypeBanks = other.prototypeBanks;
        prototypeCategories = other.prototypeCategories;
        prototypeInstruments = other.prototypeInstruments;
        transactionsChanged = other.transactionsChanged;
        selectedCategory = other.selectedCategory;
        pickedCategories = other.pickedCategories;
        pickOnFinish = other.pickOnFinish;
        categories = other.categories;
        dataFolder = other.dataFolder;
        font = other.font;
    }
    return *this;
}
