#include "app/program.h"
#include "ui/qt_platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvix"));
    const qx::CommandLine line = qx::parseCommandLine(app.arguments().mid(1), QApplication::applicationDirPath());
    qx::QtPlatform platform;
    qx::Program program(platform, line.folder, QApplication::applicationFilePath(), line.restartArguments);
    program.start();
    return app.exec();
}
