// The floor the start-up benchmark compares the game with: a bare Qt window of the splash
// window's size, shown as soon as the application object exists, with nothing else to do.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(521, 296);  // 7815 by 4440 twips
    window.show();
    return app.exec();
}
