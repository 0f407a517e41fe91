// Guards the one writer of the price list: every change a step that undoes
// exactly, the job's own list read before the common one, a save to the
// common list that keeps the rows it held, a list that does not read changing
// nothing, and changes not saved never dropped without a word when the job
// changes.
#include "document/price_book.h"
#include "document/project.h"
#include "estimate/estimate.h"
#include "reports/tally.h"
#include "sample_project.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace money;

namespace {

QString categoryOfSample(int* category) {
    const Estimate e = buildEstimate(makeSampleProject(), TallyMode::All, {});
    *category = e.groups.front().category;
    return e.groups.front().lines.front().name;
}

void writeText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Fixture {
    QTemporaryDir dir;
    Project project;
    QString job() const { return dir.filePath(QStringLiteral("現場.nrd")); }
    Fixture() {
        project.resetForTitleScreen(dir.path());
        project.replaceJob(makeSampleProject(), job());
    }
};

} // namespace

class TestPriceBook : public QObject {
    Q_OBJECT
private slots:
    void stepsUndoAndRedo();
    void jobListFirstThenCommon();
    void commonSaveKeepsItsRows();
    void badImportChangesNothing();
    void unsavedChangesAreOfferedBeforeTheJobChanges();
    void saveAsKeepsChanges();
};

void TestPriceBook::stepsUndoAndRedo() {
    Fixture f;
    PriceBook book(f.project);
    QCOMPARE(book.source(), PriceBook::Source::None);
    int cat = 0;
    const QString name = categoryOfSample(&cat);
    book.setPrice(cat, name, 120000);
    book.setUnit(cat, name, QStringLiteral("枚"));
    book.setRounding(Rounding::HalfUp);
    book.setTaxRate(800);
    QVERIFY(book.isModified());
    QCOMPARE(book.undoStack().count(), 4);
    QCOMPARE(book.undoStack().text(0), QStringLiteral("「%1」の単価の入力").arg(name));
    const PriceList done = book.list();
    QCOMPARE(done.find(cat, name)->price, std::optional<qint64>(120000));
    for (int i = 0; i < 4; ++i)
        book.undoStack().undo();
    QCOMPARE(book.list(), PriceList());
    QVERIFY(!book.isModified());
    for (int i = 0; i < 4; ++i)
        book.undoStack().redo();
    QCOMPARE(book.list(), done);
    // The category's own unit is kept as none: it follows the category.
    book.setUnit(cat, name, tally::unitName(cat));
    QCOMPARE(book.list().find(cat, name)->unit, QString());
    // A change to what the list already holds is no step.
    const int steps = book.undoStack().count();
    book.setPrice(cat, name, 120000);
    QCOMPARE(book.undoStack().count(), steps);
}

void TestPriceBook::jobListFirstThenCommon() {
    Fixture f;
    int cat = 0;
    const QString name = categoryOfSample(&cat);
    PriceList common;
    common.put({cat, name, {}, 100, {}});
    QCOMPARE(writePriceList(common, commonPriceListPath(f.dir.path())), FileStatus::Ok);
    PriceBook book(f.project);
    QCOMPARE(book.source(), PriceBook::Source::Common);
    QCOMPARE(book.list(), common);
    book.setPrice(cat, name, 200);
    QCOMPARE(book.saveAsJobList(f.job()), FileStatus::Ok);
    QVERIFY(!book.isModified());
    QCOMPARE(book.source(), PriceBook::Source::Job);
    QCOMPARE(book.sourcePath(), jobPriceListPath(f.job()));
    // The job opened again: its own list, the common one untouched.
    f.project.replaceJob(makeSampleProject(), f.job());
    QCOMPARE(book.source(), PriceBook::Source::Job);
    QCOMPARE(book.list().find(cat, name)->price, std::optional<qint64>(200));
    QCOMPARE(readPriceList(commonPriceListPath(f.dir.path())).list, common);
    // Another job without a list of its own: the common list.
    f.project.replaceJob(makeSampleProject(), f.dir.filePath(QStringLiteral("別.nrd")));
    QCOMPARE(book.source(), PriceBook::Source::Common);
    QCOMPARE(book.list(), common);
}

void TestPriceBook::commonSaveKeepsItsRows() {
    Fixture f;
    int cat = 0;
    const QString name = categoryOfSample(&cat);
    PriceList common;
    common.put({5, QStringLiteral("この工事にはない回縁"), {}, 4500, QStringLiteral("他の現場")});
    common.put({cat, name, {}, 100, {}});
    const QString commonPath = commonPriceListPath(f.dir.path());
    QCOMPARE(writePriceList(common, commonPath), FileStatus::Ok);
    // The job has a list of its own, without the row of the other job.
    PriceList own;
    own.put({cat, name, {}, 300, {}});
    QCOMPARE(writePriceList(own, jobPriceListPath(f.job())), FileStatus::Ok);
    PriceBook book(f.project);
    QCOMPARE(book.source(), PriceBook::Source::Job);
    book.setPrice(cat, name, 350);
    QCOMPARE(book.saveAsCommon(f.dir.path()), FileStatus::Ok);
    const PriceList saved = readPriceList(commonPath).list;
    QCOMPARE(saved.entries.size(), 2);
    QCOMPARE(saved.find(5, QStringLiteral("この工事にはない回縁"))->price,
             std::optional<qint64>(4500));
    QCOMPARE(saved.find(cat, name)->price, std::optional<qint64>(350));
    // The job is priced with its own list, which does not hold the change yet.
    QVERIFY(book.isModified());
    // A common list that does not read is not written over.
    writeText(commonPath, "区分,名称\r\n");
    QString error;
    QCOMPARE(book.saveAsCommon(f.dir.path(), &error), FileStatus::Failed);
    QVERIFY2(error.contains(QStringLiteral("1行目")), qPrintable(error));
    QFile file(commonPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("区分,名称\r\n"));
}

void TestPriceBook::badImportChangesNothing() {
    Fixture f;
    PriceBook book(f.project);
    book.setTaxRate(800);
    const PriceList before = book.list();
    const int steps = book.undoStack().count();
    const QString bad = f.dir.filePath(QStringLiteral("bad.csv"));
    writeText(bad, "区分,名称,単位,単価,備考\r\n床,ビニル床タイル,,1200,\r\n壁,クロス,,12a,\r\n");
    const QString error = book.importFrom(bad);
    QVERIFY2(error.contains(QStringLiteral("3行目")), qPrintable(error));
    QCOMPARE(book.list(), before);
    QCOMPARE(book.undoStack().count(), steps);
    // A good one: its rows over the list's, one step.
    const QString good = f.dir.filePath(QStringLiteral("good.csv"));
    writeText(good, "区分,名称,単位,単価,備考\r\n設定,端数処理,,,四捨五入\r\n"
                    "床,ビニル床タイル,,1200,\r\n");
    QCOMPARE(book.importFrom(good), QString());
    QCOMPARE(book.undoStack().count(), steps + 1);
    QCOMPARE(book.list().find(0, QStringLiteral("ビニル床タイル"))->price,
             std::optional<qint64>(120000));
    QCOMPARE(book.list().rounding, Rounding::HalfUp);
    book.undoStack().undo();
    QCOMPARE(book.list(), before);
}

void TestPriceBook::unsavedChangesAreOfferedBeforeTheJobChanges() {
    Fixture f;
    PriceBook book(f.project);
    int cat = 0;
    const QString name = categoryOfSample(&cat);
    book.setPrice(cat, name, 500);
    bool heldWhenAsked = false;
    QString jobWhenAsked;
    connect(&book, &PriceBook::unsavedChangesAtRisk, &book, [&] {
        heldWhenAsked = book.list().find(cat, name) != nullptr;
        jobWhenAsked = book.jobPath();
        QCOMPARE(book.saveAsJobList(book.jobPath()), FileStatus::Ok);
    });
    f.project.newProject();
    QVERIFY(heldWhenAsked);
    QCOMPARE(jobWhenAsked, f.job());
    QCOMPARE(book.list(), PriceList()); // the new job's (none)
    QVERIFY(!book.isModified());
    QCOMPARE(readPriceList(jobPriceListPath(f.job())).list.find(cat, name)->price,
             std::optional<qint64>(500));
    // Without changes nothing is asked.
    QSignalSpy asked(&book, &PriceBook::unsavedChangesAtRisk);
    f.project.replaceJob(makeSampleProject(), f.job());
    QCOMPARE(asked.size(), 0);
    QCOMPARE(book.source(), PriceBook::Source::Job);
}

void TestPriceBook::saveAsKeepsChanges() {
    Fixture f;
    PriceBook book(f.project);
    int cat = 0;
    const QString name = categoryOfSample(&cat);
    book.setPrice(cat, name, 700);
    QSignalSpy asked(&book, &PriceBook::unsavedChangesAtRisk);
    const QString renamed = f.dir.filePath(QStringLiteral("新.nrd"));
    f.project.markSaved(renamed);
    QCOMPARE(asked.size(), 0);
    QVERIFY(book.isModified());
    QCOMPARE(book.jobPath(), renamed);
    QCOMPARE(book.list().find(cat, name)->price, std::optional<qint64>(700));
}

QTEST_GUILESS_MAIN(TestPriceBook)
#include "test_price_book.moc"
