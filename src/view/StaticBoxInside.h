// The room a static box gives its children.
#pragma once

class wxStaticBox;

// The borders a sizer leaves around a box's children: GTK puts them in an inner area below the
// caption and inside the frame's lines, larger than the borders the toolkit port tells the sizer (no
// side border at all), so children laid out on those lose their right and bottom edges. Once the
// box has been placed, the inner area's real insets (under the caption as it is now); before, the
// caption's height and a frame line.
void StaticBoxBordersForSizer(const wxStaticBox* box, int* borderTop, int* borderOther);
