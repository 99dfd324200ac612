// The "Languages..." command of the options menu.
#include "shell/TolvexApp.h"

void CTolvexApp::ChooseLanguageInDialog()
{
}
