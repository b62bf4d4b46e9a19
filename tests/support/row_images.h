// A list's row as one text: what a person reads in it and what the list keeps beside the texts
// (kind, item data, colours), so that two fills of a list can be held against each other whole.
#pragma once

#include <string>
#include <vector>

#include "view/transaction_list_fill.h"
#include "view/transaction_rows.h"

inline std::string RowImage(const TransactionRows& list, long row)
{
    std::string image = std::to_string(static_cast<int>(list.GetItemKind(row))) + "|" +
                        std::to_string(list.GetItemData(row)) + "|";
    if (const auto colour = list.GetItemBackgroundColour(row))
        image += "bg" + std::to_string(colour->red) + "," + std::to_string(colour->green) + "," +
                 std::to_string(colour->blue);
    if (const auto colour = list.GetItemTextColour(row))
        image += "fg" + std::to_string(colour->red);
    for (int column = 0; column <= kNoteColumn; ++column)
        image += "|" + list.GetItemUtf8(row, column);
    return image;
}

inline std::vector<std::string> RowImages(const TransactionRows& list)
{
    std::vector<std::string> images;
    for (long row = 0; row < list.GetItemCount(); ++row)
        images.push_back(RowImage(list, row));
    return images;
}
