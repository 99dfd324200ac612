// Start-up: the choice of the compiled-help file.
#include "shell/TolvexApp.h"

void CTolvexApp::ChooseFirstHelpFile(const CString&)
{
    m_strHelpFile.Empty();
}

void CTolvexApp::ChooseRemainingHelpFiles(const CString&)
{
}
