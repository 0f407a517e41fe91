#pragma once

#include "estimate/price_list.h"
#include "project/project_data.h"

#include <QObject>
#include <QUndoStack>

class Project;

// The one writer of the price list the open job is priced with: it loads the
// list (the job's own beside its job file, else the common one in the program
// folder, else none), takes every change the user asks for as a step on its
// own undo stack with a Japanese text, and writes the list where the user
// says. Screens read list() and ask for changes with the methods below.
//
// When the project's job changes (New, Open, Close, a recovered copy) the
// list of the new job is loaded; unsavedChangesAtRisk() comes first while
// the list holds changes not yet saved, so that a screen can ask. A Save As of
// the same job keeps changes not yet saved and binds them to the new name.
class PriceBook : public QObject {
    Q_OBJECT
public:
    enum class Source { None, Job, Common };

    explicit PriceBook(Project& project, QObject* parent = nullptr);

    const PriceList& list() const { return m_list; }
    Source source() const { return m_source; }
    // The file the list was read from or last saved to (empty for None).
    QString sourcePath() const { return m_sourcePath; }
    // Why the list of the job could not be read (empty when it was): the list
    // is then empty, and the file stays as it was until the user saves over it.
    QString loadError() const { return m_loadError; }
    // The file that could not be read, when loadError() is not empty.
    QString failedPath() const { return m_failedPath; }
    // The job file the list belongs to (empty while the project has none).
    QString jobPath() const { return m_jobPath; }
    QString programDir() const { return m_programDir; }

    QUndoStack& undoStack() { return m_undo; }
    // True while the list differs from the file it will be read from again.
    bool isModified() const { return !m_undo.isClean(); }

    // Which names the bill and the price screen take: a choice of the session,
    // not kept with the list.
    TallyMode mode() const { return m_mode; }
    void setMode(TallyMode mode);

    // Loads the list for the project's job as it stands, forgetting changes
    // not saved and the steps to undo.
    void load();

    // --- The user's changes, each a step ------------------------------------
    void setPrice(int category, const QString& name, std::optional<qint64> sen);
    void setUnit(int category, const QString& name, const QString& unit);
    void setRemark(int category, const QString& name, const QString& remark);
    void setRounding(money::Rounding rounding);
    void setTaxRate(int rateHundredths);
    // The rows of another list taken over this one's (a row of the same
    // category and name replaced, the others kept), with its rounding and tax
    // rate. One step.
    void importList(const PriceList& list, const QString& fromPath);
    // Reads a CSV and imports it; on failure nothing changes and the reason
    // (with the line number) comes back. Empty when it went well.
    QString importFrom(const QString& path);

    // --- Writing (not steps) --------------------------------------------------
    // The list as the job's own, beside its job file: from then on it is
    // what the job is priced with.
    FileStatus saveAsJobList(const QString& jobPath);
    // Into the common list of the program folder: its rows are kept, this
    // list's rows put over them, with this list's rounding and tax rate. The
    // changes count as saved only where the job is priced with the common list.
    // `error` gets why it could not be written (the common list unreadable).
    FileStatus saveAsCommon(const QString& programDir, QString* error = nullptr);
    // A copy of the list anywhere (書き出し); the list's own file is unchanged.
    FileStatus exportTo(const QString& path);

    // 「この工事の単価表」「共通の単価表」「単価表なし」
    static QString sourceName(Source source);
    // Why a file could not be read, in Japanese: 「見つかりません」…
    static QString readFailureText(const PriceListRead& read);

signals:
    // After every change of the list (a step, its undo, a load, an import).
    void changed();
    // The list now comes from another file (or none): after load() and saves.
    void sourceChanged();
    void modifiedChanged(bool modified);
    // The job changes while the list holds changes not yet saved: the last
    // chance to save them (the book still holds them, for the job it was
    // loaded for: jobPath()). Emitted before the new job's list is loaded.
    void unsavedChangesAtRisk();

private:
    friend class PriceListStep;
    void push(const QString& text, const PriceList& after);
    void apply(const PriceList& list);
    void jobChanged();
    PriceEntry entryOf(int category, const QString& name) const;

    Project& m_project;
    PriceList m_list;
    Source m_source = Source::None;
    QString m_sourcePath, m_loadError, m_failedPath;
    QString m_jobPath, m_programDir;
    TallyMode m_mode = TallyMode::All;
    QUndoStack m_undo;
};
