#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QFileDevice;

namespace qx {

// The game's text files are Windows-1252 with CR LF line ends. On reading, a lone CR also
// ends a line, the LF of a CR LF is dropped, a lone LF is an ordinary character, and a final
// line end adds no empty line. No real topic or setting comes near kMaxLineLength characters
// on a line; a longer line keeps its first kMaxLineLength characters and the rest of it is
// skipped, so whatever a file holds, reading it costs bounded memory and time.

constexpr qsizetype kMaxLineLength = 4096;

enum class LetterCase {
    AsWritten,
    Capitals,  // as QString::toUpper gives them, as the topics are stored
};

struct TextLines {
    QStringList lines;
    bool complete = true;  // false when reading stopped at maxLines with more text after it
};

// Reads up to maxLines lines (all when maxLines < 0). nullopt when the file cannot be opened
// or read (missing, a folder, no permission).
std::optional<TextLines> readTextLines(const QString &path, int maxLines = -1,
                                       LetterCase letterCase = LetterCase::AsWritten);

// The same lines one after another in one string, each ending where ends says: the loader's
// form, which keeps a topic in one allocation. Fails as readTextLines does.
struct TextBlock {
    QString text;
    QList<qsizetype> ends;
    bool complete = true;
};
std::optional<TextBlock> readTextBlock(const QString &path, int maxLines = -1,
                                       LetterCase letterCase = LetterCase::AsWritten);

// The steps of one atomic save, as writeTextLines takes them. saveFileAt gives the game's own
// (a temporary file beside the old one, synced, renamed over it); Platform::saveFile hands one
// out, so that a test can give the screens a file that fails at a step of its choosing.
class SaveFile {
public:
    virtual ~SaveFile() = default;
    virtual bool open() = 0;
    // Every byte handed to the file, or false.
    virtual bool write(const QByteArray &bytes) = 0;
    // The bytes reach the file and the file system has taken them (a full disk shows here).
    virtual bool flush() = 0;
    virtual bool commit() = 0;
    // Gives up the save: the old file stays whole and no temporary file is left.
    virtual void cancel() = 0;
};
std::unique_ptr<SaveFile> saveFileAt(const QString &path);

// Writes each line followed by CR LF, atomically: when opening, any write, the flush or the
// commit fails (a full disk, a missing folder), the save is cancelled, the old file stays
// whole and false is returned. A character outside Windows-1252 is written as the substitute
// byte 0x1A; the topic inventor's boxes never hold one (keepWindows1252).
bool writeTextLines(SaveFile &file, const QStringList &lines);
bool writeTextLines(const QString &path, const QStringList &lines);

// The steps of a save into a file the caller has just created for it (empty, opened for
// writing, its own): no temporary file, no rename and no sync, as cp writes a new file, so
// that writing many new files costs no more than their bytes. There is no old file to keep
// whole; the caller removes a file the save (or its close) fails on.
std::unique_ptr<SaveFile> newFileSave(QFileDevice &file);

// A text to read rather than to parse (the help manual): decoded as a plain word list is
// (UTF-8 when the bytes are valid UTF-8, else Windows-1252), every line end (CR LF, a lone CR,
// a lone LF) as "\n". At most maxBytes of the file are read, so any file opens at once; a
// longer one is cut at the last whole character within them.
// nullopt when the file cannot be opened or read.
std::optional<QString> readDocument(const QString &path, qint64 maxBytes);

// The single-byte code page conversions.
QString decodeWindows1252(const QByteArray &bytes);
QByteArray encodeWindows1252(const QString &text);

// The text of a plain list or document: UTF-8 (with or without its byte order mark) when the
// bytes are valid UTF-8, UTF-16 when they start with its byte order mark, Windows-1252
// otherwise. The one decoder of text that comes from outside the game's own files.
QString decodePlainText(const QByteArray &bytes);

}  // namespace qx
