// A window's own picture as `xwd -id` reads it, and the X window dump files it writes.
#pragma once

#include <string>
#include <vector>

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // rows of 3 * width bytes, the top row first

    // Whether every pixel has the colour of the first: nothing was drawn there.
    bool OneColour() const;
    // The part of the picture inside the rectangle (clipped to the picture).
    RgbPicture Part(int x, int y, int width, int height) const;
};

// Reads a dump in the format `xwd` writes: a ZPixmap of 24 or 32 bits a pixel with colour masks (the
// visuals of a true-colour screen). False, with why, for any other file, or one cut short.
bool ReadXwdPicture(const std::string& file, RgbPicture& picture, std::string& why);

// Runs `xwd -id` on the X window of the DISPLAY screen and reads what it wrote. False, with why, when
// xwd fails (the window is gone or not viewable) or is not installed.
bool DumpWindowPicture(unsigned long xWindow, RgbPicture& picture, std::string& why);
