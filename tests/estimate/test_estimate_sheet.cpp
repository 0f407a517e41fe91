// Guards the printed 見積内訳書: every line, 小計 and total in its column and
// on exactly one page, nothing drawn over anything else or off the A4 page,
// names without a price and figures that overflowed shown as such, the same
// pages in the PDF and in the preview.
#include "estimate/estimate.h"
#include "estimate/estimate_sheet.h"
#include "estimate/money.h"
#include "project/numbers.h"
#include "reports/print_sink.h"
#include "reports/sheet_text.h"
#include "reports/tally.h"
#include "reports/ui/preview_screen.h"
#include "sample_project.h"
#include "widgets/twips.h"

#include "../reports/run_tool.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace money;
using namespace layout;

namespace {

constexpr double kA4Width = 11906, kA4Height = 16838;
constexpr double kMargin = 1134; // 20 mm: the bill keeps it on every side it can
constexpr int kCols = 7;
const QStringList kHeads = {"区分", "名称", "数量", "単位", "単価", "金額", "備考"};
enum { Kubun, Meisyou, Suuryou, Tani, Tanka, Kingaku, Bikou };

// A finish name of room `room`, in slot 0 of a category, with its quantity.
void put(JobContents& p, int room, int cat, const QString& name, double quantity) {
    if (p.situmei[room].isEmpty())
        p.situmei[room] = QStringLiteral("室%1").arg(room + 1);
    p.rooms[room].siagemei[mainName(cat, 0)] = CellValue(name);
    p.rooms[room].suuryou[mainQuantity(cat)] = CellValue::number(quantity);
}

// The sample project priced as an estimator would: every name but the last
// of the ceilings, prices with and without sen, a few remarks.
Estimate sampleBill() {
    const JobContents p = makeSampleProject();
    PriceList prices;
    const qint64 base[kCategories] = {485000, 320000, 128050, 245000, 98000, 112000};
    for (int cat = 0; cat < kCategories; ++cat) {
        const QList<TallyEntry> names = fullTally(p, TallyMode::All, cat);
        for (int i = 0; i < names.size(); ++i) {
            if (cat == 3 && i == names.size() - 1)
                continue;
            prices.entries.append({cat,
                                   names[i].name,
                                   {},
                                   base[cat] + 3550 * i,
                                   i == 0 ? QStringLiteral("材工共") : QString()});
        }
    }
    Estimate e = buildEstimate(p, TallyMode::All, prices);
    e.gappi = QStringLiteral("令和８年４月１日");
    return e;
}

// Everything at its widest: 40-character names, amounts of 12 digits and
// more, a long unit and remark, names without a price, a quantity and an
// amount that overflow, a negative correction.
Estimate extremeBill() {
    JobContents p;
    p.kouji =
        CellValue(QStringLiteral("ノルダ町第二庁舎・市民交流センター新築工事のうち内装仕上工事"
                                 "（第３工区・東棟２階から５階まで）"));
    p.gappi = QStringLiteral("２０２６年１２月３１日（木曜日）午後");
    const QString forty = QStringLiteral(
        "高性能吸音天井板（グラスウール）化粧せっこうボード張り捨て貼り工法厚さ９．５ｍｍ品番");
    PriceList prices;
    put(p, 0, 0, forty.left(40), 1000);
    prices.entries.append({0, forty.left(40), QStringLiteral("ケース（２４枚入）"), 99999999999LL,
                           QStringLiteral("メーカー指定品・色番号は別途打合せ")});
    put(p, 1, 0, QStringLiteral("長尺シート"), 99999.99);
    prices.entries.append({0, QStringLiteral("長尺シート"), {}, 9999999999LL, {}});
    put(p, 2, 0, QStringLiteral("単価のない床材"), 12.5);
    prices.entries.append(
        {0, QStringLiteral("単価のない床材"), {}, std::nullopt, QStringLiteral("見積依頼中")});
    put(p, 3, 2, QStringLiteral("桁あふれする壁材"), 1e13);
    prices.entries.append({2, QStringLiteral("桁あふれする壁材"), {}, 100, {}});
    put(p, 4, 2, QStringLiteral("金額があふれる壁材"), 9e12);
    prices.entries.append({2, QStringLiteral("金額があふれる壁材"), {}, kMaxPriceSen, {}});
    put(p, 7, 3, QStringLiteral("最高単価の天井材"), 0.01);
    prices.entries.append({3, QStringLiteral("最高単価の天井材"), {}, kMaxPriceSen, {}});
    put(p, 5, 4, QStringLiteral("ソフト巾木"), -2.5);
    prices.entries.append({4, QStringLiteral("ソフト巾木"), {}, 120050, {}});
    put(p, 6, 5, QStringLiteral("単価未設定の回縁"), 3);
    put(p, 8, 5, QStringLiteral("控除する回縁"), -9999999.99);
    prices.entries.append({5, QStringLiteral("控除する回縁"), {}, 120050, {}});
    return buildEstimate(p, TallyMode::All, prices);
}

// A long bill: 40 names in each of the six categories, all priced.
Estimate longBill() {
    JobContents p;
    p.kouji = CellValue(QStringLiteral("長い見積の工事"));
    PriceList prices;
    for (int cat = 0; cat < kCategories; ++cat)
        for (int r = 0; r < 40; ++r) {
            const QString name =
                QStringLiteral("%1の材料%2").arg(tally::categoryName(cat)).arg(r + 1);
            put(p, r, cat, name, 10.25 + r + cat);
            prices.entries.append({cat, name, {}, 100000 + 1234 * r, {}});
        }
    prices.rounding = Rounding::HalfUp;
    return buildEstimate(p, TallyMode::All, prices);
}

Estimate emptyBill() {
    JobContents p;
    p.kouji = CellValue(QStringLiteral("名称のない工事"));
    return buildEstimate(p, TallyMode::Marked, PriceList());
}

// One row of the table as drawn: its cells' texts and where their ink stands.
struct DrawnRow {
    int page = 0;
    bool firstOnPage = false;
    double y = 0;
    QString cell[kCols];
    QRectF box[kCols];
    double x[kCols] = {};
};

// The table of a page read back from what was drawn: its column rules (the
// vertical lines), the column heads, and its rows below them; every text of
// the table must stand wholly inside one column.
struct DrawnPage {
    QList<double> columns; // the rules' x, left to right
    double top = 0, headBottom = 0, bottom = 0;
    QStringList heads;
    QList<DrawnRow> rows;
    QStringList outside; // texts above or below the table
    QStringList errors;
};

DrawnPage readPage(const RecordingSurface& s, int page) {
    DrawnPage d;
    QList<double> ys;
    for (const RecordingSurface::Line& l : s.lines) {
        if (l.x1 == l.x2) {
            if (!d.columns.contains(l.x1))
                d.columns << l.x1;
        } else if (l.y1 == l.y2) {
            ys << l.y1;
        }
    }
    std::sort(d.columns.begin(), d.columns.end());
    std::sort(ys.begin(), ys.end());
    if (d.columns.size() != kCols + 1 || ys.size() < 2) {
        d.errors << QStringLiteral("page %1: %2 column rules").arg(page).arg(d.columns.size());
        return d;
    }
    d.top = ys.first();
    d.headBottom = ys[1];
    d.bottom = ys.last();
    QMap<double, DrawnRow> rows;
    for (const RecordingSurface::Text& t : s.texts) {
        const QRectF b = RecordingSurface::box(t);
        if (b.isEmpty())
            continue;
        if (t.y < d.top || t.y > d.bottom) {
            d.outside << t.text;
            continue;
        }
        int col = -1;
        for (int c = 0; c < kCols; ++c)
            if (b.left() >= d.columns[c] + 1 && b.right() <= d.columns[c + 1] - 1)
                col = c;
        if (col < 0) {
            d.errors << QStringLiteral("page %1: 「%2」 (%3..%4) across a column rule")
                            .arg(page)
                            .arg(t.text)
                            .arg(b.left())
                            .arg(b.right());
            continue;
        }
        if (t.y < d.headBottom) {
            d.heads << QString(t.text).remove(u'　').trimmed();
            continue;
        }
        DrawnRow& r = rows[t.y];
        if (!r.cell[col].isEmpty())
            d.errors << QStringLiteral("page %1: two texts in one cell: %2").arg(page).arg(t.text);
        r.page = page;
        r.y = t.y;
        r.cell[col] = t.text.trimmed();
        r.box[col] = b;
        r.x[col] = t.x;
    }
    d.rows = rows.values();
    if (!d.rows.isEmpty())
        d.rows.first().firstOnPage = true;
    return d;
}

// Pairs of texts whose ink overlaps, and texts a rule runs through.
QStringList collisions(const RecordingSurface& s) {
    QStringList found;
    QList<QRectF> boxes;
    for (const RecordingSurface::Text& t : s.texts)
        boxes << RecordingSurface::box(t);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (boxes[i].isEmpty())
            continue;
        for (qsizetype j = i + 1; j < boxes.size(); ++j) {
            const QRectF both = boxes[i].intersected(boxes[j]);
            if (!boxes[j].isEmpty() && both.width() > 0.5 && both.height() > 0.5)
                found << QStringLiteral("「%1」 over 「%2」").arg(s.texts[i].text, s.texts[j].text);
        }
        const QRectF inner = boxes[i].adjusted(0.5, 0.5, -0.5, -0.5);
        for (const RecordingSurface::Line& l : s.lines) {
            const QRectF rule = QRectF(QPointF(std::min(l.x1, l.x2), std::min(l.y1, l.y2)),
                                       QPointF(std::max(l.x1, l.x2), std::max(l.y1, l.y2)));
            const bool crosses =
                l.x1 == l.x2 ? rule.left() > inner.left() && rule.left() < inner.right() &&
                                   rule.top() < inner.bottom() && rule.bottom() > inner.top()
                             : rule.top() > inner.top() && rule.top() < inner.bottom() &&
                                   rule.left() < inner.right() && rule.right() > inner.left();
            if (crosses)
                found << QStringLiteral("a rule through 「%1」").arg(s.texts[i].text);
        }
    }
    return found;
}

// A cell shows a text whole, or its beginning cut with 「…」.
bool shows(const QString& cell, const QString& text) {
    return cell == text ||
           (cell.endsWith(u'…') && cell.size() > 1 && text.startsWith(cell.chopped(1)));
}

// What a bill's rows must say, in order: its lines, each group's 小計, the totals.
struct Expected {
    enum Kind { Line, Subtotal, Total } kind;
    int group = 0;
    QString cell[kCols];
};

// A price as the bill shows it: with two decimals when any price of the bill
// has sen, so that the points line up.
QString priceShown(qint64 sen, bool withSen) {
    return withSen ? formatYen(sen / 100) +
                         QStringLiteral(".%1").arg(sen % 100, 2, 10, QLatin1Char('0'))
                   : formatYen(sen / 100);
}

QList<Expected> expectedRows(const Estimate& e) {
    QList<Expected> rows;
    bool withSen = false;
    for (const EstimateGroup& g : e.groups)
        for (const EstimateLine& l : g.lines)
            withSen = withSen || (l.price && *l.price % 100 != 0);
    for (int g = 0; g < e.groups.size(); ++g) {
        const EstimateGroup& group = e.groups[g];
        bool overflow = false;
        for (const EstimateLine& l : group.lines) {
            Expected r{Expected::Line, g, {}};
            r.cell[Meisyou] = l.name;
            r.cell[Suuryou] =
                l.quantityHundredths ? numbers::format(l.quantity) : numbers::overflowText();
            r.cell[Tani] = l.unit;
            if (l.price) {
                r.cell[Tanka] = priceShown(*l.price, withSen);
                r.cell[Kingaku] = l.amount ? formatYen(*l.amount) : numbers::overflowText();
                r.cell[Bikou] = l.remark;
                overflow = overflow || l.overflow;
            } else {
                r.cell[Bikou] = QStringLiteral("単価未設定") +
                                (l.remark.isEmpty() ? QString() : u'　' + l.remark);
            }
            rows << r;
        }
        Expected sub{Expected::Subtotal, g, {}};
        sub.cell[Meisyou] = QStringLiteral("小計（%1）").arg(tally::categoryName(group.category));
        sub.cell[Kingaku] = overflow ? numbers::overflowText() : formatYen(group.subtotal);
        rows << sub;
    }
    const QString labels[3] = {QStringLiteral("合計"), taxLabel(e.taxRate),
                               QStringLiteral("総合計")};
    const qint64 amounts[3] = {e.total, e.tax, e.grandTotal};
    for (int k = 0; k < 3; ++k) {
        Expected t{Expected::Total, 0, {}};
        t.cell[Meisyou] = labels[k];
        t.cell[Kingaku] = e.overflow ? numbers::overflowText() : formatYen(amounts[k]);
        rows << t;
    }
    return rows;
}

QList<RecordingSurface> drawAll(const Estimate& e) {
    QList<RecordingSurface> pages(estimatePageCount(e));
    for (int page = 0; page < pages.size(); ++page)
        mitsumoriSheet(e, page, pages[page]);
    return pages;
}

bool sameDrawing(const RecordingSurface& a, const RecordingSurface& b) {
    if (a.texts.size() != b.texts.size() || a.lines.size() != b.lines.size())
        return false;
    for (qsizetype i = 0; i < a.texts.size(); ++i) {
        const auto &s = a.texts[i], &t = b.texts[i];
        if (s.x != t.x || s.y != t.y || s.text != t.text || s.fit.stretch != t.fit.stretch ||
            s.fit.size != t.fit.size)
            return false;
    }
    for (qsizetype i = 0; i < a.lines.size(); ++i) {
        const auto &s = a.lines[i], &t = b.lines[i];
        if (s.x1 != t.x1 || s.y1 != t.y1 || s.x2 != t.x2 || s.y2 != t.y2)
            return false;
    }
    return true;
}

// A sink that keeps each document's name and drawing.
class RecordingSink : public PrintSink {
public:
    QStringList names;
    QList<RecordingSurface> pages;
    DrawingSurface* beginDocument(const QString& docName) override {
        names << docName;
        pages.append(RecordingSurface());
        return &pages.last();
    }
    bool endDocument() override { return true; }
    bool finish() override { return true; }
    QString destination() const override { return QString(); }
};

} // namespace

class TestEstimateSheet : public QObject {
    Q_OBJECT
private slots:
    void everyRowInItsColumn_data();
    void everyRowInItsColumn();
    void extremeFiguresAreShown();
    void longBillPages();
    void documentsAndProgress();
    void pdfOfTheBill();
    void previewShowsThePages();
};

void TestEstimateSheet::everyRowInItsColumn_data() {
    QTest::addColumn<Estimate>("estimate");
    QTest::newRow("sample, priced") << sampleBill();
    QTest::newRow("extreme figures") << extremeBill();
    QTest::newRow("six categories x 40 names") << longBill();
    QTest::newRow("no names") << emptyBill();
}

void TestEstimateSheet::everyRowInItsColumn() {
    QFETCH(Estimate, estimate);
    const Estimate& e = estimate;
    const QList<RecordingSurface> pages = drawAll(e);
    QVERIFY(!pages.isEmpty());
    QList<DrawnRow> rows;
    QList<double> columns;
    for (int page = 0; page < pages.size(); ++page) {
        const RecordingSurface& s = pages[page];
        const DrawnPage d = readPage(s, page);
        QVERIFY2(d.errors.isEmpty(), qPrintable(d.errors.join(u'\n')));
        const QStringList hits = collisions(s);
        QVERIFY2(hits.isEmpty(),
                 qPrintable(QStringLiteral("page %1: ").arg(page) + hits.join(u'\n')));
        // The same columns on every page, the heads repeated over them.
        if (columns.isEmpty())
            columns = d.columns;
        QCOMPARE(d.columns, columns);
        QCOMPARE(d.heads, kHeads);
        // The heading on every page.
        const QString pageNo = QStringLiteral("%1 / %2").arg(page + 1).arg(pages.size());
        QVERIFY(d.outside.contains(QStringLiteral("見　積　内　訳　書")));
        QVERIFY2(d.outside.contains(pageNo), qPrintable(d.outside.join(u'|')));
        QVERIFY(d.outside.contains(tally::modeHeading(e.mode)));
        QVERIFY(std::any_of(d.outside.begin(), d.outside.end(),
                            [&](const QString& t) { return shows(t, e.kouji); }));
        if (!e.gappi.isEmpty())
            QVERIFY(std::any_of(d.outside.begin(), d.outside.end(),
                                [&](const QString& t) { return shows(t, e.gappi); }));
        // The note of the names without a price on the last page only.
        const bool note = std::any_of(d.outside.begin(), d.outside.end(), [&](const QString& t) {
            return t.startsWith(QStringLiteral("単価未設定 %1 件").arg(e.unpriced));
        });
        QCOMPARE(note, e.unpriced > 0 && page == pages.size() - 1);
        // A bill with no names says so rather than show totals of 0 alone.
        QCOMPARE(d.outside.contains(QStringLiteral(
                     "この集計には名称がありません（仕上げ名のある部屋がありません）")),
                 e.groups.isEmpty());
        // On the page, within 10 mm of its edges; the table within 20 mm.
        for (const RecordingSurface::Text& t : s.texts) {
            const QRectF b = RecordingSurface::box(t);
            QVERIFY2(b.isEmpty() || (b.left() >= 567 && b.right() <= kA4Width - 567 &&
                                     b.top() >= 567 && b.bottom() <= kA4Height - 567),
                     qPrintable(t.text));
        }
        for (const RecordingSurface::Line& l : s.lines)
            QVERIFY(std::min(l.x1, l.x2) >= 567 && std::max(l.x1, l.x2) <= kA4Width - 567 &&
                    std::min(l.y1, l.y2) >= kMargin && std::max(l.y1, l.y2) <= kA4Height - kMargin);
        rows += d.rows;
    }

    // Every line, 小計 and total once, in order, each figure in its column.
    const QList<Expected> expected = expectedRows(e);
    QCOMPARE(rows.size(), expected.size());
    int group = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const DrawnRow& r = rows[i];
        const Expected& x = expected[i];
        const QString where =
            QStringLiteral("row %1 (page %2) 「%3」").arg(i).arg(r.page).arg(r.cell[Meisyou]);
        for (int c = Meisyou; c < kCols; ++c)
            QVERIFY2(shows(r.cell[c], x.cell[c]),
                     qPrintable(where +
                                QStringLiteral(": 「%1」 for 「%2」").arg(r.cell[c], x.cell[c])));
        // The category by a group's first line and where the group continues.
        if (x.kind == Expected::Line) {
            const bool firstOfGroup = x.group != group;
            group = x.group;
            const QString kubun = tally::categoryName(e.groups[x.group].category);
            QCOMPARE(r.cell[Kubun], firstOfGroup || r.firstOnPage ? kubun : QString());
        } else {
            QVERIFY2(r.cell[Kubun].isEmpty(), qPrintable(where));
        }
    }
    // Left-aligned texts start at one x in their column; figures end at one x.
    for (int c : {Kubun, Meisyou, Tani, Bikou}) {
        QList<double> xs;
        for (const DrawnRow& r : rows)
            if (!r.cell[c].isEmpty() && !xs.contains(r.x[c]))
                xs << r.x[c];
        QVERIFY2(xs.size() <= 1, qPrintable(kHeads[c]));
    }
    for (int c : {Suuryou, Tanka, Kingaku}) {
        double right = -1;
        for (const DrawnRow& r : rows) {
            if (r.cell[c].isEmpty())
                continue;
            if (right < 0)
                right = r.box[c].right();
            QVERIFY2(std::abs(r.box[c].right() - right) < 0.5,
                     qPrintable(QStringLiteral("%1 「%2」 ends at %3, not %4")
                                    .arg(kHeads[c], r.cell[c])
                                    .arg(r.box[c].right())
                                    .arg(right)));
        }
    }
}

// The widest figures stay whole and readable, the flags stand where the user
// looks for them.
void TestEstimateSheet::extremeFiguresAreShown() {
    const Estimate e = extremeBill();
    QVERIFY(e.overflow);
    QCOMPARE(e.unpriced, 2);
    const QList<RecordingSurface> pages = drawAll(e);
    QCOMPARE(pages.size(), 1);
    const DrawnPage d = readPage(pages[0], 0);
    QVERIFY(d.errors.isEmpty());
    QMap<QString, DrawnRow> byName;
    for (const DrawnRow& r : d.rows)
        byName[r.cell[Meisyou]] = r;
    // A 40-character name whole, narrowed; its 12-digit amount and price.
    const QString forty = e.groups[0].lines[0].name;
    QCOMPARE(forty.size(), 40);
    QVERIFY(byName.contains(forty));
    QCOMPARE(byName[forty].cell[Kingaku], QStringLiteral("999,999,999,990"));
    QCOMPARE(byName[forty].cell[Tanka], QStringLiteral("999,999,999.99"));
    QCOMPARE(byName[forty].cell[Suuryou], QStringLiteral("1,000.00"));
    QVERIFY(byName[forty].cell[Tani].startsWith(QStringLiteral("ケース")));
    QVERIFY(byName[forty].cell[Bikou].startsWith(QStringLiteral("メーカー指定品")));
    QCOMPARE(byName[QStringLiteral("長尺シート")].cell[Kingaku],
             QStringLiteral("9,999,998,999,000"));
    QCOMPARE(byName[QStringLiteral("最高単価の天井材")].cell[Tanka],
             QStringLiteral("9,999,999,999.99"));
    QCOMPARE(byName[QStringLiteral("最高単価の天井材")].cell[Kingaku],
             QStringLiteral("99,999,999"));
    // The widest negative quantity and its amount, whole with their signs.
    QCOMPARE(byName[QStringLiteral("控除する回縁")].cell[Suuryou], QStringLiteral("-9,999,999.99"));
    QCOMPARE(byName[QStringLiteral("控除する回縁")].cell[Kingaku],
             QStringLiteral("-12,004,999,987"));
    // No price: empty 単価 and 金額, flagged in 備考 before the remark.
    const DrawnRow& unpriced = byName[QStringLiteral("単価のない床材")];
    QVERIFY(unpriced.cell[Tanka].isEmpty() && unpriced.cell[Kingaku].isEmpty());
    QVERIFY(unpriced.cell[Bikou].startsWith(QStringLiteral("単価未設定")));
    QCOMPARE(unpriced.cell[Suuryou], QStringLiteral("12.50"));
    // Overflow: the quantity, then the amount.
    QCOMPARE(byName[QStringLiteral("桁あふれする壁材")].cell[Suuryou], QStringLiteral("桁あふれ"));
    QCOMPARE(byName[QStringLiteral("桁あふれする壁材")].cell[Kingaku], QStringLiteral("桁あふれ"));
    QCOMPARE(byName[QStringLiteral("金額があふれる壁材")].cell[Kingaku],
             QStringLiteral("桁あふれ"));
    QCOMPARE(byName[QStringLiteral("小計（壁）")].cell[Kingaku], QStringLiteral("桁あふれ"));
    QCOMPARE(byName[QStringLiteral("小計（床）")].cell[Kingaku],
             QStringLiteral("10,999,998,998,990"));
    QCOMPARE(byName[QStringLiteral("ソフト巾木")].cell[Kingaku], QStringLiteral("-3,001"));
    // One price has sen: all stand with two decimals.
    QCOMPARE(byName[QStringLiteral("ソフト巾木")].cell[Tanka], QStringLiteral("1,200.50"));
    QCOMPARE(byName[QStringLiteral("桁あふれする壁材")].cell[Tanka], QStringLiteral("1.00"));
    // The totals cannot be trusted: none is printed as if it could.
    QCOMPARE(byName[QStringLiteral("総合計")].cell[Kingaku], QStringLiteral("桁あふれ"));
    QVERIFY(d.outside.contains(
        QStringLiteral("単価未設定 2 件（その金額は小計・合計に含まれていません）")));
    QVERIFY(std::any_of(d.outside.begin(), d.outside.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("桁あふれ 2 件"));
    }));
}

// A long bill takes as many rows on a page as fit, continues its groups on
// the next page and keeps the totals whole on the last.
void TestEstimateSheet::longBillPages() {
    const Estimate e = longBill();
    const QList<RecordingSurface> pages = drawAll(e);
    QVERIFY(pages.size() >= 5);
    int totalRows = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const DrawnPage d = readPage(pages[page], page);
        totalRows += int(d.rows.size());
        const double rowHeight = (d.bottom - d.headBottom) / qMax<qsizetype>(1, d.rows.size());
        if (page < pages.size() - 1) {
            // Full: another row would pass the bottom margin.
            QVERIFY2(d.bottom + rowHeight > kA4Height - kMargin,
                     qPrintable(QStringLiteral("page %1 ends at %2").arg(page).arg(d.bottom)));
            QVERIFY(!d.rows.last().cell[Meisyou].contains(QStringLiteral("総合計")));
        } else {
            QCOMPARE(d.rows.last().cell[Meisyou], QStringLiteral("総合計"));
            QCOMPARE(d.rows[d.rows.size() - 3].cell[Meisyou], QStringLiteral("合計"));
        }
        // A page that begins within a group names its category again.
        QVERIFY(!d.rows.first().cell[Kubun].isEmpty());
    }
    QCOMPARE(totalRows, 6 * 40 + 6 + 3);
    // Beyond the last page and before the first: nothing.
    RecordingSurface none;
    mitsumoriSheet(e, int(pages.size()), none);
    mitsumoriSheet(e, -1, none);
    QVERIFY(none.texts.isEmpty() && none.lines.isEmpty());
}

// Each page a document of its own, named so a queue tells them apart; a
// cancel stops after the pages printed.
void TestEstimateSheet::documentsAndProgress() {
    const Estimate e = longBill();
    const int n = estimatePageCount(e);
    RecordingSink sink;
    QList<int> asked;
    QVERIFY(printEstimate(e, sink, [&](int printed, int total) {
        asked << printed;
        return total == n;
    }));
    QCOMPARE(sink.pages.size(), n);
    QCOMPARE(asked.size(), n);
    QCOMPARE(sink.names.first(), QStringLiteral("長い見積の工事 見積内訳書 1/%1").arg(n));
    QCOMPARE(sink.names.last(), QStringLiteral("長い見積の工事 見積内訳書 %1/%1").arg(n));
    const QList<RecordingSurface> drawn = drawAll(e);
    for (int page = 0; page < n; ++page)
        QVERIFY(sameDrawing(sink.pages[page], drawn[page]));
    RecordingSink stopped;
    QVERIFY(printEstimate(e, stopped, [](int printed, int) { return printed < 2; }));
    QCOMPARE(stopped.pages.size(), 2);
    // A job without a name still has a title; a title is one line.
    Estimate unnamed = emptyBill();
    unnamed.kouji = QStringLiteral("二行の\n工事名");
    QCOMPARE(estimateDocName(unnamed, 0), QStringLiteral("二行の 工事名 見積内訳書 1/1"));
    unnamed.kouji.clear();
    QCOMPARE(estimateDocName(unnamed, 0), QStringLiteral("ノルダ 見積内訳書 1/1"));
}

void TestEstimateSheet::pdfOfTheBill() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("NORDA_SCREENSHOTS");
    const QString folder = keep.isEmpty() ? dir.path() : keep;
    const struct {
        const char* file;
        Estimate e;
    } bills[] = {{"見積内訳書_sample.pdf", sampleBill()},
                 {"見積内訳書_extreme.pdf", extremeBill()},
                 {"見積内訳書_long.pdf", longBill()},
                 {"見積内訳書_empty.pdf", emptyBill()}};
    for (const auto& [file, e] : bills) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(file));
        QVERIFY(writeEstimatePdf(e, path));
        const int n = estimatePageCount(e);
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {path})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(n))));
        const QStringList pages = runTool(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-layout"), path, QStringLiteral("-")})
                                      .split(QChar(u'\f'));
        QVERIFY(pages.size() >= n);
        // The total on the last page, and only there.
        const QString grand = e.overflow ? numbers::overflowText() : formatYen(e.grandTotal);
        QVERIFY2(pages[n - 1].contains(QRegularExpression(
                     QStringLiteral("総合計\\s+%1").arg(QRegularExpression::escape(grand)))),
                 qPrintable(pages[n - 1]));
        for (int page = 0; page < n - 1; ++page)
            QVERIFY(!pages[page].contains(QStringLiteral("総合計")));
        QVERIFY(pages[0].contains(QStringLiteral("1 / %1").arg(n)));
    }
    QVERIFY(!writeEstimatePdf(longBill(), dir.filePath(QStringLiteral("missing/x.pdf"))));
}

// The preview shows the pages the printer gets: as many, each drawn alike.
void TestEstimateSheet::previewShowsThePages() {
    const Estimate e = longBill();
    QPointer<PreviewScreen> screen = showEstimatePreview(e);
    QVERIFY(screen && screen->isVisible());
    QCOMPARE(screen->pageCount(), estimatePageCount(e));
    const QList<RecordingSurface> drawn = drawAll(e);
    for (int page = 0; page < screen->pageCount(); ++page) {
        RecordingSurface shown;
        screen->drawPage(page, shown);
        QVERIFY(sameDrawing(shown, drawn[page]));
    }
    // On the screen: the canvas holds every page, each with its ink, the first
    // pixel for pixel as a page drawn at the screen's scale.
    auto* canvas = screen->findChild<QWidget*>(QStringLiteral("previewCanvas"));
    QVERIFY(canvas);
    // The page undistorted, 0.75 of a twip to a screen twip.
    const double scale = 0.75 / twips::kPerPixel;
    const double pageHeight = kA4Height * scale;
    QVERIFY(canvas->height() >= int(pageHeight * screen->pageCount()));
    QVERIFY(canvas->width() >= int(std::ceil(kA4Width * scale)));
    const QImage image = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("NORDA_SCREENSHOTS");
    if (!folder.isEmpty()) // the window as the user sees it, to look at
        screen->grab().save(QDir(folder).filePath(QStringLiteral("見積内訳書_preview.png")));
    for (int page = 0; page < screen->pageCount(); ++page) {
        int ink = 0;
        for (int y = int(page * pageHeight) + 20; y < int((page + 1) * pageHeight) - 1; ++y)
            for (int x = 0; x < image.width(); x += 2)
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(ink > 1000, qPrintable(QStringLiteral("page %1: %2").arg(page).arg(ink)));
    }
    QImage first(image.size(), QImage::Format_RGB32);
    first.fill(Qt::white);
    {
        QPainter painter(&first);
        painter.scale(scale, scale);
        PainterSurface surface(painter, 1, 1, kSheetTextTwips);
        mitsumoriSheet(e, 0, surface);
    }
    const int band = int(pageHeight) - 2;
    QCOMPARE(image.copy(0, 0, image.width(), band), first.copy(0, 0, image.width(), band));
    // プリントアウト asks the opener to print; 中止（戻る） closes the window for good.
    QSignalSpy print(screen.data(), &PreviewScreen::printRequested);
    auto* printButton = screen->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(printButton);
    printButton->click();
    QCOMPARE(print.size(), 1);
    auto* back = screen->findChild<QPushButton*>(QStringLiteral("Command2"));
    QVERIFY(back);
    back->click();
    QTRY_VERIFY(!screen);
}

QTEST_MAIN(TestEstimateSheet)
#include "test_estimate_sheet.moc"
