// The one application object of the program. Constructed by the static
// initialisers before the framework's entry point runs.
#include "shell/TolvexApp.h"

CTolvexApp theApp;
