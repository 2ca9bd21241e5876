// The settings screen's reader: any file gives a design the screen can mark (0-3) and a way
// the game menus know (0-4); it only ever switches options on (the failure path sets the
// screen's four from its check marks); and when it fell back to its
// defaults it beeped and wrote them with the Wikipedia mark. Written and read again, what it
// leaves in memory gives the same settings.

#include "tests/fuzz/fuzz_settings.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietPlatform platform;
    SharedState s;
    s.programFolder = fuzz::freshFolder();
    // Options already on before the reading, from the first byte: they must stay on.
    const uint8_t before = size > 0 ? data[0] : 0;
    s.gSoundOn = before & 1;
    s.gHardScore = before & 2;
    s.gColorTransition = before & 4;
    s.gSavedTopic = 7;
    fuzz::writeFile(s.path(QStringLiteral("QX-Config.ini")), fuzz::bytes(data, size));

    SettingsChecks checks;
    const bool read = eLoadDataOptions(s, platform, &checks);
    QX_FUZZ_CHECK(s.gDesign >= 0 && s.gDesign <= 3);
    QX_FUZZ_CHECK(s.gSelection >= 0 && s.gSelection <= 4);
    QX_FUZZ_CHECK(!(before & 1) || s.gSoundOn);
    // Only the failure path may switch the screen's four options, to its check marks.
    QX_FUZZ_CHECK(!(before & 2) || s.gHardScore || (!read && !checks.hardScore));
    QX_FUZZ_CHECK(!(before & 4) || s.gColorTransition);
    QX_FUZZ_CHECK(s.gSavedTopic == 7);
    QX_FUZZ_CHECK(read == (platform.beeps == 0));
    if (!read) {
        QX_FUZZ_CHECK(s.gDesign == 0 && s.gSoundOn && s.gFirstLetter && checks.wikipedia && s.gUseWikipedia);
        QX_FUZZ_CHECK(fuzz::fileLines(s) == settingsLines(s));
    }
    fuzz::checkRoundTrip(s, platform);
    return 0;
}
