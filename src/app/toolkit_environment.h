// The toolkit's settings the program starts with, the same for the program and its window tests.
#pragma once

// Sets what GTK reads from the environment when it starts; call it before GTK starts. A setting the
// user gave in the environment is kept.
void PrepareToolkitEnvironment();
