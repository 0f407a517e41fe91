// Guards the columns norda-cli gives a text in a terminal: half-width katakana
// counted as two (or kanji as one) misaligns every tally table.
#include "cli/text_width.h"

#include <QTest>

class TestTextWidth : public QObject {
    Q_OBJECT
private slots:
    void columns_data();
    void columns();
    void paddedNamesLineUp();
};

// Each row pairs a text with the terminal columns it must take: one for ASCII and half-width
// forms, two for kanji, kana and full-width forms, none for combining and zero-width marks.
void TestTextWidth::columns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ASCII") << QStringLiteral("P-tile 3") << 8;
    QTest::newRow("half-width katakana") << QStringLiteral("ｶｰﾍﾟｯﾄ") << 6;
    // The half-width voiced mark and middle dot count one column each, so the nine characters give
    // 9.
    QTest::newRow("half-width marks and dot") << QStringLiteral("ﾊﾞｰ･ｶｳﾝﾀｰ") << 9;
    QTest::newRow("kanji and katakana") << QStringLiteral("床シート") << 8;
    // Traced: ﾋﾞﾆﾙ 4, 床 2, ﾀｲﾙ 3, space 1, 2mm 3, which makes 13.
    QTest::newRow("mixed") << QStringLiteral("ﾋﾞﾆﾙ床ﾀｲﾙ 2mm") << 13;
    QTest::newRow("full-width letters and star") << QStringLiteral("＊ＬＤＫ") << 8;
    QTest::newRow("units") << QStringLiteral("㎡ｍ") << 4;
    QTest::newRow("ideographic space") << QStringLiteral("\u3000") << 2;
    // か takes 2 and the combining mark adds 0, so a decomposed kana stays as wide as a precomposed
    // one.
    QTest::newRow("combining voiced mark") << QStringLiteral("\u304B\u3099") << 2;
    QTest::newRow("combining accent") << QStringLiteral("cafe\u0301") << 4;
    QTest::newRow("zero-width space") << QStringLiteral("a\u200Bb") << 2;
    QTest::newRow("ambiguous as narrow") << QStringLiteral("○※") << 2;
    QTest::newRow("wide sign of CJK punctuation") << QStringLiteral("「」、。") << 8;
    // The plane 2 kanji is one surrogate pair but one character, so width goes by code point: 2 +
    // 2 + 2 = 6.
    QTest::newRow("plane 2 kanji (surrogates)") << QStringLiteral("\U00020BB7野家") << 6;
    QTest::newRow("emoji (surrogates)") << QStringLiteral("\U0001F600") << 2;
    QTest::newRow("Hangul syllable") << QStringLiteral("\uAC00") << 2;
    QTest::newRow("half-width Hangul") << QStringLiteral("\uFFA1") << 1;
    QTest::newRow("fullwidth yen and won") << QStringLiteral("\uFFE5\uFFE6") << 4;
    // U+FF60 is the last wide form and U+FF61 the first narrow one, which gives 2 + 1 = 3.
    QTest::newRow("last fullwidth form, first halfwidth") << QStringLiteral("\uFF60\uFF61") << 3;
}

void TestTextWidth::columns() {
    QFETCH(QString, text);
    QFETCH(int, columns);
    QCOMPARE(cli::columnsOf(text), columns);
}

void TestTextWidth::paddedNamesLineUp() {
    const QStringList names{QStringLiteral("ｶｰﾍﾟｯﾄ"), QStringLiteral("床シート"),
                            QStringLiteral("Pﾀｲﾙ"), QStringLiteral("長尺シート（防滑）")};
    for (const QString& name : names) {
        // The appended bar must land in column 21 whatever the name's mix of widths, so the
        // padding fills exactly to 20 columns.
        const QString padded = cli::padToColumns(name, 20) + u'|';
        QCOMPARE(cli::columnsOf(padded), 21);
        QVERIFY(padded.startsWith(name));
        // Right alignment must also fill to exactly 20 columns and keep the name whole at the end.
        const QString right = cli::padLeftToColumns(name, 20);
        QCOMPARE(cli::columnsOf(right), 20);
        QVERIFY(right.endsWith(name));
    }
    // A text wider than the column is left whole.
    QCOMPARE(cli::padToColumns(QStringLiteral("床シート"), 3), QStringLiteral("床シート"));
}

QTEST_GUILESS_MAIN(TestTextWidth)
#include "test_text_width.moc"
