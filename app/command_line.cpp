#include "app/command_line.h"

#include <QCommandLineParser>

namespace qx {

namespace {

const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kFolder = QStringLiteral("folder");

void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Quorvix, a hangman word game in Spanish or English."));
    // Our own --help and --version: Qt's helpers would also offer --help-all, whose Qt options
    // (-platform, -style...) this early parser does not accept.
    parser.addOption({{QStringLiteral("h"), kHelp}, QStringLiteral("Show this help and exit.")});
    parser.addOption({{QStringLiteral("v"), kVersion}, QStringLiteral("Show the version and exit.")});
    parser.addOption({kFolder,
                      QStringLiteral("Keep the player's files (settings, topics, English.txt) in DIR; "
                                     "it is created when missing."),
                      QStringLiteral("DIR")});
}

QString usage(const QCommandLineParser &parser)
{
    // "Usage: <name> [options]": without a QCoreApplication the parser does not know the
    // program's name, and with one it would show the path it was started by.
    QString text = parser.helpText();
    const qsizetype start = text.indexOf(u' ') + 1;
    return text.replace(start, text.indexOf(u' ', start) - start, QStringLiteral("quorvix"));
}

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Refuse;
        line.text = parser.errorText() + QLatin1String("\n\n") + usage(parser);
    } else if (!parser.positionalArguments().isEmpty()) {
        line.action = CommandLine::Action::Refuse;
        line.text = QStringLiteral("Unexpected argument '%1'.\n\n").arg(parser.positionalArguments().constFirst())
            + usage(parser);
    } else if (parser.isSet(kHelp)) {
        line.action = CommandLine::Action::Print;
        line.text = usage(parser);
    } else if (parser.isSet(kVersion)) {
        line.action = CommandLine::Action::Print;
        line.text = QStringLiteral("Quorvix " QX_VERSION "\n");
    } else if (parser.isSet(kFolder) && parser.value(kFolder).isEmpty()) {
        line.action = CommandLine::Action::Refuse;
        line.text = QStringLiteral("The option --folder needs a folder name.\n\n") + usage(parser);
    } else {
        line.folder = parser.value(kFolder);
    }
    return line;
}

QStringList restartArguments(const QString &absoluteFolder)
{
    return {QLatin1String("--") + kFolder, absoluteFolder};
}

}  // namespace qx
