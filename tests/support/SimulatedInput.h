// The test's one input simulator. Each wxUIActionSimulator made opens its own connection to the
// X server and sleeps 50 ms before its first event: made afresh for every key, that was an eighth
// of a typing table's time, the program idle through it.
#pragma once

class wxUIActionSimulator;

// Defined in RealInput.cpp.
wxUIActionSimulator& SimulatedInput();
