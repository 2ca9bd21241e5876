#include "core/topics.h"
#include "support/program_folder.h"

#include <QtTest>

using namespace qx;

// The start-up load of a large topic collection: 2,000 full topic files of 51 lines.
class BenchTopics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadWords();

private:
    ProgramFolder m_folder;
};

void BenchTopics::initTestCase()
{
    for (int t = 0; t < 2000; ++t) {
        QByteArray bytes = "TEMA " + QByteArray::number(t) + " [espa\xF1ol]\r\n";
        for (int r = 1; r <= 50; ++r)
            bytes += "frase n\xFAmero " + QByteArray::number(r) + " del tema\r\n";
        m_folder.write(QStringLiteral("Temas/tema%1.txt").arg(t, 4, 10, QLatin1Char('0')), bytes);
    }
}

void BenchTopics::loadWords()
{
    SharedState s = m_folder.state();
    QBENCHMARK {
        eLoadWords(s);
    }
    QCOMPARE(s.gTopicCount, Integer(1999));
    QCOMPARE(s.gTopics[1999][50], QString::fromUtf8("FRASE NÚMERO 50 DEL TEMA"));
}

QTEST_GUILESS_MAIN(BenchTopics)
#include "bench_topics.moc"
