#pragma once

#include "core/shared_state.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace qx {

// A fresh, empty program folder for one test, removed afterwards.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Writes raw bytes to a file of the folder, creating the folders on its way.
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    // The same by a name's own bytes ("Temas/CAF\xC9.txt"), which need not be UTF-8 and which
    // Qt's file classes cannot reach; names() lists a folder of the program folder so, sorted.
    void writeNamed(const QByteArray &name, const QByteArray &bytes) const;
    QByteArray readNamed(const QByteArray &name) const;
    QList<QByteArray> names(const QByteArray &folder) const;

    // A state whose programFolder is this folder.
    SharedState state() const;

private:
    QTemporaryDir m_dir;
};

// Filters the offscreen platform's known noise and lets every other message through.
void installTestMessageFilter();

}  // namespace qx
