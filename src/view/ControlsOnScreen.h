// The controls of each shown window, published on its X window for the end-to-end tests, which
// drive the program from outside as a person does and find what they click by its label or name.
#pragma once

// When RAVELUND_PUBLISH_CONTROLS is set, each top-level window carries in its X property
// _RAVELUND_CONTROLS a UTF-8 text, a line a control or menu item, fields parted by tabs:
//   window <program or toolkit> (first: a window the toolkit made itself, a message box or a file
//     chooser, carries this line alone, from its mapping)
//   control <class> <label as shown> <name> <x> <y> <width> <height> <enabled 0/1> <has the keyboard 0/1>
//     (a shown control; a label-less one gives its tooltip; x and y from the X window's own origin)
//   menubar <menu label> <enabled 0/1> (a menu of a frame's menu bar, before its items)
//   menu <menu label> <item label> <enabled 0/1> <kind: item, separator or submenu>
//     (the items of a frame's menu bar in their order; a submenu's items follow it, their menu
//     label the path "Menu/Submenu")
// kept current at each idle time. Otherwise nothing is done.
void PublishControlsOnScreen();
