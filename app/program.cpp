#include "app/program.h"

#include <QDir>
#include <QLabel>
#include <QWidget>

namespace qx {

struct Program::Screens {
    std::unique_ptr<QWidget> placeholder;
};

Program::Program(Platform &platform, const QString &folder, const QString &executable, const QStringList &arguments)
    : m_platform(platform), m_executable(executable), m_arguments(arguments), m_screens(new Screens)
{
    m_state.programFolder = folder;
}

Program::~Program() = default;

void Program::start()
{
    showScreen(ScreenId::Start);
}

void Program::showScreen(ScreenId id)
{
    if (id != ScreenId::Start || m_screens->placeholder)
        return;
    auto *label = new QLabel(QStringLiteral("Quorvix"));
    label->setAlignment(Qt::AlignCenter);
    label->resize(521, 296);
    m_screens->placeholder.reset(label);
    label->show();
}

void Program::closeScreen(ScreenId id)
{
    if (id == ScreenId::Start)
        m_screens->placeholder.reset();
}

bool Program::isOpen(ScreenId id) const
{
    return id == ScreenId::Start && m_screens->placeholder;
}

CommandLine parseCommandLine(const QStringList &arguments, const QString &executableFolder)
{
    CommandLine line{executableFolder, {}};
    const int at = arguments.indexOf(QStringLiteral("--folder"));
    if (at >= 0 && at + 1 < arguments.size()) {
        line.folder = QDir(arguments.at(at + 1)).absolutePath();
        line.restartArguments = {QStringLiteral("--folder"), line.folder};
    }
    return line;
}

}  // namespace qx
