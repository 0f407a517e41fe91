/*
 * Keeps the price list of the open job. It loads the list when the project's job, file or program
 * folder changes, and applies each edit as an undoable PriceListStep. It writes the list as the
 * job's own, merged into the common list, or as an export. Every edit builds the whole list after
 * the change and goes through push(). The undo stack redoes that step, which makes apply() replace
 * m_list and emit changed(). The clean state of the stack stands for "saved". load() and the save
 * methods reset it, and cleanChanged is forwarded as modifiedChanged.
 */
#include "price_book.h"

#include "project.h"
#include "reports/tally.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoCommand>

// One change of the list: the whole list before and after it (a few hundred
// rows at most), so that undo and redo give it back exactly.
class PriceListStep : public QUndoCommand {
public:
    // Holds a reference to the book; the steps live on the book's own undo stack, which is
    // destroyed along with the book.
    PriceListStep(PriceBook& book, const QString& text, PriceList before, PriceList after)
        : QUndoCommand(text), m_book(book), m_before(std::move(before)), m_after(std::move(after)) {
    }
    void undo() override { m_book.apply(m_before); }
    void redo() override { m_book.apply(m_after); }

private:
    PriceBook& m_book;
    PriceList m_before, m_after;
};

PriceBook::PriceBook(Project& project, QObject* parent) : QObject(parent), m_project(project) {
    // Past 2000 steps the oldest are dropped.
    m_undo.setUndoLimit(2000);
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
    // Every change of the project lands here; parts not named below leave the list as it is.
    connect(&project, &Project::changed, this, [this](Project::Part part) {
        const ProjectData& d = m_project.data();
        // A new, opened or closed job: the user is warned about unsaved changes before the new
        // job's list replaces them.
        if (part == Project::Part::Whole) {
            jobChanged();
        } else if (part == Project::Part::File) {
            // Save As: the same job under another name. Changes not saved stay,
            // for the job's new name; without any, the list of that name is read.
            if (isModified())
                m_jobPath = d.file.hasJobFile ? d.file.jobFilePath : QString();
            else
                load();
        } else if (part == Project::Part::Catalogue && d.programDir != m_programDir) {
            // Only a change of program folder matters here, since the common list lives there.
            jobChanged();
        }
    });
    load();
}

void PriceBook::jobChanged() {
    // Emitted before load() clears the list and the undo steps, so a handler can still save them
    // for jobPath().
    if (isModified())
        emit unsavedChangesAtRisk();
    load();
}

QString PriceBook::sourceName(Source source) {
    switch (source) {
    case Source::Job:
        return QStringLiteral("この工事の単価表");
    case Source::Common:
        return QStringLiteral("共通の単価表");
    case Source::None:
        break;
    }
    return QStringLiteral("単価表なし");
}

QString PriceBook::readFailureText(const PriceListRead& read) {
    switch (read.status) {
    // Ok gives an empty text.
    case ReadStatus::Ok:
        break;
    case ReadStatus::NotFound:
        return QStringLiteral("見つかりません。");
    case ReadStatus::NoPermission:
        return QStringLiteral("読み取れません（権限）。");
    case ReadStatus::Folder:
        return QStringLiteral("フォルダーです。");
    case ReadStatus::NotRegular:
        return QStringLiteral("通常のファイルではありません。");
    case ReadStatus::TooLarge:
        return QStringLiteral("大きすぎます。");
    case ReadStatus::ReadError:
        return QStringLiteral("読み取れません。");
    case ReadStatus::NotJobFile:
        // The reader's own message, with its details, is preferred whenever it gave one.
        return read.error.isEmpty() ? QStringLiteral("単価表の形ではありません。") : read.error;
    }
    return QString();
}

void PriceBook::load() {
    const ProjectData& d = m_project.data();
    m_jobPath = d.file.hasJobFile ? d.file.jobFilePath : QString();
    m_programDir = d.programDir;
    // An empty path in the result means no list was found, and the book stays at Source::None with
    // an empty list.
    const PriceListSource found = loadPriceListFor(m_jobPath, m_programDir);
    m_loadError.clear();
    m_failedPath.clear();
    m_list = PriceList();
    m_source = Source::None;
    m_sourcePath.clear();
    // Every field was reset above, so a failed read leaves an empty list and no source, with only
    // the error and failed path set.
    if (!found.path.isEmpty()) {
        if (found.read.status == ReadStatus::Ok) {
            m_list = found.read.list;
            m_source = found.jobOwn ? Source::Job : Source::Common;
            m_sourcePath = found.path;
        } else {
            // Nothing of a list that does not read is used, and its file is
            // left as it is: the screen says why.
            m_failedPath = found.path;
            m_loadError =
                QStringLiteral("%1を読めません：%2\n%3")
                    .arg(sourceName(found.jobOwn ? Source::Job : Source::Common),
                         QDir::toNativeSeparators(found.path), readFailureText(found.read));
        }
    }
    // Steps from the previous job would rewrite a list they were not made for, so they are
    // dropped.
    m_undo.clear();
    m_undo.setClean();
    emit sourceChanged();
    emit changed();
    // Sent directly as well, so screens hear "not modified" after each load.
    emit modifiedChanged(false);
}

void PriceBook::setMode(TallyMode mode) {
    // The mode is not part of the list, so it makes no undo step and leaves the modified state
    // alone.
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit changed();
}

void PriceBook::apply(const PriceList& list) {
    m_list = list;
    emit changed();
}

void PriceBook::push(const QString& text, const PriceList& after) {
    // An edit that changes nothing makes no step, so the list is not marked as modified.
    if (after == m_list)
        return;
    // QUndoStack::push calls the step's redo(), and that is what puts `after` into m_list.
    m_undo.push(new PriceListStep(*this, text, m_list, after));
}

PriceEntry PriceBook::entryOf(int category, const QString& name) const {
    if (const PriceEntry* e = m_list.find(category, name))
        return *e;
    // A row not yet in the list starts with only its category and name, and no price.
    return PriceEntry{category, name, {}, std::nullopt, {}};
}

void PriceBook::setPrice(int category, const QString& name, std::optional<qint64> sen) {
    PriceEntry e = entryOf(category, name);
    // A std::nullopt price clears the price while keeping the row's unit and remark.
    e.price = sen;
    PriceList after = m_list;
    after.put(e);
    push(QStringLiteral("「%1」の単価の入力").arg(name), after);
}

void PriceBook::setUnit(int category, const QString& name, const QString& unit) {
    PriceEntry e = entryOf(category, name);
    // The category's own unit is kept as none, so that it follows the category.
    e.unit = unit == tally::unitName(category) ? QString() : unit;
    PriceList after = m_list;
    after.put(e);
    push(QStringLiteral("「%1」の単位の入力").arg(name), after);
}

void PriceBook::setRemark(int category, const QString& name, const QString& remark) {
    PriceEntry e = entryOf(category, name);
    e.remark = remark;
    PriceList after = m_list;
    after.put(e);
    push(QStringLiteral("「%1」の備考の入力").arg(name), after);
}

void PriceBook::setRounding(money::Rounding rounding) {
    PriceList after = m_list;
    after.rounding = rounding;
    push(QStringLiteral("端数処理の変更"), after);
}

void PriceBook::setTaxRate(int rateHundredths) {
    PriceList after = m_list;
    after.taxRate = rateHundredths;
    push(QStringLiteral("消費税率の変更"), after);
}

void PriceBook::importList(const PriceList& list, const QString& fromPath) {
    PriceList after = m_list;
    // put() replaces a row with the same category and name and adds the others, so rows found only
    // in this list stay.
    for (const PriceEntry& e : list.entries)
        after.put(e);
    after.rounding = list.rounding;
    after.taxRate = list.taxRate;
    push(QStringLiteral("単価表の読み込み（%1）").arg(QFileInfo(fromPath).fileName()), after);
}

QString PriceBook::importFrom(const QString& path) {
    const PriceListRead read = readPriceList(path);
    // Nothing is imported when the read fails, so the list and the undo stack stay as they were.
    if (read.status != ReadStatus::Ok)
        return QStringLiteral("単価表を読み込めません：%1\n%2")
            .arg(QDir::toNativeSeparators(path), readFailureText(read));
    importList(read.list, path);
    return QString();
}

FileStatus PriceBook::saveAsJobList(const QString& jobPath) {
    const QString path = jobPriceListPath(jobPath);
    const FileStatus status = writePriceList(m_list, path);
    // A failed write changes no state.
    if (status != FileStatus::Ok)
        return status;
    // The job's own list is what this job is priced with from now on.
    if (QFileInfo(jobPath) == QFileInfo(m_jobPath) || m_jobPath.isEmpty()) {
        // Reached when jobPath is the loaded job, compared through QFileInfo, or when no job file
        // is bound. A list saved beside another job leaves this book's source and modified state
        // alone.
        m_source = Source::Job;
        m_sourcePath = path;
        if (m_failedPath == path) {
            m_failedPath.clear();
            m_loadError.clear();
        }
        m_undo.setClean();
        emit sourceChanged();
    }
    return status;
}

FileStatus PriceBook::saveAsCommon(const QString& programDir, QString* error) {
    const QString path = commonPriceListPath(programDir);
    PriceList merged;
    // The file that failed to load is not read again; it is overwritten with this list alone, so
    // its unreadable rows are lost.
    if (QFileInfo::exists(path) && path != m_failedPath) {
        const PriceListRead read = readPriceList(path);
        if (read.status != ReadStatus::Ok) {
            if (error)
                *error = QStringLiteral("共通の単価表を読めないため、保存しませんでした：%1\n%2")
                             .arg(QDir::toNativeSeparators(path), readFailureText(read));
            // Any other common list that exists but does not read is left untouched rather than
            // replaced by this list's rows alone.
            return FileStatus::Failed;
        }
        merged = read.list;
    }
    // The file's rows come first and this list's rows are put over them, so on a clash of category
    // and name this list wins.
    for (const PriceEntry& e : m_list.entries)
        merged.put(e);
    merged.rounding = m_list.rounding;
    merged.taxRate = m_list.taxRate;
    const FileStatus status = writePriceList(merged, path);
    if (status != FileStatus::Ok) {
        if (error)
            *error = lastWriteFailure().reason;
        return status;
    }
    if (m_failedPath == path) {
        m_failedPath.clear();
        m_loadError.clear();
    }
    // Saved for this job only where the job is priced with the common list.
    if (m_source != Source::Job && QFileInfo(programDir) == QFileInfo(m_programDir)) {
        // The list counts as saved only for a job priced with the common list of this same folder;
        // a job with its own list stays modified.
        m_source = Source::Common;
        m_sourcePath = path;
        if (merged != m_list) {
            // Rows the file held besides (written meanwhile by another
            // program): the list is the file's now, the steps were of the
            // list without them.
            m_list = merged;
            m_undo.clear();
            emit changed();
        }
        // After a merge that added rows, the stack was just cleared; either way the file now
        // matches the list.
        m_undo.setClean();
        emit sourceChanged();
    }
    return status;
}

// Only the file is written; source, path and modified state stay as they were.
FileStatus PriceBook::exportTo(const QString& path) { return writePriceList(m_list, path); }
