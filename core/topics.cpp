#include "core/topics.h"

#include "core/file_names.h"
#include "core/platform.h"
#include "core/save_leftovers.h"
#include "core/text_file.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <algorithm>
#include <limits>
#include <vector>

namespace qx {

namespace {

// The topic count is a 16-bit number in the game; files past that many could never be
// reached by a topic index, so the list stops there.
constexpr int kMaxTopicFiles = std::numeric_limits<Integer>::max();

}  // namespace

QString topicFolderName(const SharedState &s)
{
    return s.gEnglish ? QStringLiteral("Topics") : QStringLiteral("Temas");
}

QStringList listTopicFiles(const QString &folder)
{
    return listTopicFolder(folder).topics;
}

TopicFolderListing listTopicFolder(const QString &folder)
{
    TopicFolderListing listing;
    // The topic indexes (and the one saved in the settings) follow this order, so it must not
    // depend on the machine's locale: Spanish, case ignored, Á beside A and Ñ after N.
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A key per name, made once, gives the collator's order with a plain comparison per step
    // of the sort instead of a collation per step.
    struct Keyed {
        QCollatorSortKey key;
        QString name;
    };
    std::vector<Keyed> keyed;
    // Hidden files are left out, as a desktop file list leaves out hidden and system
    // files by default; here that keeps editor and file-manager droppings such as
    // "._Animales.txt" out of the topic indexes. The pattern ignores case, as it does on
    // case-insensitive file systems, so "NOTAS.TXT" is a topic too. The folder's own listing
    // (folderFileNames) gives every name whatever its bytes, where Qt's would skip a name that
    // is not UTF-8; such a name sorts as it reads ("CAF\xC9.txt" as "CAFÉ.txt").
    for (QString &name : folderFileNames(folder)) {
        if (name.startsWith(u'.')) {
            if (isSaveLeftover(name))
                listing.leftovers.append(std::move(name));
        } else if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            keyed.push_back({collator.sortKey(readableFileName(name)), std::move(name)});
        }
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int order = a.key.compare(b.key);
        // Names equal but for case can both exist here; keep their order fixed.
        return order != 0 ? order < 0 : a.name < b.name;
    });
    QStringList &names = listing.topics;
    names.reserve(qsizetype(std::min<size_t>(keyed.size(), kMaxTopicFiles)));
    for (size_t i = 0; i < keyed.size() && names.size() < kMaxTopicFiles; ++i)
        names.append(std::move(keyed[i].name));
    return listing;
}

void eLoadWords(SharedState &s)
{
    eLoadWords(s, listTopicFiles(s.path(topicFolderName(s))));
}

void eLoadWords(SharedState &s, const QStringList &files)
{
    const QString folder = s.path(topicFolderName(s));
    const QString prefix = folder + u'/';
    s.gTopicCount = static_cast<Integer>(files.size() - 1);
    s.gTopics = QVector<TopicRows>(files.size());
    s.loadedTopicFiles = files;
    for (int t = 0; t < files.size(); ++t) {
        // One more line than a topic holds tells a file that is too long from a full one.
        auto read = readTextBlock(prefix + files.at(t), kTopicRows, LetterCase::Capitals);
        if (!read)
            return;
        s.gTopics[t] = TopicRows(std::move(read->text), read->ends);
        if (!read->complete)
            return;
    }
}

QStringList demoTopicLines(bool english)
{
    if (english) {
        return {QStringLiteral("SAMPLE PHRASES"),
                "dance", "wolf", "naruto", "saturn", "chromosome", "violet", "fried chicken", "tacos", "sushi",
                "teacher",
                "aladdin", "baseball", "iguanodon", "ozone", "Money", "washing machine", "aluminum", "kelloggs",
                "nevada", "newton",
                "jasmine", "antophobia", "mango", "jazz", "melodrama", "earthquake", "adverb", "flour", "cricket",
                "piano",
                "finder", "compass", "poker", "cinema", "coseno", "morse", "train", "tsunami", "liver", "austria",
                "dispatch", "keyboard", "back", "cactus", "tourism", "dissolution", "shoe", "kinetics", "program",
                "watercress"};
    }
    return {QString::fromUtf8("FRASES DE MUESTRA [español]"),
            "danza", "lobo", "naruto", "saturno", "cromosoma", "violeta", "pollo frito", "tacos", "sushi",
            "maestro",
            "aladino", QString::fromUtf8("béisbol"), "iguanodon", "ozono", "dinero", "lavadora", "aluminio",
            "kelloggs", "jalisco", "newton",
            QString::fromUtf8("jazmín"), "antofobia", "mango", "jazz", "melodrama", "sismo", "adverbio", "harina",
            "grillo", "piano",
            "buscador", QString::fromUtf8("brújula"), QString::fromUtf8("póquer"), "cine", "coseno", "morse", "tren",
            "tsunami", QString::fromUtf8("hígado"), "austria",
            "despacho", "teclado", "espalda", "cactus", "turismo", QString::fromUtf8("disolución"), "zapato",
            QString::fromUtf8("cinética"), "programa", "berro"};
}

void eCreateDemo(const SharedState &s, Platform &platform)
{
    const QString file = QDir(s.path(topicFolderName(s))).filePath(kDemoFileName);
    writeTextLines(*platform.saveFile(file), demoTopicLines(s.gEnglish));
}

}  // namespace qx
