// The small pictures of the query dialog, as XPM data compiled into the program.
#include "queries/InterroPictures.h"

#include <cstring>

namespace {

// In an XPM, the first string gives width, height, number of colours and characters per pixel.
// Here "16 16 4 1" means four colour lines follow, then 16 rows of 16 characters. The array
// carries no length of its own, so a reader relies on these counts: a colour or row added or
// removed must be matched in the first string. The colour None leaves a pixel transparent.
const char* const showDateXpm[] = {
    "16 16 4 1",
    ". c None",
    "# c #404040",
    "R c #C03030",
    "w c #FFFFFF",
    "................",
    ".##############.",
    ".#RRRRRRRRRRRR#.",
    ".#RRRRRRRRRRRR#.",
    ".##############.",
    ".#wwwwwwwwwwww#.",
    ".#w#w#w#w#w#ww#.",
    ".#wwwwwwwwwwww#.",
    ".#w#w#w#w#w#ww#.",
    ".#wwwwwwwwwwww#.",
    ".#w#w#w#w#w#ww#.",
    ".#wwwwwwwwwwww#.",
    ".#w#w#w#wwwwww#.",
    ".#wwwwwwwwwwww#.",
    ".##############.",
    "................",
};

// Pixel for pixel the drawing of showDateXpm, with only the colour lines turned to greys. A change
// to the shape in one has to be made in the other, or the button's picture would shift when its
// state changes.
const char* const showDateDisabledXpm[] = {
    "16 16 4 1",
    ". c None",
    "# c #A0A0A0",
    "R c #C8C8C8",
    "w c #F0F0F0",
    "................",
    ".##############.",
    ".#RRRRRRRRRRRR#.",
    ".#RRRRRRRRRRRR#.",
    ".##############.",
    ".#wwwwwwwwwwww#.",
    ".#w#w#w#w#w#ww#.",
    ".#wwwwwwwwwwww#.",
    ".#w#w#w#w#w#ww#.",
    ".#wwwwwwwwwwww#.",
    ".#w#w#w#w#w#ww#.",
    ".#wwwwwwwwwwww#.",
    ".#w#w#w#wwwwww#.",
    ".#wwwwwwwwwwww#.",
    ".##############.",
    "................",
};

// Two colours only, so the header says 2 and the rows start at the fourth string.
const char* const delXpm[] = {
    "16 16 2 1",
    ". c None",
    "R c #C03030",
    "................",
    ".RR..........RR.",
    ".RRR........RRR.",
    "..RRR......RRR..",
    "...RRR....RRR...",
    "....RRR..RRR....",
    ".....RRRRRR.....",
    "......RRRR......",
    "......RRRR......",
    ".....RRRRRR.....",
    "....RRR..RRR....",
    "...RRR....RRR...",
    "..RRR......RRR..",
    ".RRR........RRR.",
    ".RR..........RR.",
    "................",
};

const char* const letterXpm[] = {
    "16 16 2 1",
    ". c None",
    "# c #202080",
    "................",
    ".......##.......",
    "......####......",
    "......#..#......",
    ".....##..##.....",
    ".....#....#.....",
    "....##....##....",
    "....#......#....",
    "...##########...",
    "...#........#...",
    "..##........##..",
    "..#..........#..",
    ".##..........##.",
    ".#............#.",
    "................",
    "................",
};

} // namespace

// The pointer returned leads to static data: it stays valid for the whole run and must not be
// freed.
const char* const* FindInterroPicture(const char* name)
{
    struct Entry {
        const char* name;
        const char* const* data;
    };
    static const Entry pictures[] = {
        {"ShowDate.xpm", showDateXpm}, {"ShowDateDisabled.xpm", showDateDisabledXpm},
        {"Del.xpm", delXpm},           {"A.xpm", letterXpm},
    };
    // strcmp has undefined behaviour on a null pointer, so null is answered before the search.
    if (!name)
        return nullptr;
    // The comparison is case-sensitive and takes the whole name: "del.xpm" or "Del" finds nothing.
    for (const Entry& entry : pictures)
        if (std::strcmp(entry.name, name) == 0)
            return entry.data;
    return nullptr;
}
