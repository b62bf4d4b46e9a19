// Font propagation through a sizer's items, for the main window's control band.
#pragma once

class wxFont;
class wxSizer;

// Window items get the font; a static-box sizer's box too; sub-sizers are walked; no layout here.
void SetSizerFontRecursively(wxSizer* sizer, const wxFont& font);
