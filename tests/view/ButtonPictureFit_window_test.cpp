// The fit check on a button showing a picture: GTK draws the picture inside the button's border and
// padding, and nothing of it when it does not fit there, so a button forced to a small size shows an
// empty square. The check reports such a button as it reports a cut text.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "support/TextFit.h"
#include "support/WaitFor.h"

namespace button_picture_fit {

struct PictureCase {
    const char* name;
    wxSize size; // the button's forced size, or wxDefaultSize for GTK's own
    bool cut;
};

const PictureCase kPictureCases[] = {
    {"forced_20x20_hides_a_16x16_picture", wxSize(20, 20), true},
    {"gtk_sized_shows_it_whole", wxDefaultSize, false},
};

void PrintTo(const PictureCase& pictureCase, std::ostream* out) { *out << pictureCase.name; }

wxBitmap Picture16()
{
    wxBitmap picture(16, 16);
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(8, 2, 8, 14);
    dc.DrawLine(2, 8, 14, 8);
    dc.SelectObject(wxNullBitmap);
    return picture;
}

class ButtonPictureFit : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ButtonPictureFit, PictureLargerThanTheButtonsInsideIsReported)
{
    wxDialog dialog(nullptr, wxID_ANY, "pictures");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* button = new wxBitmapButton(&dialog, wxID_ANY, Picture16(), wxDefaultPosition, GetParam().size);
    sizer->Add(button, 0, wxALL, 10);
    dialog.SetSizerAndFit(sizer);
    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return button->IsShownOnScreen(); }));
    if (GetParam().size != wxDefaultSize) {
        ASSERT_EQ(button->GetSize(), GetParam().size);
    }

    wxString cuts;
    for (const wxString& cut : TextsCut(&dialog))
        cuts += cut + "\n";
    if (GetParam().cut)
        EXPECT_TRUE(cuts.Contains("wxBitmapButton 'picture 16x16': needs 16x16")) << cuts;
    else
        EXPECT_TRUE(cuts.empty()) << cuts;
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonPictureFit, ::testing::ValuesIn(kPictureCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace button_picture_fit
