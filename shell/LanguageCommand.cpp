// The "Languages..." command of the options menu.
#include "shell/TolvexApp.h"

#include "langres/TranslateText.h"
#include "shell/Languages.h"
#include "shell/ProductSettings.h"

void CTolvexApp::ChooseLanguageInDialog()
{
    CLanguages dialog(nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // The pack in use stays; the choice is what the next start reads.
    AfxMessageBox(TranslateText(L"Languages.NewLanguageActive",
                                L"The application will use the new language the next time the application is started"),
                  MB_OK | MB_ICONINFORMATION);
    WriteProfileString(settings::kGeneralSection, settings::kLanguage, dialog.GetSelectedLanguage());
}
