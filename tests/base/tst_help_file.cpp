/*
 * Pins how help text is split into numbered topics and how help files are loaded from disk. The
 * parsing rules are tested on an inline string, so they need no file. The shipped files are then
 * read from the source and program directories, with one row for each pairing of file and topic
 * id. A load that fails has to show in the returned object, as a cleared loaded flag with an error
 * text.
 */
#include "base/help_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vs;

class TestHelpFile : public QObject {
    Q_OBJECT
private slots:
    void parse()
    {
        // Line ends are mixed on purpose, and "stray line" stands before the first header, so it
        // must land in no topic. Extra blanks around the id and title are dropped, as is the blank
        // line that ends topic 5: "One\r\n\r\n" gives "One".
        const HelpFile file
            = ParseHelpText(QStringLiteral("stray line\r\n@topic 5 Options\r\nOne\r\n\r\n"
                                           "@topic  12   Files dialog  \nTwo\n@topic x no id\nThree\n"));
        QVERIFY(file.loaded);
        QCOMPARE(file.topics.size(), 2);
        QCOMPARE(file.find(5)->title, QStringLiteral("Options"));
        QCOMPARE(file.find(5)->markdown, QStringLiteral("One"));
        QCOMPARE(file.find(12)->title, QStringLiteral("Files dialog"));
        // A malformed header is text of the topic before it.
        QCOMPARE(file.find(12)->markdown, QStringLiteral("Two\n@topic x no id\nThree"));
        QVERIFY(!file.find(1));
    }

    void missingFileSaysWhy()
    {
        QTemporaryDir dir;
        // Nothing creates the "missing" directory, so the read has to fail.
        const HelpFile file = ReadHelpFile(dir.filePath(QStringLiteral("missing/SPELL.HLP")));
        QVERIFY(!file.loaded);
        QVERIFY(!file.error.isEmpty());
    }

    // Every help context id of the windows, and the dictionaries topic, has real text.
    void shippedTopics_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("id");
        // The German help has the same topics as the English one.
        const QStringList files = { QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries/SPELL.HLP"),
            QStringLiteral(VERISCRIBE_PROGRAM_DIR "/SPELL.HLP"),
            QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries/SPELL_de.HLP"),
            QStringLiteral(VERISCRIBE_PROGRAM_DIR "/SPELL_de.HLP") };
        for (const QString& path : files) {
            // Both directories hold the same file names, so the row name needs the place to stay
            // distinct.
            const QString where = path.startsWith(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries"))
                ? QStringLiteral("source")
                : QStringLiteral("program dir");
            // Twelve ids for each of four files make 48 rows.
            for (int id : { 1, 5, 12, 14, 15, 16, 17, 18, 19, 20, 23, 24 })
                QTest::addRow("%s %s topic %d", qPrintable(where), qPrintable(QFileInfo(path).fileName()), id)
                    << path << id;
        }
    }
    void shippedTopics()
    {
        QFETCH(QString, path);
        QFETCH(int, id);
        const HelpFile file = ReadHelpFile(path);
        QVERIFY2(file.loaded, qPrintable(file.error));
        const HelpTopic* topic = file.find(id);
        // QVERIFY returns from the slot on failure, so the lines below never use a null topic.
        QVERIFY(topic);
        QVERIFY(!topic->title.isEmpty());
        QVERIFY2(topic->markdown.size() > 300, qPrintable(topic->markdown));
    }

    void dictionaryTopicNamesTheWays()
    {
        const HelpTopic* topic
            = ReadHelpFile(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries/SPELL.HLP")).find(19);
        QVERIFY(topic);
        QVERIFY(topic->markdown.contains(QStringLiteral("hunspell-fr")));
        QVERIFY(topic->markdown.contains(QStringLiteral("hunspell en_US")));
        QVERIFY(topic->markdown.contains(QStringLiteral(".vtd")));
    }
};

QTEST_GUILESS_MAIN(TestHelpFile)
#include "tst_help_file.moc"
