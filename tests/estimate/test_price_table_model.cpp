// Guards the price table a user prices a job with: every name of the tally in
// the chosen mode must stand in it, in the tally's order, none left out past
// the 30 the tally screen holds; an edit must leave as a request, never
// applied by the table itself, and a price that does not parse must not leave.
#include "estimate/price_table_model.h"
#include "project/numbers.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QSignalSpy>
#include <QTest>

using namespace layout;

namespace {

// `count` floor names over the rooms (three to a room), each room named.
JobContents manyFloorNames(int count) {
    JobContents p;
    for (int i = 0; i < count; ++i) {
        const int room = i / 3, slot = i % 3;
        p.situmei[room] = QStringLiteral("室%1").arg(room + 1);
        p.rooms[room].siagemei[mainName(0, slot)] = CellValue(QStringLiteral("床材%1").arg(i + 1));
        p.rooms[room].suuryou[mainQuantity(0)] = CellValue::number(10.5);
    }
    return p;
}

QStringList shownNames(const PriceTableModel& m) {
    QStringList out;
    for (int row = 0; row < m.rowCount(); ++row)
        out << m.data(m.index(row, PriceTableModel::Category)).toString() + u'/' +
                   m.data(m.index(row, PriceTableModel::Name)).toString();
    return out;
}

} // namespace

class TestPriceTableModel : public QObject {
    Q_OBJECT
private slots:
    void everyTallyNameInOrder_data();
    void everyTallyNameInOrder();
    void editsLeaveAsRequests();
    void aPriceThatDoesNotParseStays_data();
    void aPriceThatDoesNotParseStays();
    void filtersAndRefreshKeepRows();
};

void TestPriceTableModel::everyTallyNameInOrder_data() {
    QTest::addColumn<JobContents>("job");
    QTest::addColumn<int>("mode");
    QTest::newRow("sample, all") << makeSampleProject() << int(TallyMode::All);
    QTest::newRow("sample, marked") << makeSampleProject() << int(TallyMode::Marked);
    QTest::newRow("sample, unmarked") << makeSampleProject() << int(TallyMode::Unmarked);
    QTest::newRow("45 floor names") << manyFloorNames(45) << int(TallyMode::All);
    QTest::newRow("empty") << JobContents() << int(TallyMode::All);
}

void TestPriceTableModel::everyTallyNameInOrder() {
    QFETCH(JobContents, job);
    QFETCH(int, mode);
    const TallyMode m = TallyMode(mode);
    QStringList expected;
    QStringList quantities;
    for (int cat = 0; cat < kCategories; ++cat)
        for (const TallyEntry& t : fullTally(job, m, cat)) {
            expected << tally::categoryName(cat) + u'/' + t.name;
            quantities << numbers::format(t.quantity);
        }
    PriceList prices;
    PriceTableModel model;
    model.setMode(m);
    model.setSource(&job, &prices);
    QCOMPARE(shownNames(model), expected);
    QCOMPARE(model.estimate().unpriced, int(expected.size()));
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.data(model.index(row, PriceTableModel::Quantity)).toString(),
                 quantities[row]);
        QCOMPARE(model.data(model.index(row, PriceTableModel::Price)).toString(), QString());
        QVERIFY(model.data(model.index(row, 0), PriceTableModel::UnpricedRole).toBool());
    }
    if (QTest::currentDataTag() == QByteArray("45 floor names"))
        QCOMPARE(model.rowCount(), 45); // not the 30 the tally screen holds
    if (QByteArray(QTest::currentDataTag()).startsWith("sample"))
        QVERIFY(model.rowCount() > 5);
}

void TestPriceTableModel::editsLeaveAsRequests() {
    const JobContents job = makeSampleProject();
    PriceList prices;
    PriceTableModel model;
    model.setSource(&job, &prices);
    QList<PriceEdit> asked;
    model.setEditRequest([&](const PriceEdit& e) {
        asked << e;
        return true;
    });
    const EstimateLine first = model.line(0);
    const QModelIndex price = model.index(0, PriceTableModel::Price);
    QVERIFY(model.flags(price) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(model.index(0, PriceTableModel::Amount)) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(model.index(0, PriceTableModel::Quantity)) & Qt::ItemIsEditable));
    QVERIFY(model.setData(price, QStringLiteral("１，２００＋５０．５")));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].category, first.category);
    QCOMPARE(asked[0].name, first.name);
    QCOMPARE(asked[0].field, PriceEdit::Field::Price);
    QCOMPARE(asked[0].price, std::optional<qint64>(125050));
    // Not applied by the table: it shows the list, still without the price.
    QCOMPARE(model.data(price).toString(), QString());
    prices.put({first.category, first.name, {}, 125050, {}});
    model.refresh();
    // Shown with the points of the column lined up, edited as typed.
    QCOMPARE(model.data(price).toString(), QStringLiteral("1,250.50"));
    QCOMPARE(model.data(price, Qt::EditRole).toString(), QStringLiteral("1,250.5"));
    const qint64 amount = *first.quantityHundredths * 125050 / 10000; // down, both positive
    QCOMPARE(model.data(model.index(0, PriceTableModel::Amount)).toString(),
             money::formatYen(amount));
    // The same price again, the unit the line already shows: nothing to ask.
    QVERIFY(model.setData(price, QStringLiteral("1250.50")));
    QVERIFY(model.setData(model.index(0, PriceTableModel::Unit), first.unit));
    QCOMPARE(asked.size(), 1);
    // Emptied: the price taken away.
    QVERIFY(model.setData(price, QStringLiteral("  ")));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[1].price, std::nullopt);
    QVERIFY(model.setData(model.index(0, PriceTableModel::Remark), QStringLiteral(" 見積外 ")));
    QCOMPARE(asked.last().field, PriceEdit::Field::Remark);
    QCOMPARE(asked.last().text, QStringLiteral("見積外"));
}

void TestPriceTableModel::aPriceThatDoesNotParseStays_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "12a";
    QTest::newRow("open sum") << "1200+";
    QTest::newRow("negative") << "-100";
    QTest::newRow("three decimals") << "10.005";
}

void TestPriceTableModel::aPriceThatDoesNotParseStays() {
    QFETCH(QString, typed);
    const JobContents job = makeSampleProject();
    PriceList prices;
    PriceTableModel model;
    model.setSource(&job, &prices);
    int asked = 0;
    model.setEditRequest([&](const PriceEdit&) { return ++asked, true; });
    QVERIFY(!model.setData(model.index(0, PriceTableModel::Price), typed));
    QCOMPARE(asked, 0);
    QVERIFY2(model.lastError().contains(typed.trimmed()), qPrintable(model.lastError()));
}

void TestPriceTableModel::filtersAndRefreshKeepRows() {
    const JobContents job = makeSampleProject();
    PriceList prices;
    PriceTableModel model;
    model.setSource(&job, &prices);
    const int all = model.rowCount();
    model.setCategoryFilter(2); // 壁
    QVERIFY(model.rowCount() > 1);
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.line(row).category, 2);
    model.setUnpricedOnly(true);
    const int walls = model.rowCount();
    const EstimateLine second = model.line(1);
    // A price given: the line leaves the unpriced rows by a removal, not a
    // reset, so that a view keeps its place.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    prices.put({2, second.name, {}, 100, {}});
    model.refresh();
    QCOMPARE(resets.size(), 0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 1);
    QCOMPARE(model.rowCount(), walls - 1);
    QCOMPARE(model.rowOf(2, second.name), -1);
    // Taken back (an undo): in its place again.
    prices.entries.clear();
    model.refresh();
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(model.rowOf(2, second.name), 1);
    model.setUnpricedOnly(false);
    model.setCategoryFilter(-1);
    QCOMPARE(model.rowCount(), all);
    // The totals are of the whole bill, whatever the filters show.
    prices.put({2, second.name, {}, 100, {}});
    model.setCategoryFilter(0);
    model.refresh();
    QCOMPARE(model.estimate().unpriced, all - 1);
    QVERIFY(model.estimate().total > 0);
}

QTEST_GUILESS_MAIN(TestPriceTableModel)
#include "test_price_table_model.moc"
