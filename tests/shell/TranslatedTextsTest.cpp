// The shell's texts in a translated program: each one is asked for by its own
// key, so a pack that translates the key changes it, and the placeholders the
// shell fills are filled in the translated text as in the English default.
#include "shell/AboutText.h"
#include "shell/AutoplayHandlers.h"

#include "tests/shell/TestTolvexApp.h"
#include "tests/support/CurrentLanguagePack.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(TranslatedTextsTest, JobTextsComeFromTheCurrentPack)
{
    CurrentLanguagePack pack({
        { L"ProjectSelect.Slogan", L"Brennen Sie %DTCANDLIST% ganz leicht." },
        { L"ProblemReport.TaskDesc.Variant", L"Bitte das Formular ganz ausfuellen." },
        { L"ProblemReport.ReportExplanation", L"Antwort binnen zwei Werktagen." },
        { L"ProblemReport.DefaultTitle", L"Fehlerbericht %APPNAME%" },
    });
    TestTolvexApp app;

    app.PrepareMorlixJob();

    EXPECT_EQ(app.m_strSlogan, L"Brennen Sie %DTCANDLIST% ganz leicht.");
    EXPECT_EQ(WideAt(FieldAt(app.m_jobDescriptor, 108)), L"Fehlerbericht %APPNAME%") << "reportTitle";
    EXPECT_EQ(WideAt(FieldAt(app.m_jobDescriptor, 240)), L"Bitte das Formular ganz ausfuellen.") << "reportTaskText";
    EXPECT_EQ(WideAt(FieldAt(app.m_jobDescriptor, 244)), L"Antwort binnen zwei Werktagen.") << "reportExplanation";
}

TEST(TranslatedTextsTest, AutoplayActionsAndAboutWordsComeFromTheCurrentPack)
{
    CurrentLanguagePack pack({
        { L"CTolvex.Autoplay.BurnDisc", L"%IMPORTANTDTCS% brennen" },
        { L"CTolvex.Autoplay.CopyDisc", L"%IMPORTANTDTCS% kopieren" },
        { L"CTolvex.Autoplay.RipAudioCD", L"Audio-CD auslesen" },
        { L"CAboutBox.Documentation", L"Dokumentation" },
        { L"CAboutBox.Graphics", L"Grafik" },
    });

    const std::vector<AutoplayHandler> handlers = MakeAutoplayHandlers(L"Korvalis Zephrane 8");

    ASSERT_EQ(handlers.size(), 3u);
    EXPECT_EQ(handlers[0].action, L"CD/DVD brennen");
    EXPECT_EQ(handlers[1].action, L"CD/DVD kopieren");
    EXPECT_EQ(handlers[2].action, L"Audio-CD auslesen");
    EXPECT_EQ(MakeAboutText(L"<p>%DOCUMENTATION%, %GRAPHICS%</p>"), L"<p>Dokumentation, Grafik</p>");
}

} // namespace
