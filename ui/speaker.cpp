#include "ui/speaker.h"

#include <QAccessible>
#include <QLocale>
#include <QTextToSpeech>

namespace qx {

Speaker::Speaker() = default;
Speaker::~Speaker() = default;

void Speaker::setOn(bool on)
{
    m_on = on;
    if (!on && m_engine)
        m_engine->stop();
}

bool Speaker::startEngine()
{
    if (m_engine || m_failed)
        return bool(m_engine);
    // speech-dispatcher by name where it is there (Debian's plugin); else Qt's own choice. No
    // plugin at all: nothing to say with. (Qt 6.4's speech-dispatcher engine reports an
    // error state until it has said something, so its state is no test here.)
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty()) {
        m_failed = true;
        return false;
    }
    m_engine = std::make_unique<QTextToSpeech>(engines.contains(QLatin1String("speechd")) ? QStringLiteral("speechd")
                                                                                          : QString());
    return true;
}

void Speaker::say(const QString &text, bool english)
{
    // A screen reader says every announcement already: speaking too would say it twice.
    if (!m_on || text.isEmpty() || QAccessible::isActive() || !startEngine())
        return;
    const QLocale wanted(english ? QLocale::English : QLocale::Spanish);
    if (m_engine->locale().language() != wanted.language()) {
        // The voices a synthesizer lists for the language (es_ES, es_MX...); the language
        // alone where it names no country.
        QLocale chosen = wanted;
        for (const QLocale &locale : m_engine->availableLocales()) {
            if (locale.language() == wanted.language()) {
                chosen = locale;
                break;
            }
        }
        m_engine->setLocale(chosen);
    }
    m_engine->stop();
    m_engine->say(text);
}

}  // namespace qx
