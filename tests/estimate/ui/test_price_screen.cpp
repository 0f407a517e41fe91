// Guards the price screen through its real widgets: a price typed in place
// (full-width digits, a sum) must price its line and the totals exactly, undo
// and redo must give each step back, a save must bring the price back when the
// project is opened again, a price or a list that does not read must change
// nothing and say why, and changes not saved must never go without a question.
#include "app/screen_fixture.h"

#include "document/price_book.h"
#include "estimate/estimate_sheet.h"
#include "estimate/price_table_model.h"
#include "estimate/ui/price_screen.h"
#include "project/job_file.h"
#include "reports/tally.h"
#include "reports/ui/preview_screen.h"
#include "sample_project.h"
#include "widgets/fit.h"
#include "widgets/zoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

using namespace money;

namespace {

// Object name of the price screen. Every control lookup and visibility check below goes through
// it, so if the screen is renamed, every test here fails at once.
const QString kScreen = QStringLiteral("frmTanka");

// Finds a child of the price screen by type and object name through the fixture. The result may be
// null: click checks for that, but most callers use it straight away.
template <typename T> T* control(ScreenFixture& f, const char* name) {
    return f.findIn<T>(kScreen, QString::fromLatin1(name));
}
QTableView* table(ScreenFixture& f) { return control<QTableView>(f, "tblTanka"); }
// The static cast assumes the view's model is the PriceTableModel itself. Reads go to the model,
// not to what the delegate paints.
const PriceTableModel& model(ScreenFixture& f) {
    return *static_cast<const PriceTableModel*>(table(f)->model());
}
// Reads the DisplayRole text, so prices come back in their shown form, such as "1,550.50", not as
// they were typed.
QString cell(ScreenFixture& f, int row, int column) {
    return model(f).data(model(f).index(row, column)).toString();
}
QString label(ScreenFixture& f, const char* name) { return control<QLabel>(f, name)->text(); }

// Triggers the menu action, then checks that the screen is visible. On failure the message lists
// the screens that are showing. A failed QVERIFY2 returns only from this helper; QTest still
// records the failure.
void openPriceScreen(ScreenFixture& f) {
    f.find<QAction>(QStringLiteral("mnuTanka"))->trigger();
    QVERIFY2(f.visibleScreens().contains(kScreen), qPrintable(f.visibleScreens().join(u',')));
}

// The editor of a cell, opened with F2 as the user would.
QLineEdit* openEditor(ScreenFixture& f, int row, int column) {
    // Runs pending deferred deletes first, so the search below meets only the editor that this F2
    // opens, not a closed one still parented to the viewport.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // editors closed before
    QTableView* view = table(f);
    view->setFocus();
    // F2 edits the current cell, so the index is set first, and the view needs focus to receive
    // the key.
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClick(view, Qt::Key_F2);
    // Returns the first visible line edit in the viewport, or null when F2 opened no editor, as
    // for a column the model does not flag as editable.
    for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Types into a cell and presses Enter; the editor, for a look at it after.
QLineEdit* typeIntoCell(ScreenFixture& f, int row, int column, const QString& text) {
    // Passes null back when the cell did not open, so the caller never types into nothing.
    QLineEdit* editor = openEditor(f, row, column);
    if (!editor)
        return nullptr;
    // Selecting all makes the typed text replace the editor's seeded EditRole text instead of
    // being added to it.
    editor->selectAll();
    typeText(editor, text);
    // Return commits through setData. The editor is still returned so that tests can check whether
    // it stayed open after a refused value.
    QTest::keyClick(editor, Qt::Key_Return);
    return editor;
}

// The quantity of a row as shown, in hundredths.
qint64 hundredths(ScreenFixture& f, int row) {
    // Parses the shown quantity with the price parser, so "1,234.50" gives 123450 hundredths. A
    // text that does not parse gives -1, and every amount derived from it then mismatches in plain
    // view.
    const ParsedPrice p = parsePrice(cell(f, row, PriceTableModel::Quantity));
    return p.ok ? p.sen : -1;
}

// A missing control fails with its name as the message. The click lands on the widget's centre.
void click(ScreenFixture& f, const char* name) {
    QWidget* w = control<QWidget>(f, name);
    QVERIFY2(w, name);
    QTest::mouseClick(w, Qt::LeftButton);
}

void writeText(const QString& path, const QByteArray& bytes) {
    // A failed open ends only this helper through QVERIFY, and the test goes on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// 200 names of 40 characters over the rooms: three floor names to a room,
// then walls.
JobContents longList() {
    using namespace layout;
    // The job's title and date are filled so the screenshots show a full header.
    JobContents p;
    p.kouji = CellValue(QStringLiteral("ノルダ町第二庁舎・市民交流センター内装改修工事"));
    p.gappi = QStringLiteral("令和８年１２月１３日");
    const QString stem = QStringLiteral(
        "高性能長尺ビニル床シート（抗菌・防滑・耐薬品）品番ＡＢ－１２３４５６７８９０");
    // For i below 180, the floor names fill rooms 0 to 59, three each. From 180 on, i % 180
    // restarts at rooms 0 to 6 as wall names (category 2). For example, i = 185 gives i % 180 = 5,
    // so room 1, slot 2, a wall.
    for (int i = 0; i < 200; ++i) {
        const int room = (i % 180) / 3, slot = i % 3, cat = i < 180 ? 0 : 2;
        p.situmei[room] = QStringLiteral("室%1").arg(room + 1);
        // The suffix is padded to three digits, so i = 0 gives "－001", four characters. The stem
        // is cut to 40 minus that, so each name is exactly 40 characters.
        const QString number = QStringLiteral("－%1").arg(i + 1, 3, 10, QChar(u'0'));
        p.rooms[room].siagemei[mainName(cat, slot)] =
            CellValue(stem.left(40 - number.size()) + number);
        // Quantities of 1,234,567.89 and up make the quantity and amount figures wide enough to
        // test fitting.
        p.rooms[room].suuryou[mainQuantity(cat)] = CellValue::number(1234567.89 + room);
    }
    return p;
}

} // namespace

// Each slot builds its own ScreenFixture, so no document, file or prompt queue passes from one
// test to the next.
class TestPriceScreen : public QObject {
    Q_OBJECT
private slots:
    void typedPricesUndoRedoSaveReopen();
    void aPriceThatDoesNotParseIsRefused();
    void badListImportChangesNothing();
    void roundingAndTaxAreKeptWithTheList();
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();
    void jobListNeedsAJobFile();
    void anUnreadableListIsSaidAndKept();
    void unpricedFilterMovesOn();
    void menuAfterEdit();
    void billCommandsUseTheList();
    void pictures_data();
    void pictures();
};

void TestPriceScreen::typedPricesUndoRedoSaveReopen() {
    ScreenFixture f;
    const QString sample = f.openShippedSample();
    openPriceScreen(f);
    // Waits for the window to be active so that the key clicks below reach it.
    QVERIFY(QTest::qWaitForWindowActive(f.screen(kScreen)));
    const int rows = model(f).rowCount();
    QVERIFY(rows > 5);
    // Nothing is priced yet, so the unpriced count equals the row count.
    QCOMPARE(label(f, "lblMisettei"), QStringLiteral("単価未設定 %1 件").arg(rows));

    // Full-width digits with a digit-group comma, as an input method gives them.
    QLineEdit* editor = typeIntoCell(f, 0, PriceTableModel::Price, QStringLiteral("１，２００"));
    QVERIFY(editor);
    QCOMPARE(cell(f, 0, PriceTableModel::Price), QStringLiteral("1,200"));
    // At 1,200 yen the amount is hundredths × 1200 / 100, that is hundredths × 12. A quantity of
    // 10.50 gives 1050 × 12 = 12,600.
    const qint64 first = hundredths(f, 0) * 12; // x 1,200 yen, whole
    QCOMPARE(cell(f, 0, PriceTableModel::Amount), formatYen(first));
    // Enter went on to the next line's price.
    QCOMPARE(table(f)->currentIndex(), model(f).index(1, PriceTableModel::Price));
    // A sum with sen: 1,200 + 350.5 = 1,550.5 yen, rounded down. Typed
    // straight onto the table: the first key opens the cell.
    typeText(table(f), QStringLiteral("1"));
    // The "1" typed on the table opened an editor. The loop keeps the last visible one, and the
    // rest typed into it makes "1200+350.5".
    QLineEdit* typing = nullptr;
    for (QLineEdit* e : table(f)->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            typing = e;
    QVERIFY(typing);
    // Checking the object name makes sure the key opened the screen's own price editor.
    QCOMPARE(typing->objectName(), QStringLiteral("txtTanka"));
    typeText(typing, QStringLiteral("200+350.5"));
    QTest::keyClick(typing, Qt::Key_Return);
    QCOMPARE(cell(f, 1, PriceTableModel::Price), QStringLiteral("1,550.50"));
    // The price is 155050 hundredths. Integer division rounds down for positive values: a quantity
    // of 10.50 gives 1050 × 155050 / 10000 = 16280.25, which becomes 16280.
    const qint64 second = hundredths(f, 1) * 155050 / 10000;
    QCOMPARE(cell(f, 1, PriceTableModel::Amount), formatYen(second));
    // Tax is the total at 10%, rounded down by integer division. A total of 28,880 gives 2,888.
    const qint64 total = first + second, tax = total / 10;
    QCOMPARE(label(f, "lblGoukei"), formatYen(total));
    QCOMPARE(label(f, "lblZei"), formatYen(tax));
    QCOMPARE(label(f, "lblSougoukei"), formatYen(total + tax));
    QCOMPARE(label(f, "lblMisettei"), QStringLiteral("単価未設定 %1 件").arg(rows - 2));
    // The " *" suffix marks list changes that are not saved.
    QVERIFY(f.screen(kScreen)->windowTitle().endsWith(QStringLiteral(" *")));

    // Ctrl+Z takes the sum back, Ctrl+Y gives it again.
    table(f)->setFocus();
    // Ctrl+Z on the table undoes the last step, the sum on row 1. Its amount empties, the total
    // falls back to the first line alone, and the unpriced count rises by one.
    QTest::keyClick(table(f), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cell(f, 1, PriceTableModel::Price), QString());
    QCOMPARE(cell(f, 1, PriceTableModel::Amount), QString());
    QCOMPARE(label(f, "lblGoukei"), formatYen(first));
    QCOMPARE(label(f, "lblMisettei"), QStringLiteral("単価未設定 %1 件").arg(rows - 1));
    QTest::keyClick(table(f), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(cell(f, 1, PriceTableModel::Price), QStringLiteral("1,550.50"));
    QCOMPARE(label(f, "lblGoukei"), formatYen(total));
    // 元に戻す and やり直し of the screen's menu name the step.
    QAction* undo = control<QAction>(f, "mnuTankaUndo");
    // The menu action carries the undo stack's text for the step, "「name」の単価の入力".
    QVERIFY(undo->text().contains(QStringLiteral("の単価の入力")));
    undo->trigger();
    QCOMPARE(cell(f, 1, PriceTableModel::Price), QString());
    control<QAction>(f, "mnuTankaRedo")->trigger();
    // Redo through the menu gives the same result as Ctrl+Y did.
    QCOMPARE(cell(f, 1, PriceTableModel::Price), QStringLiteral("1,550.50"));
    // The project itself has not changed.
    QVERIFY(!f.doc.isModified());
    // A unit and a remark of the line's own.
    typeIntoCell(f, 0, PriceTableModel::Unit, QStringLiteral("枚"));
    // The remark holds a comma, so reading it back whole after the reopen shows that the saved
    // file keeps such a field in one piece.
    typeIntoCell(f, 0, PriceTableModel::Remark, QStringLiteral("支給品, 搬入費別"));
    QCOMPARE(cell(f, 0, PriceTableModel::Unit), QStringLiteral("枚"));

    // Saved as the job's own list, closed, the project opened again.
    click(f, "cmdTankaSave");
    // The job's list sits beside the job file, with its path derived from it. For "新しい工事.nrd" it
    // is "新しい工事_単価表.csv", as checked further down.
    const QString list = jobPriceListPath(sample);
    QVERIFY(QFile::exists(list));
    QVERIFY(!f.screen(kScreen)->windowTitle().endsWith(QStringLiteral(" *")));
    QVERIFY(label(f, "lblTankahyo").contains(QStringLiteral("この工事の単価表")));
    // Closing with everything saved shows no prompt and leaves only the main sheet.
    click(f, "cmdTojiru");
    QCOMPARE(f.prompts.shown.size(), 0); // nothing left to ask
    QCOMPARE(f.visibleScreens(), QStringList{"frmSitumei"});
    // Starting a new job first makes the open a real job change, so the book reloads the list from
    // the file rather than keeping it in memory.
    f.find<QAction>(QStringLiteral("mnuNew"))->trigger();
    f.prompts.openNames << sample;
    f.find<QAction>(QStringLiteral("mnuOpen"))->trigger();
    QCOMPARE(f.project.file.jobFilePath, sample);
    openPriceScreen(f);
    // Row 1 holds sen, so the column lines up its decimal points and row 0 now reads "1,200.00".
    // Earlier, as the only price, it read "1,200".
    QCOMPARE(cell(f, 0, PriceTableModel::Price), QStringLiteral("1,200.00"));
    QCOMPARE(cell(f, 1, PriceTableModel::Price), QStringLiteral("1,550.50"));
    QCOMPARE(cell(f, 0, PriceTableModel::Unit), QStringLiteral("枚"));
    QCOMPARE(cell(f, 0, PriceTableModel::Remark), QStringLiteral("支給品, 搬入費別"));
    QCOMPARE(label(f, "lblSougoukei"), formatYen(total + tax));
    // The reopened job starts with an empty undo history.
    QCOMPARE(control<QAction>(f, "mnuTankaUndo")->isEnabled(), false);
}

void TestPriceScreen::aPriceThatDoesNotParseIsRefused() {
    ScreenFixture f;
    f.openShippedSample();
    openPriceScreen(f);
    // Row 0 is priced first so that the Escape further down has a price to keep.
    typeIntoCell(f, 0, PriceTableModel::Price, QStringLiteral("800"));
    // An open sum: Enter keeps the editor, with what was typed, and says why.
    QLineEdit* editor = typeIntoCell(f, 1, PriceTableModel::Price, QStringLiteral("1200+"));
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("1200+"));
    QVERIFY2(label(f, "lblError").contains(QStringLiteral("単価「1200+」は入力できません")),
             qPrintable(label(f, "lblError")));
    // The refused sum reaches neither the list nor the table.
    QCOMPARE(cell(f, 1, PriceTableModel::Price), QString());
    // Mended, it is taken and the reason goes.
    editor->selectAll();
    typeText(editor, QStringLiteral("1200+5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(cell(f, 1, PriceTableModel::Price), QStringLiteral("1,205"));
    QCOMPARE(label(f, "lblError"), QString());
    // Three decimals are refused too; Escape leaves the price as it was.
    editor = typeIntoCell(f, 0, PriceTableModel::Price, QStringLiteral("１０．００５"));
    QVERIFY(editor && editor->isVisible());
    QVERIFY(label(f, "lblError").contains(QStringLiteral("銭")));
    // Escape in the editor drops the typed text without committing. It does not close the screen,
    // unlike Escape on the table.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(cell(f, 0, PriceTableModel::Price), QStringLiteral("800"));
    QCOMPARE(f.screen(kScreen)->isVisible(), true);
}

void TestPriceScreen::badListImportChangesNothing() {
    ScreenFixture f;
    f.openShippedSample();
    openPriceScreen(f);
    typeIntoCell(f, 0, PriceTableModel::Price, QStringLiteral("800"));
    const QString name = cell(f, 0, PriceTableModel::Name);
    const QString bad = f.path(QStringLiteral("仕入先.csv"));
    // Row 2 of the file is good and row 3 does not parse. The whole file is refused, so row 2's
    // price of 1,500 must not land either.
    writeText(bad,
              (QStringLiteral("区分,名称,単位,単価,備考\r\n床,%1,,1500,\r\n壁,クロス,,12a,\r\n")
                   .arg(name))
                  .toUtf8());
    PriceBook* book = nullptr;
    QAction* undo = control<QAction>(f, "mnuTankaUndo");
    const QString undoText = undo->text();
    // The fixture's queue answers the file dialog opened by the next click.
    f.prompts.openNames << bad;
    click(f, "cmdYomikomi");
    QVERIFY2(f.prompts.lastText().contains(QStringLiteral("3行目")),
             qPrintable(f.prompts.lastText()));
    QVERIFY(f.prompts.lastText().contains(QStringLiteral("単価は変わっていません")));
    QVERIFY(label(f, "lblError").contains(QStringLiteral("3行目")));
    QCOMPARE(cell(f, 0, PriceTableModel::Price), QStringLiteral("800"));
    // The undo text is unchanged, so the refused import pushed no step.
    QCOMPARE(undo->text(), undoText);
    Q_UNUSED(book);
    // The same list mended: read, one step, undone as one.
    writeText(bad,
              (QStringLiteral("区分,名称,単位,単価,備考\r\n床,%1,,1500,\r\n").arg(name)).toUtf8());
    f.prompts.openNames << bad;
    click(f, "cmdYomikomi");
    // The fixed file is read as one step, and a single undo brings back 800.
    QCOMPARE(cell(f, 0, PriceTableModel::Price), QStringLiteral("1,500"));
    QVERIFY(undo->text().contains(QStringLiteral("単価表の読み込み")));
    undo->trigger();
    QCOMPARE(cell(f, 0, PriceTableModel::Price), QStringLiteral("800"));
    // 書き出し writes what the screen shows.
    const QString out = f.path(QStringLiteral("書き出し.csv"));
    f.prompts.exportNames << out;
    click(f, "cmdKakidasi");
    // The export runs after that undo, so the file holds the current list: one entry of 80000
    // hundredths, which is 800 yen.
    const PriceListRead read = readPriceList(out);
    QCOMPARE(read.status, ReadStatus::Ok);
    QCOMPARE(read.list.entries.size(), 1);
    QCOMPARE(read.list.entries[0].price, std::optional<qint64>(80000));
}

void TestPriceScreen::roundingAndTaxAreKeptWithTheList() {
    ScreenFixture f;
    const QString sample = f.openShippedSample();
    openPriceScreen(f);
    typeIntoCell(f, 0, PriceTableModel::Price, QStringLiteral("0.5"));
    // A price of 0.5 yen is 50 hundredths, so the amount is q × 50 / 10000 = q / 200, rounded
    // down. A quantity of 1050 gives 5, from 5.25.
    const qint64 q = hundredths(f, 0); // x 0.5 yen
    QCOMPARE(cell(f, 0, PriceTableModel::Amount), formatYen(q / 200));
    QComboBox* rounding = control<QComboBox>(f, "cboHasu");
    QCOMPARE(rounding->currentText(), QStringLiteral("切り捨て"));
    rounding->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the test emits it itself. Rounding up then gives
    // (q + 199) / 200, which is 6 for q = 1050.
    emit rounding->activated(2); // 切り上げ, as a choice of the user
    QCOMPARE(cell(f, 0, PriceTableModel::Amount), formatYen((q + 199) / 200));
    QLineEdit* rate = control<QLineEdit>(f, "txtZeiritsu");
    QCOMPARE(rate->text(), QStringLiteral("10"));
    rate->setFocus();
    rate->selectAll();
    // The full-width "１２０" is read as 120 and refused. The caption stays at 10%.
    typeText(rate, QStringLiteral("１２０"));
    QTest::keyClick(rate, Qt::Key_Return);
    QVERIFY(label(f, "lblError").contains(QStringLiteral("消費税率「120」")));
    QCOMPARE(label(f, "lblZeiCaption"), QStringLiteral("消費税（10%）"));
    rate->selectAll();
    typeText(rate, QStringLiteral("８"));
    QTest::keyClick(rate, Qt::Key_Return);
    QCOMPARE(label(f, "lblZeiCaption"), QStringLiteral("消費税（8%）"));
    const qint64 total = (q + 199) / 200;
    // Tax at 8% also rounds up: (total × 8 + 99) / 100. A total of 6 gives 147 / 100 = 1.
    QCOMPARE(label(f, "lblZei"), formatYen((total * 8 + 99) / 100));
    // Ctrl+Z in the box, with nothing of its own to undo: the rate as it was,
    // in the box too.
    QVERIFY(QTest::qWaitForWindowActive(f.screen(kScreen)));
    // The key goes to the line edit, yet the book's undo takes back the rate step, and the box is
    // refilled from the list.
    QTest::keyClick(rate, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(label(f, "lblZeiCaption"), QStringLiteral("消費税（10%）"));
    QCOMPARE(rate->text(), QStringLiteral("10"));
    QTest::keyClick(rate, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(rate->text(), QStringLiteral("8"));
    click(f, "cmdTankaSave");
    // The saved list keeps the rounding and the rate. The rate is stored as percent × 100, so 8 is
    // 800.
    const PriceList saved = readPriceList(jobPriceListPath(sample)).list;
    QCOMPARE(saved.rounding, Rounding::Up);
    QCOMPARE(saved.taxRate, 800);
}

void TestPriceScreen::closingWithChangesAsks_data() {
    // The choice is the index of the prompt's button, in the order shown. Only cancel keeps the
    // screen open.
    QTest::addColumn<int>("choice"); // この工事… 共通… 保存しない キャンセル
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("jobList");
    QTest::addColumn<bool>("commonList");
    QTest::newRow("save as the job's") << 0 << false << true << false;
    QTest::newRow("save as common") << 1 << false << false << true;
    QTest::newRow("let go") << 2 << false << false << false;
    QTest::newRow("cancel") << 3 << true << false << false;
}

void TestPriceScreen::closingWithChangesAsks() {
    QFETCH(int, choice);
    QFETCH(bool, stays);
    QFETCH(bool, jobList);
    QFETCH(bool, commonList);
    ScreenFixture f;
    const QString sample = f.openShippedSample();
    openPriceScreen(f);
    typeIntoCell(f, 0, PriceTableModel::Price, QStringLiteral("900"));
    f.prompts.choices << choice;
    table(f)->setFocus();
    // Escape on the table closes the screen. With an unsaved price, it asks once first.
    QTest::keyClick(table(f), Qt::Key_Escape);
    QCOMPARE(f.prompts.shown.size(), 1);
    QVERIFY(f.prompts.lastText().contains(QStringLiteral("保存されていません")));
    QCOMPARE(f.screen(kScreen)->isVisible(), stays);
    QCOMPARE(QFile::exists(jobPriceListPath(sample)), jobList);
    QCOMPARE(QFile::exists(commonPriceListPath(f.dir.path())), commonList);
    if (stays) { // the change is still there
        QCOMPARE(cell(f, 0, PriceTableModel::Price), QStringLiteral("900"));
        return;
    }
    // After a save of either kind the price comes back. After "let go", the row is blank, so the
    // dropped change was not kept anywhere.
    openPriceScreen(f);
    QCOMPARE(cell(f, 0, PriceTableModel::Price),
             jobList || commonList ? QStringLiteral("900") : QString());
}

void TestPriceScreen::jobListNeedsAJobFile() {
    ScreenFixture f;
    f.enterMainSheet();
    // The job is changed but never written, so it has no file path and no job list path can be
    // made from it.
    f.changeJob([](JobContents& job) { job = makeSampleProject(); }); // not saved to a file
    openPriceScreen(f);
    QPushButton* save = control<QPushButton>(f, "cmdTankaSave");
    QVERIFY(!save->isEnabled());
    QVERIFY(label(f, "lblHozonFuka").contains(QStringLiteral("工事が保存されていない")));
    // The reason is shown both in the label and as the button's tooltip. A save to the common list
    // needs no job file, so that button stays enabled.
    QCOMPARE(save->toolTip(), label(f, "lblHozonFuka"));
    QVERIFY(control<QPushButton>(f, "cmdTankaCommon")->isEnabled());
    // Screenshots are written only when the variable names a folder.
    const QByteArray folder = qgetenv("NORDA_SCREENSHOTS");
    if (!folder.isEmpty())
        f.screen(kScreen)->grab().save(QString::fromLocal8Bit(folder) +
                                       QStringLiteral("/tanka_unbound.png"));
    // Once saved under a name, it can.
    typeIntoCell(f, 0, PriceTableModel::Price, QStringLiteral("100"));
    // Giving the job a path enables the button in place. The price typed before it is kept.
    f.doc.markSaved(f.path(QStringLiteral("新しい工事.nrd")));
    QVERIFY(save->isEnabled());
    QCOMPARE(label(f, "lblHozonFuka"), QString());
    click(f, "cmdTankaSave");
    QVERIFY(QFile::exists(f.path(QStringLiteral("新しい工事_単価表.csv"))));
}

// A list that does not read is neither used in part nor written over unasked.
void TestPriceScreen::anUnreadableListIsSaidAndKept() {
    ScreenFixture f;
    // Row 2 has "千円" as a price, so the common list does not read.
    const QByteArray broken = "区分,名称,単位,単価,備考\r\n床,フローリング,,千円,\r\n";
    writeText(commonPriceListPath(f.dir.path()), broken);
    f.openShippedSample();
    openPriceScreen(f);
    QVERIFY2(label(f, "lblTankahyo").contains(QStringLiteral("共通の単価表を読めません")),
             qPrintable(label(f, "lblTankahyo")));
    QVERIFY(label(f, "lblTankahyo").contains(QStringLiteral("2行目")));
    // No row is priced from the broken file, not even in part.
    QCOMPARE(model(f).estimate().unpriced, model(f).rowCount());
    typeIntoCell(f, 0, PriceTableModel::Price, QStringLiteral("700"));
    const QByteArray folder = qgetenv("NORDA_SCREENSHOTS");
    if (!folder.isEmpty())
        f.screen(kScreen)->grab().save(QString::fromLocal8Bit(folder) +
                                       QStringLiteral("/tanka_unreadable.png"));
    // The queued answer declines the overwrite, and the file stays byte for byte as it was.
    f.prompts.answers << false; // not over the list that does not read
    click(f, "cmdTankaCommon");
    QVERIFY(f.prompts.lastText().contains(QStringLiteral("読めなかった単価表")));
    QFile file(commonPriceListPath(f.dir.path()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), broken);
    file.close();
    // With consent the file is replaced by the book's list, which holds one entry, row 0's 700.
    // The label then names the common list as the source.
    f.prompts.answers << true;
    click(f, "cmdTankaCommon");
    const PriceListRead read = readPriceList(commonPriceListPath(f.dir.path()));
    QCOMPARE(read.status, ReadStatus::Ok);
    QCOMPARE(read.list.entries.size(), 1);
    QVERIFY(label(f, "lblTankahyo").startsWith(QStringLiteral("共通の単価表：")));
}

void TestPriceScreen::unpricedFilterMovesOn() {
    ScreenFixture f;
    f.openShippedSample();
    openPriceScreen(f);
    const int rows = model(f).rowCount();
    const QString third = cell(f, 2, PriceTableModel::Name);
    control<QCheckBox>(f, "chkMisettei")->setChecked(true);
    // Nothing is priced yet, so turning on the unpriced filter hides no row.
    QCOMPARE(model(f).rowCount(), rows);
    // A price given: the line leaves, the next one is at hand for the next price.
    typeIntoCell(f, 1, PriceTableModel::Price, QStringLiteral("10"));
    QCOMPARE(model(f).rowCount(), rows - 1);
    // The priced line leaves by a removal. The current index stays on row 1's price, which now
    // holds the former third line.
    QCOMPARE(table(f)->currentIndex(), model(f).index(1, PriceTableModel::Price));
    QCOMPARE(cell(f, 1, PriceTableModel::Name), third);
    QCOMPARE(label(f, "lblMisettei"), QStringLiteral("単価未設定 %1 件").arg(rows - 1));
    // A category: only its lines.
    QComboBox* kubun = control<QComboBox>(f, "cboKubun");
    // Index 3 of the category box is 壁.
    kubun->setCurrentIndex(3);
    emit kubun->activated(3); // 壁
    QVERIFY(model(f).rowCount() > 0);
    for (int row = 0; row < model(f).rowCount(); ++row)
        QCOMPARE(cell(f, row, PriceTableModel::Category), QStringLiteral("壁"));
    // The mode: the marked rooms' names only.
    QComboBox* mode = control<QComboBox>(f, "cboMode");
    // Index 0 shows every category. The expected count below sums all categories.
    kubun->setCurrentIndex(0);
    emit kubun->activated(0);
    control<QCheckBox>(f, "chkMisettei")->setChecked(false);
    // Index 1 of the mode box is the marked mode. Its rows must equal the marked tally summed over
    // the categories.
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    int marked = 0;
    for (int cat = 0; cat < layout::kCategories; ++cat)
        marked += int(fullTally(f.project.job, TallyMode::Marked, cat).size());
    QCOMPARE(model(f).rowCount(), marked);
    QVERIFY(marked < rows);
}

void TestPriceScreen::menuAfterEdit() {
    ScreenFixture f;
    f.enterMainSheet();
    // The menu bar belongs to the main sheet, and 見積 sits between 編集 and 表示.
    QMenuBar* bar = f.screen(QStringLiteral("frmSitumei"))->findChild<QMenuBar*>();
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                                  QStringLiteral("見積(&M)"), QStringLiteral("表示(&V)"),
                                  QStringLiteral("ヘルプ(&H)")}));
    QMenu* menu = f.find<QMenu>(QStringLiteral("mnuMitsumori"));
    QVERIFY(menu);
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->objectName() + u'=' + a->text();
    // Separators are skipped, so only the four commands and their order are compared.
    QCOMPARE(items,
             (QStringList{QStringLiteral("mnuTanka=単価の設定…"),
                          QStringLiteral("mnuMitsumoriPrint=見積内訳書の印刷"),
                          QStringLiteral("mnuMitsumoriPreview=見積内訳書のプレビュー"),
                          QStringLiteral("mnuMitsumoriExcel=見積内訳書をExcelに書き出し…")}));
}

// The bill printed, previewed and written from the 見積 menu is priced with the
// list of the price screen, in its mode: what the screen totals is what goes out.
void TestPriceScreen::billCommandsUseTheList() {
    ScreenFixture f;
    const QString sample = f.openShippedSample();
    openPriceScreen(f);
    QComboBox* mode = control<QComboBox>(f, "cboMode");
    mode->setCurrentIndex(1);
    emit mode->activated(1); // ＊部分
    typeIntoCell(f, 0, PriceTableModel::Price, QStringLiteral("1200"));
    click(f, "cmdTankaSave");
    const Estimate shown = model(f).estimate();
    QCOMPARE(shown.mode, TallyMode::Marked);
    click(f, "cmdTojiru");
    // The expected bill is built from the saved file in the marked mode. Matching the screen's
    // grand total ties the bill commands to the list on disk.
    const Estimate expected = buildEstimate(f.project.job, TallyMode::Marked,
                                            readPriceList(jobPriceListPath(sample)).list);
    QCOMPARE(expected.grandTotal, shown.grandTotal);
    QVERIFY(expected.total > 0);

    f.find<QAction>(QStringLiteral("mnuMitsumoriPrint"))->trigger();
    // One printed page per estimate page. The document name of the first page is checked.
    QCOMPARE(int(f.prompts.printed.size()), estimatePageCount(expected));
    QCOMPARE(f.prompts.docNames.value(0), estimateDocName(expected, 0));
    QStringList drawn;
    for (const RecordingSurface::Text& item : f.prompts.printed.last().texts)
        drawn << item.text.trimmed();
    // The grand total and the mode's heading must appear among the printed texts.
    QVERIFY2(drawn.contains(formatYen(expected.grandTotal)), qPrintable(drawn.join(u'|')));
    QVERIFY(drawn.contains(tally::modeHeading(TallyMode::Marked)));

    // The preview: the same pages; its プリントアウト prints them again.
    f.find<QAction>(QStringLiteral("mnuMitsumoriPreview"))->trigger();
    PreviewScreen* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmPreviewPages") && w->isVisible())
            preview = static_cast<PreviewScreen*>(w);
    QVERIFY(preview);
    QCOMPARE(preview->pageCount(), estimatePageCount(expected));
    if (const QByteArray folder = qgetenv("NORDA_SCREENSHOTS"); !folder.isEmpty())
        preview->grab().save(QString::fromLocal8Bit(folder) +
                             QStringLiteral("/mitsumori_preview.png"));
    // Command1 prints the pages again, which doubles the printed count. Command2 closes the
    // preview.
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(int(f.prompts.printed.size()), 2 * estimatePageCount(expected));
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    QVERIFY(!preview->isVisible());

    const QString workbook = f.path(QStringLiteral("見積.xlsx"));
    f.prompts.exportNames << workbook;
    f.find<QAction>(QStringLiteral("mnuMitsumoriExcel"))->trigger();
    QVERIFY(QFile::exists(workbook));
    // The proposed workbook name comes from the job file's name, "sample".
    QVERIFY(f.prompts.proposedExport.endsWith(QStringLiteral("sample_見積.xlsx")));
    QVERIFY(f.prompts.lastText().contains(QStringLiteral("書き出しました")));
}

void TestPriceScreen::pictures_data() {
    QTest::addColumn<JobContents>("job");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("percent"); // the zoom
    QTest::newRow("sample") << makeSampleProject() << "tanka_sample" << 100;
    // Two hundred names of 40 characters, with seven-digit quantities, stress the column widths.
    QTest::newRow("200 long names") << longList() << "tanka_long" << 100;
    QTest::newRow("sample 150 %") << makeSampleProject() << "tanka_sample_150" << 150;
}

// Set NORDA_SCREENSHOTS to a folder to keep the pictures.
void TestPriceScreen::pictures() {
    QFETCH(JobContents, job);
    QFETCH(QString, picture);
    QFETCH(int, percent);
    // The guard sets the shared zoom back to 100 even when a check fails, so later tests do not
    // run zoomed.
    const auto restore = qScopeGuard([] { zoom::set(100, false); });
    zoom::set(percent, false);
    ScreenFixture f;
    f.enterMainSheet();
    const QString path = f.path(QStringLiteral("job.nrd"));
    // The job is written to a file and opened, so the screen has a path for the job's list.
    QCOMPARE(kakidasi(job, path), FileStatus::Ok);
    f.prompts.openNames << path;
    f.find<QAction>(QStringLiteral("mnuOpen"))->trigger();
    openPriceScreen(f);
    // The first six rows are priced. Row 5 gets 9999999999.99, the widest figure, to test fitting.
    for (int row = 0; row < 6 && row < model(f).rowCount(); ++row)
        typeIntoCell(f, row, PriceTableModel::Price,
                     row == 5 ? QStringLiteral("9999999999.99") : QStringLiteral("12,345.67"));
    QTableView* view = table(f);
    view->scrollToTop();
    Form* screen = f.screen(kScreen);
    const QImage image = screen->grab().toImage();
    const QByteArray folder = qgetenv("NORDA_SCREENSHOTS");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + u'/' + picture + QStringLiteral(".png"));
    // A name wider than its column ends in "…" and is its tooltip.
    const int nameWidth = view->columnWidth(PriceTableModel::Name);
    QVERIFY(nameWidth > 100);
    const QString name = cell(f, 0, PriceTableModel::Name);
    QCOMPARE(model(f).data(model(f).index(0, PriceTableModel::Name), Qt::ToolTipRole).toString(),
             name);
    // The figures of every column show whole, drawn smaller where they must;
    // a name that does not fit ends in "…".
    auto* priceScreen = static_cast<PriceScreen*>(screen);
    for (int row = 0; row < model(f).rowCount(); ++row) {
        for (int column :
             {PriceTableModel::Quantity, PriceTableModel::Price, PriceTableModel::Amount}) {
            const QString text = cell(f, row, column);
            // For each figure, the text drawn must equal the model's text and fit its column at
            // the font it is drawn in, which may be smaller.
            const fit::Shown s = priceScreen->shownCell(row, column);
            QCOMPARE(s.text, text);
            QVERIFY2(QFontMetricsF(s.font).horizontalAdvance(text) <= view->columnWidth(column),
                     qPrintable(text));
        }
        const fit::Shown s = priceScreen->shownCell(row, PriceTableModel::Name);
        QVERIFY(QFontMetricsF(s.font).horizontalAdvance(s.text) <= nameWidth);
        // A name is either shown whole, or cut to a prefix of the full name followed by the
        // ellipsis.
        QVERIFY(s.whole || (s.text.endsWith(fit::kEllipsis) &&
                            cell(f, row, PriceTableModel::Name).startsWith(s.text.chopped(1))));
    }
    // Each total label must have drawn its full text.
    for (const char* totals : {"lblGoukei", "lblZei", "lblSougoukei", "lblMisettei"}) {
        auto* l = control<FitLabel>(f, totals);
        QCOMPARE(l->lastShown().text, l->text());
    }
    // The columns fit inside the viewport, so no horizontal scroll is needed.
    QCOMPARE(view->horizontalHeader()->length() <= view->viewport()->width(), true);
    // Rows as high as their text, at any zoom.
    QVERIFY(view->rowHeight(0) >= QFontMetrics(view->font()).height());
}

// QTEST_MAIN creates a full QApplication, which the real widgets here need.
QTEST_MAIN(TestPriceScreen)
#include "test_price_screen.moc"
