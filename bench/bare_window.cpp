// The floors the start-up benchmark compares the game with: a bare Qt window of the splash
// window's size, shown as soon as the application object exists, with nothing else to do;
// with --caption it also shows the splash's title in a named font, so that it pays the font set-up (the font
// database and fontconfig), which any window with a caption pays and an empty one never does.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(521, 296);  // 7815 by 4440 twips
    if (QApplication::arguments().contains(QStringLiteral("--caption"))) {
        // The splash's title as the game draws it where Segoe UI is missing.
        auto *caption = new QLabel(QStringLiteral("Quorvix"), &window);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(35);
        font.setBold(true);
        caption->setFont(font);
        caption->setGeometry(0, 128, 290, 57);
    }
    window.show();
    return app.exec();
}
