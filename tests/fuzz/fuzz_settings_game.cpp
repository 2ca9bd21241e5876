// The game screen's settings reader: any file gives settings the game can use (a way the
// menus know, a topic index within the store), and when it had to fall back to the defaults
// it wrote them. What it leaves in memory, written and read again, gives the same settings.

#include "core/platform.h"
#include "core/settings.h"
#include "tests/fuzz/fuzz_settings.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietPlatform platform;
    SharedState s;
    s.programFolder = fuzz::freshFolder();
    s.gOptionsOpened = size > 0 && (data[0] & 1);
    s.gTopicCount = 3;
    fuzz::writeFile(s.path(QStringLiteral("QX-Config.ini")), fuzz::bytes(data, size));

    eLoadDataGame(s, platform);
    QX_FUZZ_CHECK(s.gSettingsLoaded);
    QX_FUZZ_CHECK(s.gSelection >= 0 && s.gSelection <= 4);
    QX_FUZZ_CHECK(s.gTopicIndex <= s.gTopicCount);
    if (platform.beeps > 0) {
        // The failure path: defaults, written over the file.
        QX_FUZZ_CHECK(s.gDesign == 0 && s.gTopicIndex == 0 && s.gSavedTopic == 0 && s.gSoundOn && s.gFirstLetter);
        QX_FUZZ_CHECK(fuzz::fileLines(s) == settingsLines(s));
    }
    fuzz::checkRoundTrip(s, platform);
    return 0;
}
