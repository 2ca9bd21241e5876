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
    // The windows come and go as screens hand over to one another; the run ends when Program
    // says its last screen closed, not when Qt sees no window for a moment.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&program, &qx::Program::lastScreenClosed, &app, &QApplication::quit, Qt::QueuedConnection);
    program.start();
    return app.exec();
}
