/*
 * Gives a test its own temporary folder, with raw file access and a state that points to it, and
 * quiets known messages. Failures to set up or write end the test program through qFatal, so
 * callers need no checks.
 */
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace qx {

ProgramFolder::ProgramFolder()
{
    if (!m_dir.isValid())
        qFatal("cannot create a temporary program folder");
}

void ProgramFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString target = file(name);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(target));
}

QByteArray ProgramFolder::read(const QString &name) const
{
    QFile f(file(name));
    // A file that cannot be opened reads as empty, just like one with no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

SharedState ProgramFolder::state() const
{
    SharedState s;
    s.programFolder = path();
    return s;
}

namespace {

QtMessageHandler g_previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen plugin cannot do these and says so on every window.
    if (message.contains(QLatin1String("propagateSizeHints")) || message.contains(QLatin1String("openUrl")))
        return;
    if (g_previous)
        g_previous(type, context, message);
}

}  // namespace

void installTestMessageFilter()
{
    // Install it once: a second call would get filter back as the previous handler, and filter
    // would then call itself without end.
    g_previous = qInstallMessageHandler(filter);
}

}  // namespace qx
