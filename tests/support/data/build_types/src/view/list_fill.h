// The view's fill, which a forced include would bring into the store.
#pragma once

int FillList();
