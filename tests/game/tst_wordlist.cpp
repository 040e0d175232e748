/*
 * Pins the word table without opening a window: the form of each entry, the exact content and the
 * order. Order matters because a draw selects a word by its position.
 */
#include "game/wordlist.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>

class TestWordList : public QObject
{
    Q_OBJECT
private slots:
    void everyEntryIsFiveLowerCaseLetters();
    void listIsExactlyAsDesigned();
    void entriesAroundTheChosenWordStayInOrder();
};

void TestWordList::everyEntryIsFiveLowerCaseLetters()
{
    const QRegularExpression fiveLetters(QStringLiteral("^[a-z]{5}$"));
    for (size_t k = 0; k < words::kWords.size(); ++k)
        QVERIFY2(fiveLetters.match(QLatin1StringView(words::kWords[k])).hasMatch(),
                 qPrintable(QStringLiteral("entry %1").arg(k + 1)));
}

// One digest over all 617 entries in order: a typo, a swap or a sorted list anywhere fails it.
void TestWordList::listIsExactlyAsDesigned()
{
    QCOMPARE(words::kWords.size(), size_t(617));
    QCOMPARE(words::kWords.front(), "happy");
    // These spot checks name a misplaced entry, where the digest can only tell that something
    // differs.
    QCOMPARE(words::kWords[198], "farse");
    QCOMPARE(words::kWords[279], "inlaw");
    QCOMPARE(words::kWords.back(), "zebra");
    QByteArray joined;
    for (const std::string_view word : words::kWords)
        joined += QByteArray(word.data(), qsizetype(word.size())) + '\n';
    // The digest covers the words with a newline between them and none after the last.
    joined.chop(1);
    QCOMPARE(QCryptographicHash::hash(joined, QCryptographicHash::Sha256).toHex(),
             QByteArray("32788a90c7f24baf2f9aedb7dec62bd5ff2c9042aae3aceb5dc46b770fa835ec"));
}

void TestWordList::entriesAroundTheChosenWordStayInOrder()
{
    QCOMPARE(words::kWords[127], "chewy");
    QCOMPARE(words::kWords[129], "choke");
    // Each step compares an entry with its successor, so indexes 113 to 139 must rise strictly.
    for (size_t k = 113; k < 139; ++k)
        QVERIFY2(words::kWords[k] < words::kWords[k + 1], qPrintable(QString::number(k + 1)));
    for (size_t k = 0; k < words::kWords.size(); ++k) {
        // Only index 128 may fall between its two neighbours, so a second such word anywhere else
        // in the table fails.
        if (k != 128)
            QVERIFY(!(words::kWords[k] > "chewy" && words::kWords[k] < "choke"));
    }
}

QTEST_APPLESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
