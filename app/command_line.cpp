/*
 * Turns the argument list into one CommandLine value: an action, plus either the values that
 * action needs or a finished text to print. The terminal's language is settled first from the
 * environment and then runs through Texts into every message. The options are declared on a
 * parser, the list is parsed, and a chain of checks takes the first case that fits, so the order
 * of the checks decides which complaint the user sees. A refusal joins its reason to the usage
 * text, and no check prints or exits by itself; the caller acts on the result.
 */
#include "app/command_line.h"

#include "net/net_discovery.h"

#include <QCommandLineParser>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace qx {

namespace {

// These names serve the declarations, the checks and restartArguments alike, so renaming an option
// here changes it everywhere except in the message and help texts, which spell it out.
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kFolder = QStringLiteral("folder");
const QString kImport = QStringLiteral("import");
const QString kNetwork = QStringLiteral("network");
const QString kStats = QStringLiteral("stats");
const QString kCsv = QStringLiteral("csv");

// The command line's texts in the terminal's language.
class Texts {
public:
    explicit Texts(bool spanish) : m_spanish(spanish) {}
    QString operator()(const char *spanish, const char *english) const
    {
        // Both literals hold UTF-8 (accents, ñ), hence fromUtf8 rather than a Latin-1 conversion,
        // which would garble them.
        return QString::fromUtf8(m_spanish ? spanish : english);
    }
    bool spanish() const { return m_spanish; }

private:
    bool m_spanish;
};

// An option declared with a value name as its last argument takes a value; one without it is a
// plain flag. The value name is therefore more than help text: dropping it would change how the
// line is parsed.
void addOptions(QCommandLineParser &parser, const Texts &t)
{
    parser.setApplicationDescription(t("Quorvix, un juego del ahorcado en español o en inglés.",
                                       "Quorvix, a hangman word game in Spanish or English."));
    // Our own --help and --version: Qt's helpers would also offer --help-all, whose Qt options
    // (-platform, -style...) this early parser does not accept.
    parser.addOption({{QStringLiteral("h"), kHelp}, t("Muestra esta ayuda y termina.", "Show this help and exit.")});
    parser.addOption({{QStringLiteral("v"), kVersion}, t("Muestra la versión y termina.", "Show the version and exit.")});
    parser.addOption({kFolder,
                      t("Guarda los archivos del jugador (configuración, temas, English.txt) en CARPETA; "
                        "se crea si falta.",
                        "Keep the player's files (settings, topics, English.txt) in DIR; "
                        "it is created when missing."),
                      t("CARPETA", "DIR")});
    // A flag without a value of its own: the files arrive as positional arguments, so "--import
    // a.kvtml b.txt" yields two files after a single option.
    parser.addOption({kImport,
                      t("Convierte las listas de palabras ARCHIVO... (archivos de vocabulario de KDE, *.kvtml, o de "
                        "texto con una frase por línea, de hasta 16 MiB) en temas de la carpeta del jugador, sin "
                        "ventana, y termina.",
                        "Turn the word lists FILE... (KDE vocabulary files, *.kvtml, or text files "
                        "with one phrase per line, up to 16 MiB each) into topics in the player's folder, without "
                        "a window, and exit.")});
    parser.addOption({kNetwork,
                      t("El juego en red escucha, se anuncia y busca anfitriones sólo en DIRECCIÓN (127.0.0.1: sólo "
                        "en este ordenador), no en la red local; el anfitrión escucha en PUERTO (47475 si no se da).",
                        "Network play listens, announces and looks for hosts on ADDRESS only (127.0.0.1: this "
                        "computer alone), not on the local network; the host listens on PORT (47475 unless given)."),
                      t("DIRECCIÓN[:PUERTO]", "ADDRESS[:PORT]")});
    parser.addOption({kStats,
                      t("Muestra las estadísticas de las partidas registradas en la carpeta del jugador, sin "
                        "ventana, y termina.",
                        "Show the statistics of the games recorded in the player's folder, without a window, "
                        "and exit.")});
    parser.addOption({kCsv,
                      t("Con --stats: escribe todas las partidas en ARCHIVO como CSV (UTF-8, con una fila de "
                        "títulos) en lugar de mostrarlas; \"-\" es la salida estándar.",
                        "With --stats: write every game into FILE as CSV (UTF-8, with a header row) instead of "
                        "showing the statistics; \"-\" is standard output."),
                      t("ARCHIVO", "FILE")});
    // This only feeds the help text. The parser accepts positional arguments with or without it,
    // which is why parseCommandLine has to refuse stray ones itself.
    parser.addPositionalArgument(t("ARCHIVO", "FILE"), t("Con --import: una lista de palabras.", "With --import: a word list to import."),
                                 t("[ARCHIVO...]", "[FILE...]"));
}

QString usage(const QCommandLineParser &parser, const Texts &t)
{
    // "Usage: <name> [options]": without a QCoreApplication the parser does not know the
    // program's name, and with one it would show the path it was started by. Qt's own words
    // come untranslated before an application exists, so they are given in Spanish here.
    QString text = parser.helpText();
    // The name is the word between the first two spaces. In "Usage: X [options]" the first space
    // is at 6, so start is 7, the next space is at 8, and one character is replaced.
    const qsizetype start = text.indexOf(u' ') + 1;
    text.replace(start, text.indexOf(u' ', start) - start, QStringLiteral("quorvix"));
    if (t.spanish()) {
        // This has to follow the replacement of the name, since the searched text contains
        // "quorvix". A heading that is not found is left as it is, so a different wording from Qt
        // would show in English rather than fail.
        text.replace(QStringLiteral("Usage: quorvix [options]"), QStringLiteral("Uso: quorvix [opciones]"));
        text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nOpciones:\n"));
        text.replace(QStringLiteral("\nArguments:\n"), QStringLiteral("\nArgumentos:\n"));
    }
    return text;
}

// The parser's own error, in Spanish when the terminal speaks it.
QString parserError(const QCommandLineParser &parser, const Texts &t)
{
    const QString text = parser.errorText();
    if (!t.spanish())
        return text;
    static const struct {
        const char *english;
        const char *spanish;
    } errors[] = {
        {"^Unknown option '(.*)'\\.$", "Opción desconocida '%1'."},
        {"^Unknown options: (.*)\\.$", "Opciones desconocidas: %1."},
        {"^Missing value after '(.*)'\\.$", "Falta el valor después de '%1'."},
        {"^Unexpected value after '(.*)'\\.$", "Valor inesperado después de '%1'."},
    };
    // The first matching pattern wins and its captured part fills %1: "Unknown option 'foo'."
    // becomes "Opción desconocida 'foo'." A text that matches none of them is returned in Qt's own
    // words.
    for (const auto &error : errors) {
        const QRegularExpressionMatch match = QRegularExpression(QString::fromUtf8(error.english)).match(text);
        if (match.hasMatch())
            return QString::fromUtf8(error.spanish).arg(match.captured(1));
    }
    return text;
}

}  // namespace

bool spanishTerminal(const QProcessEnvironment &environment)
{
    // gettext's order: the first of these that is set and not empty speaks for the terminal.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(name));
        // The first non-empty variable decides even when it is not Spanish: LANGUAGE=en with
        // LANG=es_ES.UTF-8 gives English. The prefix test accepts "es" as well as "es_MX.UTF-8".
        if (!value.isEmpty())
            return value.startsWith(QStringLiteral("es"));
    }
    return false;
}

CommandLine parseCommandLine(const QStringList &arguments, bool spanish)
{
    const Texts t(spanish);
    QCommandLineParser parser;
    addOptions(parser, t);
    CommandLine line;
    line.spanish = spanish;
    // parse() reports failure through its result, whereas process() would print and exit by itself
    // and needs an application object, which does not exist yet.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Refuse;
        line.text = parserError(parser, t) + QLatin1String("\n\n") + usage(parser, t);
    } else if (!parser.isSet(kImport) && !parser.positionalArguments().isEmpty()) {
        // Stray words are refused ahead of --help and --version, so "--help foo" is an error.
        // Without this check a forgotten --import would simply open the game.
        line.action = CommandLine::Action::Refuse;
        line.text = t("Argumento inesperado '%1'.\n\n", "Unexpected argument '%1'.\n\n").arg(parser.positionalArguments().constFirst())
            + usage(parser, t);
    } else if (parser.isSet(kHelp)) {
        // From here on help outranks the checks below: "--help --csv x" prints the usage instead
        // of complaining about the missing --stats.
        line.action = CommandLine::Action::Print;
        line.text = usage(parser, t);
    } else if (parser.isSet(kVersion)) {
        line.action = CommandLine::Action::Print;
        // QX_VERSION is a string literal, joined to its neighbours at compile time. The line break
        // is needed because main() writes the text with fputs, which adds none.
        line.text = QStringLiteral("Quorvix " QX_VERSION "\n");
    } else if (parser.isSet(kFolder) && parser.value(kFolder).isEmpty()) {
        // "--folder=" sets the option with an empty value. An empty folder means "not given" to
        // choosePlayerFolder, so letting it through would silently use the default folder.
        line.action = CommandLine::Action::Refuse;
        line.text = t("La opción --folder necesita el nombre de una carpeta.\n\n", "The option --folder needs a folder name.\n\n")
            + usage(parser, t);
    } else if (parser.isSet(kNetwork) && !parseHostAddress(parser.value(kNetwork), &line.network, &line.networkPort)) {
        // The condition hands line's own fields to parseHostAddress, so the address is emptied
        // here and a refused line carries none.
        line.network.clear();
        line.action = CommandLine::Action::Refuse;
        line.text = t("La opción --network necesita una dirección IP, con un puerto si se quiere (1-65535).\n\n",
                      "The option --network needs an IP address, with a port if wanted (1-65535).\n\n")
            + usage(parser, t);
    } else if (parser.isSet(kImport) && parser.positionalArguments().isEmpty()) {
        line.action = CommandLine::Action::Refuse;
        line.text = t("La opción --import necesita al menos un archivo.\n\n", "The option --import needs at least one file.\n\n")
            + usage(parser, t);
    } else if (parser.isSet(kCsv) && !parser.isSet(kStats)) {
        // Left alone, --csv without --stats would reach the last branch as Play and open the game
        // with the file name ignored.
        line.action = CommandLine::Action::Refuse;
        line.text = t("La opción --csv va con --stats.\n\n", "The option --csv goes with --stats.\n\n") + usage(parser, t);
    } else if (parser.isSet(kCsv) && parser.value(kCsv).isEmpty()) {
        // An empty csvFile stands for printing the figures, so an empty name cannot also mean a
        // file. "-" is not empty and passes through unchanged.
        line.action = CommandLine::Action::Refuse;
        line.text = t("La opción --csv necesita el nombre de un archivo.\n\n", "The option --csv needs a file name.\n\n")
            + usage(parser, t);
    } else if (parser.isSet(kStats) && parser.isSet(kImport)) {
        // A line has one action, and the branch below tests --stats first, so the import would be
        // dropped without a word.
        line.action = CommandLine::Action::Refuse;
        line.text = t("Las opciones --stats e --import no van juntas.\n\n",
                      "The options --stats and --import do not go together.\n\n")
            + usage(parser, t);
    } else {
        // Values are copied only once every check has passed; an option that was not given reads
        // as an empty string. The network fields need no copy, having been filled by the --network
        // condition above. With neither --stats nor --import the action keeps its default, Play.
        line.folder = parser.value(kFolder);
        if (parser.isSet(kStats)) {
            line.action = CommandLine::Action::Stats;
            line.csvFile = parser.value(kCsv);
        } else if (parser.isSet(kImport)) {
            line.action = CommandLine::Action::Import;
            line.importFiles = parser.positionalArguments();
        }
    }
    return line;
}

QStringList restartArguments(const QString &absoluteFolder)
{
    // Option and folder are separate list elements, so a path with spaces needs no quoting.
    return {QLatin1String("--") + kFolder, absoluteFolder};
}

}  // namespace qx
