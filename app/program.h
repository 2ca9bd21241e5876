#pragma once

#include "core/platform.h"
#include "core/screens.h"
#include "core/shared_state.h"

#include <QObject>
#include <QString>
#include <memory>

namespace qx {

// Owns the shared state, the platform and the screens of one run of the game.
class Program : public QObject, public ScreenHost {
    Q_OBJECT
public:
    // folder: where the game keeps its files; executable: what a restart starts again;
    // arguments: what the restart passes on (such as --folder).
    Program(Platform &platform, const QString &folder, const QString &executable, const QStringList &arguments);
    ~Program() override;

    SharedState &state() { return m_state; }
    Platform &platform() { return m_platform; }
    const QString &executable() const { return m_executable; }
    const QStringList &restartArguments() const { return m_arguments; }

    void start();

    void showScreen(ScreenId id) override;
    void closeScreen(ScreenId id) override;
    bool isOpen(ScreenId id) const override;

private:
    Platform &m_platform;
    SharedState m_state;
    QString m_executable;
    QStringList m_arguments;
    struct Screens;
    std::unique_ptr<Screens> m_screens;
};

// The program's folder and restart arguments from the command line: --folder DIR, or the
// executable's own folder.
struct CommandLine {
    QString folder;
    QStringList restartArguments;
};
CommandLine parseCommandLine(const QStringList &arguments, const QString &executableFolder);

}  // namespace qx
