// Guards what the entry boxes take: a character the job file or the catalogue
// cannot hold never gets in (the user would see one thing and the file hold
// another), and the user is told which one was left out.
#include "app/room_helpers.h"

#include "project/cp932.h"
#include "widgets/entry_rules.h"

#include <QApplication>
#include <QClipboard>

class TestEntryRules : public QObject {
    Q_OBJECT
private slots:
    void typedCharacters_data();
    void typedCharacters();
    void pasteKeepsTheRest();
    void everySavedBoxRefuses_data();
    void everySavedBoxRefuses();
};

void TestEntryRules::typedCharacters_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("kept");
    QTest::newRow("kana") << QStringLiteral("ア") << true;
    QTest::newRow("NEC special ①") << QStringLiteral("①") << true;
    QTest::newRow("IBM extension 髙") << QStringLiteral("髙") << true;
    QTest::newRow("wave dash ～") << QStringLiteral("～") << true;
    QTest::newRow("full-width star") << QStringLiteral("＊") << true;
    QTest::newRow("ASCII") << QStringLiteral("a") << true;
    QTest::newRow("ñ") << QStringLiteral("ñ") << false;
    QTest::newRow("euro sign") << QStringLiteral("€") << false;
    QTest::newRow("𠮷 beyond the BMP") << QStringLiteral("𠮷") << false;
    QTest::newRow("emoji") << QStringLiteral("😀") << false;
    QTest::newRow("Korean") << QStringLiteral("한") << false;
}

void TestEntryRules::typedCharacters() {
    QFETCH(QString, character);
    QFETCH(bool, kept);
    QCOMPARE(cp932::unencodable(character).isEmpty(), kept);
    ScreenFixture f;
    f.enterMainSheet();
    QLineEdit* name = room::edit(f, "txtSitu", 0);
    name->setFocus();
    typeText(name, QStringLiteral("室") + character + QStringLiteral("Ａ"));
    QCOMPARE(name->text(), kept ? QStringLiteral("室") + character + QStringLiteral("Ａ")
                                : QStringLiteral("室Ａ"));
    QCOMPARE(refusedCharacters(name), kept ? QString() : character);
    QTest::keyClick(name, Qt::Key_Return);
    // What the box shows is what the file holds.
    QCOMPARE(cp932::decode(cp932::encode(f.project.job.situmei[0])), name->text());
}

void TestEntryRules::pasteKeepsTheRest() {
    ScreenFixture f;
    f.enterMainSheet();
    QLineEdit* kouji = f.find<QLineEdit>(QStringLiteral("txtKouji"));
    kouji->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("ñ新築𠮷工事①😀"));
    kouji->paste();
    QCOMPARE(kouji->text(), QStringLiteral("新築工事①"));
    QCOMPARE(refusedCharacters(kouji), QStringLiteral("ñ𠮷😀"));
    QCOMPARE(f.project.job.kouji, CellValue(QStringLiteral("新築工事①")));
}

// Each box whose text is saved: room sheet remarks and symbols, number boxes,
// picker names, project name and date.
void TestEntryRules::everySavedBoxRefuses_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("box");
    QTest::newRow("date") << "frmSitumei"
                          << "txtGappi";
    QTest::newRow("remark") << "frmInput"
                            << "txtBikou(1)";
    QTest::newRow("symbol") << "frmInput"
                            << "txtSun(8)";
    QTest::newRow("width") << "frmInput"
                           << "txtSun(0)";
    QTest::newRow("catalogue name") << "frmSiage"
                                    << "txtSia(40)";
}

void TestEntryRules::everySavedBoxRefuses() {
    QFETCH(QString, screen);
    QFETCH(QString, box);
    ScreenFixture f;
    room::open(f, room::named({0}), 0);
    if (screen == "frmSitumei")
        room::click(f, QStringLiteral("cmdOwari"));
    if (screen == "frmSiage")
        room::click(f, QStringLiteral("cmdYuka"));
    QLineEdit* e = f.findIn<QLineEdit>(screen, box);
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    typeText(e, QStringLiteral("1ñ2"));
    QCOMPARE(e->text(), QStringLiteral("12"));
    QCOMPARE(refusedCharacters(e), QStringLiteral("ñ"));
}

QTEST_MAIN(TestEntryRules)
#include "test_entry_rules.moc"
