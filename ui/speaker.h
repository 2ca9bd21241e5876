#pragma once

#include <QString>

#include <memory>

class QTextToSpeech;

// The game's own voice, for a player who hears the game without a screen reader: Qt's
// text-to-speech (speech-dispatcher on Linux) in a voice of the game's language. Nothing is
// started until the first text is said, so a player who leaves speech off never waits for
// speech-dispatcher.

namespace qx {

class Speaker {
public:
    Speaker();
    ~Speaker();
    Speaker(const Speaker &) = delete;
    Speaker &operator=(const Speaker &) = delete;

    void setOn(bool on);
    bool isOn() const { return m_on; }

    // Says text in the language's voice, cutting what is being said; nothing while off, while
    // a screen reader is active (it says the same texts) or where no synthesizer answers.
    void say(const QString &text, bool english);

private:
    bool startEngine();

    bool m_on = false;
    bool m_failed = false;  // no engine: not tried again for every text
    std::unique_ptr<QTextToSpeech> m_engine;
};

}  // namespace qx
