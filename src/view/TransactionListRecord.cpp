// The record of the list-of-transactions window.
#include "view/TransactionListRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(DetailDesOperationsDTX, wxObject);

