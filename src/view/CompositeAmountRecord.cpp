// The record of the composite amount dialog.
#include "view/CompositeAmountRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompositeAmountDTX, wxObject);
