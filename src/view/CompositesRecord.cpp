// The record of the groups editor.
#include "view/CompositesRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompositesDTX, wxObject);

CompositesDTX& CompositesDTX::operator=(const CompositesDTX& other)
{
    if (this != &other) {
        db = other.db;
        candidatesLabel = other.candidatesLabel;
        currencies = other.currencies;
        font = other.font;
        groupLabel = other.groupLabel;
        candidates = other.candidates;
        groupRows = other.groupRows;
        kindLabel = other.kindLabel;
        groupKindLabels = other.groupKindLabels;
        accounts = other.accounts;
        namePrompt = other.namePrompt;
        consolidatedAccount = other.consolidatedAccount;
        kind = other.kind;
        accountTypes = other.accountTypes;
    }
    return *this;
}
