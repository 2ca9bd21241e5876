// The window title, the slogans and the welcome line.

#include "game/frm_game.h"

#include "core/game_rules.h"
#include "core/platform.h"
#include "core/spoken.h"

#include <cmath>

namespace qx {

// Fills one TitleInputs, so the visible window title and the accessible name are built from the
// same values. Outside the tour case tourPosition keeps the default that TitleInputs gives it.
void FrmGame::eChangeTitle()
{
    const SharedState &s = state();
    TitleInputs in;
    in.modeCaption = lblMode->caption();
    in.classic = s.gClassicMode;
    in.gamesPlayed = s.gGamesPlayed;
    in.hardScore = s.gHardScore;
    in.againstClock = s.gAgainstClock;
    in.selection = s.gSelection;
    in.english = s.gEnglish;
    // The tour position is only asked for when it is shown.
    if (s.gSelection == 2 && !s.gClassicMode)
        in.tourPosition = ePutWhere();
    setWindowTitle(gameTitle(in));
    setAccessibleName(spokenGameTitle(in));
}

void FrmGame::ePutSomeLucky()
{
    // The two lists run in parallel: one index picks the same slogan in either language, so
    // entries have to be added, removed or reordered in both. A list with fewer than ten strings
    // would still compile, with null pointers at its end.
    static const char *const spanish[10] = {
        "¡Salva al ahorcado con tus habilidades!",
        "Cada ahorcado, cada familia sin un padre de palitos. ¡Sálvalo!",
        "Veintisiete letras, diez números, ¡decide bien!",
        "Juega con temas ilimitados, ¡hasta 50 frases en cada uno!",
        "Experimenta y juega con diferentes opciones, ¡te gustará!",
        "¿Muy fácil? Intenta jugar con letras ocultas.",
        "Reta a tus amigos; ¡a un oponente digno!",
        "¡Quorvix trae diferentes experiencias a intentar!",
        "¡Consigue todos los puntos que puedas! ¡Supérate!",
        "Si haces trampa te engañas a ti mismo.",
    };
    static const char *const english[10] = {
        "Save the hangman with your skills!",
        "Every hangman, every stick figure family without a father. Save him!",
        "Twenty-seven letters, ten numbers, decide well!",
        "Play with unlimited topics, up to 50 phrases in each!",
        "Experience and play with different options, you'll like it!",
        "Too easy? Try to play with hidden letters.",
        "Challenge your friends; a worthy opponent!",
        "Quorvix brings different experiences to try!",
        "Get as many points as you can! Get over it!",
        "If you cheat, you fool yourself.",
    };
    // A draw of 0.37 gives 3.7, and floor makes that index 3. The bounds hold the index within 0
    // to 9, so even a draw of exactly 1 would pick the last slogan.
    const int k = qBound(0, int(std::floor(10 * platform().random())), 9);
    lblHey->setCaption(QString::fromUtf8(state().gEnglish ? english[k] : spanish[k]));
}

}  // namespace qx
